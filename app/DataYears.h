// The years of the holiday database: each Master record describes the data of
// one year (its Caption, Year and Version). The wizard offers these years and
// no other; which one it offers first depends on the day it starts.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace app {

// The year whose holidays a user most likely wants on `today`: this year, and
// from 1 December the next one, whose holidays are then the ones ahead.
int wantedYear(const QDate& today);

// `wanted` when `held` (not empty) holds it, else the held year nearest to it;
// of two as near, the later one.
int nearestHeldYear(const QList<int>& held, int wanted);

// The year the wizard offers first: `requested` (--year) when given, which
// `held` must hold, else nearestHeldYear(held, wantedYear(today)). Throws
// YearNotHeld for a requested year the database does not hold.
int firstOfferedYear(const QList<int>& held, const QDate& today, std::optional<int> requested);

// The year a Master record's Year holds, a number or a text of digits
// (1 to 9999); nothing for anything else.
std::optional<int> yearOf(const QVariant& value);

// A year asked for (--year) that the database does not hold; what() says,
// in the language spoken, which years it holds.
class YearNotHeld : public std::runtime_error {
public:
    YearNotHeld(int year, const QList<int>& held);
};

// "2026, 2027, 2028".
QString listOfYears(const QList<int>& years);

}  // namespace app
