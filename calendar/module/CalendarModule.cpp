// The entry point of the calendar module; see CalendarModule.h.
#include "calendar/module/CalendarModule.h"

#include "platform/WaitYield.h"

extern "C" __attribute__((visibility("default"))) calendar::CalendarStore*
tavelor_create_calendar_store(const QString& calendarUrl, void (*programWaitYield)())
{
    platform::setWaitYield(programWaitYield);
    return calendar::createCalendarStore(calendarUrl).release();
}
