// The entry point of the calendar module; see CalendarModule.h.
#include "calendar/module/CalendarModule.h"

extern "C" __attribute__((visibility("default"))) calendar::CalendarStore*
tavelor_create_calendar_store(const QString& calendarUrl)
{
    return calendar::createCalendarStore(calendarUrl).release();
}

