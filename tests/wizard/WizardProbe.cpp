#include "tests/wizard/WizardProbe.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace probe {

QStringList entries(const SortedListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts << list.List(i);
    return texts;
}

QList<int> visiblePages(const frmWizard& window)
{
    QList<int> pages;
    for (int page = 1; page <= 4; ++page) {
        if (window.frmePage[page]->isVisibleTo(const_cast<frmWizard*>(&window)))
            pages << page;
    }
    return pages;
}

namespace {
QChar state(const QPushButton* button, char letter)
{
    return button->isEnabledTo(button->parentWidget()) ? QLatin1Char(letter) : QLatin1Char('-');
}
}  // namespace

QString bar(const frmWizard& w)
{
    return QString() + state(w.cmdCancel, 'C') + state(w.cmdBack, 'B') + state(w.cmdNext, 'N') +
           state(w.cmdFinish, 'F') + state(w.cmdAbout, 'A');
}

QString page4Buttons(const frmWizard& w)
{
    return QString() + state(w.cmdAdd[0], 'S') + state(w.cmdAdd[1], 'A') + state(w.cmdRemove[0], 'R') +
           state(w.cmdRemove[1], 'M');
}

QString focus(const frmWizard& window)
{
    const QWidget* widget = window.focusWidget();
    return widget ? widget->objectName() : QString();
}

void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window could not be made active");
}

namespace {
QPoint pointOf(SortedListBox& list, int row)
{
    if (row < 0)
        return QPoint(list.viewport()->width() / 2, list.viewport()->height() - 3);
    list.scrollToItem(list.item(row));
    return list.visualItemRect(list.item(row)).center();
}

SortedListBox& onShownPage(frmWizard& window, int list)
{
    const int page = list == 1 ? 3 : 4;
    for (int p = 1; p <= 4; ++p)
        window.frmePage[p]->setVisible(p == page);
    return *window.lstDates[list];
}
}  // namespace

void clickEntry(frmWizard& window, int list, int row)
{
    SortedListBox& box = onShownPage(window, list);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(box, row));
}

void doubleClickEntry(frmWizard& window, int list, int row)
{
    SortedListBox& box = onShownPage(window, list);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(box, row));
}

}  // namespace probe
