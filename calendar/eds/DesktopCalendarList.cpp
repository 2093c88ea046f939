// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/GLibCalls.h"

#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "calendar/DesktopCalendars.h"
#include "calendar/eds/CalendarService.h"
#include "calendar/eds/SourceRegistry.h"

#include <QCollator>
#include <algorithm>
#include <exception>

using namespace std::chrono_literals;

namespace calendar {

namespace {

using eds::GRef;

constexpr auto ServiceCheckLimit = 2s;
constexpr auto RegistryLimit = 15s;
// Each calendar is opened to learn whether it can be written to; a local one
// opens at once, one of an online account may take its time.
constexpr auto OpenLimit = 10s;
constexpr guint32 DoNotWait = guint32(-1);

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

struct SourceList {
    GList* list = nullptr;
    ~SourceList() { g_list_free_full(list, g_object_unref); }
};

// Whether the calendar opens and takes new events.
bool writable(ESource* source)
{
    GRef<GAsyncResult> result = eds::waitForCall(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, DoNotWait, cancellable, done, data);
        },
        OpenLimit);
    if (!result)
        return false;
    GError* error = nullptr;
    GRef<EClient> client(e_cal_client_connect_finish(result.get(), &error));
    if (!client) {
        g_clear_error(&error);
        return false;
    }
    return !e_client_is_readonly(client.get());
}

QString accountOf(ESourceRegistry* registry, ESource* source)
{
    const char* parentUid = e_source_get_parent(source);
    if (!parentUid)
        return QString();
    GRef<ESource> parent(e_source_registry_ref_source(registry, parentUid));
    return parent ? fromUtf8(e_source_get_display_name(parent.get())) : QString();
}

std::vector<DesktopCalendar> writableCalendars(ESourceRegistry* registry)
{
    GRef<ESource> preferred(e_source_registry_ref_default_calendar(registry));
    const QString defaultUid = preferred ? fromUtf8(e_source_get_uid(preferred.get())) : QString();
    SourceList sources{e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR)};
    std::vector<DesktopCalendar> calendars;
    for (GList* item = sources.list; item; item = item->next) {
        ESource* source = E_SOURCE(item->data);
        if (!writable(source))
            continue;
        DesktopCalendar calendar;
        calendar.uid = fromUtf8(e_source_get_uid(source));
        calendar.name = fromUtf8(e_source_get_display_name(source));
        calendar.onThisComputer = eds::storedOnThisComputer(source);
        if (!calendar.onThisComputer)
            calendar.account = accountOf(registry, source);
        calendar.isDefault = calendar.uid == defaultUid;
        calendars.push_back(calendar);
    }
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(calendars.begin(), calendars.end(), [&](const DesktopCalendar& a, const DesktopCalendar& b) {
        return byName.compare(a.name, b.name) < 0;
    });
    return calendars;
}

}  // namespace

DesktopCalendars listDesktopCalendars()
{
    DesktopCalendars result;
    const eds::ServiceCheck check = eds::checkCalendarService(ServiceCheckLimit);
    if (!check.available) {
        result.problem = check.problem;
        return result;
    }
    try {
        GRef<ESourceRegistry> registry = eds::openRegistry(RegistryLimit);
        result.calendars = writableCalendars(registry.get());
        result.serviceAvailable = true;
    } catch (const std::exception& e) {
        result.problem = QString::fromUtf8(e.what());
    }
    return result;
}

}  // namespace calendar
