// The iCalendar form of an appointment (a VEVENT through libical), and what a
// search needs to know of any event: its summary, location and start. Shared by
// every backend, so it knows nothing of files or servers.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/Filter.h"

#include <QByteArray>
#include <QString>
#include <memory>

typedef struct icalcomponent_impl icalcomponent;

namespace calendar {

struct ComponentDeleter {
    void operator()(icalcomponent* component) const;
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The X- properties that carry an RTF body and its HTML rendering.
inline constexpr const char* RtfBodyProperty = "X-TAVELOR-RTF";
inline constexpr const char* HtmlBodyProperty = "X-ALT-DESC";
// The marks of the appointments Tavelor writes, so that Remove can tell them
// from the user's own: every one carries the property, and a new one's UID
// ends in the suffix (as in every version before the property); one written
// in the place of a user's event keeps that event's UID.
inline constexpr const char* TavelorMarkProperty = "X-TAVELOR";
inline constexpr const char* TavelorUidSuffix = "@tavelor";

// A new VEVENT with a fresh UID and DTSTAMP holding the appointment.
ComponentPtr eventFromAppointment(const AppointmentItem& item);

// The summary, location and start of a VEVENT, and what tells Tavelor's own
// from a look-alike. A date start is midnight of that day; a date-time start is
// the wall-clock time it shows here: floating as written, UTC and zoned times
// in the local time zone. Zones are looked up in the calendar that holds the
// event, then among the built-in ones.
ItemFields fieldsOfEvent(icalcomponent* event);

// The UID of a component, or an empty text.
QString uidOf(icalcomponent* component);

// The text of a component in iCalendar form (CRLF line ends, folded lines).
QByteArray componentText(icalcomponent* component);

}  // namespace calendar
