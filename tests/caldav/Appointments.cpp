#include "tests/caldav/Appointments.h"

#include "platform/ShortDate.h"

namespace testappointments {

namespace {

QString quoted(QString value)
{
    return QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

calendar::AppointmentItem appointment(const QString& subject, const QString& location, const QDate& day)
{
    calendar::AppointmentItem item;
    item.AllDayEvent = true;
    item.BusyStatus = calendar::olFree;
    item.Categories = QStringLiteral("Public Holiday");
    item.Subject = subject;
    item.Location = location;
    item.Start = QDateTime(day, QTime(0, 0), Qt::UTC);
    item.Body = QStringLiteral("A public holiday.");
    item.ReminderSet = false;
    return item;
}

QString filter(const QString& subject, const QString& location, const QDate& day)
{
    return QStringLiteral("[Subject] = %1 And [Location] = %2 And [Start] = %3")
        .arg(quoted(subject), quoted(location), quoted(platform::shortDateText(day) + QStringLiteral(" 00:00")));
}

}  // namespace testappointments
