// A list box that keeps its entries sorted with one locale-aware rule, keeps the
// selection on its entry when others are inserted, and is left without a
// selection when the selected entry is removed.
#pragma once

#include <QListWidget>

class SortedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);  // takes its sorted place
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;  // the selected position, or -1 when none is selected

signals:
    // What a user does with the mouse or the keyboard that changes or confirms
    // the selection.
    void Click();
    void DblClick();
};
