// The program's way into the calendar backends: the calendar module
// (CalendarModule.h), loaded the first time a store or the desktop's calendars
// are asked for. A module that cannot be loaded is a ConnectionError naming
// the file.
#pragma once

#include "calendar/CalendarAccess.h"

namespace calendar::module {

// createCalendarStore, run inside the module.
std::unique_ptr<CalendarStore> loadCalendarStore(const QString& calendarUrl);
// listDesktopCalendars, run inside the module; a module that cannot be loaded
// is the list's problem.
DesktopCalendars loadDesktopCalendars();
// findDesktopCalendar, run inside the module; a module that cannot be loaded
// is the choice's problem (NoService).
DesktopCalendarChoice loadDesktopCalendar(const QString& wanted);

// All three, for the program to hand to the wizard and the update run.
CalendarAccess moduleAccess();

}  // namespace calendar::module
