// The calendars of the desktop's calendar service that the holidays can go
// into, for the wizard's choice of calendar.
#pragma once

#include <QString>
#include <vector>

namespace calendar {

struct DesktopCalendar {
    QString uid;           // what CalendarUrl=eds:<uid> names
    QString name;          // its display name
    QString account;       // the display name of the account it belongs to; empty on this computer
    bool onThisComputer = false;
    bool isDefault = false;  // the desktop's default calendar
};

struct DesktopCalendars {
    bool serviceAvailable = false;
    QString problem;  // why there are none, when the service could not be asked
    std::vector<DesktopCalendar> calendars;  // enabled, writable event calendars, by name
};

// Asks the calendar service, when the session offers it, for every enabled
// event calendar that can be written to (task and memo lists and read-only
// calendars are left out). Never starts a session bus; every wait is limited.
DesktopCalendars listDesktopCalendars();

}  // namespace calendar
