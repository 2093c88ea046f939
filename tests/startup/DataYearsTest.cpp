// The year the wizard offers first, by the day it starts and the years the
// holiday database holds, and the Year values a Master record may hold.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/DataYears.h"

namespace {

TEST(DataYears, TheFirstYearFollowsTheDayAndTheYearsHeld)
{
    const QList<int> sixYears{2026, 2027, 2028, 2029, 2030, 2031};
    const struct {
        const char* name;
        QList<int> held;
        QDate today;
        int offered;
    } cases[] = {
        {"1 January: this year", sixYears, {2027, 1, 1}, 2027},
        {"30 November: still this year", sixYears, {2027, 11, 30}, 2027},
        {"1 December: the next year", sixYears, {2027, 12, 1}, 2028},
        {"31 December: the next year", sixYears, {2027, 12, 31}, 2028},
        {"December of the last year held: the last year", sixYears, {2031, 12, 1}, 2031},
        {"after the years held: the last one", sixYears, {2040, 6, 1}, 2031},
        {"before the years held: the first one", sixYears, {2020, 12, 1}, 2026},
        {"a gap, nearer the earlier year", {2025, 2029}, {2026, 6, 1}, 2025},
        {"a gap, as near to both: the later one", {2025, 2029}, {2027, 3, 1}, 2029},
        {"one year held", {1999}, {2027, 12, 1}, 1999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::firstOfferedYear(c.held, c.today, std::nullopt), c.offered);
    }
}

TEST(DataYears, AYearAskedForMustBeHeldAndTheRefusalNamesTheYearsHeld)
{
    const QList<int> held{2026, 2027, 2031};
    EXPECT_EQ(app::firstOfferedYear(held, QDate(2027, 12, 1), 2026), 2026);  // whatever the day
    try {
        app::firstOfferedYear(held, QDate(2027, 12, 1), 2028);
        ADD_FAILURE() << "a year the database does not hold was taken";
    } catch (const app::YearNotHeld& e) {
        EXPECT_STREQ(e.what(), "The holiday database does not hold the year 2028; it holds 2026, 2027, 2031.");
    }
}

TEST(DataYears, AMasterYearIsAWholeNumberOrItsDigits)
{
    const struct {
        QVariant value;
        std::optional<int> year;
    } cases[] = {
        {2028, 2028},
        {QStringLiteral("2028"), 2028},
        {QStringLiteral(" 2028 "), 2028},
        {2028.0, 2028},
        {qint64(2028), 2028},
        {QVariant(), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("2028/29"), std::nullopt},
        {QStringLiteral("-2028"), std::nullopt},
        {QStringLiteral("MMXXVIII"), std::nullopt},
        {2028.5, std::nullopt},
        {0, std::nullopt},
        {10000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(app::yearOf(c.value), c.year);
    }
}

}  // namespace
