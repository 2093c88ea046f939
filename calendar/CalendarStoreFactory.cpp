#include "calendar/CalendarStore.h"
#include "calendar/IcsFileStore.h"
#include "calendar/caldav/CalDavStore.h"
#include "platform/Settings.h"

#include <QUrl>

namespace calendar {

std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl)
{
    if (calendarUrl.trimmed().isEmpty())
        return std::make_unique<IcsFileStore>(platform::defaultCalendarPath());
    const QUrl url(calendarUrl);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return std::make_unique<CalDavStore>(url);
    if (scheme == QLatin1String("file"))
        return std::make_unique<IcsFileStore>(url.toLocalFile());
    return std::make_unique<IcsFileStore>(calendarUrl);
}

}  // namespace calendar
