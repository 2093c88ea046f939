// The holiday database that the build makes from holidays/, read back through
// the program's own data sources with the password of the shipped configuration.
#include "tests/shippeddata/ShippedData.h"

#include "platform/rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {

using shipped::open;
using shipped::sourceTable;

QString holidayKey(const QVariant& country, const QVariant& description, const QVariant& date)
{
    return country.toString() + QLatin1Char('|') + description.toString() + QLatin1Char('|') +
           date.toDateTime().date().toString(Qt::ISODate);
}

// Every record of Dates, keyed by country, description and day, with its count.
std::map<QString, int> builtHolidays()
{
    auto dates = open(QStringLiteral("SELECT Dates.* FROM Dates"));
    std::map<QString, int> keys;
    for (; !dates->isEOF(); dates->MoveNext()) {
        const QString key = holidayKey(dates->Fields(QStringLiteral("Country")),
                                       dates->Fields(QStringLiteral("Description")),
                                       dates->Fields(QStringLiteral("Date")));
        ++keys[key];
    }
    return keys;
}

TEST(ShippedDatabase, OpensOnlyWithThePasswordOfTheShippedConfiguration)
{
    EXPECT_EQ(shipped::password().size(), 7);
    EXPECT_NO_THROW(open(QStringLiteral("SELECT Master.* FROM Master")));
    EXPECT_THROW(open(QStringLiteral("SELECT Master.* FROM Master"), QString()), data::DatabaseError);
    EXPECT_THROW(open(QStringLiteral("SELECT Master.* FROM Master"), QStringLiteral("wrong12")),
                 data::DatabaseError);
}

TEST(ShippedDatabase, CountryQueryListsEveryCountryOfTheSourcesOnce)
{
    auto countries = open(QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates"));
    QStringList listed;
    for (; !countries->isEOF(); countries->MoveNext())
        listed << countries->Fields(QStringLiteral("Country")).toString();

    QSet<QString> expected;
    for (const jet::Row& row : sourceTable(QStringLiteral("Dates")).rows)
        expected.insert(row[0].toString());
    EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size()) << "a country is listed twice";
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), expected);
    EXPECT_GT(listed.size(), 150);
    EXPECT_TRUE(listed.contains(QStringLiteral("Germany")));
    EXPECT_TRUE(listed.contains(QStringLiteral("United Kingdom")));
}

TEST(ShippedDatabase, HolidaysAreTheSourceRowsEachOnceAtMidnightInTheYearsOfTheData)
{
    auto master = open(QStringLiteral("SELECT Master.* FROM Master"));
    QSet<QString> years;
    for (; !master->isEOF(); master->MoveNext())
        years.insert(master->Fields(QStringLiteral("Year")).toString());
    ASSERT_GE(years.size(), 5);

    auto dates = open(QStringLiteral("SELECT Dates.* FROM Dates"));
    int records = 0;
    for (; !dates->isEOF(); dates->MoveNext()) {
        ++records;
        const QDateTime day = dates->Fields(QStringLiteral("Date")).toDateTime();
        const QString description = dates->Fields(QStringLiteral("Description")).toString();
        const QString where = dates->Fields(QStringLiteral("Country")).toString() + QLatin1Char(' ') +
                              description;
        ASSERT_TRUE(day.isValid()) << qPrintable(where);
        EXPECT_TRUE(years.contains(QString::number(day.date().year()))) << qPrintable(where);
        EXPECT_EQ(day.time(), QTime(0, 0)) << qPrintable(where);
        EXPECT_FALSE(description.trimmed().isEmpty()) << qPrintable(where);
    }

    const std::map<QString, int> built = builtHolidays();
    for (const auto& [key, count] : built)
        EXPECT_EQ(count, 1) << "repeated: " << qPrintable(key);

    std::map<QString, int> source;
    for (const jet::Row& row : sourceTable(QStringLiteral("Dates")).rows)
        ++source[holidayKey(row[0], row[1], row[2])];
    EXPECT_EQ(records, int(sourceTable(QStringLiteral("Dates")).rows.size()));
    EXPECT_TRUE(built == source) << "the database does not hold the rows of holidays/Dates.csv";
}

TEST(ShippedDatabase, MasterNamesTheDataSetOfEachYear)
{
    auto master = open(QStringLiteral("SELECT Master.* FROM Master"));
    int records = 0;
    for (; !master->isEOF(); master->MoveNext(), ++records) {
        const QString year = master->Fields(QStringLiteral("Year")).toString();
        ASSERT_EQ(year.size(), 4);
        EXPECT_TRUE(master->Fields(QStringLiteral("Caption")).toString().contains(year));
        EXPECT_TRUE(master->Fields(QStringLiteral("Version")).toString().startsWith(year + QLatin1Char('.')));
    }
    EXPECT_EQ(records, int(sourceTable(QStringLiteral("Master")).rows.size()));
    EXPECT_GE(records, 5);
}

// The control words the rich-text boxes are known to render.
bool usesOnlyKnownControlWords(const QString& rtf, QString* unknown)
{
    static const QSet<QString> known = {
        QStringLiteral("rtf"), QStringLiteral("ansi"), QStringLiteral("ansicpg"), QStringLiteral("deff"),
        QStringLiteral("fonttbl"), QStringLiteral("f"), QStringLiteral("fswiss"), QStringLiteral("fcharset"),
        QStringLiteral("colortbl"), QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"),
        QStringLiteral("b"), QStringLiteral("fs"), QStringLiteral("cf"), QStringLiteral("par"),
        QStringLiteral("pard"), QStringLiteral("line"), QStringLiteral("tab")};
    static const QRegularExpression word(QStringLiteral(R"(\\([a-z]+)-?\d*)"));
    for (auto it = word.globalMatch(rtf); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!known.contains(name)) {
            *unknown = name;
            return false;
        }
    }
    return true;
}

TEST(ShippedDatabase, MarketingHoldsEveryTextTheProgramLooksUp)
{
    struct Text {
        int id;
        bool rtf;
    };
    const Text texts[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true},
                          {6, true}, {7, false}, {10, true}, {11, true}};
    auto marketing = open(QStringLiteral("SELECT Marketing.* FROM Marketing"));
    for (const Text& text : texts) {
        SCOPED_TRACE(text.id);
        ASSERT_TRUE(marketing->FindFirst(QStringLiteral("ID = ") + QString::number(text.id)));
        const QString description = marketing->Fields(QStringLiteral("Description")).toString();
        EXPECT_EQ(rtf::looksLikeRtf(description), text.rtf);
        if (!text.rtf) {
            EXPECT_FALSE(description.trimmed().isEmpty());
            continue;
        }
        EXPECT_TRUE(description.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0")));
        EXPECT_TRUE(description.endsWith(QLatin1Char('}')));
        EXPECT_EQ(description.count(QLatin1Char('{')), description.count(QLatin1Char('}')));
        QString unknown;
        EXPECT_TRUE(usesOnlyKnownControlWords(description, &unknown)) << qPrintable(unknown);
        const QString plain = rtf::toPlainText(description);
        EXPECT_GT(plain.trimmed().size(), 20);
        EXPECT_FALSE(plain.contains(QLatin1Char('\\')) || plain.contains(QLatin1Char('{')))
            << qPrintable(plain);
    }
}

TEST(ShippedDatabase, SponsorTextCreditsTheSourceOfTheHolidayData)
{
    auto marketing = open(QStringLiteral("SELECT Marketing.* FROM Marketing"));
    for (int id : {2, 10}) {
        ASSERT_TRUE(marketing->FindFirst(QStringLiteral("ID = ") + QString::number(id)));
        const QString plain = rtf::toPlainText(marketing->Fields(QStringLiteral("Description")).toString());
        EXPECT_TRUE(plain.contains(QStringLiteral("https://github.com/commenthol/date-holidays"))) << id;
        EXPECT_TRUE(plain.contains(QStringLiteral("CC BY-SA 4.0"))) << id;
    }
}

}  // namespace
