// The program's way into the backends: load the calendar module the first
// time it is needed and hand the work to the backends' own functions.
#include "calendar/module/ModuleLoader.h"

#include "calendar/module/CalendarModule.h"

#include "platform/ProgramFolder.h"
#include "platform/WaitYield.h"

#include <QFile>
#include <dlfcn.h>

namespace calendar::module {

namespace {

// Where the build put the module, relative to the program's folder; the
// installation keeps the same layout.
QString modulePath() { return platform::besideProgram(TAVELOR_CALENDAR_MODULE); }

[[noreturn]] void cannotLoad(const QString& path, const char* reason)
{
    throw ConnectionError(QStringLiteral("The calendar module %1 cannot be loaded: %2")
                              .arg(path, QString::fromLocal8Bit(reason ? reason : "unknown reason"))
                              .toStdString());
}

void* loadModule()
{
    const QString path = modulePath();
    // Never unloaded: the stores it makes run its code until the program ends.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        cannotLoad(path, ::dlerror());
    auto interface = reinterpret_cast<ModuleInterfaceEntry>(::dlsym(module, ModuleInterfaceEntryName));
    const int found = interface ? interface() : 0;
    if (found != CalendarModuleInterface) {
        const QByteArray reason = QStringLiteral("it was built for another version of Tavelor (interface %1, this "
                                                 "program needs %2); reinstall Tavelor")
                                      .arg(found)
                                      .arg(CalendarModuleInterface)
                                      .toLocal8Bit();
        ::dlclose(module);
        cannotLoad(path, reason.constData());
    }
    return module;
}

// What the backends use of the program's own state.
ModuleContext programContext() { return ModuleContext{platform::waitYield, platform::waitStopped}; }

template <typename Entry>
Entry entryPoint(const char* name)
{
    static void* const module = loadModule();  // tried again after a failure
    auto entry = reinterpret_cast<Entry>(::dlsym(module, name));
    if (!entry)
        cannotLoad(modulePath(), ::dlerror());
    return entry;
}

}  // namespace

std::unique_ptr<CalendarStore> loadCalendarStore(const QString& calendarUrl)
{
    static const CalendarModuleEntry entry = entryPoint<CalendarModuleEntry>(CalendarModuleEntryName);
    return std::unique_ptr<CalendarStore>(entry(calendarUrl, programContext()));
}

DesktopCalendars loadDesktopCalendars()
{
    DesktopCalendars calendars;
    try {
        static const DesktopCalendarsEntry entry = entryPoint<DesktopCalendarsEntry>(DesktopCalendarsEntryName);
        entry(calendars, programContext());
    } catch (const ConnectionError& e) {
        calendars.problem = QString::fromUtf8(e.what());
    }
    return calendars;
}

DesktopCalendarChoice loadDesktopCalendar(const QString& wanted)
{
    DesktopCalendarChoice choice;
    try {
        static const DesktopCalendarEntry entry = entryPoint<DesktopCalendarEntry>(DesktopCalendarEntryName);
        entry(choice, wanted, programContext());
    } catch (const ConnectionError& e) {
        choice.problem = QString::fromUtf8(e.what());
    }
    return choice;
}

CalendarAccess moduleAccess() { return {&loadCalendarStore, &loadDesktopCalendars, &loadDesktopCalendar}; }

}  // namespace calendar::module
