#include "ui/SortedListBox.h"

#include <QCollator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "platform/Language.h"

namespace {

// The order of the database's language, made again when another language is
// noted (tests switch between them).
const QCollator& collator()
{
    static QCollator rule;
    static std::optional<QLocale> madeFor;
    const QLocale locale = platform::sortLocale();
    if (madeFor != locale) {
        rule = QCollator(locale);
        rule.setCaseSensitivity(Qt::CaseInsensitive);
        rule.setNumericMode(false);
        madeFor = locale;
    }
    return rule;
}

bool isSelectionKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

}  // namespace

SortedListBox::SortedListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);  // AddItem places entries itself, with the shared rule
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool SortedListBox::sortsBefore(const QString& a, const QString& b)
{
    const int order = collator().compare(a, b);
    if (order != 0)
        return order < 0;
    return a < b;
}

void SortedListBox::AddItem(const QString& text)
{
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (sortsBefore(text, item(middle)->text()))
            high = middle;
        else
            low = middle + 1;
    }
    insertItem(low, entry(text));
}

// An entry too wide for the list (the list never scrolls sideways) shows its
// full text as its tool tip. The room is measured as if the vertical scroll
// bar were there, with a few pixels to spare, so that an entry that only just
// fits gets the tip too.
QListWidgetItem* SortedListBox::entry(const QString& text) const
{
    auto* item = new QListWidgetItem(text);
    const int room = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) -
                     2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) - 6;
    if (fontMetrics().horizontalAdvance(text) > room)
        item->setToolTip(text);
    return item;
}

void SortedListBox::AddItems(QStringList texts)
{
    if (count() != 0) {
        for (const QString& text : texts)
            AddItem(text);
        return;
    }
    // Stable, as AddItem places a text after the entries it does not sort before.
    std::stable_sort(texts.begin(), texts.end(), sortsBefore);
    for (const QString& text : texts)
        addItem(entry(text));
}

void SortedListBox::RemoveItem(int index)
{
    QListWidgetItem* selected = selectedEntry();
    QListWidgetItem* removed = item(index);
    if (!removed)
        return;
    if (removed == selected)
        selected = nullptr;
    if (m_announced == removed)
        m_announced = nullptr;
    delete takeItem(index);
    // Qt moves the current entry, and with it a later key press, to a
    // neighbour; the entry that stays selected (or none) decides instead.
    selectionModel()->clear();
    if (selected) {
        setCurrentItem(selected, QItemSelectionModel::ClearAndSelect);
    }
}

void SortedListBox::Clear()
{
    m_announced = nullptr;
    clear();
}

int SortedListBox::ListCount() const { return count(); }

QString SortedListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

int SortedListBox::ListIndex() const
{
    QListWidgetItem* selected = selectedEntry();
    return selected ? row(selected) : -1;
}

QListWidgetItem* SortedListBox::selectedEntry() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void SortedListBox::announce()
{
    m_announced = selectedEntry();
    emit Click();
    m_announced = selectedEntry();
}

void SortedListBox::announceIfChanged()
{
    if (selectedEntry() != m_announced)
        announce();
}

// One mouse click gives one Click: at the press when it changed the selection,
// else at the release (which may still change it, or only confirms it).
void SortedListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    m_pressAnnounced = selectedEntry() != m_announced;
    if (m_pressAnnounced)
        announce();
}

void SortedListBox::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    if (selectedEntry() != m_announced) {
        m_pressAnnounced = true;
        announce();
    }
}

void SortedListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (!m_pressAnnounced || selectedEntry() != m_announced)
        announce();
    m_pressAnnounced = true;
}

void SortedListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    announceIfChanged();
    m_pressAnnounced = true;
    if (event->button() != Qt::LeftButton)
        return;
    emit DblClick();
    m_announced = selectedEntry();
}

// Qt makes the first entry current when the list gets the focus; with nothing
// selected, the first arrow key must select the first entry, not the second.
void SortedListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    if (!selectedEntry())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void SortedListBox::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    if (isSelectionKey(event->key()))
        announce();
    else
        announceIfChanged();
}
