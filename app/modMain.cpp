/*
 * Holds the single module state and the single wizard window, and connects the wizard's signals to
 * the functions of this namespace. Both are created at first use, the wizard on top of the state.
 * Cancelling leads from ConfirmCancel to EndProgram, which leaves the process without unwinding.
 */
#include "app/modMain.h"

#include <QCoreApplication>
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
    QObject::connect(&window, &frmWizard::ShowStep, &ShowStep);
    QObject::connect(&window, &frmWizard::FillCountryLists, &FillCountryLists);
    QObject::connect(&window, &frmWizard::ConfirmCancel, &ConfirmCancel);
    QObject::connect(&window, &frmWizard::RunCalendarUpdate, &RunCalendarUpdate);
    QObject::connect(&window, &frmWizard::RunCalendarRemoval, &RunCalendarRemoval);
    QObject::connect(&window, &frmWizard::EndProgram, &EndProgram);
    QObject::connect(&window, &frmWizard::ChooseYear, &ChooseYear);
    // Both lambdas call calendars() each time they run, so the access may be set after the wizard
    // exists, but must be set before it asks for calendars.
    window.ListDesktopCalendars = [] { return calendars().listDesktopCalendars(); };
    window.FindDesktopCalendar = [](const QString& wanted) { return calendars().findDesktopCalendar(wanted); };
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
    // All three functions are checked together, so a partly filled access fails here with a clear
    // message rather than as an empty call later.
    if (!calendarAccess().openStore || !calendarAccess().listDesktopCalendars || !calendarAccess().findDesktopCalendar)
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
    wizard().showStep(state().CurrentStep);
    // Lets the window paint the new step before the caller goes on with work that may block the
    // event loop.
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
    // std::_Exit runs no destructors or exit handlers and need not flush stdio, so buffered output
    // is flushed and the instance lock released by hand first.
    std::fflush(stdout);
    std::fflush(stderr);
    platform::releaseSingleInstance();
    std::_Exit(0);
}

void reset()
{
    // The wizard goes before the state, because it was built on state().wizardState(). The
    // calendar access is left as it was.
    wizardHolder().reset();
    state().reset();
    data::finishOpenings();
}

}  // namespace modMain
