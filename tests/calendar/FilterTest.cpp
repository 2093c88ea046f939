// The search filter: what it matches, and that a filter it cannot read is an
// error instead of a search that quietly finds nothing or everything.
#include "calendar/CalendarStore.h"
#include "calendar/Filter.h"
#include "platform/ShortDate.h"

#include <QLocale>
#include <gtest/gtest.h>

using calendar::CalendarError;
using calendar::Filter;
using calendar::ItemFields;

namespace {

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static ItemFields item(const char* subject, const char* location, QDate day, QTime time = QTime(0, 0))
    {
        return {QString::fromUtf8(subject), QString::fromUtf8(location), QDateTime(day, time, Qt::UTC)};
    }
};

TEST_F(FilterTest, MatchesOnlyWhenSubjectLocationAndStartAllAgree)
{
    const Filter filter = Filter::parse(QStringLiteral(
        R"([Subject] = "Public Holiday : New Year's Day" And [Location] = "Germany" And [Start] = "1/1/27 00:00")"));
    const QDate day(2027, 1, 1);
    EXPECT_TRUE(filter.matches(item("Public Holiday : New Year's Day", "Germany", day)));
    EXPECT_TRUE(filter.matches(item("PUBLIC HOLIDAY : new year's day", "GERMANY", day)));
    EXPECT_FALSE(filter.matches(item("Public Holiday : New Year's Day", "Austria", day)));
    EXPECT_FALSE(filter.matches(item("Public Holiday : New Year", "Germany", day)));
    EXPECT_FALSE(filter.matches(item("Public Holiday : New Year's Day", "Germany", day.addDays(1))));
    EXPECT_FALSE(filter.matches(item("Public Holiday : New Year's Day", "Germany", day, QTime(0, 1))));
    EXPECT_FALSE(filter.matches({QStringLiteral("Public Holiday : New Year's Day"), QStringLiteral("Germany"), {}}));
    EXPECT_EQ(filter.startDay(), day);
}

TEST_F(FilterTest, IgnoresCaseBeyondAscii)
{
    const Filter filter = Filter::parse(QStringLiteral(R"([subject] = "ÄRZTETAG ΣΟΦΊΑ" and [LOCATION] = "ÉIRE")"));
    EXPECT_TRUE(filter.matches(item("ärztetag σοφία", "éire", QDate(2027, 5, 1))));
    EXPECT_FALSE(filter.startDay().has_value());
}

TEST_F(FilterTest, UndoesDoubledQuotesInsideValues)
{
    const Filter filter = Filter::parse(QStringLiteral(R"([Subject] = "Day of ""Unity"" And more" And [Location] = """")"));
    EXPECT_TRUE(filter.matches(item(R"(Day of "Unity" And more)", "\"", QDate(2027, 10, 3))));
    EXPECT_FALSE(filter.matches(item(R"(Day of "Unity)", "\"", QDate(2027, 10, 3))));
}

TEST_F(FilterTest, FindsASubjectEndingInASpaceAfterTheCalendarDroppedTheSpace)
{
    const Filter filter = Filter::parse(QStringLiteral(R"([Subject] = "Public Holiday : " And [Location] = "Chad ")"));
    EXPECT_TRUE(filter.matches(item("Public Holiday :", "Chad", QDate(2027, 1, 1))));
    EXPECT_FALSE(filter.matches(item("Public Holiday : x", "Chad", QDate(2027, 1, 1))));
}

TEST_F(FilterTest, RefusesWhatItCannotRead)
{
    const char* broken[] = {
        "",
        "   ",
        R"([Subject] = "a)",
        R"([Subject] = a)",
        R"([Subject] "a")",
        R"([Subject = "a")",
        R"(Subject = "a")",
        R"([Body] = "a")",
        R"([Subject] = "a" And)",
        R"([Subject] = "a" And )",
        R"([Subject] = "a" Or [Location] = "b")",
        R"([Subject] = "a"And [Location] = "b")",
        R"([Subject] = "a" [Location] = "b")",
        R"([Subject] = "a" trailing)",
        R"([Subject] = "a" "b")",
        R"([Start] = "13/45/27 00:00")",
        R"([Start] = "1/1/27")",
        R"([Start] = "1/1/27 25:00")",
    };
    for (const char* text : broken) {
        try {
            Filter::parse(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const CalendarError& e) {
            EXPECT_NE(std::string(e.what()).find("search filter"), std::string::npos) << e.what();
        }
    }
}

// Every locale Qt knows, one day in each month: the start as the update run
// writes it, in the user's short date format, is read inside a whole filter.
TEST(FilterLocales, ReadsTheStartInEveryLocalesShortDate)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& each : locales) {
        QLocale::setDefault(each);
        for (int month = 1; month <= 12; ++month) {
            const QDate date(2027, month, 1 + (month * 5) % 28);
            const QString text = platform::shortDateText(date);
            const QString filter = QStringLiteral("[Start] = \"%1 00:00\"").arg(text);
            EXPECT_TRUE(Filter::parse(filter).matches({{}, {}, QDateTime(date, QTime(0, 0), Qt::UTC)}))
                << each.bcp47Name().toStdString() << " " << text.toStdString();
        }
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
