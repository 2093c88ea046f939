// Saves appointments "Save 0", "Save 1", ... into the calendar file named by
// the first argument until it is killed, printing each number once saved. It
// pauses a little between saves, as a person answering prompts would, so the
// file stays small enough to check quickly.
#include "calendar/CalendarStore.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    auto store = calendar::createCalendarStore(QString::fromLocal8Bit(argv[1]));
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    for (int i = 0;; ++i) {
        store->GetDefaultFolder(calendar::olFolderCalendar);
        calendar::AppointmentItem item = store->CreateItem(calendar::olAppointmentItem);
        item.AllDayEvent = true;
        item.Subject = QStringLiteral("Save %1").arg(i);
        item.Location = QStringLiteral("Loop");
        item.Start = QDateTime(QDate(2027, 1, 1).addDays(i % 365), QTime(0, 0), Qt::UTC);
        store->Save(item);
        std::printf("%d\n", i);
        std::fflush(stdout);
        ::usleep(1000);
    }
}
