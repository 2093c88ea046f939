// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/GLibCalls.h"

#include <libical/ical.h>
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "calendar/eds/EdsStore.h"

#include "calendar/EventCache.h"
#include "calendar/EventFormat.h"
#include "calendar/Filter.h"
#include "calendar/eds/CalendarService.h"
#include "calendar/eds/SourceRegistry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <vector>

namespace calendar {

using eds::GRef;
using eds::inSeconds;
using eds::takeMessage;
using eds::openRegistry;
using eds::chooseSource;
using eds::described;
using eds::requireEventCalendar;
using eds::storedOnThisComputer;
using eds::waitForCall;
using namespace std::chrono_literals;

namespace {

// How long each step may take. The quick check decides where the holidays go
// when no calendar is configured, so it must never hold up the run.
constexpr auto QuickCheckLimit = 400ms;
constexpr auto BusCheckLimit = 2s;
// A calendar on a server (an online account) gets this long to come online, so
// that Find sees what the server holds. Local calendars never report being
// online, so they are opened at once.
constexpr guint32 RemoteOnlineSeconds = 5;
constexpr guint32 DoNotWait = guint32(-1);

[[noreturn]] void refuseConnection(const QString& text) { throw ConnectionError(text.toStdString()); }

[[noreturn]] void fail(const QString& text) { throw CalendarError(text.toStdString()); }

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

GRef<ECalClient> openClient(ESourceRegistry* registry, ESource* source, std::chrono::milliseconds limit)
{
    const guint32 onlineWait = storedOnThisComputer(source) ? DoNotWait : RemoteOnlineSeconds;
    GRef<GAsyncResult> result = waitForCall(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, onlineWait, cancellable, done, data);
        },
        limit + std::chrono::seconds(onlineWait == DoNotWait ? 0 : onlineWait));
    if (!result)
        refuseConnection(QStringLiteral("The desktop's calendar %1 did not open within %2.")
                             .arg(described(registry, source), inSeconds(limit)));
    GError* error = nullptr;
    GRef<ECalClient> client(E_CAL_CLIENT(e_cal_client_connect_finish(result.get(), &error)));
    if (!client)
        refuseConnection(QStringLiteral("The desktop's calendar %1 cannot be opened: %2")
                             .arg(described(registry, source), takeMessage(error)));
    if (e_client_is_readonly(E_CLIENT(client.get())))
        refuseConnection(QStringLiteral("The desktop's calendar %1 is read-only.").arg(described(registry, source)));
    return client;
}

QByteArray utcStamp(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// The service's query for the events that occur from the start of day `first`
// to the start of day `end` here: the days' local bounds, and the local zone
// for events without one (all-day events).
QByteArray daysQuery(const QDate& first, const QDate& end)
{
    QByteArray query = "(occur-in-time-range? (make-time \"" + utcStamp(QDateTime(first, QTime(0, 0))) +
                       "\") (make-time \"" + utcStamp(QDateTime(end, QTime(0, 0))) + "\")";
    static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z0-9_+/-]+$"));
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zoneName.match(QString::fromLatin1(zone)).hasMatch())
        query += " \"" + zone + "\"";
    return query + ")";
}

QString appointments(size_t count)
{
    return count == 1 ? QStringLiteral("1 appointment") : QStringLiteral("%1 appointments").arg(count);
}

// libical's own form of an event the service returned; it stays owned by `component`.
icalcomponent* nativeOf(ICalComponent* component)
{
    return static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(component)));
}

// An event as the cache holds it: the service names events by their UID.
EventCache::Event cached(icalcomponent* event)
{
    const QString uid = uidOf(event);
    return EventCache::Event{uid, uid, QString(), fieldsOfEvent(event)};
}

GRef<ICalComponent> serviceComponent(ComponentPtr event)
{
    icalcomponent* native = event.release();
    return GRef<ICalComponent>(static_cast<ICalComponent*>(i_cal_object_construct(
        I_CAL_TYPE_COMPONENT, native, [](gpointer component) { ComponentDeleter()(static_cast<icalcomponent*>(component)); },
        FALSE, nullptr)));
}

}  // namespace

// An appointment this run saved or put in the place of a found one, not yet
// handed to the service.
struct PendingEvent {
    QString uid;
    QString description;  // as messages name it
    bool replacing = false;  // changes the event with this UID in place
    GRef<ICalComponent> component;
};

struct EdsStore::Session {
    explicit Session(const EdsTiming& timing) : timing(timing) {}

    EdsTiming timing;
    GRef<ESourceRegistry> registry;
    GRef<ECalClient> client;
    QString uid;
    QString name;
    // The events of the calendar years Find has looked at, by their UID: as
    // the service held them then, with what this store saved, replaced and
    // deleted since.
    EventCache events;
    // Saved and replacing appointments, in their order, not yet handed to the service.
    std::vector<PendingEvent> pending;
    QElapsedTimer pendingSince;

    // The result of an operation started on the open calendar; fails when the
    // service does not answer in time.
    GRef<GAsyncResult> operation(const eds::CallStart& start, const QString& what)
    {
        bool stopped = false;
        GRef<GAsyncResult> result = waitForCall(start, timing.callLimit, &stopped);
        if (!result && stopped)
            fail(QStringLiteral("The desktop's calendar \"%1\" did not %2 before the run was stopped.").arg(name, what));
        if (!result)
            fail(QStringLiteral("The desktop's calendar \"%1\" did not %2 within %3.")
                     .arg(name, what, inSeconds(timing.callLimit)));
        return result;
    }

    // The events the service answers `query` with, in one call.
    std::vector<EventCache::Event> search(const QByteArray& query)
    {
        ECalClient* calendar = client.get();
        GRef<GAsyncResult> result = operation(
            [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                e_cal_client_get_object_list(calendar, query.constData(), cancellable, done, data);
            },
            QStringLiteral("answer a search"));
        GSList* events = nullptr;
        GError* error = nullptr;
        if (!e_cal_client_get_object_list_finish(calendar, result.get(), &events, &error))
            fail(QStringLiteral("The desktop's calendar \"%1\" could not be searched: %2").arg(name, takeMessage(error)));
        std::vector<EventCache::Event> found;
        for (GSList* item = events; item; item = item->next) {
            auto* event = static_cast<ICalComponent*>(item->data);
            if (i_cal_component_isa(event) == I_CAL_VEVENT_COMPONENT)
                found.push_back(cached(nativeOf(event)));
        }
        g_slist_free_full(events, g_object_unref);
        return found;
    }

    // Reads the events of `year` into the cache, once per year.
    void loadYear(int year)
    {
        if (events.holdsYear(year))
            return;
        flush();
        for (EventCache::Event& event : search(daysQuery(QDate(year, 1, 1), QDate(year + 1, 1, 1)))) {
            // Events that began in another year belong to that year's load.
            if (event.fields.start.isValid() && event.fields.start.date().year() == year)
                events.insert(std::move(event));
        }
        events.yearLoaded(year);
    }

    // Adds the event to the next batch; Find sees it at once. A replacing
    // event takes the place of every event with its UID (a repeating
    // appointment's exceptions share it). A second version of an event still
    // pending takes the first one's place in the batch.
    void queue(PendingEvent event, EventCache::Event cachedEvent)
    {
        if (event.replacing)
            events.remove(event.uid);
        events.insertSaved(std::move(cachedEvent));
        if (pending.empty())
            pendingSince.start();
        const auto queued = std::find_if(pending.begin(), pending.end(),
                                         [&](const PendingEvent& other) { return other.uid == event.uid; });
        if (queued == pending.end()) {
            pending.push_back(std::move(event));
        } else {
            queued->description = event.description;
            queued->component = std::move(event.component);
        }
    }

    void flushIfDue()
    {
        if (!pending.empty() && pendingSince.elapsed() >= qint64(timing.batchInterval.count()))
            flush();
    }

    // Hands the pending appointments to the service: the new ones in one call,
    // then the replacing ones in another, each changing its original in place.
    void flush()
    {
        if (pending.empty())
            return;
        const std::vector<PendingEvent> batch = std::move(pending);
        pending.clear();
        std::vector<const PendingEvent*> created;
        std::vector<const PendingEvent*> replacing;
        for (const PendingEvent& event : batch)
            (event.replacing ? replacing : created).push_back(&event);
        if (const std::optional<Unsent> problem = send(created, false)) {
            failBatch(*problem, created, replacing);
        }
        if (const std::optional<Unsent> problem = send(replacing, true))
            failBatch(*problem, replacing, {});
    }

    // Why a call did not store its appointments: the service refused them, or
    // it never answered (it stopped, died or went silent), when it may have
    // stored some or all of them.
    struct Unsent {
        QString reason;
        bool refused = false;
    };

    // Creates `events`, or changes the events they replace; why not, or nothing.
    std::optional<Unsent> send(const std::vector<const PendingEvent*>& events, bool replace)
    {
        if (events.empty())
            return std::nullopt;
        GSList* list = nullptr;
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            list = g_slist_prepend(list, (*it)->component.get());
        const std::unique_ptr<GSList, void (*)(GSList*)> components(list, g_slist_free);
        ECalClient* calendar = client.get();
        bool stopped = false;
        GRef<GAsyncResult> result = waitForCall(
            [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                if (replace)
                    e_cal_client_modify_objects(calendar, components.get(), E_CAL_OBJ_MOD_ALL,
                                                E_CAL_OPERATION_FLAG_NONE, cancellable, done, data);
                else
                    e_cal_client_create_objects(calendar, components.get(), E_CAL_OPERATION_FLAG_NONE, cancellable,
                                                done, data);
            },
            timing.callLimit, &stopped);
        if (!result && stopped)
            return Unsent{QStringLiteral("the run was stopped before it answered."), false};
        if (!result)
            return Unsent{QStringLiteral("it did not answer within %1.").arg(inSeconds(timing.callLimit)), false};
        GError* error = nullptr;
        GSList* uids = nullptr;
        const bool done = replace ? e_cal_client_modify_objects_finish(calendar, result.get(), &error)
                                  : e_cal_client_create_objects_finish(calendar, result.get(), &uids, &error);
        g_slist_free_full(uids, g_free);
        if (done)
            return std::nullopt;
        // The calendar's own errors are its answer; any other (the bus, a
        // service that went away) leaves open what it did.
        const bool refused = error && (error->domain == E_CAL_CLIENT_ERROR || error->domain == E_CLIENT_ERROR);
        return Unsent{takeMessage(error), refused};
    }

    // Ends the run with a message naming each appointment sent and not
    // confirmed, and those not sent at all. What Find remembered may now be
    // wrong, so the calendar is read again if asked.
    [[noreturn]] void failBatch(const Unsent& problem, const std::vector<const PendingEvent*>& sent,
                                const std::vector<const PendingEvent*>& notSent)
    {
        events.clear();
        const auto lines = [](const std::vector<const PendingEvent*>& list) {
            QStringList lines;
            for (const PendingEvent* event : list) {
                lines << QStringLiteral("  ") + event->description +
                             (event->replacing ? QStringLiteral(", to replace the one already in the calendar, "
                                                               "which was not deleted")
                                               : QString());
            }
            return lines.join(QLatin1Char('\n'));
        };
        QString text = problem.refused
                           ? QStringLiteral("The desktop's calendar \"%1\" refused %2, which were not stored: %3\n%4")
                           : QStringLiteral("The desktop's calendar \"%1\" did not confirm %2, which may not have "
                                            "been stored: %3\n%4");
        text = text.arg(name, appointments(sent.size()), problem.reason, lines(sent));
        if (!notSent.empty())
            text += QStringLiteral("\nNot stored, as they were not sent:\n") + lines(notSent);
        fail(text);
    }
};

EdsStore::EdsStore(const QString& calendar, EdsTiming timing) : wanted(calendar.trimmed()), timing(timing) {}

EdsStore::~EdsStore() = default;

bool EdsStore::serviceAvailable() { return eds::checkCalendarService(QuickCheckLimit).available; }

void EdsStore::connect()
{
    const eds::ServiceCheck check = eds::checkCalendarService(BusCheckLimit);
    if (!check.available)
        refuseConnection(check.problem);
    auto opened = std::make_unique<Session>(timing);
    opened->registry = openRegistry(timing.connectLimit);
    GRef<ESource> source = chooseSource(opened->registry.get(), wanted);
    requireEventCalendar(opened->registry.get(), source.get());
    opened->client = openClient(opened->registry.get(), source.get(), timing.connectLimit);
    opened->uid = fromUtf8(e_source_get_uid(source.get()));
    opened->name = fromUtf8(e_source_get_display_name(source.get()));
    session = std::move(opened);
}

QString EdsStore::calendarUid() const { return session ? session->uid : QString(); }

void EdsStore::requireConnected() const
{
    if (!session)
        fail(QStringLiteral("The calendar is not connected."));
}

std::optional<FoundItem> EdsStore::Find(const QString& filter) { return firstOf(FindAll(filter)); }

std::vector<FoundItem> EdsStore::FindAll(const QString& filterText)
{
    requireConnected();
    session->flushIfDue();
    const Filter filter = Filter::parse(filterText);
    // In the order the store learned of the events: the service's answer,
    // then this run's saves.
    std::vector<FoundItem> found;
    if (const std::optional<QDate> day = filter.startDay()) {
        session->loadYear(day->year());
        found = session->events.find(filter).found;
    } else {
        session->flush();
        EventCache everything;
        for (EventCache::Event& event : session->search("#t"))
            everything.insert(std::move(event));
        found = everything.find(filter).found;
    }
    // The user may now be asked about the duplicate for as long as they like:
    // nothing saved waits unsent meanwhile.
    if (!found.empty())
        session->flush();
    return found;
}

void EdsStore::Delete(const FoundItem& item)
{
    requireConnected();
    session->flush();  // the appointment may be one of those still pending
    ECalClient* client = session->client.get();
    const QByteArray uid = item.id.toUtf8();
    GRef<GAsyncResult> result = session->operation(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_remove_object(client, uid.constData(), nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                       cancellable, done, data);
        },
        QStringLiteral("delete an appointment"));
    GError* error = nullptr;
    if (!e_cal_client_remove_object_finish(client, result.get(), &error)) {
        if (!g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND))
            fail(QStringLiteral("The desktop's calendar \"%1\" could not delete the appointment %2: %3")
                     .arg(session->name, item.id, takeMessage(error)));
        g_error_free(error);  // gone already: what Delete is for
    }
    session->events.remove(item.id);
}

void EdsStore::Save(const AppointmentItem& item)
{
    requireConnected();
    session->flushIfDue();
    ComponentPtr event = eventFromAppointment(item);
    EventCache::Event saved = cached(event.get());
    const QString uid = saved.uid;
    session->queue({uid, describeAppointment(item), false, serviceComponent(std::move(event))}, std::move(saved));
}

// The new event takes the found one's UID, so the service changes that event
// instead of adding one; until then the original stays as it is.
void EdsStore::Replace(const FoundItem& original, const AppointmentItem& item)
{
    requireConnected();
    session->flushIfDue();
    ComponentPtr event = eventFromAppointment(item);
    icalcomponent_set_uid(event.get(), original.id.toUtf8().constData());
    EventCache::Event replacing = cached(event.get());
    session->queue({original.id, describeAppointment(item), true, serviceComponent(std::move(event))},
                   std::move(replacing));
}

// Hands over what is pending, then lets the calendar go, even when that fails.
void EdsStore::close()
{
    if (!session)
        return;
    const std::unique_ptr<Session> ending = std::move(session);
    ending->flush();
}

}  // namespace calendar
