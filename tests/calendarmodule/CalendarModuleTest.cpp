// The program's calendar backends as a module: a program that links only the
// loader starts without libical, libcurl and libecal, loads them with the
// module when a calendar is opened, and writes through it; without the module
// it fails with the connection error, naming the file it looked for.
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An installation in miniature: the probe in bin/, the module where the
// program looks for it, relative to its own folder.
class ModuleInstallation : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString probe = root.filePath(QStringLiteral("bin/calendar_module_probe"));
    QString module = QDir::cleanPath(root.filePath(QStringLiteral("bin/") + QStringLiteral(CALENDAR_MODULE)));

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(probe).path()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(module).path()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROBE_PROGRAM), probe));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MODULE_FILE), module));
    }

    struct Result {
        int exitCode;
        QString out;
        QString err;
    };

    Result run(const QString& argument)
    {
        QProcess process;
        process.start(probe, {argument});
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }
};

TEST_F(ModuleInstallation, LoadsTheBackendsOnlyWhenACalendarIsOpenedAndWritesThroughThem)
{
    const QString calendar = root.filePath(QStringLiteral("calendar.ics"));
    const Result result = run(calendar);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("before: libical not loaded, libcurl not loaded, libecal not loaded")))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("after: libical loaded, libcurl loaded, libecal loaded")))
        << result.out.toStdString();
    QFile file(calendar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("SUMMARY:Public Holiday : Probe Day"));
}

TEST_F(ModuleInstallation, WithoutTheModuleOpeningACalendarIsAConnectionErrorNamingTheFile)
{
    ASSERT_TRUE(QFile::remove(module));
    const QString calendar = root.filePath(QStringLiteral("calendar.ics"));
    const Result result = run(calendar);
    EXPECT_EQ(result.exitCode, 3) << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("The calendar module ") + module + QStringLiteral(" cannot be loaded")))
        << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(calendar));
}

// A module left from another version of the program is refused before any of
// its code runs on the calendar, with a message that says what to do.
TEST_F(ModuleInstallation, AModuleBuiltForAnotherInterfaceIsRefused)
{
    ASSERT_TRUE(QFile::remove(module));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OTHER_INTERFACE_MODULE_FILE), module));
    const QString calendar = root.filePath(QStringLiteral("calendar.ics"));
    const Result result = run(calendar);
    EXPECT_EQ(result.exitCode, 3) << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("The calendar module ") + module + QStringLiteral(" cannot be loaded")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("interface 9999"))) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(calendar));
}

// The windows stay alive while a calendar is awaited through the hook the
// program installs; the module's waits must reach that very hook.
TEST_F(ModuleInstallation, WaitsInTheModuleRunTheProgramsWaitHook)
{
    const Result result = run(QStringLiteral("--wait-hook"));
    EXPECT_EQ(result.exitCode, 3) << result.out.toStdString() << result.err.toStdString();
    const int calls = result.out.section(QStringLiteral("hook calls: "), 1).trimmed().toInt();
    EXPECT_GT(calls, 0) << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("500"))) << result.err.toStdString();
}

}  // namespace
