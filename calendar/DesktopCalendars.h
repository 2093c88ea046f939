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

// The calendar of the desktop that an eds: address names (calendar::CalendarAddress),
// as the desktop's calendar store would choose it.
struct DesktopCalendarChoice {
    enum class Outcome {
        NoService,  // the session offers no calendar service, or it did not answer
        Found,      // `calendar`
        Refused,    // the store would refuse it: none or several of that name, disabled, no events
    };
    Outcome outcome = Outcome::NoService;
    DesktopCalendar calendar;
    QString problem;  // NoService and Refused: why, in words for the user
};

// Finds the desktop's calendar that `wanted` (a UID or a display name; empty:
// the default one) names, by the store's rules, in the service's list of
// calendars alone: no calendar is opened, so an account that is offline does
// not hold it up. Whether the calendar takes new events is known only once it
// is opened. Never starts a session bus; every wait is limited.
DesktopCalendarChoice findDesktopCalendar(const QString& wanted);

// Asks the calendar service, when the session offers it, for every enabled
// event calendar that can be written to (task and memo lists and read-only
// calendars are left out). Never starts a session bus; every wait is limited.
DesktopCalendars listDesktopCalendars();

}  // namespace calendar
