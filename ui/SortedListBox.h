// A list box that keeps its entries sorted with one locale-aware rule, keeps the
// selection on its entry when others are inserted, and is left without a
// selection when the selected entry is removed. An entry wider than the list
// shows its full text as its tool tip.
#pragma once

#include <QListWidget>

class SortedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);  // takes its sorted place
    // Each text where AddItem would place it, added in one step when the list
    // is empty, as at start, rather than one insertion for each.
    void AddItems(QStringList texts);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;  // the selected position, or -1 when none is selected

    // The order of every sorted list: that of the holiday database's language
    // (platform::sortLocale), case-insensitive, with the exact text deciding
    // between entries that order holds equal.
    static bool sortsBefore(const QString& a, const QString& b);

signals:
    // What a user does with the mouse or the keyboard that changes or confirms
    // the selection.
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QListWidgetItem* entry(const QString& text) const;
    QListWidgetItem* selectedEntry() const;
    void announce();
    void announceIfChanged();

    // The selected entry as last announced by Click or left by the program, so
    // that a mouse release or drag only reports what the user changed.
    QListWidgetItem* m_announced = nullptr;
    bool m_pressAnnounced = true;
};
