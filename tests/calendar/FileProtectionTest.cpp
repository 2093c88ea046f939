// What the calendar store refuses to write, seen from a separate program that
// saves one appointment, run as an ordinary user (the tests run as root, whom
// the file system's permission checks let through) or as root: files of other
// users and read-only files, anything that is not a regular file or is too
// large, and addresses of schemes it cannot write. A refusal is a connection
// failure that says why, and leaves the folder exactly as it was.
#include "calendar/FileAccess.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
constexpr int ConnectionFailed = 3;

const QByteArray Calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone Else//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:kept\r\nSUMMARY:Kept\r\nDTSTART;VALUE=DATE:20270105\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";

enum class As { Root, Nobody };

struct Outcome {
    int status = -1;
    QString error;
};

// Saves one appointment into `calendarUrl` with the save loop `program`,
// started in `workingFolder`, and gives its exit status and error output. A
// program that does not end within 20 seconds (waiting on a pipe, say) fails
// the test.
Outcome saveOne(const QString& program, const QString& calendarUrl, As as, const QString& workingFolder)
{
    QProcess saver;
    saver.setWorkingDirectory(workingFolder);
    QStringList arguments{program, calendarUrl, QStringLiteral("1")};
    if (as == As::Nobody) {
        arguments = QStringList{QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(NoGroup),
                                QStringLiteral("--clear-groups")} +
                    arguments;
        saver.start(QStringLiteral("setpriv"), arguments);
    } else {
        saver.start(arguments.takeFirst(), arguments);
    }
    if (!saver.waitForFinished(20000)) {
        saver.kill();
        saver.waitForFinished();
        ADD_FAILURE() << "the save did not end within 20 s: " << calendarUrl.toStdString();
        return Outcome();
    }
    return Outcome{saver.exitStatus() == QProcess::NormalExit ? saver.exitCode() : -1,
                   QString::fromLocal8Bit(saver.readAllStandardError())};
}

void makeFile(const QString& path, mode_t mode, uid_t owner, gid_t group, const QByteArray& bytes = Calendar)
{
    testsupport::writeFile(path, bytes);
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), owner, group), 0) << name.constData();
    ASSERT_EQ(::chmod(name.constData(), mode), 0) << name.constData();
}

void makeLink(const QString& path, const QString& target)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
    ASSERT_EQ(::lchown(name.constData(), Nobody, NoGroup), 0);
}

void makeFifo(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
    ASSERT_EQ(::chown(name.constData(), Nobody, NoGroup), 0);
}

void makeSocket(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"),
                  path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_TRUE(QFileInfo(path).exists()) << python.readAllStandardError().toStdString();
}

QString calendarIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("calendar.ics")); }

struct Case {
    const char* what;
    As as;
    // Makes what lies at <folder>/calendar.ics; the folder belongs to nobody.
    std::function<void(const QString& folder)> prepare;
    QStringList refusal;  // what the message says
};

class FileProtection : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can make files of other users and run a program as another user";
        // A copy the unprivileged user can run wherever the build tree is.
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAVE_LOOP_PROGRAM), saver));
        ASSERT_TRUE(QFile::setPermissions(saver, QFile::permissions(saver) | QFile::ExeOther | QFile::ReadOther));
    }

    // A folder of its own for each case, owned by the unprivileged user.
    QString caseFolder(int index)
    {
        const QString path = QDir(reachable.path()).filePath(QStringLiteral("case%1").arg(index));
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, NoGroup), 0);
        return path;
    }

    // Saving into `url` from `folder` must fail to connect, with a message that
    // holds each of `refusal` and none of `secret`, and leave the folder exactly
    // as it was.
    void expectRefused(const QString& folder, const QString& url, As as, const QStringList& refusal,
                       const QStringList& secret = {})
    {
        const QStringList before = testsupport::folderSnapshot(folder);
        const Outcome outcome = saveOne(saver, url, as, folder);
        EXPECT_EQ(outcome.status, ConnectionFailed) << outcome.error.toStdString();
        for (const QString& words : refusal)
            EXPECT_TRUE(outcome.error.contains(words)) << words.toStdString() << " not in: " << outcome.error.toStdString();
        for (const QString& words : secret)
            EXPECT_FALSE(outcome.error.contains(words)) << outcome.error.toStdString();
        EXPECT_EQ(testsupport::folderSnapshot(folder), before);
    }

    void expectRefused(const std::vector<Case>& cases)
    {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            const QString folder = caseFolder(int(i));
            cases[i].prepare(folder);
            expectRefused(folder, calendarIn(folder), cases[i].as, cases[i].refusal);
        }
    }

    testsupport::ReachableFolder reachable;
    const QString saver = QDir(reachable.path()).filePath(QStringLiteral("save_loop"));
};

TEST_F(FileProtection, RefusesFilesTheUserMayNotReplaceAndLeavesThemAsTheyWere)
{
    expectRefused({
        {"a read-only file of the user's own", As::Nobody,
         [](const QString& f) { makeFile(calendarIn(f), 0444, Nobody, NoGroup); }, {"read-only", "0444"}},
        {"a read-only file, for root too", As::Root, [](const QString& f) { makeFile(calendarIn(f), 0444, 0, 0); },
         {"read-only"}},
        {"another user's file in the user's own folder", As::Nobody,
         [](const QString& f) { makeFile(calendarIn(f), 0666, 0, 0); }, {"another user", "user ID 0"}},
        {"the user's file, for root", As::Root,
         [](const QString& f) { makeFile(calendarIn(f), 0644, Nobody, NoGroup); }, {"another user", "65534"}},
        {"a file of a group the user is not in", As::Nobody,
         [](const QString& f) { makeFile(calendarIn(f), 0664, Nobody, 0); }, {"group ID 0"}},
        {"the user's file in a folder of root's", As::Nobody,
         [](const QString& f) {
             makeFile(calendarIn(f), 0644, Nobody, NoGroup);
             ::chown(QFile::encodeName(f).constData(), 0, 0);
         },
         {"folder"}},
        {"no file yet, in a folder of root's", As::Nobody,
         [](const QString& f) { ::chown(QFile::encodeName(f).constData(), 0, 0); }, {"folder"}},
    });
}

TEST_F(FileProtection, ReplacesTheUsersOwnFileKeepingItsOwnerGroupAndMode)
{
    struct Kept {
        const char* what;
        As as;
        const char* file;  // the file the appointment goes into
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const Kept kept[] = {
        {"the user's own file", As::Nobody, "calendar.ics", Nobody, NoGroup, 0640},
        {"root's file, shared with a group", As::Root, "calendar.ics", 0, NoGroup, 0660},
        {"the user's file behind a link", As::Nobody, "real.ics", Nobody, NoGroup, 0600},
    };
    for (size_t i = 0; i < std::size(kept); ++i) {
        const Kept& k = kept[i];
        SCOPED_TRACE(k.what);
        const QString folder = caseFolder(int(i));
        const QString file = QDir(folder).filePath(QString::fromLatin1(k.file));
        makeFile(file, k.mode, k.owner, k.group);
        if (file != calendarIn(folder))
            makeLink(calendarIn(folder), file);
        const QStringList namesBefore = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        const Outcome outcome = saveOne(saver, calendarIn(folder), k.as, folder);
        ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();

        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, k.owner);
        EXPECT_EQ(st.st_gid, k.group);
        EXPECT_EQ(st.st_mode & 07777, k.mode);
        EXPECT_TRUE(QFileInfo(calendarIn(folder)).isSymbolicLink() || file == calendarIn(folder));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        EXPECT_TRUE(text.contains("UID:kept") && text.contains("SUMMARY:Save 0")) << text.toStdString();
        // Neither the lock file nor a temporary file stays behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), namesBefore);
    }

    const QString folder = caseFolder(int(std::size(kept)));
    ASSERT_EQ(saveOne(saver, calendarIn(folder), As::Nobody, folder).status, 0);
    EXPECT_EQ(QFileInfo(calendarIn(folder)).ownerId(), Nobody);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("calendar.ics")});
}

TEST_F(FileProtection, RefusesAnythingButARegularFileOfBoundedSizeWithoutWaitingOnIt)
{
    expectRefused({
        {"a named pipe", As::Nobody, [](const QString& f) { makeFifo(calendarIn(f)); }, {"named pipe"}},
        {"a link to a named pipe", As::Nobody,
         [](const QString& f) {
             makeFifo(QDir(f).filePath(QStringLiteral("pipe")));
             makeLink(calendarIn(f), QDir(f).filePath(QStringLiteral("pipe")));
         },
         {"named pipe"}},
        {"a socket", As::Root, [](const QString& f) { makeSocket(calendarIn(f)); }, {"socket"}},
        {"a link to a device", As::Nobody, [](const QString& f) { makeLink(calendarIn(f), QStringLiteral("/dev/zero")); },
         {"device"}},
        {"a folder", As::Nobody,
         [](const QString& f) {
             QDir().mkpath(calendarIn(f));
             ::chown(QFile::encodeName(calendarIn(f)).constData(), Nobody, NoGroup);
         },
         {"folder"}},
        {"a link that leads nowhere", As::Nobody,
         [](const QString& f) { makeLink(calendarIn(f), QDir(f).filePath(QStringLiteral("gone.ics"))); }, {"link"}},
        {"a file over the size limit", As::Nobody,
         [](const QString& f) {
             makeFile(calendarIn(f), 0644, Nobody, NoGroup);
             ASSERT_EQ(::truncate(QFile::encodeName(calendarIn(f)).constData(), calendar::MaxCalendarFileSize + 1), 0);
         },
         {QStringLiteral("%1 MB").arg(calendar::MaxCalendarFileSize >> 20)}},
        {"a file that is not iCalendar", As::Nobody,
         [](const QString& f) { makeFile(calendarIn(f), 0644, Nobody, NoGroup, "A shopping list.\n"); },
         {"not a valid iCalendar file"}},
    });
}

TEST_F(FileProtection, RefusesAddressesItCannotWriteWithoutCreatingAnything)
{
    const struct {
        const char* what;
        QString url;
        QStringList refusal;
        QStringList secret;
    } cases[] = {
        {"a webcal: subscription", QStringLiteral("webcal://calendar.example.org/holidays.ics"),
         {QStringLiteral("webcal:"), QStringLiteral("subscription")}, {}},
        {"a webcals: subscription", QStringLiteral("webcals://calendar.example.org/private-2f9a/basic.ics"),
         {QStringLiteral("webcals:"), QStringLiteral("subscription")}, {QStringLiteral("2f9a")}},
        {"an ftp: address with a login", QStringLiteral("ftp://anna:s3cret@files.example.org/calendar.ics"),
         {QStringLiteral("\"ftp:\"")}, {QStringLiteral("anna"), QStringLiteral("s3cret")}},
        {"a file: URL of another computer", QStringLiteral("file://server.example.org/home/anna/calendar.ics"),
         {QStringLiteral("file:"), QStringLiteral("no file on this computer")}, {}},
        {"a file: URL without a full path", QStringLiteral("file:calendar.ics"),
         {QStringLiteral("file:"), QStringLiteral("no file on this computer")}, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Started in the folder, where a relative path would be created.
        expectRefused(caseFolder(int(i)), cases[i].url, As::Nobody, cases[i].refusal, cases[i].secret);
    }
}

// A new calendar gets the mode that the umask leaves of 0666, and writing it
// never changes the umask: a file that another thread creates meanwhile gets
// the umask's mode too, not one open to everybody.
TEST(NewCalendarFile, GetsTheUmasksModeWithoutChangingTheUmaskForOtherThreads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t previous = ::umask(022);
    const QString calendarFile = dir.filePath(QStringLiteral("calendar.ics"));
    const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("other")));
    std::atomic<bool> done = false;
    std::atomic<int> wrongModes = 0;
    std::thread creator([&] {
        while (!done) {
            const int fd = ::open(other.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            struct stat st;
            if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) != 0644)
                ++wrongModes;
            if (fd >= 0)
                ::close(fd);
            ::unlink(other.constData());
        }
    });
    int writes = 0;
    mode_t calendarMode = 0644;
    for (; writes < 1000 && wrongModes == 0 && calendarMode == 0644; ++writes) {
        calendar::replaceFile(calendarFile, Calendar);
        struct stat st;
        calendarMode = ::stat(QFile::encodeName(calendarFile).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
        QFile::remove(calendarFile);
    }
    done = true;
    creator.join();
    EXPECT_EQ(calendarMode, mode_t(0644));
    EXPECT_EQ(wrongModes, 0) << "another thread created a file with the umask cleared, after " << writes << " writes";
    EXPECT_EQ(::umask(previous), mode_t(022));
}

// Temporaries that an interrupted write left are found by their exact name: a
// calendar whose name holds [ ] ? * leaves alone the files those characters
// would match as a wildcard.
TEST(StaleTemporaries, AreRemovedByTheirExactNameSoWildcardCharactersInTheCalendarsNameMatchNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString calendarFile = dir.filePath(QStringLiteral("cal[1]?*.ics"));
    const QStringList stale{QStringLiteral(".cal[1]?*.ics.tmp-Ab12Cd"), QStringLiteral(".cal[1]?*.ics.tmp-zzzzzz")};
    const QStringList others{
        QStringLiteral(".cal1x.ics.tmp-Ab12Cd"),          // [1] as one of "1", ? as any character
        QStringLiteral(".cal[1]?anything.ics.tmp-Ab12Cd"),  // * as any text
        QStringLiteral(".cal[1]?*.ics.tmp-notes.txt"),      // the prefix, then a name of the user's
        QStringLiteral("cal[1]?*.ics"),
    };
    for (const QString& name : stale + others)
        testsupport::writeFile(dir.filePath(name), "kept\n");
    calendar::removeStaleTemporaries(calendarFile);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = others;
    left.sort();
    expected.sort();
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

}  // namespace
