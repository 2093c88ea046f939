// The years and regions of the shipped holiday databases, and the holidays
// the generator corrects, read back from the built databases.
#include "tests/shippeddata/ShippedData.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

using shipped::open;

const int FirstYear = 2026;
const int LastYear = 2031;

QString databaseOf(const QString& language)
{
    return language.isEmpty() ? shipped::databasePath() : shipped::databasePath(language);
}

QStringList allDatabases()
{
    return QStringList{QString()} + shipped::sourceLanguages();
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The days of one list entry (country or region), each with its holidays' names.
std::map<QDate, QStringList> daysOf(const QString& entry, const QString& language = QString())
{
    auto dates = open(QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = ") + quoted(entry),
                      shipped::password(), databaseOf(language));
    std::map<QDate, QStringList> days;
    for (; !dates->isEOF(); dates->MoveNext())
        days[dates->Fields(QStringLiteral("Date")).toDateTime().date()]
            << dates->Fields(QStringLiteral("Description")).toString();
    return days;
}

QStringList entriesOf(const QString& language)
{
    auto countries = open(QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates"), shipped::password(),
                          databaseOf(language));
    QStringList entries;
    for (; !countries->isEOF(); countries->MoveNext())
        entries << countries->Fields(QStringLiteral("Country")).toString();
    return entries;
}

TEST(ShippedYears, EveryDatabaseHasAMasterRecordAndHolidaysForEachYear)
{
    for (const QString& language : allDatabases()) {
        SCOPED_TRACE(language.isEmpty() ? "en" : language.toStdString());
        auto master = open(QStringLiteral("SELECT Master.* FROM Master"), shipped::password(), databaseOf(language));
        QList<int> years;
        for (; !master->isEOF(); master->MoveNext()) {
            const int year = master->Fields(QStringLiteral("Year")).toInt();
            years << year;
            EXPECT_TRUE(master->Fields(QStringLiteral("Caption")).toString().endsWith(QString::number(year)));
            EXPECT_EQ(master->Fields(QStringLiteral("Version")).toString(), QStringLiteral("%1.1").arg(year));
        }
        std::sort(years.begin(), years.end());
        QList<int> expected;
        for (int year = FirstYear; year <= LastYear; ++year)
            expected << year;
        EXPECT_EQ(years, expected);

        // Each year holds the holidays of (nearly) every entry; none lies outside the years.
        auto dates = open(QStringLiteral("SELECT Dates.* FROM Dates"), shipped::password(), databaseOf(language));
        std::map<int, QSet<QString>> entriesByYear;
        QSet<QString> entries;
        for (; !dates->isEOF(); dates->MoveNext()) {
            const QString entry = dates->Fields(QStringLiteral("Country")).toString();
            entriesByYear[dates->Fields(QStringLiteral("Date")).toDateTime().date().year()].insert(entry);
            entries.insert(entry);
        }
        ASSERT_EQ(int(entriesByYear.size()), LastYear - FirstYear + 1);
        EXPECT_EQ(entriesByYear.begin()->first, FirstYear);
        for (const auto& [year, listed] : entriesByYear)
            EXPECT_GT(listed.size(), entries.size() * 9 / 10) << year;
    }
}

TEST(ShippedYears, CaptionsAreInTheLanguageOfTheirDatabase)
{
    struct Caption {
        const char* language;
        int year;
        QString caption;
    };
    const Caption captions[] = {
        {"", 2028, QStringLiteral("Tavelor - Public Holidays 2028")},
        {"de", 2028, QStringLiteral("Tavelor – Feiertage 2028")},
        {"fr", 2028, QStringLiteral("Tavelor – Jours fériés 2028")},
        {"es", 2028, QStringLiteral("Tavelor – Días festivos 2028")},
        {"de", 2031, QStringLiteral("Tavelor – Feiertage 2031")},
    };
    for (const Caption& expected : captions) {
        auto master = open(QStringLiteral("SELECT Master.* FROM Master WHERE Master.Year = %1").arg(expected.year),
                           shipped::password(), databaseOf(QLatin1String(expected.language)));
        ASSERT_FALSE(master->isEOF()) << expected.language << expected.year;
        EXPECT_EQ(master->Fields(QStringLiteral("Caption")).toString(), expected.caption);
    }
    // No database in another language shows the English title.
    for (const QString& language : shipped::sourceLanguages()) {
        auto master = open(QStringLiteral("SELECT Master.* FROM Master"), shipped::password(), databaseOf(language));
        for (; !master->isEOF(); master->MoveNext())
            EXPECT_FALSE(master->Fields(QStringLiteral("Caption")).toString().contains(QStringLiteral("Public Holidays")))
                << qPrintable(language);
    }
}

// Days that an entry of the list has, or has not, in the shipped data.
TEST(ShippedRegions, RegionsHoldTheirCountrysHolidaysAndTheirOwn)
{
    struct Day {
        const char* language;
        QString entry;
        QDate day;
        bool listed;
    };
    const Day days[] = {
        {"", QStringLiteral("Germany (Bavaria)"), {2027, 1, 6}, true},     // Epiphany
        {"", QStringLiteral("Germany (Bavaria)"), {2027, 5, 27}, true},    // Corpus Christi
        {"", QStringLiteral("Germany (Bavaria)"), {2027, 11, 1}, true},    // All Saints' Day
        {"", QStringLiteral("Germany"), {2027, 1, 6}, false},
        {"", QStringLiteral("Germany"), {2027, 5, 27}, false},
        {"", QStringLiteral("Germany"), {2027, 11, 1}, false},
        {"de", QStringLiteral("Deutschland (Bayern)"), {2027, 5, 27}, true},
        {"", QStringLiteral("Canada (Quebec)"), {2027, 5, 24}, true},      // National Patriots' Day
        {"", QStringLiteral("Canada (Quebec)"), {2027, 6, 24}, true},      // Fête nationale
        {"", QStringLiteral("Canada"), {2027, 6, 24}, false},
        {"", QStringLiteral("Canada (Ontario)"), {2027, 6, 24}, false},
    };
    for (const Day& expected : days) {
        const auto listed = daysOf(expected.entry, QLatin1String(expected.language));
        EXPECT_EQ(listed.count(expected.day) == 1, expected.listed)
            << qPrintable(expected.entry) << ' ' << qPrintable(expected.day.toString(Qt::ISODate));
    }

    // A region's list is its country's and more, in every year.
    for (const auto& [country, region] : {std::pair{QStringLiteral("Germany"), QStringLiteral("Germany (Bavaria)")},
                                          std::pair{QStringLiteral("Canada"), QStringLiteral("Canada (Quebec)")}}) {
        const auto national = daysOf(country);
        const auto regional = daysOf(region);
        ASSERT_GE(national.size(), size_t(6 * 4));
        for (const auto& [day, names] : national)
            EXPECT_EQ(regional.count(day), 1u) << qPrintable(region) << ' ' << qPrintable(day.toString(Qt::ISODate));
        EXPECT_GT(regional.size(), national.size());
    }
}

// Regions, like countries, are named in the language of the database: by
// their exonym where the language has one, else by their own name, never by
// an English one or one written for a sorted list.
TEST(ShippedRegions, AreNamedInTheLanguageOfTheirDatabase)
{
    struct Entry {
        const char* language;
        QString entry;
        bool listed;
    };
    const Entry entries[] = {
        {"fr", QStringLiteral("Allemagne (Bavière)"), true},
        {"fr", QStringLiteral("Allemagne (Bayern)"), false},
        {"fr", QStringLiteral("Canada (Québec)"), true},
        {"fr", QStringLiteral("Canada (Quebec)"), false},
        {"fr", QStringLiteral("Espagne (Catalogne)"), true},
        {"fr", QStringLiteral("Suisse (Genève)"), true},
        {"fr", QStringLiteral("Suisse (Canton de Genève)"), false},
        {"fr", QStringLiteral("États-Unis (Californie)"), true},
        {"de", QStringLiteral("Deutschland (Bayern)"), true},
        {"de", QStringLiteral("Kanada (Québec)"), true},
        {"de", QStringLiteral("Spanien (Katalonien)"), true},
        {"de", QStringLiteral("Schweiz (Genf)"), true},
        {"de", QStringLiteral("Deutschland (Bremen)"), true},
        {"de", QStringLiteral("Deutschland (Hansestadt Bremen)"), false},
        {"es", QStringLiteral("Alemania (Baviera)"), true},
        {"es", QStringLiteral("Alemania (Bayern)"), false},
        {"es", QStringLiteral("España (Cataluña)"), true},
        {"es", QStringLiteral("Canadá (Columbia Británica)"), true},
        {"es", QStringLiteral("Australia (Nueva Gales del Sur)"), true},
        {"es", QStringLiteral("Suiza (Ginebra)"), true},
        {"es", QStringLiteral("República del Congo"), true},
        {"es", QStringLiteral("República Democrática del Congo"), true},
        {"es", QStringLiteral("Congo"), false},
        {"", QStringLiteral("Germany (Bavaria)"), true},
        {"", QStringLiteral("Canada (Quebec)"), true},
    };
    std::map<QString, QSet<QString>> listed;
    for (const Entry& expected : entries) {
        auto [it, added] = listed.try_emplace(QLatin1String(expected.language));
        if (added) {
            const QStringList all = entriesOf(it->first);
            it->second = QSet<QString>(all.begin(), all.end());
        }
        EXPECT_EQ(it->second.contains(expected.entry), expected.listed)
            << expected.language << ' ' << qPrintable(expected.entry);
    }
    // No region is named twice over ("Malaisie (Kuala Lumpur (territoire fédéral))").
    for (const auto& [language, names] : listed) {
        for (const QString& name : names)
            EXPECT_LE(name.count(QLatin1Char('(')), 1) << qPrintable(language) << ' ' << qPrintable(name);
    }
}

TEST(ShippedRegions, ARegionWithItsCountrysHolidaysHasNoEntry)
{
    // Of Italy's regions only South Tyrol has days of its own (Whit Monday);
    // Lombardy, Piedmont and Tuscany, which the source knows too, have none.
    QStringList italian;
    for (const QString& entry : entriesOf(QString())) {
        if (entry.startsWith(QStringLiteral("Italy (")))
            italian << entry;
    }
    EXPECT_EQ(italian, QStringList{QStringLiteral("Italy (South Tyrol)")});
}

// The wizard sorts its lists in the user's language without regard to case;
// there every region comes right after its country or another of its regions.
TEST(ShippedRegions, SortRightAfterTheirCountryInEveryLanguage)
{
    for (const QString& language : allDatabases()) {
        SCOPED_TRACE(language.isEmpty() ? "en" : language.toStdString());
        QCollator collator{QLocale(language.isEmpty() ? QStringLiteral("en") : language)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QStringList entries = entriesOf(language);
        std::sort(entries.begin(), entries.end(), collator);
        const QSet<QString> all(entries.begin(), entries.end());
        int regions = 0;
        for (qsizetype i = 1; i < entries.size(); ++i) {
            const QString& entry = entries[i];
            const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
            if (open < 0 || !entry.endsWith(QLatin1Char(')')) || !all.contains(entry.left(open)))
                continue;
            ++regions;
            const QString country = entry.left(open);
            EXPECT_TRUE(entries[i - 1] == country || entries[i - 1].startsWith(country + QStringLiteral(" (")))
                << qPrintable(entry) << " follows " << qPrintable(entries[i - 1]);
        }
        EXPECT_GT(regions, 250);
    }
}

// Holidays that the generator corrects, in every year of the data.
TEST(ShippedCorrections, MovedAndFaithSpecificHolidays)
{
    struct Correction {
        QString entry;
        int month, day;
        bool listed;
    };
    const Correction corrections[] = {
        {QStringLiteral("Bangladesh"), 2, 21, true},   // Language Martyrs' Day
        {QStringLiteral("Bangladesh"), 2, 22, false},
        {QStringLiteral("Bangladesh"), 12, 16, true},  // Victory Day
        {QStringLiteral("Bangladesh"), 12, 17, false},
        {QStringLiteral("Bangladesh"), 12, 25, true},  // Christmas Day
        {QStringLiteral("Bangladesh"), 12, 26, false},
        {QStringLiteral("Tanzania"), 1, 12, true},     // Zanzibar Revolution Day
        {QStringLiteral("Tanzania"), 1, 2, false},
        {QStringLiteral("Montenegro"), 1, 1, true},
        {QStringLiteral("Montenegro"), 5, 21, true},   // Independence Day
        {QStringLiteral("Montenegro"), 7, 13, true},   // Statehood Day
        {QStringLiteral("Montenegro"), 1, 7, false},   // Orthodox Christmas: for believers only
        {QStringLiteral("Montenegro"), 12, 25, false}, // Catholic Christmas: for believers only
        {QStringLiteral("Bosnia and Herzegovina"), 1, 1, true},
        {QStringLiteral("Bosnia and Herzegovina"), 5, 1, true},
        {QStringLiteral("Bosnia and Herzegovina"), 1, 7, false},
        {QStringLiteral("Bosnia and Herzegovina"), 12, 25, false},
        {QStringLiteral("Bosnia and Herzegovina (Republika Srpska)"), 1, 9, true},  // Republic Day
        {QStringLiteral("Bosnia and Herzegovina (Republika Srpska)"), 1, 7, false},
        {QStringLiteral("Bosnia and Herzegovina (Federation of Bosnia and Herzegovina)"), 3, 1, true},
        {QStringLiteral("Bosnia and Herzegovina (Federation of Bosnia and Herzegovina)"), 12, 25, false},
    };
    std::map<QString, std::map<QDate, QStringList>> listed;
    for (const Correction& expected : corrections) {
        auto [it, added] = listed.try_emplace(expected.entry);
        if (added)
            it->second = daysOf(expected.entry);
        ASSERT_FALSE(it->second.empty()) << qPrintable(expected.entry);
        for (int year = FirstYear; year <= LastYear; ++year) {
            const QDate day(year, expected.month, expected.day);
            EXPECT_EQ(it->second.count(day) == 1, expected.listed)
                << qPrintable(expected.entry) << ' ' << qPrintable(day.toString(Qt::ISODate));
        }
    }
}

}  // namespace
