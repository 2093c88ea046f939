// The command line's --calendar: the run writes to the calendar it names,
// given as the user types it (a path relative to the current folder), while
// the calendar of the configuration and the configuration file stay as they were.
#include <QDir>
#include <QFile>
#include <QSettings>

#include "app/CommandLine.h"
#include "app/modMain.h"
#include "platform/Settings.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/update/UpdateRunFixture.h"

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(UpdateRun, TheCommandLinesCalendarIsWrittenForThisRunAndTheSettingStays)
{
    writeHolidays({holiday("France", "New Year", QDate(2027, 1, 1)),
                   holiday("France", "Labour Day", QDate(2027, 5, 1))});
    const QString configFile =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf"));
    const QString database =
        QSettings(configFile, QSettings::IniFormat).value(QStringLiteral("DatabasePath")).toString();
    const QString configured = folder.filePath(QStringLiteral("configured.ics"));
    fixture::writeConfiguration(database, fixture::Password, configured);
    const QByteArray configuration = contents(configFile);

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const app::CommandLine commandLine =
        app::readCommandLine({QStringLiteral("tavelor"), QStringLiteral("--calendar"), QStringLiteral("calendar.ics")});
    QDir::setCurrent(before);
    ASSERT_TRUE(commandLine.run);
    EXPECT_EQ(commandLine.calendar, calendarPath());

    choose(QStringLiteral("France"), {}, false, commandLine.calendar);
    runUpdate();

    EXPECT_EQ(events().size(), 2u);  // calendarPath() is the file --calendar named
    EXPECT_FALSE(QFile::exists(configured));
    EXPECT_EQ(contents(configFile), configuration);
    EXPECT_EQ(platform::loadSettings().calendarUrl, configured);
}

// The same rules as CalendarUrl: addresses stay as written, a path is made
// absolute, and an empty value means the default calendar, whatever the files say.
TEST(CommandLineCalendar, FollowsTheRulesOfTheSetting)
{
    const QString configFile =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf"));
    testsupport::writeFile(configFile, "[General]\nCalendarUrl=/elsewhere/calendar.ics\n");
    const struct {
        QString given;
        QString used;
    } cases[] = {
        {QStringLiteral("https://cloud.example.org/dav/holidays/"),
         QStringLiteral("https://cloud.example.org/dav/holidays/")},
        {QStringLiteral("eds:system-calendar"), QStringLiteral("eds:system-calendar")},
        {QStringLiteral("file:///home/anna/My%20Calendar.ics"), QStringLiteral("file:///home/anna/My%20Calendar.ics")},
        {QStringLiteral("/srv/cal/../holidays.ics"), QStringLiteral("/srv/holidays.ics")},
        {QStringLiteral("sub/./cal.ics"), QDir::current().filePath(QStringLiteral("sub/cal.ics"))},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        const app::CommandLine commandLine =
            app::readCommandLine({QStringLiteral("tavelor"), QStringLiteral("--calendar=") + c.given});
        ASSERT_TRUE(commandLine.run);
        EXPECT_EQ(commandLine.calendar, c.used);
    }
}

}  // namespace
