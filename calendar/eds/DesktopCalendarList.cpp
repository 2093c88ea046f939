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
// As the number of seconds to wait for a connection, the largest guint32 tells libecal not to wait
// for the calendar's server to come online.
constexpr guint32 DoNotWait = guint32(-1);

// Whether the calendar opens and takes new events.
bool writable(ESource* source)
{
    GRef<GAsyncResult> result = eds::waitForCall(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, DoNotWait, cancellable, done, data);
        },
        OpenLimit);
    // A calendar that does not open in time counts as not writable, just like one that fails to
    // open, so it is left out of the list and the others still appear.
    if (!result)
        return false;
    GError* error = nullptr;
    GRef<EClient> client(e_cal_client_connect_finish(result.get(), &error));
    if (!client) {
        // The reason is dropped because the caller only learns yes or no, but the error still has
        // to be freed.
        g_clear_error(&error);
        return false;
    }
    return !e_client_is_readonly(client.get());
}

std::vector<DesktopCalendar> writableCalendars(ESourceRegistry* registry)
{
    const QString defaultUid = eds::defaultCalendarUid(registry);
    eds::SourceList sources{e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR)};
    std::vector<DesktopCalendar> calendars;
    // The calendars are opened one after another, so the waits add up: three that never answer can
    // hold up the list for three times OpenLimit, 30 s.
    for (GList* item = sources.list; item; item = item->next) {
        ESource* source = E_SOURCE(item->data);
        if (writable(source))
            calendars.push_back(eds::desktopCalendar(registry, source, defaultUid));
    }
    // Names are compared by the user's locale and without regard to case; "Work" and "work" count
    // as equal, and the stable sort keeps them in the registry's order.
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(calendars.begin(), calendars.end(), [&](const DesktopCalendar& a, const DesktopCalendar& b) {
        return byName.compare(a.name, b.name) < 0;
    });
    return calendars;
}

}  // namespace

// Tells two kinds of failure apart: when the service or its registry cannot be reached, the
// outcome keeps its initial value and only the problem is set; when the registry opened but no
// calendar could be settled on, it is Refused.
DesktopCalendarChoice findDesktopCalendar(const QString& wanted)
{
    DesktopCalendarChoice choice;
    const eds::ServiceCheck check = eds::checkCalendarService(ServiceCheckLimit);
    if (!check.available) {
        choice.problem = check.problem;
        return choice;
    }
    // Declared outside the first try block so that the second can use it, which keeps a failure to
    // open the registry from being reported as Refused.
    GRef<ESourceRegistry> registry;
    try {
        registry = eds::openRegistry(RegistryLimit);
    } catch (const std::exception& e) {
        choice.problem = QString::fromUtf8(e.what());
        return choice;
    }
    try {
        GRef<ESource> source = eds::chooseSource(registry.get(), wanted);
        eds::requireEventCalendar(registry.get(), source.get());
        choice.calendar = eds::desktopCalendar(registry.get(), source.get(), eds::defaultCalendarUid(registry.get()));
        // Set last, so an exception from any step above cannot leave the outcome at Found.
        choice.outcome = DesktopCalendarChoice::Outcome::Found;
    } catch (const std::exception& e) {
        choice.outcome = DesktopCalendarChoice::Outcome::Refused;
        choice.problem = QString::fromUtf8(e.what());
    }
    return choice;
}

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
        // Reached only once the list is complete. An empty list with this flag set therefore means
        // that the service works but no enabled calendar could be opened for writing.
        result.serviceAvailable = true;
    } catch (const std::exception& e) {
        result.problem = QString::fromUtf8(e.what());
    }
    return result;
}

}  // namespace calendar
