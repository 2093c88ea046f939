#include "tests/eds/ManyHolidays.h"

#include "tests/support/HolidayDatabase.h"

#include <QDateTime>

void configureManyHolidays(const QString& folder, const QString& calendarUid, const QString& body)
{
    fixture::Contents contents = fixture::standardContents();
    for (int i = 0; i < ManyHolidays; ++i) {
        contents.dates.push_back({ManyHome, QStringLiteral("Day %1").arg(i, 2, 10, QLatin1Char('0')),
                                  QDateTime(QDate(2027, 1, 4).addDays(7 * i), QTime(0, 0))});
    }
    for (jet::Row& record : contents.marketing) {
        if (record[0].toInt() == 7)
            record[1] = body;
    }
    fixture::writeConfiguration(fixture::writeDatabase(folder, contents), fixture::Password,
                                QStringLiteral("eds:") + calendarUid);
}
