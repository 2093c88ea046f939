// Benchmark of the CalDAV calendar: N appointments written as the update run
// writes them (a Find before each Save) into a calendar collection, or put in
// the place of the same N found there as Yes to All does (a Find before each
// Replace), and the same events written to a folder as .ics files for a plain
// curl comparison (or, numbered from `first`, to fill a calendar beforehand).
//   caldav_bench run <calendar-url> <count> [first]
//   caldav_bench replace <calendar-url> <count> [first]
//   caldav_bench events <folder> <count> [first]
#include "calendar/CalendarStore.h"
#include "calendar/EventFormat.h"
#include "calendar/ProductIdentifier.h"
#include "platform/ShortDate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

using namespace calendar;

namespace {

AppointmentItem appointment(int i)
{
    AppointmentItem item;
    item.AllDayEvent = true;
    item.BusyStatus = olFree;
    item.Categories = QStringLiteral("Public Holiday");
    item.Subject = QStringLiteral("Public Holiday : Holiday %1").arg(i);
    item.Location = QStringLiteral("Country %1").arg(i % 250);
    item.Start = QDateTime(QDate(2027, 1, 1).addDays(i % 365), QTime(0, 0), Qt::UTC);
    item.Body = QStringLiteral("A public holiday.");
    item.ReminderSet = false;
    return item;
}

QString filterFor(const AppointmentItem& item)
{
    return QStringLiteral("[Subject] = \"%1\" And [Location] = \"%2\" And [Start] = \"%3 00:00\"")
        .arg(item.Subject, item.Location, platform::shortDateText(item.Start.date()));
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int run(const QString& url, int count, int first, bool replacing)
{
    auto store = createCalendarStore(url);
    QElapsedTimer timer;
    timer.start();
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    store->GetDefaultFolder(olFolderCalendar);
    int replaced = 0;
    for (int i = first; i < first + count; ++i) {
        const AppointmentItem item = appointment(i);
        const std::optional<FoundItem> found = store->Find(filterFor(item));
        if (!found) {
            store->Save(item);
        } else if (replacing) {
            store->Replace(*found, item);
            ++replaced;
        }
    }
    store->close();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("find+%s: %d appointments in %.0f ms: %.2f ms per appointment, %d replaced, peak memory %ld KiB\n",
                replacing ? "replace" : "save", count, ms, ms / count, replaced, peakKilobytes());
    return 0;
}

int events(const QString& folder, int count, int first)
{
    QDir().mkpath(folder);
    for (int i = first; i < first + count; ++i) {
        ComponentPtr event = eventFromAppointment(appointment(i));
        QFile file(QDir(folder).filePath(uidOf(event.get()) + QStringLiteral(".ics")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(calendarHeader() + componentText(event.get()) + CalendarFooter);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int first = args.size() == 5 ? args[4].toInt() : 0;
    if ((args.size() == 4 || args.size() == 5) && (args[1] == QLatin1String("run") || args[1] == QLatin1String("replace")))
        return run(args[2], args[3].toInt(), first, args[1] == QLatin1String("replace"));
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("events"))
        return events(args[2], args[3].toInt(), first);
    std::fprintf(stderr, "usage: %s run|replace <calendar-url> <count> [first] | events <folder> <count> [first]\n", argv[0]);
    return 2;
}
