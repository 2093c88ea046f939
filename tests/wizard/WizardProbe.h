// Reading the wizard's state back from its controls, and acting on them the way
// a user does, for the wizard tests.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class SortedListBox;
class frmWizard;

namespace probe {

QStringList entries(const SortedListBox& list);

// The indexes of the pages that are visible (to their window).
QList<int> visiblePages(const frmWizard& window);

// The five buttons of the bar by their own enabled state, as "CBNFA" letters
// (Cancel, Back, Next, Finish, About), a dash for a disabled one.
QString bar(const frmWizard& window);

// The four buttons of page 4 as "SARM" letters (Select All, Add, Remove,
// Remove All), a dash for a disabled one.
QString page4Buttons(const frmWizard& window);

// The object name of the widget that has the focus in the window, or "" when none.
QString focus(const frmWizard& window);

// Shows the window and makes it the active window, so that focus changes are real.
void showActive(QWidget& window);

// Clicks with the mouse on entry `row` of the list (on an empty part of the
// list when row is -1); the page of the list is made visible first.
void clickEntry(frmWizard& window, int list, int row);
void doubleClickEntry(frmWizard& window, int list, int row);

}  // namespace probe
