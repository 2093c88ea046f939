// Sessions without the desktop's calendar service: no session bus at all, a
// bus without the service, and a bus that never answers. The holidays then go
// to the calendar file when no calendar is configured, an explicit eds: is a
// connection failure, and nothing ever starts a bus. This program never
// reaches a calendar service, so GLib's shared session bus is never made and
// any attempt to start one shows.
#include "calendar/CalendarStore.h"
#include "calendar/eds/EdsStore.h"
#include "platform/Settings.h"
#include "tests/eds/SessionBus.h"
#include "tests/support/CalendarItems.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace calendar;

namespace {

// Without the service: the default rule writes the calendar file, and an
// explicit eds: fails to connect, saying why.
void expectNoService(const char* what, const QString& reason)
{
    QFile::remove(platform::defaultCalendarPath());
    EXPECT_FALSE(EdsStore::serviceAvailable()) << what;

    auto store = createCalendarStore(QString());
    store->connect();
    store->Save(storecases::appointment(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany")));
    store->close();
    EXPECT_TRUE(QFileInfo::exists(platform::defaultCalendarPath())) << what << ": the holidays go to the file";

    auto desktop = createCalendarStore(QStringLiteral("eds:"));
    try {
        desktop->connect();
        ADD_FAILURE() << what << ": connected";
    } catch (const ConnectionError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(reason)) << what << ": " << e.what();
    }
}

TEST(NoCalendarService, WithoutASessionBusNothingStartsOne)
{
    // GLib would start a bus through dbus-launch when it finds none and a
    // display is set; a dbus-launch of our own records any such call.
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("dbus-launch-was-called"));
    const QString launcher = folder.filePath(QStringLiteral("bin/dbus-launch"));
    testsupport::writeFile(launcher, QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 1\n").arg(marker).toUtf8());
    QFile::setPermissions(launcher, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder.filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    qputenv("DISPLAY", ":99");
    ASSERT_FALSE(QFileInfo::exists(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("bus"))));
    SessionBusAddress noBus{QByteArray()};

    expectNoService("no session bus", QStringLiteral("no session bus"));
    EXPECT_FALSE(QFileInfo::exists(marker)) << "a session bus was started";
    qunsetenv("DISPLAY");
}

TEST(NoCalendarService, ABusWithoutTheServiceIsNoCalendarService)
{
    SessionBus plain(SessionBus::Services::None);
    ASSERT_TRUE(plain.start());
    SessionBusAddress address(plain.address());
    expectNoService("a bus without the service", QStringLiteral("no desktop calendar service"));
}

TEST(NoCalendarService, TheBusInTheRuntimeFolderIsFoundWithoutAnAddress)
{
    SessionBus plain(SessionBus::Services::None,
                     QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("bus")));
    ASSERT_TRUE(plain.start());
    SessionBusAddress noAddress{QByteArray()};
    expectNoService("the runtime folder's bus without the service", QStringLiteral("no desktop calendar service"));
}

TEST(NoCalendarService, ABusThatNeverAnswersIsNoCalendarService)
{
    // A socket that takes connections and never says a word.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("silent")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    SessionBusAddress silent("unix:path=" + path);

    expectNoService("a bus that never answers", QStringLiteral("did not answer"));
    ::close(listener);
}

}  // namespace
