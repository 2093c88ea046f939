// The calendar backends as a module of their own (tavelor-calendar.so), which
// the program loads when the update run connects: it starts without libical,
// libcurl, libecal and the TLS, Kerberos and LDAP libraries behind them. Tests
// and benchmarks link the backends directly instead.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/DesktopCalendars.h"

namespace calendar {

// The interface between the program and the module: the entry points below and
// every type they pass (CalendarStore, AppointmentItem, DesktopCalendars,
// ModuleContext, the exceptions). The build derives its number from this
// header and the project's headers it includes (calendar/module/CMakeLists.txt),
// so that a program never runs a module built for another interface, which
// would crash or corrupt its data.
#ifndef TAVELOR_CALENDAR_MODULE_INTERFACE
#error "TAVELOR_CALENDAR_MODULE_INTERFACE comes from the build (calendar/module/CMakeLists.txt)"
#endif
inline constexpr int CalendarModuleInterface = TAVELOR_CALENDAR_MODULE_INTERFACE;
using ModuleInterfaceEntry = int (*)();
inline constexpr const char* ModuleInterfaceEntryName = "tavelor_calendar_module_interface";

// What the program lends the backends. The module holds its own copy of the
// platform layer, so whatever of the program's own state the backends must use
// comes in here, explicitly, with every call: while the backends wait on a
// calendar they yield through `waitYield`, the program's platform::waitYield,
// so that the hook the program's windows install is the one that runs, and
// ask `waitStopped`, the program's platform::waitStopped, whether the user
// stopped the run meanwhile.
struct ModuleContext {
    void (*waitYield)();
    bool (*waitStopped)();
};

// The module's entry points: the backends' createCalendarStore,
// listDesktopCalendars and findDesktopCalendar.
using CalendarModuleEntry = CalendarStore* (*)(const QString& calendarUrl, const ModuleContext& program);
inline constexpr const char* CalendarModuleEntryName = "tavelor_create_calendar_store";
// Fills `calendars`; never throws.
using DesktopCalendarsEntry = void (*)(DesktopCalendars& calendars, const ModuleContext& program);
inline constexpr const char* DesktopCalendarsEntryName = "tavelor_list_desktop_calendars";
// Fills `choice`; never throws.
using DesktopCalendarEntry = void (*)(DesktopCalendarChoice& choice, const QString& wanted, const ModuleContext& program);
inline constexpr const char* DesktopCalendarEntryName = "tavelor_find_desktop_calendar";

}  // namespace calendar
