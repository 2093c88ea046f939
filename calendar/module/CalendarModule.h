// The calendar backends as a module of their own (tavelor-calendar.so), which
// the program loads when the update run connects: it starts without libical,
// libcurl and the TLS, Kerberos and LDAP libraries behind them. Tests and
// benchmarks link the backends directly instead.
#pragma once

#include "calendar/CalendarStore.h"

namespace calendar {

// The module's one entry point: the backends' createCalendarStore.
using CalendarModuleEntry = CalendarStore* (*)(const QString& calendarUrl);
inline constexpr const char* CalendarModuleEntryName = "tavelor_create_calendar_store";

}  // namespace calendar
