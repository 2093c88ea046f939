#include "tests/support/CalendarItems.h"

#include "platform/ShortDate.h"

using namespace calendar;

namespace storecases {

AppointmentItem appointment(const QString& subject, const QString& location, const QDate& day)
{
    AppointmentItem item;
    item.AllDayEvent = true;
    item.BusyStatus = olFree;
    item.Categories = QStringLiteral("Public Holiday");
    item.Subject = subject;
    item.Location = location;
    item.Start = QDateTime(day, QTime(0, 0), Qt::UTC);
    item.Body = QStringLiteral("A public holiday.");
    item.ReminderSet = false;
    return item;
}

namespace {
QString quoted(QString value) { return QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }
}  // namespace

QString filter(const QString& subject, const QString& location, const QDate& day)
{
    return QStringLiteral("[Subject] = %1 And [Location] = %2 And [Start] = %3")
        .arg(quoted(subject), quoted(location), quoted(platform::shortDateText(day) + QStringLiteral(" 00:00")));
}

namespace {

QByteArray calendarOf(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//A user//Own calendar//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QByteArray event(const QString& uid, const QByteArray& lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid.toUtf8() + "\r\nDTSTAMP:20261201T100000Z\r\n" + lines + "END:VEVENT\r\n";
}

}  // namespace

std::vector<UserObject> userLookAlikes(const QString& subject)
{
    const QByteArray s = subject.toUtf8();
    const QByteArray allDay = "DTSTART;VALUE=DATE:20270501\r\nDTEND;VALUE=DATE:20270502\r\n";
    const QByteArray tavelors = "CATEGORIES:Public Holiday\r\nLOCATION:Germany\r\n";
    const auto single = [&](const char* what, const QString& uid, const QByteArray& lines) {
        return UserObject{what, uid, calendarOf(event(uid, lines)), false};
    };
    return {
        single("other categories, a description of its own", QStringLiteral("own-categories@user"),
               allDay + "SUMMARY:" + s + "\r\nLOCATION:Germany\r\nCATEGORIES:Family\r\nDESCRIPTION:Grandma\r\n"),
        single("subject in other case", QStringLiteral("other-case@user"),
               allDay + "SUMMARY:" + s.toUpper() + "\r\n" + tavelors),
        single("a space at the end of the subject", QStringLiteral("trailing-space@user"),
               allDay + "SUMMARY:" + s + " \r\n" + tavelors),
        single("timed, at midnight", QStringLiteral("timed@user"),
               "DTSTART:20270501T000000\r\nDTEND:20270501T010000\r\nSUMMARY:" + s + "\r\n" + tavelors),
        single("two days long", QStringLiteral("two-days@user"),
               "DTSTART;VALUE=DATE:20270501\r\nDTEND;VALUE=DATE:20270503\r\nSUMMARY:" + s + "\r\n" + tavelors),
        single("an exact copy of the user's own making", QStringLiteral("exact-copy@user"),
               allDay + "SUMMARY:" + s + "\r\n" + tavelors + "TRANSP:TRANSPARENT\r\n"),
        UserObject{"a yearly series from the day", QStringLiteral("yearly@user"),
                   calendarOf(event(QStringLiteral("yearly@user"),
                                    allDay + "RRULE:FREQ=YEARLY\r\nSUMMARY:" + s + "\r\n" + tavelors)),
                   true},
        UserObject{"a weekly series with an exception on the day", QStringLiteral("weekly@user"),
                   calendarOf(event(QStringLiteral("weekly@user"),
                                    "DTSTART:20270102T090000\r\nDTEND:20270102T100000\r\n"
                                    "RRULE:FREQ=WEEKLY;COUNT=104\r\nSUMMARY:Team meeting\r\nLOCATION:Office\r\n") +
                              event(QStringLiteral("weekly@user"),
                                    "RECURRENCE-ID:20270501T090000\r\n" + allDay + "SUMMARY:" + s + "\r\n" +
                                        tavelors)),
                   true},
    };
}

}  // namespace storecases
