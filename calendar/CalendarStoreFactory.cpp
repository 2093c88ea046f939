#include "calendar/CalendarAccess.h"
#include "calendar/CalendarStore.h"
#include "calendar/IcsFileStore.h"
#include "calendar/caldav/CalDavStore.h"
#include "calendar/eds/EdsStore.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"

#include <QUrl>

namespace calendar {

namespace {

// The messages name the scheme only: a calendar address may carry a login or
// a private token.
[[noreturn]] void refuseScheme(const QString& scheme)
{
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals")) {
        throw ConnectionError(QStringLiteral("CalendarUrl is a %1: address, a subscription that calendar programs "
                                             "only read from; Tavelor cannot write the holidays there. Set it to "
                                             "the calendar's CalDAV address (http: or https:) or to an iCalendar "
                                             "file.")
                                  .arg(scheme)
                                  .toStdString());
    }
    throw ConnectionError(QStringLiteral("CalendarUrl has the scheme \"%1:\", which Tavelor cannot write to. It "
                                         "takes eds: for the desktop's calendars, a file path, a file: URL, or "
                                         "the http: or https: address of a CalDAV calendar.")
                              .arg(scheme)
                              .toStdString());
}

// The local path of a file: URL; one on another computer, or without a full
// path, names no file this program can write.
QString localPathOf(const QUrl& url)
{
    const QString host = url.host();
    const QString path = url.path(QUrl::FullyDecoded);
    if ((!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) ||
        !path.startsWith(QLatin1Char('/'))) {
        throw ConnectionError(QStringLiteral("CalendarUrl is a file: URL that names no file on this computer; "
                                             "write it as file:///full/path/calendar.ics.")
                                  .toStdString());
    }
    return path;
}

// The system would end a name holding a NUL at that character and reach
// another file or calendar; the message shows the whole name, the NUL escaped.
void refuseNul(const QString& kind, const QString& name)
{
    if (name.contains(QChar(0))) {
        throw ConnectionError(QStringLiteral("The %1 \"%2\" cannot be used: its name holds a NUL character, "
                                             "which no name on this computer can hold. Correct CalendarUrl in "
                                             "Tavelor.conf.")
                                  .arg(kind, platform::printablePath(name))
                                  .toStdString());
    }
}

std::unique_ptr<CalendarStore> fileStore(const QString& path)
{
    refuseNul(QStringLiteral("calendar file"), path);
    return std::make_unique<IcsFileStore>(path);
}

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
    const QString scheme = platform::urlScheme(calendarUrl);
    if (scheme.isEmpty())
        return fileStore(calendarUrl);
    // A calendar's name may hold any character, so it is taken as written, not as a URL.
    if (scheme == QLatin1String("eds")) {
        refuseNul(QStringLiteral("desktop calendar"), calendarUrl);
        return std::make_unique<EdsStore>(calendarUrl.mid(EdsScheme.size()));
    }
    const QUrl url(calendarUrl);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return std::make_unique<CalDavStore>(url);
    if (scheme == QLatin1String("file"))
        return fileStore(localPathOf(url));
    refuseScheme(scheme);
}

CalendarAccess directAccess() { return {&createCalendarStore, &listDesktopCalendars}; }

}  // namespace calendar
