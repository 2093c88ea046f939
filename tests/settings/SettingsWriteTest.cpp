// Remembering a setting in the user's own Tavelor.conf: the key gets its new
// value where the reader takes it from, and every other line, comment, order
// and line ending stays exactly as the user wrote it.
#include "platform/Settings.h"
#include "platform/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

const QString Key = QStringLiteral("CalendarUrl");
const QString Value = QStringLiteral("eds:1234-abcd");

TEST(SettingsWrite, TheKeyGetsItsValueWhereTheReaderTakesItAndNothingElseChanges)
{
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"no file yet", "", "[General]\nCalendarUrl=eds:1234-abcd\n"},
        {"the value replaced in place, comments and other keys kept",
         "# my settings\n[General]\n; where the database is\nDatabasePath=/srv/dates.hdx\nCalendarUrl=/home/a/old.ics\n"
         "RegistryPath=reg.txt\n",
         "# my settings\n[General]\n; where the database is\nDatabasePath=/srv/dates.hdx\nCalendarUrl=eds:1234-abcd\n"
         "RegistryPath=reg.txt\n"},
        {"spaces around the key and '=' kept", "[General]\n  CalendarUrl =  old\n",
         "[General]\n  CalendarUrl =  eds:1234-abcd\n"},
        {"the last of two settings is the one read", "[General]\nCalendarUrl=first\nCalendarUrl=second\n",
         "[General]\nCalendarUrl=first\nCalendarUrl=eds:1234-abcd\n"},
        {"a commented-out setting stays a comment", "[General]\n# CalendarUrl=old\nDatabasePath=d.hdx\n",
         "[General]\n# CalendarUrl=old\nDatabasePath=d.hdx\nCalendarUrl=eds:1234-abcd\n"},
        {"the key in another section is not the setting",
         "[General]\nDatabasePath=d.hdx\n\n[Other]\nCalendarUrl=elsewhere\n",
         "[General]\nDatabasePath=d.hdx\nCalendarUrl=eds:1234-abcd\n\n[Other]\nCalendarUrl=elsewhere\n"},
        {"settings before any section", "DatabasePath=d.hdx\n# end\n", "DatabasePath=d.hdx\nCalendarUrl=eds:1234-abcd\n# end\n"},
        {"only other sections", "[Other]\nA=1\n", "[Other]\nA=1\n\n[General]\nCalendarUrl=eds:1234-abcd\n"},
        {"Windows line endings kept", "[General]\r\nDatabasePath=d.hdx\r\n",
         "[General]\r\nDatabasePath=d.hdx\r\nCalendarUrl=eds:1234-abcd\r\n"},
        {"no line break at the end, value replaced", "[General]\nCalendarUrl=old", "[General]\nCalendarUrl=eds:1234-abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::withSetting(c.before, Key, Value).toStdString(), c.after.toStdString());
    }
}

TEST(SettingsWrite, TheUsersFileIsRewrittenWholeWithItsPermissionsAndReadsBackTheValue)
{
    const QString path = platform::userSettingsPath();
    const QByteArray before = "\xEF\xBB\xBF# Änderungen von Hand\n[General]\nDatabasePassword=a;b\n";
    testsupport::writeFile(path, before);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);

    platform::saveUserSetting(Key, Value);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before + "CalendarUrl=eds:1234-abcd\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(platform::loadSettings().calendarUrl, Value);
    EXPECT_EQ(platform::loadSettings().databasePassword, "a;b");
    // Nothing was left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tavelor.conf"});
}

TEST(SettingsWrite, AValueThatCouldNotBeReadBackIsRefusedAndTheFileIsLeftAsItWas)
{
    const QString path = platform::userSettingsPath();
    testsupport::writeFile(path, "[General]\nCalendarUrl=old\n");
    for (const QString& bad : {QStringLiteral("a\nDatabasePath=x"), QStringLiteral(" padded ")}) {
        EXPECT_THROW(platform::saveUserSetting(Key, bad), std::runtime_error);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[General]\nCalendarUrl=old\n");
}

}  // namespace
