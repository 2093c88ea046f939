// The calendar service's list of calendars (its source registry), as both the
// store and the wizard's list of calendars open it, and the rules by which a
// calendar is chosen from it, which the store and the wizard's calendar line share.
#pragma once

#include "calendar/eds/GLibCalls.h"

#include <libedataserver/libedataserver.h>

#include "calendar/DesktopCalendars.h"

namespace calendar::eds {

// Frees a list of ESource references.
struct SourceList {
    GList* list = nullptr;
    ~SourceList() { g_list_free_full(list, g_object_unref); }
};

// Opens the registry; throws ConnectionError when the service is silent for
// `limit` or cannot be reached.
GRef<ESourceRegistry> openRegistry(std::chrono::milliseconds limit);

// Whether the calendar's events are kept on this computer (not on a server).
bool storedOnThisComputer(ESource* source);

// "Personal" (UID system-calendar, On This Computer): how a message names a calendar.
QString described(ESourceRegistry* registry, ESource* source);

// The calendar that `wanted` names: the default one when empty, else the
// source with that UID, else the one calendar with that display name (in any
// case). Throws ConnectionError when there is none, or several of that name.
GRef<ESource> chooseSource(ESourceRegistry* registry, const QString& wanted);
// Throws ConnectionError unless `source` is an enabled calendar of events.
void requireEventCalendar(ESourceRegistry* registry, ESource* source);

// `source` as the wizard shows it; `defaultUid` is the default calendar's.
DesktopCalendar desktopCalendar(ESourceRegistry* registry, ESource* source, const QString& defaultUid);
// The UID of the desktop's default calendar; empty when it has none.
QString defaultCalendarUid(ESourceRegistry* registry);

}  // namespace calendar::eds
