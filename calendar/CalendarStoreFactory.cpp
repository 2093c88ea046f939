#include "calendar/CalendarStore.h"
#include "calendar/IcsFileStore.h"
#include "calendar/caldav/CalDavStore.h"
#include "calendar/eds/EdsStore.h"
#include "platform/Settings.h"

#include <QUrl>

namespace calendar {

namespace {

const QString EdsScheme = QStringLiteral("eds:");

// With no calendar configured: the desktop's default calendar where the
// session offers the calendar service, else the iCalendar file.
std::unique_ptr<CalendarStore> defaultCalendarStore()
{
    if (EdsStore::serviceAvailable())
        return std::make_unique<EdsStore>(QString());
    return std::make_unique<IcsFileStore>(platform::defaultCalendarPath());
}

}  // namespace

std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl)
{
    if (calendarUrl.trimmed().isEmpty())
        return defaultCalendarStore();
    // A calendar's name may hold any character, so it is taken as written, not as a URL.
    if (calendarUrl.startsWith(EdsScheme, Qt::CaseInsensitive))
        return std::make_unique<EdsStore>(calendarUrl.mid(EdsScheme.size()));
    const QUrl url(calendarUrl);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return std::make_unique<CalDavStore>(url);
    if (scheme == QLatin1String("file"))
        return std::make_unique<IcsFileStore>(url.toLocalFile());
    return std::make_unique<IcsFileStore>(calendarUrl);
}

}  // namespace calendar
