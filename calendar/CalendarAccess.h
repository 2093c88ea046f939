// The ways into the calendar backends that the program needs: the store a
// calendar address names, the list of the desktop's calendars, and the one of
// them that an address names. The program
// reaches them through the calendar module it loads when it connects
// (calendar::module::moduleAccess()); tests and benchmarks link the backends
// and use them directly (calendar::directAccess()).
#pragma once

#include <QString>
#include <memory>

#include "calendar/CalendarStore.h"
#include "calendar/DesktopCalendars.h"

namespace calendar {

struct CalendarAccess {
    std::unique_ptr<CalendarStore> (*openStore)(const QString& calendarUrl);
    DesktopCalendars (*listDesktopCalendars)();
    DesktopCalendarChoice (*findDesktopCalendar)(const QString& wanted);
};

// The backends linked into this program: createCalendarStore,
// listDesktopCalendars and findDesktopCalendar.
CalendarAccess directAccess();

}  // namespace calendar
