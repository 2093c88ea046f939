#include "tests/eds/DesktopCalendarClient.h"

#include "tests/calendar/CalendarFiles.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desktopclient {

namespace {

// Runs desktop_calendar.py with Debian's interpreter, which has the bindings.
QString run(const QStringList& arguments)
{
    QProcess python;
    python.start(testsupport::pythonProgram(),
                 QStringList{testsupport::sourceDir() + QStringLiteral("/tests/eds/desktop_calendar.py")} + arguments);
    python.waitForFinished(120000);
    EXPECT_EQ(python.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(python.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                    << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

}  // namespace

QString addCalendar(const QString& name, bool enabled)
{
    QStringList arguments{QStringLiteral("add-calendar"), name};
    if (!enabled)
        arguments << QStringLiteral("disabled");
    return run(arguments);
}

QString addReadOnlyCalendar(const QString& name) { return run({QStringLiteral("add-calendar"), name, QStringLiteral("read-only")}); }

QString addTaskList(const QString& name) { return run({QStringLiteral("add-calendar"), name, QStringLiteral("task-list")}); }

void addEvent(const QString& calendar, const QByteArray& icalendar)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("event.ics"));
    testsupport::writeFile(file, icalendar);
    run({QStringLiteral("add-event"), calendar, file});
}

void setDefault(const QString& calendar) { run({QStringLiteral("set-default"), calendar}); }

QJsonArray events(const QString& calendar)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("events.ics"));
    run({QStringLiteral("events"), calendar, file});
    return calendarfiles::eventsReadByPython(file);
}

}  // namespace desktopclient
