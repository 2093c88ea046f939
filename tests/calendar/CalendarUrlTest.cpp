// How a CalendarUrl value from the configuration is taken: a value that starts
// with a URL scheme is an address, kept as written, and never a path; anything
// else is a path, relative to the configuration file that names it.
#include "calendar/CalendarAddress.h"
#include "platform/RegularFile.h"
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

// What an address names, read once for the store, the chooser and the line
// alike: only what a store can open is anything but refused.
TEST(CalendarUrl, AnAddressNamesOneKindOfCalendarOrIsRefusedWithItsReason)
{
    using Kind = calendar::CalendarAddress::Kind;
    const struct {
        QString value;
        Kind kind;
        QString detail;  // the path, the desktop calendar's name, or the start of the reason
        QString shown;
    } cases[] = {
        {QStringLiteral("  "), Kind::Default, {}, {}},
        {QStringLiteral(" eds: "), Kind::Desktop, {}, QStringLiteral("eds:")},
        {QStringLiteral("eds: Family 2027 "), Kind::Desktop, QStringLiteral("Family 2027"), QStringLiteral("eds: Family 2027")},
        {QStringLiteral("EDS:a%20b"), Kind::Desktop, QStringLiteral("a%20b"), QStringLiteral("EDS:a%20b")},
        {QStringLiteral("/srv/my calendar.ics "), Kind::File, QStringLiteral("/srv/my calendar.ics"), {}},
        {QStringLiteral("file:///srv/My%20Calendar.ics"), Kind::File, QStringLiteral("/srv/My Calendar.ics"), {}},
        {QStringLiteral("file://LOCALHOST/srv/a.ics"), Kind::File, QStringLiteral("/srv/a.ics"), {}},
        {QStringLiteral("file://otherhost/x.ics"), Kind::Refused, QStringLiteral("CalendarUrl is a file: URL that names no file"),
         QStringLiteral("file://otherhost/x.ics")},
        {QStringLiteral("file:x.ics"), Kind::Refused, QStringLiteral("CalendarUrl is a file: URL that names no file"),
         QStringLiteral("file:x.ics")},
        {QStringLiteral("https://anna@cloud.example.org/dav/?token=1#x"), Kind::CalDav, {},
         QStringLiteral("https://cloud.example.org/dav/")},
        {QStringLiteral("HTTP://cloud.example.org/dav/"), Kind::CalDav, {}, QStringLiteral("http://cloud.example.org/dav/")},
        {QStringLiteral("https://anna:secret@cloud.example.org/dav/"), Kind::Refused,
         QStringLiteral("The calendar address must not hold a password; put the login for cloud.example.org in ~/.netrc."),
         QStringLiteral("https://cloud.example.org/dav/")},
        {QStringLiteral("webcals://example.org/h.ics"), Kind::Refused, QStringLiteral("CalendarUrl is a webcals: address"),
         QStringLiteral("webcals://example.org/h.ics")},
        {QStringLiteral("ftp://example.org/h.ics"), Kind::Refused, QStringLiteral("CalendarUrl has the scheme \"ftp:\""),
         QStringLiteral("ftp://example.org/h.ics")},
        {QStringLiteral("/srv/a") + QChar(0) + QStringLiteral(".ics"), Kind::Refused,
         QStringLiteral("The calendar file \"/srv/a\\0.ics\" cannot be used"), QStringLiteral("/srv/a\\0.ics")},
        {QStringLiteral("eds:Fam") + QChar(0) + QStringLiteral("ily"), Kind::Refused,
         QStringLiteral("The desktop calendar \"eds:Fam\\0ily\" cannot be used"), QStringLiteral("eds:Fam\\0ily")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::printablePath(c.value).toStdString());
        const calendar::CalendarAddress address = calendar::CalendarAddress::parse(c.value);
        EXPECT_EQ(address.kind(), c.kind);
        const QString detail = address.filePath() + address.desktopName() + address.problem();
        EXPECT_TRUE(c.kind == Kind::Refused ? detail.startsWith(c.detail) : detail == c.detail) << detail.toStdString();
        EXPECT_EQ(address.url().isEmpty(), c.kind != Kind::CalDav);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(address.shown().toStdString(), c.shown.toStdString());
        }
    }
}

}  // namespace
