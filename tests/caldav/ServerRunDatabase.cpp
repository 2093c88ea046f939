#include "tests/caldav/ServerRunDatabase.h"

#include "tests/support/HolidayDatabase.h"

#include <QDateTime>

void writeServerRunDatabase(const QString& folder, const QString& calendarUrl, int moreAtHome)
{
    fixture::Contents contents;
    const auto add = [&](const char* country, const char* description, QDate day) {
        contents.dates.push_back({QString::fromUtf8(country), QString::fromUtf8(description), QDateTime(day, QTime(0, 0))});
    };
    add("France", "New Year", QDate(2027, 1, 1));
    add("France", "Labour Day", QDate(2027, 5, 1));
    add("Spain", "New Year", QDate(2027, 1, 1));
    add("Japan", "New Year", QDate(2027, 1, 1));
    add("Japan", "Golden Week", QDate(2027, 5, 3));
    for (int i = 1; i <= moreAtHome; ++i)
        contents.dates.push_back({QStringLiteral("France"), QStringLiteral("Holiday %1").arg(i, 2, 10, QLatin1Char('0')),
                                  QDateTime(QDate(2027, 6, 1).addDays(i), QTime(0, 0))});
    contents.master.push_back({fixture::Caption, 2027, QStringLiteral("2027.1")});
    for (int id : {1, 2, 3, 4, 5, 6, 7, 10, 11})
        contents.marketing.push_back({id, fixture::marketingText(id)});
    fixture::writeConfiguration(fixture::writeDatabase(folder, contents), fixture::Password, calendarUrl);
}
