// The calendar backends as a module of their own (tavelor-calendar.so), which
// the program loads when the update run connects: it starts without libical,
// libcurl, libecal and the TLS, Kerberos and LDAP libraries behind them. Tests
// and benchmarks link the backends directly instead.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/DesktopCalendars.h"

namespace calendar {

// The interface between the program and the module: the entry points below and
// every type they pass (CalendarStore, AppointmentItem, DesktopCalendars).
// Raised whenever one of them changes, so that a program never runs a module
// built for another interface, which would crash or corrupt its data.
inline constexpr int CalendarModuleInterface = 1;
using ModuleInterfaceEntry = int (*)();
inline constexpr const char* ModuleInterfaceEntryName = "tavelor_calendar_module_interface";

// The module's entry points: the backends' createCalendarStore and
// listDesktopCalendars. The module
// holds its own copy of the platform layer; while the backends wait on a
// calendar they yield through `programWaitYield`, the program's own
// platform::waitYield, so that the hook the program's windows install is the
// one that runs.
using CalendarModuleEntry = CalendarStore* (*)(const QString& calendarUrl, void (*programWaitYield)());
inline constexpr const char* CalendarModuleEntryName = "tavelor_create_calendar_store";
// Fills `calendars`; never throws.
using DesktopCalendarsEntry = void (*)(DesktopCalendars& calendars, void (*programWaitYield)());
inline constexpr const char* DesktopCalendarsEntryName = "tavelor_list_desktop_calendars";

}  // namespace calendar
