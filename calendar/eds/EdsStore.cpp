// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/GLibCalls.h"

#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "calendar/eds/EdsStore.h"

#include "calendar/EventFormat.h"
#include "calendar/Filter.h"
#include "calendar/eds/CalendarService.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <vector>

namespace calendar {

using eds::GRef;
using eds::MainContextCalls;
using eds::takeMessage;
using namespace std::chrono_literals;

namespace {

// How long each step may take. The quick check decides where the holidays go
// when no calendar is configured, so it must never hold up the run.
constexpr auto QuickCheckLimit = 400ms;
constexpr auto BusCheckLimit = 2s;
constexpr auto RegistryLimit = 15s;
constexpr auto OpenLimit = 15s;
constexpr auto OperationLimit = 60s;
// A calendar on a server (an online account) gets this long to come online, so
// that Find sees what the server holds. Local calendars never report being
// online, so they are opened at once.
constexpr guint32 RemoteOnlineSeconds = 5;
constexpr guint32 DoNotWait = guint32(-1);

[[noreturn]] void refuseConnection(const QString& text) { throw ConnectionError(text.toStdString()); }

[[noreturn]] void fail(const QString& text) { throw CalendarError(text.toStdString()); }

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Frees a list of ESource references.
struct SourceList {
    GList* list = nullptr;
    ~SourceList() { g_list_free_full(list, g_object_unref); }
};

// "Personal" (UID system-calendar, On This Computer): how a user recognises a calendar.
QString described(ESourceRegistry* registry, ESource* source)
{
    QString text = QStringLiteral("\"%1\" (UID %2").arg(fromUtf8(e_source_get_display_name(source)),
                                                       fromUtf8(e_source_get_uid(source)));
    if (const char* parentUid = e_source_get_parent(source)) {
        GRef<ESource> parent(e_source_registry_ref_source(registry, parentUid));
        if (parent)
            text += QStringLiteral(", ") + fromUtf8(e_source_get_display_name(parent.get()));
    }
    return text + QLatin1Char(')');
}

QString listed(ESourceRegistry* registry, const std::vector<ESource*>& sources)
{
    QStringList lines;
    for (ESource* source : sources)
        lines << QStringLiteral("  ") + described(registry, source);
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

GRef<ESourceRegistry> openRegistry(MainContextCalls& calls)
{
    GRef<GAsyncResult> result = calls.wait(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_source_registry_new(cancellable, done, data);
        },
        RegistryLimit);
    if (!result)
        refuseConnection(QStringLiteral("The desktop's calendar service did not answer within %1 seconds.")
                             .arg(std::chrono::seconds(RegistryLimit).count()));
    GError* error = nullptr;
    GRef<ESourceRegistry> registry(e_source_registry_new_finish(result.get(), &error));
    if (!registry)
        refuseConnection(QStringLiteral("The desktop's calendar service cannot be reached: %1").arg(takeMessage(error)));
    return registry;
}

// The calendar that `wanted` names: the default one when empty, else the
// source with that UID, else the one calendar with that display name.
GRef<ESource> chooseSource(ESourceRegistry* registry, const QString& wanted)
{
    if (wanted.isEmpty()) {
        GRef<ESource> source(e_source_registry_ref_default_calendar(registry));
        if (!source)
            refuseConnection(QStringLiteral("The desktop's calendar service has no default calendar."));
        return source;
    }
    if (GRef<ESource> source{e_source_registry_ref_source(registry, wanted.toUtf8().constData())})
        return source;
    SourceList calendars{e_source_registry_list_sources(registry, E_SOURCE_EXTENSION_CALENDAR)};
    std::vector<ESource*> all;
    std::vector<ESource*> named;
    for (GList* item = calendars.list; item; item = item->next) {
        ESource* source = E_SOURCE(item->data);
        all.push_back(source);
        if (fromUtf8(e_source_get_display_name(source)).compare(wanted, Qt::CaseInsensitive) == 0)
            named.push_back(source);
    }
    if (named.size() == 1)
        return GRef<ESource>(E_SOURCE(g_object_ref(named.front())));
    if (named.empty())
        refuseConnection(QStringLiteral("The desktop's calendar service has no calendar \"%1\". Its calendars:\n%2")
                             .arg(wanted, listed(registry, all)));
    refuseConnection(QStringLiteral("Several of the desktop's calendars are named \"%1\"; choose one by its UID "
                                    "(CalendarUrl=eds:<UID>):\n%2")
                         .arg(wanted, listed(registry, named)));
}

void requireEventCalendar(ESourceRegistry* registry, ESource* source)
{
    if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        refuseConnection(QStringLiteral("The desktop's %1 is not a calendar of events.").arg(described(registry, source)));
    if (!e_source_registry_check_enabled(registry, source))
        refuseConnection(QStringLiteral("The desktop's calendar %1 is disabled.").arg(described(registry, source)));
}

bool storedOnThisComputer(ESource* source)
{
    auto* backend = static_cast<ESourceBackend*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    const QString name = fromUtf8(e_source_backend_get_backend_name(backend));
    return name == QLatin1String("local") || name == QLatin1String("contacts");
}

GRef<ECalClient> openClient(MainContextCalls& calls, ESourceRegistry* registry, ESource* source)
{
    const guint32 onlineWait = storedOnThisComputer(source) ? DoNotWait : RemoteOnlineSeconds;
    GRef<GAsyncResult> result = calls.wait(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, onlineWait, cancellable, done, data);
        },
        OpenLimit + std::chrono::seconds(onlineWait == DoNotWait ? 0 : onlineWait));
    if (!result)
        refuseConnection(QStringLiteral("The desktop's calendar %1 did not open within %2 seconds.")
                             .arg(described(registry, source))
                             .arg(std::chrono::seconds(OpenLimit).count()));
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

// The service's query for the events that occur on `day` here: the day's
// local bounds, and the local zone for events without one (all-day events).
QByteArray dayQuery(const QDate& day)
{
    QByteArray query = "(occur-in-time-range? (make-time \"" + utcStamp(QDateTime(day, QTime(0, 0))) +
                       "\") (make-time \"" + utcStamp(QDateTime(day.addDays(1), QTime(0, 0))) + "\")";
    static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z0-9_+/-]+$"));
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zoneName.match(QString::fromLatin1(zone)).hasMatch())
        query += " \"" + zone + "\"";
    return query + ")";
}

// libical's own form of an event the service returned; it stays owned by `component`.
icalcomponent* nativeOf(ICalComponent* component)
{
    return static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(component)));
}

GRef<ICalComponent> serviceComponent(ComponentPtr event)
{
    icalcomponent* native = event.release();
    return GRef<ICalComponent>(static_cast<ICalComponent*>(i_cal_object_construct(
        I_CAL_TYPE_COMPONENT, native, [](gpointer component) { ComponentDeleter()(static_cast<icalcomponent*>(component)); },
        FALSE, nullptr)));
}

}  // namespace

struct EdsStore::Session {
    MainContextCalls calls;
    GRef<ESourceRegistry> registry;
    GRef<ECalClient> client;
    QString uid;
    QString name;

    ~Session()
    {
        MainContextCalls::Scope scope(calls);
        client.reset();
        registry.reset();
    }

    // The result of an operation started on the open calendar; fails when the
    // service does not answer in time.
    GRef<GAsyncResult> operation(const MainContextCalls::Start& start, const QString& what)
    {
        GRef<GAsyncResult> result = calls.wait(start, OperationLimit);
        if (!result)
            fail(QStringLiteral("The desktop's calendar \"%1\" did not %2 within %3 seconds.")
                     .arg(name, what)
                     .arg(std::chrono::seconds(OperationLimit).count()));
        return result;
    }
};

EdsStore::EdsStore(const QString& calendar) : wanted(calendar.trimmed()) {}

EdsStore::~EdsStore() = default;

bool EdsStore::serviceAvailable() { return eds::checkCalendarService(QuickCheckLimit).available; }

void EdsStore::connect()
{
    const eds::ServiceCheck check = eds::checkCalendarService(BusCheckLimit);
    if (!check.available)
        refuseConnection(check.problem);
    auto opened = std::make_unique<Session>();
    MainContextCalls::Scope scope(opened->calls);
    opened->registry = openRegistry(opened->calls);
    GRef<ESource> source = chooseSource(opened->registry.get(), wanted);
    requireEventCalendar(opened->registry.get(), source.get());
    opened->client = openClient(opened->calls, opened->registry.get(), source.get());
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

void EdsStore::GetNamespace(const QString& type)
{
    requireConnected();
    if (type != QLatin1String("MAPI"))
        refuseConnection(QStringLiteral("The calendar has no namespace \"%1\".").arg(type));
}

void EdsStore::GetDefaultFolder(int folderType)
{
    requireConnected();
    if (folderType != olFolderCalendar)
        fail(QStringLiteral("The calendar has no folder %1.").arg(folderType));
}

std::optional<FoundItem> EdsStore::Find(const QString& filterText)
{
    requireConnected();
    const Filter filter = Filter::parse(filterText);
    const std::optional<QDate> day = filter.startDay();
    const QByteArray query = day ? dayQuery(*day) : QByteArray("#t");
    MainContextCalls::Scope scope(session->calls);
    ECalClient* client = session->client.get();
    GRef<GAsyncResult> result = session->operation(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_get_object_list(client, query.constData(), cancellable, done, data);
        },
        QStringLiteral("answer a search"));
    GSList* events = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_object_list_finish(client, result.get(), &events, &error))
        fail(QStringLiteral("The desktop's calendar \"%1\" could not be searched: %2").arg(session->name, takeMessage(error)));
    // The service lists events in no particular order; the first match is the first by UID.
    std::optional<QString> first;
    for (GSList* item = events; item; item = item->next) {
        auto* event = static_cast<ICalComponent*>(item->data);
        if (i_cal_component_isa(event) != I_CAL_VEVENT_COMPONENT || !filter.matches(fieldsOfEvent(nativeOf(event))))
            continue;
        const QString uid = uidOf(nativeOf(event));
        if (!first || uid < *first)
            first = uid;
    }
    g_slist_free_full(events, g_object_unref);
    if (!first)
        return std::nullopt;
    return FoundItem{*first, QString()};
}

void EdsStore::Delete(const FoundItem& item)
{
    requireConnected();
    MainContextCalls::Scope scope(session->calls);
    ECalClient* client = session->client.get();
    const QByteArray uid = item.id.toUtf8();
    GRef<GAsyncResult> result = session->operation(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_remove_object(client, uid.constData(), nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                       cancellable, done, data);
        },
        QStringLiteral("delete an appointment"));
    GError* error = nullptr;
    if (e_cal_client_remove_object_finish(client, result.get(), &error))
        return;
    if (g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND)) {
        g_error_free(error);  // gone already: what Delete is for
        return;
    }
    fail(QStringLiteral("The desktop's calendar \"%1\" could not delete the appointment %2: %3")
             .arg(session->name, item.id, takeMessage(error)));
}

void EdsStore::Save(const AppointmentItem& item)
{
    requireConnected();
    MainContextCalls::Scope scope(session->calls);
    ECalClient* client = session->client.get();
    GRef<ICalComponent> event = serviceComponent(eventFromAppointment(item));
    GRef<GAsyncResult> result = session->operation(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_create_object(client, event.get(), E_CAL_OPERATION_FLAG_NONE, cancellable, done, data);
        },
        QStringLiteral("save an appointment"));
    gchar* uid = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_create_object_finish(client, result.get(), &uid, &error))
        fail(QStringLiteral("The desktop's calendar \"%1\" could not save \"%2\": %3")
                 .arg(session->name, item.Subject, takeMessage(error)));
    g_free(uid);
}

void EdsStore::close() { session.reset(); }

}  // namespace calendar
