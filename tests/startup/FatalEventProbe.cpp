// A program for the error-report test: the program's application object, a
// flush hook that leaves a mark in the file named by PROBE_FLUSH_FILE, with
// PROBE_FLUSH_FAILS a second one that fails as a calendar that cannot save
// would, and a calendar failure thrown from an event handler while the event
// loop runs.
#include <QFile>
#include <QTimer>

#include "app/TavelorApplication.h"
#include "calendar/CalendarStore.h"
#include "platform/ErrorReport.h"
#include "tests/startup/TestAnswers.h"

int main(int argc, char** argv)
{
    app::TavelorApplication application(argc, argv);
    testanswers::install();
    const QString flushFile = qEnvironmentVariable("PROBE_FLUSH_FILE");
    platform::addFlushHook([flushFile] {
        QFile mark(flushFile);
        if (mark.open(QIODevice::WriteOnly))
            mark.write("flushed");
    });
    if (qEnvironmentVariableIsSet("PROBE_FLUSH_FAILS")) {
        platform::addFlushHook([] {
            throw calendar::CalendarError("The calendar file /home/anna/calendar.ics could not be written: "
                                          "No space left on device.");
        });
    }
    QTimer::singleShot(0, [] {
        throw calendar::CalendarError("The calendar server could not save \"Public Holiday : New Year\": 507 Insufficient Storage");
    });
    QApplication::exec();
    return 0;  // reached only when the failure did not end the program
}
