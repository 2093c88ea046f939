// The calendar a CalendarUrl names, read once by one set of rules, so that the
// store that opens it, the chooser that preselects it and the line that names
// it agree. A CalendarUrl is, once trimmed:
//   empty          the default calendar: the desktop's default one where the
//                  session offers the calendar service, else the iCalendar
//                  file platform::defaultCalendarPath();
//   eds:<name>     one of the desktop's calendars by UID or display name, the
//                  name taken as written (trimmed), never as a URL; eds: alone
//                  is the desktop's default calendar;
//   a path         an iCalendar file (no scheme: platform::urlScheme);
//   file:<url>     an iCalendar file on this computer: file:///full/path;
//   http(s):<url>  a CalDAV calendar, its login in ~/.netrc, never in the address.
// Anything else is refused, with the reason in words for the user: another
// scheme (webcal: is a subscription, read-only), a file: URL of another
// computer or without a full path, a NUL character in a name, a password in a
// CalDAV address, a web address without a server.
#pragma once

#include <QString>
#include <QUrl>

namespace calendar {

class CalendarAddress {
public:
    enum class Kind {
        Default,  // empty: the desktop's default calendar, or the default file without the service
        Desktop,  // eds: one of the desktop's calendars (desktopName() empty: its default one)
        File,     // an iCalendar file, filePath()
        CalDav,   // a CalDAV calendar, url()
        Refused,  // none that Tavelor can write to; problem() says why
    };

    static CalendarAddress parse(const QString& calendarUrl);

    Kind kind() const { return m_kind; }
    bool isRefused() const { return m_kind == Kind::Refused; }
    // The value as written, trimmed.
    QString text() const { return m_text; }
    // The address for the user: a URL without its login, query and fragment,
    // which may hold a private token; anything else as written.
    QString shown() const;
    // File: the file's absolute or relative path.
    QString filePath() const { return m_kind == Kind::File ? m_detail : QString(); }
    // Desktop: the calendar's UID or display name; empty for the default one.
    QString desktopName() const { return m_kind == Kind::Desktop ? m_detail : QString(); }
    // CalDav: the address.
    QUrl url() const { return m_kind == Kind::CalDav ? QUrl(m_text) : QUrl(); }
    // Refused: why, naming CalendarUrl and never a login.
    QString problem() const { return m_kind == Kind::Refused ? m_detail : QString(); }

private:
    CalendarAddress(Kind kind, const QString& text, const QString& detail) : m_kind(kind), m_text(text), m_detail(detail) {}

    Kind m_kind;
    QString m_text;
    QString m_detail;  // the path, the desktop calendar's name or the reason for the refusal
};

}  // namespace calendar
