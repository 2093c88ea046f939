/*
 * Turns a calendar address into the backend that writes to it, and bundles the linked backends'
 * entry points for callers that use them directly. CalendarAddress does all the reading of the
 * text; the switch here only picks the store and passes on the detail for that kind.
 */
#include "calendar/CalendarAccess.h"
#include "calendar/CalendarAddress.h"
#include "calendar/CalendarStore.h"
#include "calendar/IcsFileStore.h"
#include "calendar/caldav/CalDavStore.h"
#include "calendar/eds/EdsStore.h"
#include "platform/Settings.h"

namespace calendar {

std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl)
{
    const CalendarAddress address = CalendarAddress::parse(calendarUrl);
    switch (address.kind()) {
    case CalendarAddress::Kind::Default:
        // The desktop's default calendar where the session offers the calendar
        // service, else the iCalendar file.
        if (EdsStore::serviceAvailable())
            return std::make_unique<EdsStore>(QString());
        return std::make_unique<IcsFileStore>(platform::defaultCalendarPath());
    case CalendarAddress::Kind::Desktop:
        // An empty name, from a bare "eds:", leads to the same store as the default above, but
        // without the fallback to a file.
        return std::make_unique<EdsStore>(address.desktopName());
    case CalendarAddress::Kind::File:
        return std::make_unique<IcsFileStore>(address.filePath());
    case CalendarAddress::Kind::CalDav:
        return std::make_unique<CalDavStore>(address.url());
    case CalendarAddress::Kind::Refused:
        break;
    }
    // Only a refused address gets here, since the other kinds have returned.
    throw ConnectionError(address.problem().toStdString());
}

CalendarAccess directAccess() { return {&createCalendarStore, &listDesktopCalendars, &findDesktopCalendar}; }

}  // namespace calendar
