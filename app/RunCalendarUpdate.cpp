#include "app/modMain.h"

#include <QCoreApplication>

#include "app/RunReport.h"
#include "app/UpdateForms.h"
#include "calendar/CalendarStore.h"
#include "ui/frmWizard.h"
#include "update/CalendarUpdate.h"

namespace modMain {

namespace {

// Runs the update or the removal into the calendar the wizard shows, and
// hands the wizard what it did for its last page.
void runInto(update::RunKind kind)
{
    frmWizard& window = wizard();
    UpdateForms forms(window, state(), kind);  // from here the windows stay alive while the calendar is awaited
    const QString calendarUrl = state().CalendarUrl;
    const QString calendarLabel = window.calendarLabel();
    const update::StoreFactory openStore = [calendarUrl] { return calendars().openStore(calendarUrl); };
    const update::RunSummary summary = kind == update::RunKind::Update
                                           ? update::runCalendarUpdate(forms, state().runState(), openStore)
                                           : update::runCalendarRemoval(forms, state().runState(), openStore);
    window.setRunReport(app::runReport(summary, calendarLabel), app::runReportDetails(summary));
}

}  // namespace

void RunCalendarUpdate() { runInto(update::RunKind::Update); }

void RunCalendarRemoval() { runInto(update::RunKind::Remove); }

}  // namespace modMain
