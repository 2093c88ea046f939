// modMain: the program's entry (Main), the step display (ShowStep), the cancel
// question (ConfirmCancel), the update run's entry (RunCalendarUpdate), and the
// one module state with the wizard window it drives.
#pragma once

#include <QString>
#include <exception>
#include <optional>

#include "calendar/CalendarAccess.h"
#include "app/ModuleState.h"
#include "platform/Settings.h"

class frmWizard;

namespace modMain {

ModuleState& state();

// The calendar backends the wizard and the update run use: the program hands
// over the module it loads, tests the backends they link. Set before the
// wizard lists the desktop's calendars or a run connects; kept by reset().
void useCalendars(const calendar::CalendarAccess& access);
const calendar::CalendarAccess& calendars();

// The wizard window; created (hidden) at its first use.
frmWizard& wizard();

// What StartReadingDatabase began: the settings the database is being read
// with, or what is wrong with them; neither while another copy runs.
struct DatabaseStart {
    std::optional<platform::Settings> settings;
    std::exception_ptr failure;
};

// Starts reading the holiday database the settings name, in a loader process,
// so that the tables are ready when Main needs them. Needs no application
// object yet; Main reports any failure. Takes the single-instance lock first:
// while another copy runs, it reads nothing and starts nothing.
DatabaseStart StartReadingDatabase();

// Starts the program: refuses a second copy, opens the holiday database, fills
// the wizard and shows it at step 1. Failures (the database cannot be opened or
// read, a text it needs is null) are thrown for main() to report. The year of
// the data is `requestedYear` (--year) when given, else the one the day
// suggests (app::firstOfferedYear); a requested year the database does not
// hold is app::YearNotHeld, thrown before the wizard shows. The calendar is
// `calendar` (--calendar) when given, else the settings' CalendarUrl.
// `started` is what StartReadingDatabase began; without it (tests) Main starts
// reading itself.
void Main(const DatabaseStart& started, std::optional<int> requestedYear = std::nullopt,
          std::optional<QString> calendar = std::nullopt);
void Main(std::optional<int> requestedYear = std::nullopt, std::optional<QString> calendar = std::nullopt);
// Makes `year`, one the database holds, the year of the data: DataYear, the
// wizard's caption, and dtaMaster's current record (the About box shows its
// Version).
void ChooseYear(int year);
// Fills the country lists of steps 6 and 7 from the database, once; waits for
// the holidays where they are still being read.
void FillCountryLists();
void ShowStep();
void ConfirmCancel();
void RunCalendarUpdate();
// The removal: the update run's passes deleting what they would write.
void RunCalendarRemoval();

// Ends the program at once: no window closes first and no further handler
// runs; the exit status is 0.
[[noreturn]] void EndProgram();

// Tests: destroys the wizard and empties the module state.
void reset();

}  // namespace modMain
