// Tavelor.conf as people write it by hand: every value reads back as written,
// the files override one another key by key, relative paths follow the file
// that names them, and a password holding ';' opens its database.
#include "calendar/CalendarStore.h"
#include "platform/Settings.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString userFile()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf"));
}

TEST(Settings, HandWrittenValuesReadBackExactlyAsWritten)
{
    struct Case {
        const char* what;
        QByteArray file;
        QString databasePath;
        QString databasePassword;
        QString calendarUrl = {};
        QString registryPath = {};
    };
    const Case cases[] = {
        {"a , that INI readers take for a list", "[General]\nDatabasePassword=ab,cd12\n", {}, "ab,cd12"},
        {"a ; that INI readers take for a comment", "[General]\nDatabasePassword=ab;cd\n", {}, "ab;cd"},
        {"every character INI readers treat specially", "[General]\nDatabasePassword=a,b;c=d\"e\\f#g'h%i\n",
         {}, "a,b;c=d\"e\\f#g'h%i"},
        {"quotes the user put around the value stay", "[General]\nDatabasePassword=\"quoted\"\n", {}, "\"quoted\""},
        {"a lone quote", "DatabasePassword=\"ab\n", {}, "\"ab"},
        {"spaces and tabs around key and value go, those inside stay",
         "[General]\n  DatabasePassword \t=  two  words \t\n", {}, "two  words"},
        {"Windows line ends", "[General]\r\nDatabasePassword=crlf\r\n", {}, "crlf"},
        {"non-ASCII text and a byte order mark",
         "\xEF\xBB\xBF[General]\nDatabasePath=/srv/Z\xC3\xBCrich/\xE6\x97\xA5\xE6\x9C\xAC.hdx\n"
         "DatabasePassword=P\xC3\xA4sswort\xE2\x82\xAC\n",
         "/srv/Zürich/日本.hdx", "Pässwort€"},
        {"paths and URLs with , ; = # and spaces",
         "[General]\nDatabasePath=/opt/a, b;c/d=e#f.hdx\nCalendarUrl=https://example.org/dav/cal?a=b;c,d#x\n"
         "RegistryPath=/etc/my registry;1.reg\n",
         "/opt/a, b;c/d=e#f.hdx", {}, "https://example.org/dav/cal?a=b;c,d#x", "/etc/my registry;1.reg"},
        {"a file: URL stays a URL", "CalendarUrl=file:///home/anna/My%20Calendar.ics\n", {}, {},
         "file:///home/anna/My%20Calendar.ics"},
        {"settings before any section count", "DatabasePassword=top\n[General]\nRegistryPath=/r.reg\n", {}, "top",
         {}, "/r.reg"},
        {"settings of other sections do not",
         "[Other]\nDatabasePassword=other\n[General]\nDatabasePassword=general\n[More]\nDatabasePassword=more\n", {},
         "general"},
        {"comment lines start with ; or #, also after blanks",
         "; DatabasePassword=no1\n# DatabasePassword=no2\n  \t; DatabasePassword=no3\n[General]\n"
         "DatabasePassword=yes # not a comment\n",
         {}, "yes # not a comment"},
        {"a key given twice keeps its last value", "DatabasePassword=first\nDatabasePassword=second\n", {}, "second"},
        {"lines without a key are ignored", "DatabasePassword\n=orphan\n[General\nRegistryPath=/r.reg\n", {}, {}, {},
         "/r.reg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(userFile(), c.file);
        const platform::Settings settings = platform::loadSettings();
        EXPECT_EQ(settings.databasePath, c.databasePath);
        EXPECT_EQ(settings.databasePassword, c.databasePassword);
        EXPECT_EQ(settings.calendarUrl, c.calendarUrl);
        EXPECT_EQ(settings.registryPath, c.registryPath);
    }
    QFile::remove(userFile());
}

// The system ends a file name at a NUL character: "dates.hdx\0.old" would open
// dates.hdx. A path holding one is refused, and the message shows it whole.
TEST(Settings, APathHoldingANulIsRefusedWithTheWholePathShownInsteadOfReachingAnotherFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = datatest::writeDatabase(dir.filePath(QStringLiteral("dates.hdx")),
                                                     datatest::holidayTables({}), QString());
    const QString calendarFile = dir.filePath(QStringLiteral("calendar.ics"));
    const QByteArray nul(1, '\0');
    testsupport::writeFile(userFile(), "[General]\nDatabasePath=" + database.toUtf8() + nul + ".old\nCalendarUrl=" +
                                           calendarFile.toUtf8() + nul + ".old\n");
    const platform::Settings settings = platform::loadSettings();
    const QString shownDatabase = database + QStringLiteral("\\0.old");
    const QString shownCalendar = calendarFile + QStringLiteral("\\0.old");

    const QString databaseError = datatest::errorOf(
        [&] { datatest::dataSource(settings.databasePath, {}, QStringLiteral("SELECT * FROM Master"))->Refresh(); });
    EXPECT_TRUE(databaseError.contains(shownDatabase)) << databaseError.toStdString();
    EXPECT_TRUE(databaseError.contains(u"NUL")) << databaseError.toStdString();

    // The text travels as an exception's C string, as far as the error report.
    QString calendarError;
    try {
        auto store = calendar::createCalendarStore(settings.calendarUrl);
        store->connect();
        store->close();
    } catch (const calendar::ConnectionError& error) {
        calendarError = QString::fromUtf8(error.what());
    }
    EXPECT_TRUE(calendarError.contains(shownCalendar)) << calendarError.toStdString();
    EXPECT_TRUE(calendarError.contains(u"NUL")) << calendarError.toStdString();
    EXPECT_FALSE(QFile::exists(calendarFile));
    QFile::remove(userFile());
}

// A copy of the probe program in <root>/bin, so that <root>/share/tavelor
// holds its installed defaults.
class SettingsLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        const QString probe = root.filePath(QStringLiteral("bin/settings_probe"));
        QDir().mkpath(root.filePath(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("SETTINGS_PROBE"), probe)) << "SETTINGS_PROBE is not set";
        ASSERT_TRUE(QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner));
        testsupport::reachPrivateFiles(root.filePath(QStringLiteral("bin")));
    }

    QString path(const QString& name) const { return root.filePath(name); }

    // What the probe reads with these system folders (XDG_CONFIG_DIRS) and
    // user folder (XDG_CONFIG_HOME).
    QJsonObject probe(const QString& systemDirs, const QString& userDir) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), systemDirs);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), userDir);
        process.setProcessEnvironment(env);
        process.start(path(QStringLiteral("bin/settings_probe")), {});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            ADD_FAILURE() << "the probe failed: " << process.readAllStandardError().constData();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    QTemporaryDir root;
};

TEST_F(SettingsLayers, InstalledThenSystemThenUserFileEachOverridingKeyByKeyWithPathsRelativeToTheirFile)
{
    // The password holds every character that a connect text or an INI
    // reader could split at.
    const QString password = QStringLiteral("a;b=c#d,\"e\"\\;");
    QDir().mkpath(path(QStringLiteral("share/tavelor")));
    datatest::writeDatabase(path(QStringLiteral("share/tavelor/dates.hdx")), datatest::holidayTables({}, {"Semicolons"}),
                            password);
    testsupport::writeFile(path(QStringLiteral("share/tavelor/Tavelor.conf")),
                           "; installed\n[General]\nDatabasePath=dates.hdx\nDatabasePassword=installed\n"
                           "RegistryPath=registry.reg\nCalendarUrl=calendars/installed.ics\n");
    // XDG lists the most important system folder first.
    testsupport::writeFile(path(QStringLiteral("xdg-second/Tavelor/Tavelor.conf")),
                           "[General]\nDatabasePassword=second\nRegistryPath=../second.reg\n");
    testsupport::writeFile(path(QStringLiteral("xdg-first/Tavelor/Tavelor.conf")),
                           "[General]\nDatabasePassword=first\n");
    const QString systemDirs = path(QStringLiteral("xdg-first")) + QLatin1Char(':') + path(QStringLiteral("xdg-second"));
    testsupport::writeFile(path(QStringLiteral("user/Tavelor/Tavelor.conf")),
                           "[General]\nDatabasePassword = " + password.toUtf8() + "\nCalendarUrl=mine/holidays.ics\n");

    const QJsonObject all = probe(systemDirs, path(QStringLiteral("user")));
    EXPECT_EQ(all[QStringLiteral("DatabasePath")].toString(), path(QStringLiteral("share/tavelor/dates.hdx")));
    EXPECT_EQ(all[QStringLiteral("RegistryPath")].toString(), path(QStringLiteral("xdg-second/second.reg")));
    EXPECT_EQ(all[QStringLiteral("CalendarUrl")].toString(), path(QStringLiteral("user/Tavelor/mine/holidays.ics")));
    EXPECT_EQ(all[QStringLiteral("DatabasePassword")].toString(), password);
    EXPECT_EQ(all[QStringLiteral("Caption")].toString(), QStringLiteral("Semicolons"))
        << qPrintable(all[QStringLiteral("Error")].toString());

    // Without the user's file the first system folder's password holds, and
    // it is not the database's.
    const QJsonObject system = probe(systemDirs, path(QStringLiteral("no-user")));
    EXPECT_EQ(system[QStringLiteral("DatabasePassword")].toString(), QStringLiteral("first"));
    EXPECT_EQ(system[QStringLiteral("CalendarUrl")].toString(), path(QStringLiteral("share/tavelor/calendars/installed.ics")));
    EXPECT_EQ(system[QStringLiteral("Error")].toString(), QStringLiteral("Not a valid password."));

    // An empty value in a later file takes the key back to unset: the
    // calendar store then uses its default calendar.
    testsupport::writeFile(path(QStringLiteral("user/Tavelor/Tavelor.conf")), "[General]\nCalendarUrl=\n");
    EXPECT_EQ(probe(systemDirs, path(QStringLiteral("user")))[QStringLiteral("CalendarUrl")].toString(), QString());
}

}  // namespace
