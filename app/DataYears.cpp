#include "app/DataYears.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace app {

int wantedYear(const QDate& today) { return today.month() == 12 ? today.year() + 1 : today.year(); }

int nearestHeldYear(const QList<int>& held, int wanted)
{
    int nearest = held.value(0);
    for (int year : held) {
        const int distance = std::abs(year - wanted);
        const int best = std::abs(nearest - wanted);
        if (distance < best || (distance == best && year > nearest))
            nearest = year;
    }
    return nearest;
}

int firstOfferedYear(const QList<int>& held, const QDate& today, std::optional<int> requested)
{
    if (!requested)
        return nearestHeldYear(held, wantedYear(today));
    if (!held.contains(*requested))
        throw YearNotHeld(*requested, held);
    return *requested;
}

std::optional<int> yearOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool whole = false;
    int year = 0;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        year = value.toInt(&whole);
        break;
    case QMetaType::Double: {
        const double number = value.toDouble();
        whole = number == double(int(number));
        year = int(number);
        break;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        whole = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        year = whole ? text.toInt(&whole) : 0;
        break;
    }
    default:
        break;
    }
    if (!whole || year < 1 || year > 9999)
        return std::nullopt;
    return year;
}

QString listOfYears(const QList<int>& years)
{
    QStringList texts;
    for (int year : years)
        texts << QString::number(year);
    return texts.join(QStringLiteral(", "));
}

YearNotHeld::YearNotHeld(int year, const QList<int>& held)
    : std::runtime_error(QCoreApplication::translate("app", "The holiday database does not hold the year %1; it holds %2.")
                             .arg(year)
                             .arg(listOfYears(held))
                             .toStdString())
{
}

}  // namespace app
