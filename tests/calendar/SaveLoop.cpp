// Saves appointments "Save 0", "Save 1", ... into the calendar named by the
// first argument, printing each number once saved: until it is killed, or,
// with a count as the second argument, that many before it closes the
// calendar. It pauses a little between saves, as a person answering prompts
// would, so the file stays small enough to check quickly. A failure is written
// to standard error; the exit status is 3 when connecting failed, 4 for any
// later failure.
#include "calendar/CalendarStore.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void saveLoop(const QString& calendarUrl, long count)
{
    auto store = calendar::createCalendarStore(calendarUrl);
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    for (long i = 0; count < 0 || i < count; ++i) {
        store->GetDefaultFolder(calendar::olFolderCalendar);
        calendar::AppointmentItem item = store->CreateItem(calendar::olAppointmentItem);
        item.AllDayEvent = true;
        item.Subject = QStringLiteral("Save %1").arg(i);
        item.Location = QStringLiteral("Loop");
        item.Start = QDateTime(QDate(2027, 1, 1).addDays(i % 365), QTime(0, 0), Qt::UTC);
        store->Save(item);
        std::printf("%ld\n", i);
        std::fflush(stdout);
        ::usleep(1000);
    }
    store->close();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    try {
        saveLoop(QString::fromLocal8Bit(argv[1]), argc > 2 ? std::atol(argv[2]) : -1);
    } catch (const calendar::ConnectionError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
    return 0;
}
