// Opens a calendar through the program's module loader, as the update run
// does, and saves one appointment into it. Writes whether libical and libcurl
// were loaded before and after, and a connection failure's text.
//
//   calendar_module_probe <calendar path or URL>
#include "calendar/CalendarStore.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

bool loaded(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

void report(const char* when)
{
    std::printf("%s: libical %s, libcurl %s\n", when, loaded("/libical.so") ? "loaded" : "not loaded",
                loaded("/libcurl.so") ? "loaded" : "not loaded");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    report("before");
    try {
        auto store = calendar::createCalendarStore(QString::fromLocal8Bit(argv[1]));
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
