// Opens a calendar through the program's module loader, as the update run
// does, and saves one appointment into it. Writes whether libical, libcurl and
// libecal were loaded before and after, and a connection failure's text.
//
//   calendar_module_probe <calendar path or URL>
//   calendar_module_probe --wait-hook
//       connects to a calendar server of its own on 127.0.0.1 that answers only
//       from the program's wait hook, and writes how often the hook ran
#include "calendar/module/ModuleLoader.h"
#include "platform/WaitYield.h"

#include <QCoreApplication>
#include <QFile>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool loaded(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

void report(const char* when)
{
    std::printf("%s: libical %s, libcurl %s, libecal %s\n", when, loaded("/libical.so") ? "loaded" : "not loaded",
                loaded("/libcurl.so") ? "loaded" : "not loaded", loaded("/libecal-") ? "loaded" : "not loaded");
}

// A listening socket on 127.0.0.1 whose port is written into `url`.
int listenLocally(QString& url)
{
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(server, 4) != 0
        || ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    url = QStringLiteral("http://127.0.0.1:%1/calendar/").arg(ntohs(address.sin_port));
    return server;
}

int waitHookProbe()
{
    QString url;
    const int server = listenLocally(url);
    if (server < 0)
        return 2;
    int hookCalls = 0;
    // The server answers only here: should the module's waits not reach the
    // program's hook, the connection would wait until it times out.
    platform::setWaitYield([&] {
        ++hookCalls;
        const int client = ::accept(server, nullptr, nullptr);
        if (client < 0)
            return;
        const char answer[] = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::write(client, answer, sizeof answer - 1);
        ::close(client);
    });
    try {
        auto store = calendar::module::loadCalendarStore(url);
        store->connect();
    } catch (const calendar::ConnectionError& e) {
        std::printf("hook calls: %d\n", hookCalls);
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--wait-hook") == 0)
        return waitHookProbe();
    report("before");
    try {
        auto store = calendar::module::loadCalendarStore(QString::fromLocal8Bit(argv[1]));
        store->connect();
        store->GetNamespace(QStringLiteral("MAPI"));
        store->GetDefaultFolder(calendar::olFolderCalendar);
        calendar::AppointmentItem item = store->CreateItem(calendar::olAppointmentItem);
        item.AllDayEvent = true;
        item.Subject = QStringLiteral("Public Holiday : Probe Day");
        item.Start = QDateTime(QDate(2027, 5, 1), QTime(0, 0), Qt::UTC);
        store->Save(item);
        store->close();
    } catch (const calendar::ConnectionError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    report("after");
    return 0;
}
