// The names of the holidays in the built databases: readable by whoever reads
// the database's language, common holidays named in it, and the slips of the
// source corrected.
#include "tests/shippeddata/ShippedData.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <map>

namespace {

using shipped::open;

QString databaseOf(const QString& language)
{
    return language.isEmpty() ? shipped::databasePath() : shipped::databasePath(language);
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Every row of the Dates table of a database, as entry, name and day.
struct Holiday {
    QString entry;
    QString name;
    QDate day;
};

QList<Holiday> holidaysOf(const QString& language, const QString& where = QString())
{
    auto dates = open(QStringLiteral("SELECT Dates.* FROM Dates") + where, shipped::password(), databaseOf(language));
    QList<Holiday> holidays;
    for (; !dates->isEOF(); dates->MoveNext())
        holidays.append({dates->Fields(QStringLiteral("Country")).toString(),
                         dates->Fields(QStringLiteral("Description")).toString(),
                         dates->Fields(QStringLiteral("Date")).toDateTime().date()});
    return holidays;
}

// A letter of a script other than Latin; letters of no one script (the ʿ of
// "Laylat al-Miʿraj") are read by everyone.
bool hasLetterOfAnotherScript(const QString& text)
{
    for (QChar c : text) {
        if (c.isLetter() && c.script() != QChar::Script_Latin && c.script() != QChar::Script_Common &&
            c.script() != QChar::Script_Inherited)
            return true;
    }
    return false;
}

// The databases in Latin script hold no holiday named in another script: where
// date-holidays has neither the language nor English, a language of the
// country written in Latin script comes before its other ones (French, not
// Arabic, in Tunisia).
TEST(ShippedNames, DatabasesInLatinScriptNameEveryHolidayInLatinScript)
{
    for (const char* language : {"", "de", "fr", "es"}) {
        SCOPED_TRACE(*language ? language : "en");
        int rows = 0;
        for (const Holiday& holiday : holidaysOf(QLatin1String(language))) {
            ++rows;
            EXPECT_FALSE(hasLetterOfAnotherScript(holiday.name))
                << qPrintable(holiday.entry + QStringLiteral(": ") + holiday.name);
        }
        EXPECT_GT(rows, 30000);
    }

    struct Row {
        const char* language;
        QString entry;
        QDate day;
        QString name;
    };
    const Row rows[] = {
        {"", QStringLiteral("Tunisia"), {2027, 1, 14}, QStringLiteral("Fête de la Révolution et de la Jeunesse")},
        {"de", QStringLiteral("Tunesien"), {2027, 1, 14}, QStringLiteral("Fête de la Révolution et de la Jeunesse")},
        {"es", QStringLiteral("Túnez"), {2027, 1, 14}, QStringLiteral("Fête de la Révolution et de la Jeunesse")},
        {"fr", QStringLiteral("Tunisie"), {2027, 1, 14}, QStringLiteral("Fête de la Révolution et de la Jeunesse")},
        {"de", QStringLiteral("Tunesien"), {2027, 1, 1}, QStringLiteral("Neujahr")},  // German where there is German
    };
    for (const Row& expected : rows) {
        QStringList names;
        for (const Holiday& holiday : holidaysOf(QLatin1String(expected.language),
                                                 QStringLiteral(" WHERE Dates.Country = ") + quoted(expected.entry))) {
            if (holiday.day == expected.day)
                names << holiday.name;
        }
        EXPECT_EQ(names, QStringList{expected.name}) << expected.language << ' ' << qPrintable(expected.entry);
    }
}

// Names that the source writes with a slip appear only as corrected, and the
// common holidays that the source leaves in English have their names in the
// language of the database.
TEST(ShippedNames, SlipsAreCorrectedAndCommonHolidaysNamedInTheLanguage)
{
    struct Name {
        const char* language;
        QString entry;  // empty: any entry, on any day
        QDate day;
        QString name;
        bool listed;
    };
    const Name names[] = {
        {"fr", QString(), {}, QStringLiteral("l’Épiphanie"), false},
        {"fr", QString(), {}, QStringLiteral("la Fête-Dieu"), false},
        {"fr", QString(), {}, QStringLiteral("Saint-Etienne"), false},
        {"fr", QString(), {}, QStringLiteral("Jour de l'an"), false},
        {"fr", QString(), {}, QStringLiteral("Fête du travail"), false},
        {"es", QString(), {}, QStringLiteral("La inmaculada concepción"), false},
        {"es", QString(), {}, QStringLiteral("Sabado Santo"), false},
        {"es", QString(), {}, QStringLiteral("Miercoles de Ceniza"), false},
        {"", QStringLiteral("United States of America"), {2027, 9, 6}, QStringLiteral("Labour Day"), false},
        {"fr", QStringLiteral("Allemagne (Bavière)"), {2027, 1, 6}, QStringLiteral("Épiphanie"), true},
        {"fr", QStringLiteral("Allemagne (Bavière)"), {2027, 5, 27}, QStringLiteral("Fête-Dieu"), true},
        {"fr", QStringLiteral("Suisse (Zurich)"), {2027, 12, 26}, QStringLiteral("Saint-Étienne"), true},
        {"fr", QStringLiteral("France"), {2027, 7, 14}, QStringLiteral("Fête nationale"), true},
        {"es", QStringLiteral("España"), {2027, 12, 8}, QStringLiteral("Inmaculada Concepción"), true},
        {"es", QStringLiteral("Australia"), {2027, 3, 27}, QStringLiteral("Sábado Santo"), true},
        {"", QStringLiteral("United States of America"), {2027, 9, 6}, QStringLiteral("Labor Day"), true},
        {"de", QStringLiteral("Vereinigte Staaten"), {2027, 9, 6}, QStringLiteral("Tag der Arbeit"), true},
        {"de", QStringLiteral("Russland"), {2027, 1, 3}, QStringLiteral("Neujahrsferien"), true},
        {"fr", QStringLiteral("Kazakhstan"), {2027, 1, 7}, QStringLiteral("Noël orthodoxe"), true},
        {"de", QStringLiteral("Hongkong"), {2027, 3, 26}, QStringLiteral("Karfreitag"), true},
        {"es", QStringLiteral("Rusia"), {2027, 1, 1}, QStringLiteral("Año Nuevo"), true},
    };
    std::map<QString, QList<Holiday>> databases;
    for (const Name& expected : names) {
        auto [it, added] = databases.try_emplace(QLatin1String(expected.language));
        if (added)
            it->second = holidaysOf(it->first);
        bool found = false;
        for (const Holiday& holiday : it->second) {
            found = found || (holiday.name == expected.name &&
                              (expected.entry.isEmpty() || (holiday.entry == expected.entry && holiday.day == expected.day)));
        }
        EXPECT_EQ(found, expected.listed)
            << expected.language << ' ' << qPrintable(expected.entry + QStringLiteral(": ") + expected.name);
    }

    // French has one apostrophe throughout, in the names of holidays and entries alike.
    for (const Holiday& holiday : databases.at(QStringLiteral("fr")))
        EXPECT_FALSE(holiday.name.contains(QLatin1Char('\'')) || holiday.entry.contains(QLatin1Char('\'')))
            << qPrintable(holiday.entry + QStringLiteral(": ") + holiday.name);
}

}  // namespace
