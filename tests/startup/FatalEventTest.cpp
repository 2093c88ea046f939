// A failure thrown from an event handler (a calendar that breaks during the
// run) ends the program through the error report: the text on standard error
// and in a critical box, saved work flushed, exit status 1. When saving the
// work fails as well, that failure is the box's details.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// What the probe did: its exit, standard error, and whether the flush hook ran.
struct Ending {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString errors;
    bool flushed = false;
};

Ending runProbe(bool flushFails)
{
    QTemporaryDir folder;
    const QString flushFile = folder.filePath(QStringLiteral("flushed"));
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PROBE_FLUSH_FILE"), flushFile);
    if (flushFails)
        environment.insert(QStringLiteral("PROBE_FLUSH_FAILS"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fatal_event_probe"), {});
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished();
        ADD_FAILURE() << "the probe did not end within 30 s";
    }
    return Ending{probe.exitStatus(), probe.exitCode(), QString::fromUtf8(probe.readAllStandardError()),
                  QFile::exists(flushFile)};
}

TEST(ErrorReport, AFailureInAnEventHandlerFlushesSavedWorkReportsItAndEndsWithStatusOne)
{
    const QString message =
        QStringLiteral("The calendar server could not save \"Public Holiday : New Year\": 507 Insufficient Storage");
    const QString flushFailure = QStringLiteral(
        "The calendar file /home/anna/calendar.ics could not be written: No space left on device.");
    for (const bool flushFails : {false, true}) {
        SCOPED_TRACE(flushFails ? "saving the work fails too" : "saving the work succeeds");
        const Ending ending = runProbe(flushFails);
        const QString& errors = ending.errors;
        EXPECT_EQ(ending.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(ending.exitCode, 1);
        EXPECT_TRUE(errors.contains(QStringLiteral("Tavelor: ") + message)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("[modal] Tavelor: ") + message)) << errors.toStdString();
        EXPECT_TRUE(ending.flushed) << "the flush hook ran before the end";
        // The box keeps the failure as its text; a failed save is its details.
        EXPECT_EQ(errors.contains(QStringLiteral("[details] ") + flushFailure), flushFails) << errors.toStdString();
    }
}

}  // namespace
