// Benchmark of the desktop's calendar service as the calendar store: N
// appointments written as the update run writes them (a Find before each Save,
// and the close() that creates the last ones) into the default calendar, beside
//  - the floor: N events created by one batch call
//    (e_cal_client_create_objects_sync) on the same calendar, before and after;
//  - plain libecal one at a time: for each of N events a day query and one
//    e_cal_client_create_object_sync, after the store's run;
//  - one bare round trip to the service (asking for an event it does not have).
// Run it inside a private session: bench/eds/run.sh [count].
//   eds_bench <count>
// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "calendar/CalendarStore.h"
#include "calendar/EventFormat.h"
#include "tests/support/CalendarItems.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace calendar;

namespace {

AppointmentItem appointment(const QString& kind, int i)
{
    return storecases::appointment(QStringLiteral("Public Holiday : %1 %2").arg(kind).arg(i),
                                   QStringLiteral("Country %1").arg(i % 250), QDate(2027, 1, 1).addDays(i % 365));
}

QByteArray dayQuery(const QDate& day)
{
    const auto stamp = [](const QDate& d) {
        return QDateTime(d, QTime(0, 0)).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    };
    return "(occur-in-time-range? (make-time \"" + stamp(day) + "\") (make-time \"" + stamp(day.addDays(1)) + "\"))";
}

ICalComponent* serviceEvent(const AppointmentItem& item)
{
    return i_cal_component_new_from_string(componentText(eventFromAppointment(item).get()).constData());
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double msSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// The default calendar, opened directly through libecal.
ECalClient* openDefaultCalendar()
{
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
    if (!registry) {
        std::fprintf(stderr, "no calendar service: %s\n", error->message);
        return nullptr;
    }
    ESource* source = e_source_registry_ref_default_calendar(registry);
    EClient* client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr, &error);
    g_object_unref(source);
    g_object_unref(registry);
    if (!client)
        std::fprintf(stderr, "cannot open the default calendar: %s\n", error->message);
    return client ? E_CAL_CLIENT(client) : nullptr;
}

// Milliseconds for one call creating `count` events.
double batch(ECalClient* client, const QString& kind, int count)
{
    GSList* events = nullptr;
    for (int i = 0; i < count; ++i)
        events = g_slist_prepend(events, serviceEvent(appointment(kind, i)));
    events = g_slist_reverse(events);
    QElapsedTimer timer;
    timer.start();
    GSList* uids = nullptr;
    if (!e_cal_client_create_objects_sync(client, events, E_CAL_OPERATION_FLAG_NONE, &uids, nullptr, nullptr))
        std::fprintf(stderr, "the batch failed\n");
    const double ms = msSince(timer);
    g_slist_free_full(uids, g_free);
    g_slist_free_full(events, g_object_unref);
    return ms;
}

// The same work as one Find and one Save, in plain libecal calls: a day query
// and one create call.
void plainFindAndSave(ECalClient* client, const AppointmentItem& item, QElapsedTimer& timer, qint64* ns)
{
    const QByteArray query = dayQuery(item.Start.date());
    ICalComponent* event = serviceEvent(item);
    timer.start();
    GSList* found = nullptr;
    e_cal_client_get_object_list_sync(client, query.constData(), &found, nullptr, nullptr);
    g_slist_free_full(found, g_object_unref);
    e_cal_client_create_object_sync(client, event, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, nullptr);
    *ns += timer.nsecsElapsed();
    g_object_unref(event);
}

double roundTrips(ECalClient* client, int count)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        ICalComponent* event = nullptr;
        GError* error = nullptr;
        e_cal_client_get_object_sync(client, "no-such-event", nullptr, &event, nullptr, &error);
        g_clear_error(&error);
        g_clear_object(&event);
    }
    return msSince(timer);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s <count>\n", argv[0]);
        return 2;
    }
    ECalClient* client = openDefaultCalendar();
    if (!client)
        return 1;

    QElapsedTimer timer;
    timer.start();
    auto store = createCalendarStore(QStringLiteral("eds:"));
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    store->GetDefaultFolder(olFolderCalendar);
    const double connectMs = msSince(timer);

    const double floorBefore = batch(client, QStringLiteral("Batch before"), count);
    // The store writes as the update run does, without pauses between appointments.
    qint64 findNs = 0;
    qint64 firstFindNs = 0;
    QElapsedTimer part;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const AppointmentItem item = appointment(QStringLiteral("Run"), i);
        part.start();
        const bool found = store->Find(storecases::filter(item.Subject, item.Location, item.Start.date())).has_value();
        findNs += part.nsecsElapsed();
        if (i == 0)
            firstFindNs = part.nsecsElapsed();
        if (!found)
            store->Save(item);
    }
    part.start();
    store->close();  // creates the last saves, which the store keeps up to a second
    const double closeMs = msSince(part);
    const double runMs = msSince(timer);
    qint64 plainNs = 0;
    for (int i = 0; i < count; ++i)
        plainFindAndSave(client, appointment(QStringLiteral("Plain"), i), part, &plainNs);
    const double floorAfter = batch(client, QStringLiteral("Batch after"), count);
    const double tripMs = roundTrips(client, count);
    g_object_unref(client);

    const double floorMs = (floorBefore + floorAfter) / 2;
    std::printf("connect: %.0f ms\n", connectMs);
    std::printf("find+save: %d appointments in %.0f ms: %.2f ms per appointment, %.1fx the floor; of it the finds "
                "%.0f ms (the first, reading the year, %.0f ms), close() %.0f ms\n",
                count, runMs, runMs / count, runMs / floorMs, findNs / 1e6, firstFindNs / 1e6, closeMs);
    std::printf("floor, one batch call of %d events: before %.0f ms (%.2f ms per event), after %.0f ms (%.2f ms)\n",
                count, floorBefore, floorBefore / count, floorAfter, floorAfter / count);
    std::printf("plain libecal, a day query and a create call per event: %.2f ms per event\n", plainNs / 1e6 / count);
    std::printf("one bare round trip to the service: %.2f ms\n", tripMs / count);
    std::printf("calendar at the end: %d events; peak memory %ld KiB\n", 4 * count, peakKilobytes());
    return 0;
}
