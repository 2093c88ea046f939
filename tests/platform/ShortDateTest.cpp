// Dates written in the user's short date format read back as the same day, in
// every locale, whatever century the year falls in.
#include "platform/ShortDate.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Checks that the platform's short date writer and its two readers agree with each other, and with
// Qt's own parser, under many locales. The tested functions take no locale argument, so every test
// first installs one as the process-wide default through a guard object and only then writes or
// reads text. The guard has to stay alive for all those calls. Its destructor sets the C locale,
// not the one that was active before, so guards must not be nested.
class DefaultLocale {
public:
    explicit DefaultLocale(const char* name) : DefaultLocale(QLocale(QString::fromLatin1(name))) {}
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

struct RoundTrip {
    const char* locale;
    QDate date;
};

class ShortDateRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ShortDateRoundTrip, ReadsBackTheSameDay)
{
    const DefaultLocale locale(GetParam().locale);
    const QString text = platform::shortDateText(GetParam().date);
    EXPECT_EQ(platform::dateFromShortText(text), GetParam().date) << text.toStdString();
    // The filter text is the date, one space and the time, and midnight is expected in UTC.
    EXPECT_EQ(platform::dateTimeFromFilterText(text + QStringLiteral(" 00:00")),
              QDateTime(GetParam().date, QTime(0, 0), Qt::UTC));
}

std::vector<RoundTrip> roundTrips()
{
    std::vector<RoundTrip> cases;
    // 1900 and 2000 both end in 00, and 2124 ends like 2024, so two digits alone could not bring
    // these dates back. 29 February 2000 needs the leap day, while 1 March 1900 follows 28
    // February directly.
    const QDate dates[] = {QDate(1950, 1, 1),  QDate(2027, 1, 1),   QDate(2070, 12, 31), QDate(2000, 2, 29),
                           QDate(1999, 12, 31), QDate(2026, 10, 3), QDate(2124, 5, 6),   QDate(1900, 3, 1)};
    for (const char* locale : {"en_US", "en_GB", "de_DE", "ko_KR"}) {
        for (const QDate& date : dates)
            cases.push_back({locale, date});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Locales, ShortDateRoundTrip, ::testing::ValuesIn(roundTrips()));

// Every locale Qt knows, one day in each month: the text a search filter is
// given reads back as that day (FilterTest reads it inside a whole filter).
TEST(ShortDate, EveryLocaleReadsItsOwnTextBack)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Without this check an empty list would let the loop pass with nothing tested.
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& each : locales) {
        const DefaultLocale locale(each);
        for (int month = 1; month <= 12; ++month) {
            // The day stays within 1 to 28, so it exists in February too: month 2 gives 11, month
            // 6 gives 3 and month 12 gives 5.
            const QDate date(2027, month, 1 + (month * 5) % 28);
            const QString text = platform::shortDateText(date);
            EXPECT_EQ(platform::dateFromShortText(text), date) << each.bcp47Name().toStdString() << " " << text.toStdString();
        }
    }
}

// Locales whose own digits Qt does not read back get ISO dates, and only
// those: elsewhere an ISO text is no short date.
TEST(ShortDate, WritesAnIsoDateWhereTheLocalesOwnTextDoesNotReadBack)
{
    const DefaultLocale chakma("ccp_BD");
    EXPECT_EQ(platform::shortDateText(QDate(2027, 3, 9)), QStringLiteral("2027-03-09"));
    EXPECT_EQ(platform::dateFromShortText(QStringLiteral("2027-03-09")), QDate(2027, 3, 9));
}

TEST(ShortDate, UsesTheUsersShortFormatForDatesNearNow)
{
    struct Case {
        const char* locale;
        // Day 2 of month 1 shows a swapped order at once: en_US puts the month first, the other
        // two the day.
        const char* text;
    } cases[] = {{"en_US", "1/2/27"}, {"en_GB", "02/01/2027"}, {"de_DE", "02.01.27"}};
    for (const Case& c : cases) {
        const DefaultLocale locale(c.locale);
        EXPECT_EQ(platform::shortDateText(QDate(2027, 1, 2)), QString::fromLatin1(c.text)) << c.locale;
    }
}

TEST(ShortDate, WritesAllFourDigitsForAYearOutsideTheTwoDigitWindow)
{
    const DefaultLocale locale("en_US");
    // With the window the next test uses, 1976 to 2075 when run in 2026, a bare 50 would read back
    // as 2050.
    EXPECT_EQ(platform::shortDateText(QDate(1950, 1, 2)), QStringLiteral("1/2/1950"));
    EXPECT_EQ(platform::dateFromShortText(QStringLiteral("1/2/1950")), QDate(1950, 1, 2));
}

TEST(ShortDate, ReadsATwoDigitYearWithinTheHundredYearsAroundNow)
{
    const DefaultLocale locale("de_DE");
    const int thisYear = QDate::currentDate().year();
    // Both ends of the window and the years next to now. From -50 to 49 is exactly a hundred
    // years, so each two-digit ending stands for one year only.
    for (int offset : {-50, -1, 0, 1, 49}) {
        const QDate date(thisYear + offset, 6, 15);
        // Pads the year to two digits, so 2005 becomes 05; in 2026 the offset -50 gives 15.06.76.
        const QString text = QStringLiteral("15.06.%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(platform::dateFromShortText(text), date) << text.toStdString();
    }
}

TEST(ShortDate, RefusesTextThatIsNoDate)
{
    const DefaultLocale locale("en_US");
    // In turn: empty, no month 13, no 30 February, no year, a word, and an ISO date in a locale
    // that does not write them.
    for (const char* text : {"", "13/1/27", "2/30/27", "1/1", "tomorrow", "2027-01-01"})
        EXPECT_FALSE(platform::dateFromShortText(QString::fromLatin1(text)).isValid()) << text;
    // In turn: no time, hour 24, a trailing letter, an empty time, no date, and seconds that the
    // filter form does not take.
    for (const char* text : {"1/1/27", "1/1/27 24:00", "1/1/27 0:00x", "1/1/27  ", "x 00:00", "1/1/27 00:00:00"})
        EXPECT_FALSE(platform::dateTimeFromFilterText(QString::fromLatin1(text)).isValid()) << text;
}

TEST(ShortDate, ReadsTheFilterStartAsWallClockTime)
{
    const DefaultLocale locale("en_GB");
    const QDateTime start = platform::dateTimeFromFilterText(QStringLiteral("31/12/2027 13:45"));
    EXPECT_EQ(start.date(), QDate(2027, 12, 31));
    EXPECT_EQ(start.time(), QTime(13, 45));
    // UTC has no daylight saving, so every wall-clock time exists exactly once.
    EXPECT_EQ(start.timeSpec(), Qt::UTC);
}

// Dates are read without Qt's general date parser where the format is plainly
// numeric; every text must still read as that parser reads it.
TEST(ShortDate, ReadsNumericTextAsQtsDateParserDoes)
{
    const char* const texts[] = {"1/2/27",    "01/02/27",   "1/02/2027", "12/31/99",    "12/31/1999", "2/29/01",
                                 "13/1/27",   "1/32/27",    "1/2/3",     "1/2/123",     "1//27",      "1/2/27x",
                                 "x1/2/27",   "02.01.27",   "2.1.27",    "31.12.2027",  "27. 1. 2.",  "27. 01. 02.",
                                 "2027-01-02", "2027-1-2",  "02/01/2027", "2/1/2027",   "١/٢/٢٧",     "1 /2/27",
                                 "2 Jan 2027", "31 Dec 1999", "2 jan 2027", "2 Janx 2027", "2 Jan 27",  "29 Feb 2027"};
    for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "ko_KR", "sv_SE", "nl_NL"}) {
        const DefaultLocale defaultLocale(locale);
        // The default-constructed QLocale is the one the guard has just installed.
        const QString format = QLocale().dateFormat(QLocale::ShortFormat);
        const bool twoDigitYear = !format.contains(QStringLiteral("yyyy"));
        QString fourDigitFormat = format;
        // Turns M/d/yy into M/d/yyyy. A format that already has yyyy would be doubled, so the
        // result is used only when twoDigitYear is true.
        fourDigitFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        for (const char* text : texts) {
            // One text holds Arabic-Indic digits, which Latin-1 decoding would garble.
            const QString input = QString::fromUtf8(text);
            const QDate qtReading = QLocale().toDate(input, format);
            const QDate read = platform::dateFromShortText(input);
            if (qtReading.isValid()) {
                // An invalid date has month 0, so a text that only Qt accepts fails here.
                EXPECT_EQ(read.month(), qtReading.month()) << locale << " " << text;
                EXPECT_EQ(read.day(), qtReading.day()) << locale << " " << text;
                // Qt puts a two-digit year in the 1900s by default, so 1/2/27 may be 1927 there
                // and 2027 here; only the last two digits have to match. The next check asks for
                // the full year where the format has four digits.
                EXPECT_EQ(read.year() % 100, qtReading.year() % 100) << locale << " " << text;
                EXPECT_TRUE(twoDigitYear || read.year() == qtReading.year()) << locale << " " << text;
            } else {
                // A two-digit format also takes all four digits of a year.
                EXPECT_EQ(read, twoDigitYear ? QLocale().toDate(input, fourDigitFormat) : QDate())
                    << locale << " " << text;
            }
        }
    }
}

}  // namespace
