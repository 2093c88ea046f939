// The holiday databases in other languages, dates.<language>.hdx, that the
// build makes from the folders of holidays/: the same tables as dates.hdx, the
// holidays named in their language or else in English, and the wizard's texts
// translated where the program speaks the language.
#include "tests/shippeddata/ShippedData.h"

#include "platform/rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <map>

namespace {

using shipped::open;
using shipped::sourceTable;

// The languages with a translation of the wizard's texts.
const QStringList Translated = {QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")};

QString dayOf(const QVariant& date) { return date.toDateTime().date().toString(Qt::ISODate); }

std::map<QString, int> rowsOf(const jet::Table& dates)
{
    std::map<QString, int> rows;
    for (const jet::Row& row : dates.rows)
        ++rows[row[0].toString() + QLatin1Char('|') + row[1].toString() + QLatin1Char('|') + dayOf(row[2])];
    return rows;
}

std::map<QString, int> builtRows(const QString& database)
{
    auto dates = open(QStringLiteral("SELECT Dates.* FROM Dates"), shipped::password(), database);
    std::map<QString, int> rows;
    for (; !dates->isEOF(); dates->MoveNext())
        ++rows[dates->Fields(QStringLiteral("Country")).toString() + QLatin1Char('|') +
               dates->Fields(QStringLiteral("Description")).toString() + QLatin1Char('|') +
               dayOf(dates->Fields(QStringLiteral("Date")))];
    return rows;
}

// Each Master record's caption and version, by year.
std::map<int, QStringList> masterOf(const QString& database)
{
    auto master = open(QStringLiteral("SELECT Master.* FROM Master"), shipped::password(), database);
    std::map<int, QStringList> records;
    for (; !master->isEOF(); master->MoveNext())
        records[master->Fields(QStringLiteral("Year")).toInt()] = {master->Fields(QStringLiteral("Caption")).toString(),
                                                                   master->Fields(QStringLiteral("Version")).toString()};
    return records;
}

QHash<int, QString> marketingOf(const QString& database)
{
    auto marketing = open(QStringLiteral("SELECT Marketing.* FROM Marketing"), shipped::password(), database);
    QHash<int, QString> texts;
    for (; !marketing->isEOF(); marketing->MoveNext())
        texts.insert(marketing->Fields(QStringLiteral("ID")).toInt(),
                     marketing->Fields(QStringLiteral("Description")).toString());
    return texts;
}

TEST(ShippedLanguages, GermanFrenchSpanishAndEveryFolderAreBuiltWithTheTablesOfItsSources)
{
    const QStringList languages = shipped::sourceLanguages();
    for (const QString& language : Translated)
        EXPECT_TRUE(languages.contains(language)) << qPrintable(language);

    const std::map<int, QStringList> englishMaster = masterOf(shipped::databasePath());
    const QHash<int, QString> englishTexts = marketingOf(shipped::databasePath());
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        const QString database = shipped::databasePath(language);
        // The same years and versions, each year's title in the language.
        const std::map<int, QStringList> master = masterOf(database);
        ASSERT_EQ(master.size(), englishMaster.size());
        for (const auto& [year, fields] : master) {
            ASSERT_EQ(englishMaster.count(year), 1u) << year;
            EXPECT_EQ(fields[1], englishMaster.at(year)[1]) << year;
            EXPECT_NE(fields[0], englishMaster.at(year)[0]) << "the English title";
            EXPECT_TRUE(fields[0].endsWith(QString::number(year))) << qPrintable(fields[0]);
        }

        EXPECT_TRUE(builtRows(database) == rowsOf(sourceTable(QStringLiteral("Dates"), language)))
            << "the database does not hold the rows of its Dates.csv";

        const QHash<int, QString> texts = marketingOf(database);
        EXPECT_EQ(QSet<int>(texts.keyBegin(), texts.keyEnd()), QSet<int>(englishTexts.keyBegin(), englishTexts.keyEnd()));
        if (!Translated.contains(language)) {
            EXPECT_EQ(texts, englishTexts) << "a language without a translation has the English texts";
            continue;
        }
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            SCOPED_TRACE(it.key());
            const QString& text = it.value();
            EXPECT_NE(text, englishTexts.value(it.key())) << "not translated";
            EXPECT_EQ(rtf::looksLikeRtf(text), rtf::looksLikeRtf(englishTexts.value(it.key())));
            if (!rtf::looksLikeRtf(text))
                continue;
            // As the English pages: the same heading, fonts and colours, every
            // other character escaped in the code page they declare.
            EXPECT_TRUE(text.startsWith(englishTexts.value(it.key()).section(QStringLiteral("\\fs22 "), 0, 0)));
            EXPECT_EQ(text.count(QLatin1Char('{')), text.count(QLatin1Char('}')));
            for (QChar c : text)
                ASSERT_LT(c.unicode(), 128) << "not escaped: " << qPrintable(QString(c));
            const QString plain = rtf::toPlainText(text);
            EXPECT_GT(plain.trimmed().size(), 20);
            // A "?" would stand for a character lost on the way to the code page.
            EXPECT_FALSE(plain.contains(QLatin1Char('\\')) || plain.contains(QLatin1Char('{')) ||
                         plain.contains(QLatin1Char('?')))
                << qPrintable(plain);
        }
        EXPECT_TRUE(rtf::toPlainText(texts.value(10)).contains(QStringLiteral("dates-LICENSE.txt")));
        EXPECT_TRUE(rtf::toPlainText(texts.value(2)).contains(QStringLiteral("CC BY-SA 4.0")));
    }
}

// A letter of another script than the Latin one.
bool hasNonLatinLetter(const QString& text)
{
    for (QChar c : text) {
        if (c.isLetter() && c.script() != QChar::Script_Latin)
            return true;
    }
    return false;
}

TEST(ShippedLanguages, AHolidayWithoutANameInTheLanguageHasItsEnglishNameNeverAThirdScript)
{
    const jet::Table& english = sourceTable(QStringLiteral("Dates"));
    QHash<QString, QSet<QString>> englishNamesOn;  // by day
    std::map<QString, int> englishDays;
    for (const jet::Row& row : english.rows) {
        englishNamesOn[dayOf(row[2])].insert(row[1].toString());
        ++englishDays[dayOf(row[2])];
    }
    for (const QString& language : Translated) {
        SCOPED_TRACE(language.toStdString());
        const jet::Table dates = sourceTable(QStringLiteral("Dates"), language);
        std::map<QString, int> days;
        int inEnglish = 0;
        for (const jet::Row& row : dates.rows) {
            const QString day = dayOf(row[2]);
            const QString name = row[1].toString();
            ++days[day];
            if (englishNamesOn.value(day).contains(name))
                ++inEnglish;
            else
                EXPECT_FALSE(hasNonLatinLetter(name)) << qPrintable(row[0].toString() + QStringLiteral(": ") + name);
        }
        EXPECT_TRUE(days == englishDays) << "the holidays are not those of the English table";
        // Most in the language, the rest in English.
        EXPECT_GT(inEnglish, int(dates.rows.size()) / 10);
        EXPECT_LT(inEnglish, int(dates.rows.size()) / 2);
    }

    struct Row {
        const char* language;
        QString country;
        QDate day;
        QString name;
    };
    const Row rows[] = {
        {"de", QStringLiteral("Deutschland"), {2027, 1, 1}, QStringLiteral("Neujahr")},
        {"de", QStringLiteral("Deutschland"), {2027, 10, 3}, QStringLiteral("Tag der Deutschen Einheit")},
        {"de", QStringLiteral("Österreich"), {2027, 12, 25}, QStringLiteral("Christtag")},  // Austria's own German
        {"de", QStringLiteral("Japan"), {2027, 1, 11}, QStringLiteral("Coming of Age Day")},  // English, not 成人の日
        {"de", QStringLiteral("Demokratische Republik Kongo"), {2027, 1, 1}, QStringLiteral("Neujahr")},
        {"fr", QStringLiteral("Allemagne"), {2027, 1, 1}, QStringLiteral("Nouvel An")},
        {"fr", QStringLiteral("Japon"), {2027, 1, 11}, QStringLiteral("Coming of Age Day")},
        {"es", QStringLiteral("Alemania"), {2027, 1, 1}, QStringLiteral("Año Nuevo")},
        {"es", QStringLiteral("Hong Kong"), {2027, 1, 1}, QStringLiteral("The first day of January")},
    };
    for (const Row& expected : rows) {
        const QString key = expected.country + QLatin1Char('|') + expected.name + QLatin1Char('|') +
                            expected.day.toString(Qt::ISODate);
        EXPECT_EQ(rowsOf(sourceTable(QStringLiteral("Dates"), QLatin1String(expected.language))).count(key), 1u)
            << expected.language << ": " << qPrintable(key);
    }
}

}  // namespace
