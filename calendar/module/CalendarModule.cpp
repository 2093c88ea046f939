// The entry points of the calendar module; see CalendarModule.h.
#include "calendar/module/CalendarModule.h"

#include "platform/WaitYield.h"

#include <exception>

namespace {

// The module's own platform layer waits through the program's.
void lend(const calendar::ModuleContext& program)
{
    // The entry points that reach a backend call this before anything else, so both functions are
    // in place before a backend can wait. Only the two pointers are handed on.
    platform::setWaitYield(program.waitYield);
    platform::setWaitStopped(program.waitStopped);
}

}  // namespace

// C linkage keeps the name unmangled, so that dlsym finds it by its string. The loader calls this
// first and closes the module on a differing number, before any shared type crosses over.
extern "C" __attribute__((visibility("default"))) int tavelor_calendar_module_interface()
{
    return calendar::CalendarModuleInterface;
}

extern "C" __attribute__((visibility("default"))) calendar::CalendarStore*
tavelor_create_calendar_store(const QString& calendarUrl, const calendar::ModuleContext& program)
{
    lend(program);
    // Ownership leaves as a raw pointer, which loadCalendarStore wraps in a unique_ptr at once.
    // Exceptions pass through to that caller, unlike in the two entry points below.
    return calendar::createCalendarStore(calendarUrl).release();
}

extern "C" __attribute__((visibility("default"))) void
tavelor_list_desktop_calendars(calendar::DesktopCalendars& calendars, const calendar::ModuleContext& program)
{
    lend(program);
    try {
        calendars = calendar::listDesktopCalendars();
    } catch (const std::exception& e) {
        calendars = calendar::DesktopCalendars{false, QString::fromUtf8(e.what()), {}};
    } catch (...) {
        // Catches what does not derive from std::exception, so that nothing leaves this entry
        // point.
        calendars = calendar::DesktopCalendars{false, QStringLiteral("The calendars could not be listed."), {}};
    }
}

extern "C" __attribute__((visibility("default"))) void
tavelor_find_desktop_calendar(calendar::DesktopCalendarChoice& choice, const QString& wanted,
                              const calendar::ModuleContext& program)
{
    lend(program);
    try {
        choice = calendar::findDesktopCalendar(wanted);
    } catch (const std::exception& e) {
        // Starts from a fresh choice, so nothing half-filled remains beside the problem.
        choice = calendar::DesktopCalendarChoice{};
        choice.problem = QString::fromUtf8(e.what());
    } catch (...) {
        choice = calendar::DesktopCalendarChoice{};
        choice.problem = QStringLiteral("The desktop's calendars could not be asked.");
    }
}
