// A failure thrown from an event handler (a calendar that breaks during the
// run) ends the program through the error report: the text on standard error
// and in a critical box, saved work flushed, exit status 1.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

TEST(ErrorReport, AFailureInAnEventHandlerFlushesSavedWorkReportsItAndEndsWithStatusOne)
{
    QTemporaryDir folder;
    const QString flushFile = folder.filePath(QStringLiteral("flushed"));
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PROBE_FLUSH_FILE"), flushFile);
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fatal_event_probe"), {});
    ASSERT_TRUE(probe.waitForFinished(30000));

    const QString errors = QString::fromUtf8(probe.readAllStandardError());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 1);
    const QString message =
        QStringLiteral("The calendar server could not save \"Public Holiday : New Year\": 507 Insufficient Storage");
    EXPECT_TRUE(errors.contains(QStringLiteral("Tavelor: ") + message)) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("[modal] Tavelor: ") + message)) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(flushFile)) << "the flush hook ran before the end";
}
