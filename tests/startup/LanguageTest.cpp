// Which holiday database the program opens for the desktop's language, seen
// from outside: the probe (LanguageProbe.cpp) runs in a folder laid out like an
// installation, with the databases the build made, and writes a home
// country's holidays into a calendar file, which libical reads back.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libical/ical.h>

#include "tests/support/TestSupport.h"

namespace {

struct Event {
    QString summary;
    QString location;
    QString body;
};

// The event of the calendar file on `day` (YYYYMMDD), empty when there is none.
Event eventOn(const QString& calendarPath, const QByteArray& day)
{
    QFile file(calendarPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    icalcomponent* root = icalparser_parse_string(file.readAll().constData());
    Event found;
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        if (day != icaltime_as_ical_string(icalcomponent_get_dtstart(c)))
            continue;
        found.summary = QString::fromUtf8(icalcomponent_get_summary(c));
        found.location = QString::fromUtf8(icalcomponent_get_location(c));
        found.body = QString::fromUtf8(icalcomponent_get_description(c));
    }
    if (root)
        icalcomponent_free(root);
    return found;
}

class LanguageChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("share/tavelor")));
        const QString probe = path(QStringLiteral("bin/language_probe"));
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("LANGUAGE_PROBE"), probe)) << "LANGUAGE_PROBE is not set";
        ASSERT_TRUE(QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner));
        testsupport::reachPrivateFiles(path(QStringLiteral("bin")));
        // The installed defaults and databases as the build made them.
        const QString built = testsupport::binaryDir() + QStringLiteral("/share/tavelor/");
        for (const char* name : {"Tavelor.conf", "dates.hdx", "dates.de.hdx", "dates.fr.hdx", "dates.es.hdx"})
            ASSERT_TRUE(QFile::copy(built + QLatin1String(name), path(QStringLiteral("share/tavelor/")) + QLatin1String(name)))
                << name;
    }

    QString path(const QString& name) const { return root.filePath(name); }

    // Runs the probe with these languages and configuration files, the home
    // country `home` chosen, and returns what it printed.
    QJsonObject run(const QString& language, const QString& lang, const QByteArray& userLines,
                    const QByteArray& systemLines, const QString& home)
    {
        QFile::remove(calendar());
        testsupport::writeFile(path(QStringLiteral("user/Tavelor/Tavelor.conf")),
                               "[General]\nCalendarUrl=" + calendar().toUtf8() + "\n" + userLines);
        testsupport::writeFile(path(QStringLiteral("system/Tavelor/Tavelor.conf")), "[General]\n" + systemLines);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
            env.remove(QLatin1String(name));
        if (!language.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), language);
        env.insert(QStringLiteral("LANG"), lang);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("user")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("system")));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(path(QStringLiteral("bin/language_probe")), home.isEmpty() ? QStringList() : QStringList{home});
        if (!process.waitForFinished(300000) || process.exitCode() != 0)
            ADD_FAILURE() << "the probe failed: " << process.readAllStandardError().constData();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    QString calendar() const { return path(QStringLiteral("calendar.ics")); }

    QTemporaryDir root;
};

TEST_F(LanguageChoice, TheInstalledDatabaseFollowsTheDesktopsLanguageAnExplicitOneIsUsedAsItIs)
{
    // A copy of the English database, with a German variant beside it that
    // must not be taken: the user names this file.
    QDir().mkpath(path(QStringLiteral("mine")));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("share/tavelor/dates.hdx")), path(QStringLiteral("mine/holidays.hdx"))));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("share/tavelor/dates.de.hdx")), path(QStringLiteral("mine/holidays.de.hdx"))));
    const QByteArray explicitPath = "DatabasePath=" + path(QStringLiteral("mine/holidays.hdx")).toUtf8() + "\n";
    // The system's Tavelor.conf as the package installs it names the installed database again.
    const QByteArray installedAgain = "DatabasePath=" + path(QStringLiteral("share/tavelor/dates.hdx")).toUtf8() + "\n";

    struct Case {
        const char* what;
        QString language;  // LANGUAGE
        QString lang;      // LANG
        QByteArray user;   // lines of the user's Tavelor.conf
        QByteArray system; // lines of the system's Tavelor.conf
        QString database;  // the file opened, under the test's folder
        QString home;      // the home country chosen
        QString holiday;   // the name of its holiday on 1 January
        QString body;      // the start of the appointment's body
        QString listed;    // a country the list shows
    };
    const Case cases[] = {
        {"German", "de", "de_DE.UTF-8", {}, {}, "share/tavelor/dates.de.hdx", "Deutschland", "Neujahr",
         "Gesetzlicher Feiertag", QStringLiteral("Österreich")},
        {"French", "fr_FR", "fr_FR.UTF-8", {}, {}, "share/tavelor/dates.fr.hdx", "Allemagne", "Nouvel An",
         QStringLiteral("Jour férié"), "Autriche"},
        {"Spanish", "es", "es_ES.UTF-8", {}, {}, "share/tavelor/dates.es.hdx", "Alemania", QStringLiteral("Año Nuevo"),
         QStringLiteral("Día festivo"), "Austria"},
        {"Austrian German, from LANG alone", {}, "de_AT.UTF-8", {}, {}, "share/tavelor/dates.de.hdx", "Deutschland",
         "Neujahr", "Gesetzlicher Feiertag", QStringLiteral("Österreich")},
        {"Swahili, which has no database, then nothing: English", "sw", "sw_KE.UTF-8", {}, {}, "share/tavelor/dates.hdx",
         "Germany", QStringLiteral("New Year’s Day"), "Public holiday", "Austria"},
        {"Swahili, then German", "sw:de", "sw_KE.UTF-8", {}, {}, "share/tavelor/dates.de.hdx", "Deutschland", "Neujahr",
         "Gesetzlicher Feiertag", QStringLiteral("Österreich")},
        {"English first on a German desktop", "en", "de_DE.UTF-8", {}, {}, "share/tavelor/dates.hdx", "Germany",
         QStringLiteral("New Year’s Day"), "Public holiday", "Austria"},
        {"the user's own database, on a German desktop", "de", "de_DE.UTF-8", explicitPath, {}, "mine/holidays.hdx",
         "Germany", QStringLiteral("New Year’s Day"), "Public holiday", "Austria"},
        {"the system's own database, on a German desktop", "de", "de_DE.UTF-8", {}, explicitPath, "mine/holidays.hdx",
         "Germany", QStringLiteral("New Year’s Day"), "Public holiday", "Austria"},
        {"the system's file naming the installed database", "de", "de_DE.UTF-8", {}, installedAgain,
         "share/tavelor/dates.de.hdx", "Deutschland", "Neujahr", "Gesetzlicher Feiertag", QStringLiteral("Österreich")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject shown = run(c.language, c.lang, c.user, c.system, c.home);
        ASSERT_FALSE(shown.contains(QStringLiteral("error"))) << qPrintable(shown[QStringLiteral("error")].toString());
        EXPECT_EQ(shown[QStringLiteral("database")].toString(), path(c.database));
        EXPECT_TRUE(shown[QStringLiteral("countries")].toArray().contains(c.listed));
        const Event newYear = eventOn(calendar(), "20270101");
        EXPECT_TRUE(newYear.summary.endsWith(QStringLiteral(" : ") + c.holiday)) << qPrintable(newYear.summary);
        EXPECT_EQ(newYear.location, c.home);
        EXPECT_TRUE(newYear.body.startsWith(c.body)) << qPrintable(newYear.body);
    }
}

// The lists sort in the order of the language the program chose, the
// database's, whatever the locale (LANG) says: on a system set up in English
// (LANG=C.UTF-8) with German as the desktop's language, Österreich stands
// between Norwegen and Pakistan, not after Zypern.
TEST_F(LanguageChoice, TheListsSortInTheDatabasesLanguageWhateverLangSays)
{
    struct Case {
        const char* language;  // LANGUAGE; LANG is C.UTF-8
        QString before;
        QString entry;
        QString after;
    };
    const Case cases[] = {
        {"de", "Norwegen", QStringLiteral("Österreich"), "Pakistan"},
        {"de", QStringLiteral("Ägypten"), QStringLiteral("Ålandinseln"), "Albanien"},
        {"de", "Antigua und Barbuda", QStringLiteral("Äquatorialguinea"), "Argentinien"},
        {"de", "Argentinien", QStringLiteral("Äthiopien"), "Australien"},
        {"fr", "Danemark", QStringLiteral("Égypte"), "Espagne"},
        {"fr", "Eswatini", QStringLiteral("États-Unis"), "Finlande"},
        {"es", "Austria", QStringLiteral("Bélgica"), "Bolivia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.entry.toStdString());
        const QJsonObject shown = run(QLatin1String(c.language), QStringLiteral("C.UTF-8"), {}, {}, {});
        ASSERT_FALSE(shown.contains(QStringLiteral("error"))) << qPrintable(shown[QStringLiteral("error")].toString());
        QStringList countries;
        for (const QJsonValue& country : shown[QStringLiteral("countries")].toArray())
            countries << country.toString();
        const qsizetype before = countries.indexOf(c.before), entry = countries.indexOf(c.entry),
                        after = countries.indexOf(c.after);
        ASSERT_GE(before, 0);
        ASSERT_GE(entry, 0);
        ASSERT_GE(after, 0);
        EXPECT_LT(before, entry) << qPrintable(countries.mid(entry - 2, 5).join(QStringLiteral(", ")));
        EXPECT_LT(entry, after) << qPrintable(countries.mid(entry - 2, 5).join(QStringLiteral(", ")));
    }
}

}  // namespace
