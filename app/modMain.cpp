#include "app/modMain.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "data/Database.h"
#include "data/DataSource.h"
#include "ui/ModalSeam.h"
#include "platform/SingleInstance.h"
#include "ui/frmWizard.h"

namespace modMain {

namespace {

calendar::CalendarAccess& calendarAccess()
{
    static calendar::CalendarAccess access{};
    return access;
}

std::unique_ptr<frmWizard>& wizardHolder()
{
    static std::unique_ptr<frmWizard> window;
    return window;
}

void wire(frmWizard& window)
{
    window.ShowStep = &ShowStep;
    window.ConfirmCancel = &ConfirmCancel;
    window.RunCalendarUpdate = &RunCalendarUpdate;
    window.RunCalendarRemoval = &RunCalendarRemoval;
    window.ListDesktopCalendars = [] { return calendars().listDesktopCalendars(); };
    window.EndProgram = &EndProgram;
    window.ChooseYear = &ChooseYear;
}

// What ShowStep does for one step: the Marketing record to show (0: none),
// the page to show (0: none) and the pages to hide.
struct StepPage {
    int marketingId;
    int show;
    int hide[2];
};

constexpr StepPage StepPages[10] = {
    {0, 0, {0, 0}},   // no step 0
    {1, 1, {2, 0}},   // 1 to 4: the introductory texts
    {2, 1, {2, 0}},
    {3, 1, {2, 0}},
    {4, 1, {2, 0}},
    {10, 2, {1, 3}},  // 5: the licence agreement
    {0, 3, {2, 4}},   // 6: the home country
    {0, 4, {1, 3}},   // 7: the international countries
    {5, 1, {4, 0}},   // 8: the page that offers Update
    {6, 0, {0, 0}},   // 9: the last page
};

void showPageOf(frmWizard& window, int step)
{
    const StepPage& row = StepPages[step];
    if (row.marketingId != 0)
        window.dtaMarketing->FindFirst(QStringLiteral("ID = ") + QString::number(row.marketingId));
    if (step == 9) {
        window.cmdBack->setEnabled(false);
        window.cmdCancel->setEnabled(false);
        return;
    }
    window.frmePage[row.show]->setVisible(true);
    for (int page : row.hide) {
        if (page != 0)
            window.frmePage[page]->setVisible(false);
    }
}

}  // namespace

ModuleState& state()
{
    static ModuleState moduleState;
    return moduleState;
}

void useCalendars(const calendar::CalendarAccess& access) { calendarAccess() = access; }

const calendar::CalendarAccess& calendars()
{
    if (!calendarAccess().openStore || !calendarAccess().listDesktopCalendars)
        throw std::logic_error("modMain::useCalendars was not called before the calendars were needed");
    return calendarAccess();
}

frmWizard& wizard()
{
    std::unique_ptr<frmWizard>& window = wizardHolder();
    if (!window) {
        window = std::make_unique<frmWizard>(state().wizardState());
        wire(*window);
    }
    return *window;
}

void ShowStep()
{
    const int step = state().CurrentStep;
    if (step >= 1 && step <= 9) {
        if (step == 6 || step == 7)
            FillCountryLists();
        showPageOf(wizard(), step);
        wizard().showStepControls(step);
    }
    QCoreApplication::processEvents();
}

void ConfirmCancel()
{
    const auto answer = ui::messageBox(
        &wizard(), QMessageBox::Question, QCoreApplication::translate("app", "Cancel Tavelor"),
        QCoreApplication::translate("app", "You have not yet updated your calendar, do you wish to Cancel processing?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        EndProgram();
}

void EndProgram()
{
    std::fflush(stdout);
    std::fflush(stderr);
    platform::releaseSingleInstance();
    std::_Exit(0);
}

void reset()
{
    wizardHolder().reset();
    state().reset();
    data::finishOpenings();
}

}  // namespace modMain
