// The program's createCalendarStore: loads the calendar module the first time
// a calendar is opened and hands the work to the backends' own factory.
#include "calendar/module/CalendarModule.h"

#include "platform/WaitYield.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace calendar {

namespace {

// Where the build put the module, relative to the program's folder; the
// installation keeps the same layout.
QString modulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(TAVELOR_CALENDAR_MODULE));
}

[[noreturn]] void cannotLoad(const QString& path, const char* reason)
{
    throw ConnectionError(QStringLiteral("The calendar module %1 cannot be loaded: %2")
                              .arg(path, QString::fromLocal8Bit(reason ? reason : "unknown reason"))
                              .toStdString());
}

CalendarModuleEntry loadModule()
{
    const QString path = modulePath();
    // Never unloaded: the stores it makes run its code until the program ends.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        cannotLoad(path, ::dlerror());
    auto entry = reinterpret_cast<CalendarModuleEntry>(::dlsym(module, CalendarModuleEntryName));
    if (!entry)
        cannotLoad(path, ::dlerror());
    return entry;
}

}  // namespace

std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl)
{
    static const CalendarModuleEntry entry = loadModule();  // tried again after a failure
    return std::unique_ptr<CalendarStore>(entry(calendarUrl, platform::waitYield));
}

}  // namespace calendar
