// A percentage bar standing in for the three-D panel the progress window uses:
// it takes a whole number or a double from 0 to 100, remembers exactly the
// value it was given, and paints the fill with the percentage on it.
#pragma once

#include <QVariant>
#include <QWidget>
#include <variant>

class PercentPanel : public QWidget {
    Q_OBJECT
public:
    using Value = std::variant<int, double>;

    explicit PercentPanel(QWidget* parent = nullptr);

    void setValue(int percent);
    void setValue(double percent);
    // Exactly what was last given, as it was given (int 0 before the first call).
    Value value() const { return m_value; }

    QSize sizeHint() const override;

signals:
    // Every value handed to the panel, in order: a QVariant holding an int or a double.
    void valueSet(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction() const;

    Value m_value = 0;
};
