// Jet's Date/Time values: days since 1899-12-30 with the time as the fraction,
// counted down before that day while the time still counts up.
#include "data/OleDate.h"

#include <gtest/gtest.h>

TEST(OleDates, BecomeTheWallClockDateAndTimeAndBack)
{
    struct Case {
        double ole;
        QDateTime expected;
    };
    const Case cases[] = {
        {45292.0, {QDate(2024, 1, 1), QTime(0, 0), Qt::UTC}},
        {45292.5, {QDate(2024, 1, 1), QTime(12, 0), Qt::UTC}},
        {0.0, {QDate(1899, 12, 30), QTime(0, 0), Qt::UTC}},
        {-1.25, {QDate(1899, 12, 29), QTime(6, 0), Qt::UTC}},
        {2.0 + 1.0 / 86400, {QDate(1900, 1, 1), QTime(0, 0, 1), Qt::UTC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ole);
        const QDateTime value = data::oleDateToDateTime(c.ole);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(value.timeSpec(), Qt::UTC);
        EXPECT_NEAR(data::dateTimeToOleDate(value), c.ole, 1e-9);
    }
    // A time a hair before midnight rounds to the next day, not to 24:00.
    EXPECT_EQ(data::oleDateToDateTime(45292.9999999999), QDateTime(QDate(2024, 1, 2), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(data::oleDateToDateTime(std::nan("")).isValid());
    EXPECT_FALSE(data::oleDateToDateTime(1e300).isValid());
}
