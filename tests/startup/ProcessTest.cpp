// The program in child processes: a second copy refuses to run beside the
// first, a lock left by a crashed copy does not, start-up failures end the
// program through the error report, and closing the wizard ends it. The
// children are the program built with test answers (TestProgram.cpp): they
// answer their message boxes themselves and write them, and the windows they
// show, to standard error.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"
#include "tests/support/HolidayDatabase.h"

namespace {

// The names of the files opened in some folders (inotify), from its making on.
class FilesOpened {
public:
    explicit FilesOpened(const QStringList& folders) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        for (const QString& folder : folders)
            EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN), 0) << folder.toStdString();
    }
    ~FilesOpened() { ::close(m_fd); }

    QStringList names()
    {
        QStringList seen;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return seen;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                seen << QString::fromLocal8Bit(event->len ? event->name : "(the folder)");
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
};

class RealProgram : public ::testing::Test {
protected:
    QTemporaryDir runtime;  // the children's own runtime folder, shared by them
    std::vector<std::unique_ptr<QProcess>> children;

    void TearDown() override
    {
        for (auto& child : children) {
            if (child->state() != QProcess::NotRunning) {
                child->kill();
                child->waitForFinished(10000);
            }
        }
    }

    QProcess& start(const QStringList& arguments = {},
                    const QString& program = qEnvironmentVariable("TAVELOR_ANSWERING_PROGRAM"))
    {
        children.push_back(std::make_unique<QProcess>());
        QProcess& child = *children.back();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(environment);
        child.setReadChannel(QProcess::StandardError);
        child.start(program, arguments);
        EXPECT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        return child;
    }

    QString lockPath() const { return QDir(runtime.path()).filePath("tavelor.lock"); }

    // The process id written in the lock file, 0 when there is none.
    qint64 lockHolder() const
    {
        QFile lock(lockPath());
        if (!lock.open(QIODevice::ReadOnly))
            return 0;
        return lock.readLine().trimmed().toLongLong();
    }

    bool holdsTheLock(QProcess& child)
    {
        return QTest::qWaitFor([&] { return lockHolder() == child.processId() || child.state() == QProcess::NotRunning; },
                               60000) &&
               lockHolder() == child.processId();
    }

    static QString finished(QProcess& child)
    {
        EXPECT_TRUE(child.waitForFinished(60000));
        return QString::fromLocal8Bit(child.readAllStandardError());
    }
};

TEST_F(RealProgram, ASecondCopyShowsOnlyItsMessageAndEndsWhileTheFirstRunsOn)
{
    fixture::StandardDatabase database;
    QProcess& first = start();
    ASSERT_TRUE(holdsTheLock(first)) << finished(first).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.peek(4096).contains("[window] frmWizard"); }, 60000))
        << first.readAllStandardError().toStdString();
    // The folders of the database and of the configuration tell of every file
    // opened in them: the second copy opens neither.
    FilesOpened opened({QFileInfo(database.path()).absolutePath(),
                        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Tavelor")});

    QProcess& second = start();
    const QString errors = finished(second);
    EXPECT_EQ(opened.names().join(QLatin1Char(' ')).toStdString(), "") << "opened before it refused to run";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(errors.contains(
        "[modal] Tavelor already running: You can not run more than once instance of this application"
        " [critical; OK]\n"))
        << errors.toStdString();
    EXPECT_EQ(errors.count("[modal]"), 1) << errors.toStdString();
    EXPECT_FALSE(errors.contains("[window]")) << errors.toStdString();

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(lockHolder(), first.processId());
}

TEST_F(RealProgram, ClosingTheWizardEndsTheProgram)
{
    fixture::StandardDatabase database;
    QProcess& child = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.peek(4096).contains("[window] frmWizard"); }, 60000))
        << finished(child).toStdString();
    child.write("close frmWizard\n");
    const QString errors = finished(child);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(errors.contains("[modal]")) << errors.toStdString();  // no question on the way out
}

TEST_F(RealProgram, ALockLeftByACrashedCopyDoesNotBlockTheNextStart)
{
    fixture::StandardDatabase database;
    QProcess& crashed = start();
    ASSERT_TRUE(holdsTheLock(crashed));
    crashed.kill();  // SIGKILL: the lock file stays behind
    crashed.waitForFinished(30000);
    ASSERT_TRUE(QFile::exists(lockPath()));

    QProcess& next = start();
    EXPECT_TRUE(holdsTheLock(next)) << finished(next).toStdString();
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(RealProgram, StartUpFailuresEndThroughTheErrorReport)
{
    struct Case {
        const char* name;
        QString path;
        QString password;
        bool nullCaption;
        QString message;
    };
    QTemporaryDir folder;
    fixture::Contents good = fixture::standardContents();
    const QString database = fixture::writeDatabase(folder.path(), good);
    fixture::Contents spoiled = good;
    spoiled.master[0][0] = QVariant();
    QTemporaryDir other;
    const QString nullCaption = fixture::writeDatabase(other.path(), spoiled);
    const Case cases[] = {
        {"wrong password", database, "wrong12", false, "Not a valid password."},
        {"missing file", database + ".gone", fixture::Password, false, "dates.hdx.gone"},
        {"null caption", nullCaption, fixture::Password, true, "Caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::writeConfiguration(c.path, c.password);
        QProcess& child = start();
        const QString errors = finished(child);
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(child.exitCode(), 0);
        // The text goes to standard error and into the critical message box.
        EXPECT_TRUE(errors.contains("Tavelor: ") && errors.contains(c.message)) << errors.toStdString();
        EXPECT_TRUE(errors.contains("[modal] Tavelor: ")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("already running"));
    }
}

// An installation that lost the table loader cannot read any database: the
// message names the program it looked for and what to do.
TEST_F(RealProgram, WithoutItsTableLoaderTheProgramNamesItAndSaysWhatToDo)
{
    QTemporaryDir folder;
    fixture::writeConfiguration(fixture::writeDatabase(folder.path(), fixture::standardContents()), fixture::Password);
    QTemporaryDir installation;
    const QString program = installation.filePath(QStringLiteral("bin/tavelor"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("TAVELOR_ANSWERING_PROGRAM"), program));
    QProcess& child = start({}, program);
    const QString errors = finished(child);
    EXPECT_NE(child.exitCode(), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("[modal] Tavelor: ")) && errors.contains(QStringLiteral("cannot be read"))
                && errors.contains(installation.filePath(QStringLiteral("lib/"))) && errors.contains(QStringLiteral("tavelor-table-loader"))
                && errors.contains(QStringLiteral("reinstall Tavelor")))
        << errors.toStdString();
}

// --year chooses one of the database's years (the standard database holds 1999
// and 2027), whose caption the wizard shows; a year it does not hold is a
// mistake on the command line: one line on standard error naming the years it
// holds, exit status 2, no window.
TEST_F(RealProgram, TheYearOfTheCommandLineIsChosenOrRefusedNamingTheYearsHeld)
{
    fixture::StandardDatabase database;
    QProcess& chosen = start({QStringLiteral("--year"), QStringLiteral("1999")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.peek(4096).contains("[window] frmWizard"); }, 60000))
        << finished(chosen).toStdString();
    chosen.write("close frmWizard\n");
    const QString shown = finished(chosen);
    EXPECT_EQ(chosen.exitCode(), 0);
    EXPECT_TRUE(shown.contains("[window] frmWizard: Second caption\n")) << shown.toStdString();

    for (const char* year : {"2028", "0999"}) {
        SCOPED_TRACE(year);
        QProcess& refused = start({QStringLiteral("--year=") + QLatin1String(year)});
        const QString errors = finished(refused);
        EXPECT_EQ(refused.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(refused.exitCode(), 2);
        EXPECT_TRUE(errors.contains(QStringLiteral("tavelor-answering: The holiday database does not hold the year "
                                                   "%1; it holds 1999, 2027.\n")
                                        .arg(QString::number(QString::fromLatin1(year).toInt()))))
            << errors.toStdString();
        EXPECT_FALSE(errors.contains("[window]") || errors.contains("[modal]")) << errors.toStdString();
    }

    // Not a year at all: refused with the other mistakes, before the database is read.
    QProcess& mistaken = start({QStringLiteral("--year"), QStringLiteral("next")});
    const QString errors = finished(mistaken);
    EXPECT_EQ(mistaken.exitCode(), 2);
    EXPECT_TRUE(errors.startsWith("tavelor-answering: \"next\" is not a year")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("[window]")) << errors.toStdString();
}

}  // namespace
