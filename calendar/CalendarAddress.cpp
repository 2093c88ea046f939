/*
 * Sorts a CalendarUrl by its scheme and keeps, beside the trimmed text, the one detail its kind
 * needs: a path, a desktop calendar's name or the reason for a refusal. Each form parse() knows
 * returns from its own branch, so a scheme that none of them takes reaches the refusal at the end.
 * A bad address comes back as a Refused value, which the caller has to check for.
 */
#include "calendar/CalendarAddress.h"

#include "platform/RegularFile.h"
#include "platform/Settings.h"

namespace calendar {

namespace {

const QString DesktopScheme = QStringLiteral("eds:");

// The messages name the scheme only: a calendar address may carry a login or
// a private token.
QString schemeProblem(const QString& scheme)
{
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals")) {
        return QStringLiteral("CalendarUrl is a %1: address, a subscription that calendar programs only read from; "
                              "Tavelor cannot write the holidays there. Set it to the calendar's CalDAV address "
                              "(http: or https:) or to an iCalendar file.")
            .arg(scheme);
    }
    return QStringLiteral("CalendarUrl has the scheme \"%1:\", which Tavelor cannot write to. It takes eds: for the "
                          "desktop's calendars, a file path, a file: URL, or the http: or https: address of a "
                          "CalDAV calendar.")
        .arg(scheme);
}

// The system would end a name holding a NUL at that character and reach
// another file or calendar; the message shows the whole name, the NUL escaped.
QString nulProblem(const QString& kind, const QString& name)
{
    // Both values go in through one arg() call, so a "%1" or "%2" inside the name is shown as it
    // stands and not filled in.
    return QStringLiteral("The %1 \"%2\" cannot be used: its name holds a NUL character, which no name on this "
                          "computer can hold. Correct CalendarUrl in Tavelor.conf.")
        .arg(kind, platform::printablePath(name));
}

}  // namespace

CalendarAddress CalendarAddress::parse(const QString& calendarUrl)
{
    const QString text = calendarUrl.trimmed();
    if (text.isEmpty())
        return {Kind::Default, text, QString()};
    const QString scheme = platform::urlScheme(text);
    if (scheme.isEmpty()) {
        if (text.contains(QChar(0)))
            return {Kind::Refused, text, nulProblem(QStringLiteral("calendar file"), text)};
        return {Kind::File, text, text};
    }
    if (scheme == QLatin1String("eds")) {
        if (text.contains(QChar(0)))
            return {Kind::Refused, text, nulProblem(QStringLiteral("desktop calendar"), text)};
        // "eds: Work " gives "Work", and "eds:" alone gives an empty name, which stands for the
        // default calendar.
        return {Kind::Desktop, text, text.mid(DesktopScheme.size()).trimmed()};
    }
    const QUrl url(text);
    if (scheme == QLatin1String("file")) {
        // One on another computer, or without a full path, names no file this program can write.
        const QString host = url.host();
        // Decoding turns "a%20b.ics" into "a b.ics", the name on the disk. It also turns "%00"
        // into a real NUL, so the NUL check below has to look at this path and not at the text.
        const QString path = url.path(QUrl::FullyDecoded);
        // An empty host and "localhost" in any case both mean this computer. The slash test turns
        // away a relative form such as "file:calendar.ics".
        if ((!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) ||
            !path.startsWith(QLatin1Char('/'))) {
            return {Kind::Refused, text,
                    QStringLiteral("CalendarUrl is a file: URL that names no file on this computer; write it as "
                                   "file:///full/path/calendar.ics.")};
        }
        if (path.contains(QChar(0)))
            return {Kind::Refused, text, nulProblem(QStringLiteral("calendar file"), path)};
        return {Kind::File, text, path};
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Only a password is refused; a user name alone passes. The message names just the host,
        // so it does not repeat the password.
        if (!url.password().isEmpty()) {
            return {Kind::Refused, text,
                    QStringLiteral("The calendar address must not hold a password; put the login for %1 in ~/.netrc.")
                        .arg(url.host())};
        }
        return {Kind::CalDav, text, QString()};
    }
    return {Kind::Refused, text, schemeProblem(scheme)};
}

QString CalendarAddress::shown() const
{
    const QString scheme = platform::urlScheme(m_text);
    // Paths and desktop names are not parsed as URLs: a file called "Dates #1.ics" would lose
    // everything from the "#" as a fragment.
    if (scheme.isEmpty() || scheme == QLatin1String("eds"))
        return platform::printablePath(m_text);
    return QUrl(m_text).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace calendar
