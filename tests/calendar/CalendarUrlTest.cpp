// How a CalendarUrl value from the configuration is taken: a value that starts
// with a URL scheme is an address, kept as written, and never a path; anything
// else is a path, relative to the configuration file that names it.
#include "platform/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(CalendarUrl, AValueWithASchemeIsAnAddressAndAnyOtherIsAPathBesideTheConfiguration)
{
    const QString configFolder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor"));
    const struct {
        const char* value;
        QString read;  // empty: the value as written
    } cases[] = {
        {"webcal://calendar.example.org/holidays.ics", {}},
        {"ftp://files.example.org/calendar.ics", {}},
        {"HTTPS://Cloud.Example.org/dav/calendars/anna/home/", {}},
        {"file:///srv/calendars/family.ics", {}},
        {"eds:", {}},
        {"eds:Family", {}},
        {"svn+ssh://example.org/calendar.ics", {}},
        {"/srv/calendars/family.ics", {}},
        {"calendar.ics", configFolder + QStringLiteral("/calendar.ics")},
        {"holidays/2027.ics", configFolder + QStringLiteral("/holidays/2027.ics")},
        {"C:/calendar.ics", configFolder + QStringLiteral("/C:/calendar.ics")},
        {"2027:calendar.ics", configFolder + QStringLiteral("/2027:calendar.ics")},
        {"my calendar: 2027.ics", configFolder + QStringLiteral("/my calendar: 2027.ics")},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        testsupport::writeFile(QDir(configFolder).filePath(QStringLiteral("Tavelor.conf")),
                               "[General]\nCalendarUrl=" + value.toUtf8() + "\n");
        EXPECT_EQ(platform::loadSettings().calendarUrl, c.read.isEmpty() ? value : c.read) << c.value;
    }
}

TEST(CalendarUrl, TheSchemeIsTwoOrMoreCharactersBeforeTheFirstColonInLowerCase)
{
    EXPECT_EQ(platform::urlScheme(QStringLiteral("WebCal://x/y")), QStringLiteral("webcal"));
    EXPECT_EQ(platform::urlScheme(QStringLiteral("eds:")), QStringLiteral("eds"));
    EXPECT_EQ(platform::urlScheme(QStringLiteral("a1+b-c.d:rest")), QStringLiteral("a1+b-c.d"));
    for (const char* path : {"c:/x", "calendar.ics", "/abs:path", "./x:y", "1ab:x", "ab c:x", ":x", "", "é1:x"})
        EXPECT_TRUE(platform::urlScheme(QString::fromUtf8(path)).isEmpty()) << path;
}

}  // namespace
