// Tavelor.conf is written as the user's file, also when Tavelor runs as root
// in the user's home (sudo keeping HOME). The writer runs in a program of its
// own, as root or as an ordinary user (nobody): what it refuses leaves the
// folder exactly as it was; what it writes keeps the file's owner, group and
// mode, a link, and every byte but the changed line. A change another program
// makes meanwhile is kept, and a writer stopped before it is done leaves the
// file as it was and a temporary that the next write removes.
#include "platform/FileRewrite.h"
#include "platform/Settings.h"
#include "platform/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
const QString Key = QStringLiteral("CalendarUrl");
const QString Value = QStringLiteral("eds:1234-abcd");

// Comments and a value in Latin-1, and Windows line endings: none of it is
// UTF-8, and all of it stays as it was.
const QByteArray Before = "# \xC4nderungen von Hand (Latin-1): \xE4\xF6\xFC\r\n[General]\r\n"
                          "CalendarUrl=/home/anna/old.ics\r\nDatabasePassword=gr\xFC\xDF\r\n";
const QByteArray After = "# \xC4nderungen von Hand (Latin-1): \xE4\xF6\xFC\r\n[General]\r\n"
                         "CalendarUrl=eds:1234-abcd\r\nDatabasePassword=gr\xFC\xDF\r\n";
const QByteArray Created = "[General]\nCalendarUrl=eds:1234-abcd\n";

enum class As { Root, Nobody };

struct Outcome {
    bool crashed = false;
    int status = -1;
    QString error;
};

// Runs `command`; one that does not end within 20 seconds (waiting on a pipe,
// say) fails the test.
Outcome run(QStringList command)
{
    QProcess process;
    process.start(command.takeFirst(), command);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the writer did not end within 20 s";
        return Outcome();
    }
    return Outcome{process.exitStatus() == QProcess::CrashExit, process.exitCode(),
                   QString::fromUtf8(process.readAllStandardError())};
}

QStringList asUser(As as)
{
    if (as == As::Root)
        return {};
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(Nobody),
            QStringLiteral("--regid=%1").arg(NoGroup), QStringLiteral("--clear-groups")};
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

void own(const QString& path, uid_t owner, gid_t group)
{
    ASSERT_EQ(::lchown(encoded(path).constData(), owner, group), 0) << encoded(path).constData();
}

void makeFile(const QString& path, mode_t mode, uid_t owner, gid_t group, const QByteArray& bytes = Before)
{
    testsupport::writeFile(path, bytes);
    own(path, owner, group);
    ASSERT_EQ(::chmod(encoded(path).constData(), mode), 0);
}

void makeFolder(const QString& path, uid_t owner, mode_t mode = 0755)
{
    ASSERT_TRUE(QDir().mkpath(path));
    own(path, owner, owner == 0 ? 0 : NoGroup);
    ASSERT_EQ(::chmod(encoded(path).constData(), mode), 0);
}

void makeLink(const QString& path, const QString& target, uid_t owner = Nobody)
{
    ASSERT_EQ(::symlink(encoded(target).constData(), encoded(path).constData()), 0);
    own(path, owner, owner == 0 ? 0 : NoGroup);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

// What the folder holds (testsupport::folderSnapshot), one entry a line.
std::string snapshot(const QString& folder)
{
    return testsupport::folderSnapshot(folder).join(QLatin1Char('\n')).toStdString();
}

// Every name below `folder`, relative to it.
QStringList namesIn(const QString& folder)
{
    QStringList names;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        names << QDir(folder).relativeFilePath(entries.next());
    names.sort();
    return names;
}

class SettingsFileProtection : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can make files of other users and write as another user";
        previousUmask = ::umask(022);
        // A copy the unprivileged user can run wherever the build tree is.
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("SETTING_WRITE_PROBE"), writer));
        ASSERT_TRUE(QFile::setPermissions(writer, QFile::permissions(writer) | QFile::ExeOther | QFile::ReadOther));
    }
    void TearDown() override
    {
        if (::geteuid() == 0)
            ::umask(previousUmask);
    }

    // A folder of its own for each case, owned by the unprivileged user.
    QString caseFolder(int index)
    {
        const QString path = QDir(reachable.path()).filePath(QStringLiteral("case%1").arg(index));
        makeFolder(path, Nobody);
        return path;
    }

    Outcome write(const QString& file, As as, const QStringList& before = {})
    {
        return run(before + asUser(as) + QStringList{writer, file, Key, Value});
    }

    testsupport::ReachableFolder reachable;
    const QString writer = QDir(reachable.path()).filePath(QStringLiteral("setting_write_probe"));
    mode_t previousUmask = 022;
};

QString confIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Tavelor.conf")); }

TEST_F(SettingsFileProtection, RefusesWhatTheUserCouldNotWriteAndSpecialFilesAndLeavesTheFolderAsItWas)
{
    struct Case {
        const char* what;
        As as;
        std::function<void(const QString& folder)> prepare;  // makes what lies at <folder>/Tavelor.conf
        QStringList told;
    };
    const Case cases[] = {
        {"another user's file, for a user", As::Nobody, [](const QString& f) { makeFile(confIn(f), 0666, 0, 0); },
         {"another user", "user ID 0"}},
        {"the user's read-only file", As::Nobody, [](const QString& f) { makeFile(confIn(f), 0444, Nobody, NoGroup); },
         {"read-only", "0444"}},
        {"the user's read-only file, for root", As::Root,
         [](const QString& f) { makeFile(confIn(f), 0444, Nobody, NoGroup); }, {"read-only", "0444"}},
        {"a file of a group the user is not in", As::Nobody,
         [](const QString& f) { makeFile(confIn(f), 0664, Nobody, 0); }, {"group ID 0"}},
        {"the user's link to a file of root's, for root", As::Root,
         [](const QString& f) {
             makeFile(QDir(f).filePath(QStringLiteral("system.conf")), 0644, 0, 0);
             makeLink(confIn(f), QStringLiteral("system.conf"));
         },
         {"link", "system.conf", "another user", "user ID 0"}},
        {"the user's file in a folder of root's", As::Nobody,
         [](const QString& f) {
             makeFile(confIn(f), 0644, Nobody, NoGroup);
             own(f, 0, 0);
         },
         {"folder"}},
        {"a named pipe", As::Nobody,
         [](const QString& f) {
             ASSERT_EQ(::mkfifo(encoded(confIn(f)).constData(), 0666), 0);
             own(confIn(f), Nobody, NoGroup);
         },
         {"named pipe"}},
        {"a device, for root", As::Root,
         [](const QString& f) {
             // The same device as /dev/zero, which never ends.
             if (::mknod(encoded(confIn(f)).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
                 makeLink(confIn(f), QStringLiteral("/dev/zero"), 0);
         },
         {"device"}},
        {"a link to /dev/zero", As::Nobody, [](const QString& f) { makeLink(confIn(f), QStringLiteral("/dev/zero")); },
         {"device"}},
        {"a link that leads nowhere", As::Nobody,
         [](const QString& f) { makeLink(confIn(f), QStringLiteral("gone.conf")); }, {"link that leads to no file"}},
        {"a file over the size limit", As::Nobody,
         [](const QString& f) {
             makeFile(confIn(f), 0644, Nobody, NoGroup);
             ASSERT_EQ(::truncate(encoded(confIn(f)).constData(), platform::MaxSettingsFileSize + 1), 0);
         },
         {"larger"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString folder = caseFolder(int(i));
        c.prepare(folder);
        const std::string before = snapshot(folder);

        const Outcome outcome = write(confIn(folder), c.as);

        EXPECT_FALSE(outcome.crashed);
        EXPECT_EQ(outcome.status, 1) << outcome.error.toStdString();
        for (const QString& words : c.told + QStringList{confIn(folder), QStringLiteral("left it as it was")})
            EXPECT_TRUE(outcome.error.contains(words))
                << words.toStdString() << " not in: " << outcome.error.toStdString();
        EXPECT_EQ(snapshot(folder), before);
    }
}

TEST_F(SettingsFileProtection, WritesTheUsersFileAsTheirsKeepingOwnerGroupModeLinkAndEveryOtherByte)
{
    struct Case {
        const char* what;
        As as;
        const char* named;  // the name the writer is given, in the case's folder
        const char* real;   // the file written: the name, or where its link leads
        bool exists;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const Case cases[] = {
        {"the user's file, for root", As::Root, "Tavelor.conf", "Tavelor.conf", true, Nobody, NoGroup, 0640},
        {"the user's own file", As::Nobody, "Tavelor.conf", "Tavelor.conf", true, Nobody, NoGroup, 0600},
        {"root's file shared with a group", As::Root, "Tavelor.conf", "Tavelor.conf", true, 0, NoGroup, 0660},
        // The link is in a folder the user may not write: the file is written beside its target.
        {"the user's file behind the user's link", As::Nobody, "links/Tavelor.conf", "real/Tavelor.conf", true, Nobody,
         NoGroup, 0600},
        {"the user's file behind the user's link, for root", As::Root, "links/Tavelor.conf", "real/Tavelor.conf", true,
         Nobody, NoGroup, 0640},
        {"no file yet, for the user", As::Nobody, "Tavelor.conf", "Tavelor.conf", false, Nobody, NoGroup, 0644},
        // Made in the user's home: the folders and the file are the user's.
        {"no file nor folder yet, for root", As::Root, "config/Tavelor/Tavelor.conf", "config/Tavelor/Tavelor.conf",
         false, Nobody, NoGroup, 0644},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString folder = caseFolder(int(i));
        const QString named = QDir(folder).filePath(QString::fromLatin1(c.named));
        const QString real = QDir(folder).filePath(QString::fromLatin1(c.real));
        if (named != real) {
            makeFolder(QFileInfo(real).path(), Nobody);
            makeFolder(QFileInfo(named).path(), 0);
            makeLink(named, QStringLiteral("../") + QFileInfo(real).dir().dirName() + QStringLiteral("/Tavelor.conf"));
        }
        if (c.exists)
            makeFile(real, c.mode, c.owner, c.group);
        QStringList expectedNames = namesIn(folder);

        const Outcome outcome = write(named, c.as);

        ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
        EXPECT_EQ(contentOf(real), c.exists ? After : Created);
        struct stat st {};
        ASSERT_EQ(::lstat(encoded(real).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(QFileInfo(named).isSymLink(), named != real);
        // Nothing else is left: no temporary, no lock file; new folders are the user's.
        QString made;
        for (const QString& part : QString::fromLatin1(c.real).split(QLatin1Char('/'))) {
            made = made.isEmpty() ? part : made + QLatin1Char('/') + part;
            if (expectedNames.contains(made))
                continue;
            expectedNames << made;
            EXPECT_EQ(QFileInfo(QDir(folder).filePath(made)).ownerId(), Nobody) << made.toStdString();
        }
        expectedNames.sort();
        EXPECT_EQ(namesIn(folder), expectedNames);
    }
}

// Another program changes the file after Tavelor read it and before it puts
// the new file in place, or has it open for writing then: Tavelor refuses, and
// the other program's change is what the folder holds.
TEST(SettingsFileChangedMeanwhile, TheOtherProgramsChangeIsKeptAndNothingIsLeftBehind)
{
    struct Case {
        const char* what;
        bool exists;
        std::function<void(const QString& file)> change;
    };
    const QByteArray theirs = "[General]\nDatabasePath=theirs.hdx\n";
    std::unique_ptr<QFile> writing;  // the other program's open file
    const Case cases[] = {
        {"rewritten in place to the same size", true,
         [](const QString& file) {
             QByteArray same = Before;
             same.replace("old.ics", "new.ics");
             testsupport::writeFile(file, same);
         }},
        {"replaced by a rename, as editors save", true,
         [&](const QString& file) {
             testsupport::writeFile(file + QStringLiteral(".new"), theirs);
             ASSERT_EQ(::rename(encoded(file + QStringLiteral(".new")).constData(), encoded(file).constData()), 0);
         }},
        {"added to", true,
         [](const QString& file) {
             QFile appended(file);
             ASSERT_TRUE(appended.open(QIODevice::Append));
             appended.write("RegistryPath=reg.txt\r\n");
         }},
        {"removed", true, [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }},
        // Not changed yet, but a program that writes it in place may be halfway.
        {"open for writing", true,
         [&](const QString& file) {
             writing = std::make_unique<QFile>(file);
             ASSERT_TRUE(writing->open(QIODevice::ReadWrite));
         }},
        {"made while there was none", false, [&](const QString& file) { testsupport::writeFile(file, theirs); }},
        {"its link pointed at another file", true,
         [&](const QString& file) {
             const QString other = QFileInfo(file).dir().filePath(QStringLiteral("other.conf"));
             testsupport::writeFile(other, theirs);
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::link(QStringLiteral("other.conf"), file));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = confIn(dir.path());
        if (QByteArray(c.what).contains("link")) {
            testsupport::writeFile(dir.filePath(QStringLiteral("mine.conf")), Before);
            ASSERT_TRUE(QFile::link(QStringLiteral("mine.conf"), file));
        } else if (c.exists) {
            testsupport::writeFile(file, Before);
        }

        platform::FileRewrite rewrite(file, platform::MaxSettingsFileSize);
        c.change(file);
        const std::string changed = snapshot(dir.path());
        try {
            rewrite.replace(platform::withSetting(rewrite.bytes(), Key, Value));
            ADD_FAILURE() << "written over the other program's change";
        } catch (const platform::FileRewriteError& refusal) {
            EXPECT_TRUE(refusal.reason.contains(QStringLiteral("another program changed it")))
                << refusal.reason.toStdString();
            EXPECT_FALSE(refusal.replaced);
        }
        EXPECT_EQ(snapshot(dir.path()), changed);
        writing.reset();
    }
}

// A second writer while the first holds the file is refused at once, and the
// file stays as the first leaves it.
TEST(SettingsFileChangedMeanwhile, ASecondWriterAtTheSameTimeIsRefused)
{
    const QString file = platform::userSettingsPath();
    testsupport::writeFile(file, Before);
    platform::FileRewrite first(file, platform::MaxSettingsFileSize);
    try {
        platform::writeSettingToFile(file, Key, QStringLiteral("eds:second"));
        ADD_FAILURE() << "the second writer was not refused";
    } catch (const std::runtime_error& refusal) {
        const QString told = QString::fromUtf8(refusal.what());
        EXPECT_TRUE(told.contains(QStringLiteral("another program is writing it")) && told.contains(file))
            << refusal.what();
    }
    first.replace(platform::withSetting(first.bytes(), Key, Value));
    EXPECT_EQ(contentOf(file), After);
}

// The writer is stopped while it writes the temporary file (the file size
// limit kills it at its first byte over 16), as a crash or a kill would stop
// it: the file is as it was, and the next write removes the temporary it left,
// and only that: the user's own files with similar names stay.
TEST_F(SettingsFileProtection, AWriterStoppedBeforeTheRenameLeavesTheFileAndTheNextWriteRemovesItsTemporary)
{
    const QString folder = caseFolder(0);
    const QString file = confIn(folder);
    makeFile(file, 0600, Nobody, NoGroup);
    const QStringList usersOwn{QStringLiteral(".Tavelor.conf.tmp-notes.txt"), QStringLiteral("Tavelor.conf.backup"),
                               QStringLiteral(".Tavelor.conf.tmp-ab")};
    for (const QString& name : usersOwn)
        makeFile(QDir(folder).filePath(name), 0600, Nobody, NoGroup, "kept\n");
    const QStringList before = namesIn(folder);

    const Outcome stopped =
        write(file, As::Nobody, {QStringLiteral("prlimit"), QStringLiteral("--fsize=16"), QStringLiteral("--core=0"),
                                 QStringLiteral("--")});
    ASSERT_TRUE(stopped.crashed) << stopped.error.toStdString();
    EXPECT_EQ(contentOf(file), Before);
    QStringList left = namesIn(folder);
    for (const QString& name : before)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    const QRegularExpression temporaryName(QStringLiteral("^\\.Tavelor\\.conf\\.tmp-[A-Za-z0-9]{6}$"));
    EXPECT_TRUE(temporaryName.match(left[0]).hasMatch())
        << left[0].toStdString();

    const Outcome next = write(file, As::Nobody);
    ASSERT_EQ(next.status, 0) << next.error.toStdString();
    EXPECT_EQ(contentOf(file), After);
    EXPECT_EQ(namesIn(folder), before);
    for (const QString& name : usersOwn)
        EXPECT_EQ(contentOf(QDir(folder).filePath(name)), "kept\n");
}

}  // namespace
