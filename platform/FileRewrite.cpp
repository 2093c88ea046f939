#include "platform/FileRewrite.h"

#include "platform/FileOwnership.h"
#include "platform/TemporaryName.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform {

FileRewriteError::FileRewriteError(const QString& reason, bool replaced)
    : std::runtime_error(reason.toStdString()), reason(reason), replaced(replaced)
{
}

namespace {

QString errorText(int error = errno) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void refuse(const QString& reason) { throw FileRewriteError(reason); }

[[noreturn]] void changedMeanwhile() { refuse(QStringLiteral("another program changed it at the same time")); }

QByteArray folderOf(const QByteArray& file)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
}

// Why this process must not replace the file that `st` describes, or nothing
// when it may. Replacing goes through the folder, which would otherwise get
// around the file's own protection. A file without its owner's write bit was
// marked read-only on purpose, which root respects too, as rm and editors do.
QString refusalToReplace(const QByteArray& folder, const struct stat& st)
{
    const uid_t self = ::geteuid();
    if (st.st_uid != self && self != 0) {
        return QStringLiteral("it belongs to another user (user ID %1), and Tavelor cannot give the rewritten file "
                              "back to them")
            .arg(st.st_uid);
    }
    if (!(st.st_mode & S_IWUSR))
        return QStringLiteral("it is read-only (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (!canGiveGroup(folder, st.st_gid)) {
        return QStringLiteral("it belongs to group ID %1, which Tavelor cannot give to the rewritten file")
            .arg(st.st_gid);
    }
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("its folder does not let Tavelor create files in it (%1)").arg(errorText());
    return QString();
}

// Where `path` leads, with no link left on the way; nothing when it cannot be followed.
QByteArray resolved(const QByteArray& path)
{
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    const QByteArray result(real);
    std::free(real);
    return result;
}

// Whether `a` and `b` are the same version of one file. The change time also
// tells a new owner, group or mode, but renaming the file changes it too.
bool sameVersion(const struct stat& a, const struct stat& b, bool renamed)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           (renamed || (a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec));
}

// Makes `folder` and the folders above it that are missing. Made by root,
// each gets the owner and group of the folder it is made in.
bool makeFolders(const QByteArray& folder)
{
    std::vector<QByteArray> missing;
    QString dir = QFile::decodeName(folder);
    struct stat existing;
    while (::stat(QFile::encodeName(dir).constData(), &existing) != 0) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (errno != ENOENT || parent == dir)
            return false;
        missing.push_back(QFile::encodeName(dir));
        dir = parent;
    }
    if (!S_ISDIR(existing.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;  // made by someone else meanwhile: left as it is
            return false;
        }
        if (::geteuid() == 0 && ::lchown(it->constData(), existing.st_uid, existing.st_gid) != 0)
            return false;
    }
    return true;
}

QString temporaryPrefix(const QByteArray& file)
{
    return QStringLiteral(".") + QFileInfo(QFile::decodeName(file)).fileName() + QStringLiteral(".tmp-");
}

// Removes the temporaries that an interrupted rewrite of `file` left beside
// it, found by their exact name: a name holding [ ] ? * is no wildcard here.
void removeStaleTemporaries(const QByteArray& file)
{
    QDir folder(QFile::decodeName(folderOf(file)));
    const QString prefix = temporaryPrefix(file);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (platform::isTemporaryName(name, prefix))
            folder.remove(name);
    }
}

// A new temporary file beside `file`, of the mode `mode` less the umask (the
// umask is never changed: other threads may be making files).
struct Temporary {
    QByteArray name;
    int fd = -1;
    bool renamed = false;

    Temporary(const QByteArray& file, mode_t mode)
    {
        const QString prefix = QFile::decodeName(folderOf(file)) + QLatin1Char('/') + temporaryPrefix(file);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = QFile::encodeName(prefix + platform::temporarySuffix());
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        if (fd < 0)
            refuse(QStringLiteral("no file can be made in its folder (%1)").arg(errorText()));
    }
    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!renamed)
            ::unlink(name.constData());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }
};

// Gives the new file the old one's owner, group and mode. A new file keeps the
// mode the umask gave it; made by root, it gets the owner and group of its folder.
bool giveOwnership(int fd, const struct stat* old, const QByteArray& folder)
{
    struct stat fresh;
    if (::fstat(fd, &fresh) != 0)
        return false;
    uid_t owner = fresh.st_uid;
    gid_t group = fresh.st_gid;
    if (old) {
        owner = old->st_uid;
        group = old->st_gid;
    } else if (::geteuid() == 0) {
        struct stat dir;
        if (::stat(folder.constData(), &dir) != 0)
            return false;
        owner = dir.st_uid;
        group = dir.st_gid;
    }
    if ((owner != fresh.st_uid || group != fresh.st_gid) &&
        ::fchown(fd, owner == fresh.st_uid ? uid_t(-1) : owner, group == fresh.st_gid ? gid_t(-1) : group) != 0)
        return false;
    // After fchown, which takes away the set-user-ID and set-group-ID bits.
    return !old || ::fchmod(fd, old->st_mode & 07777) == 0;
}

// Puts the temporary in place of a file that did not exist, unless one has
// been made meanwhile.
void renameIntoNewName(const QByteArray& temporary, const QByteArray& target)
{
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno == EEXIST)
        changedMeanwhile();
    if (errno != EINVAL)
        refuse(QStringLiteral("it cannot be put in place (%1)").arg(errorText()));
    // A file system that cannot refuse to replace: the name is checked instead.
    struct stat st;
    if (::lstat(target.constData(), &st) == 0)
        changedMeanwhile();
    if (::rename(temporary.constData(), target.constData()) != 0)
        refuse(QStringLiteral("it cannot be put in place (%1)").arg(errorText()));
}

// Syncs the folder of `file`, so that the rename is on the disk.
void syncFolder(const QByteArray& file)
{
    const int fd = ::open(folderOf(file).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        throw FileRewriteError(
            QStringLiteral("the system did not confirm that it is on the disk (%1)").arg(errorText(error)), true);
    }
}

// Whether another process has the file open for writing (a program that
// writes it in place may be halfway), which a read lease is refused for.
// Unknown, and false, where leases cannot be taken. Another program that opens
// the file while the lease is held waits until it is given up at once; the
// signal that tells the holder of that is one ignored unless handled.
bool isOpenForWriting(int fd)
{
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return false;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN;
}

// Swapped with the file rather than renamed over it, where the file system
// can: the file that was swapped out is checked once more, and swapped back
// when another program changed or replaced it after the last check.
void swapIntoPlace(Temporary& temporary, const QByteArray& target,
                   const std::function<bool(const QByteArray& name)>& isUnchangedAt)
{
    const char* ours = temporary.name.constData();
    if (::renameat2(AT_FDCWD, ours, AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL || ::rename(ours, target.constData()) != 0)
            refuse(QStringLiteral("it cannot be put in place (%1)").arg(errorText()));
        temporary.renamed = true;
        return;
    }
    // The temporary's name holds the file that was there.
    if (isUnchangedAt(temporary.name)) {
        ::unlink(ours);
        temporary.renamed = true;
        return;
    }
    if (::renameat2(AT_FDCWD, ours, AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0) {
        temporary.renamed = true;  // it holds the other program's version now
        throw FileRewriteError(QStringLiteral("another program changed it at the same time, and its version could "
                                              "not be put back (%1); it is in %2")
                                   .arg(errorText(), printablePath(QFile::decodeName(temporary.name))),
                               true);
    }
    changedMeanwhile();
}

}  // namespace

FileRewrite::FileRewrite(const QString& path, qint64 maxSize)
    : m_path(path), m_maxSize(maxSize)
{
    if (path.contains(QChar(0)))
        refuse(QStringLiteral("its name holds a NUL character, which no file name can hold"));
    m_target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat named;
    if (::lstat(m_target.constData(), &named) != 0) {
        if (errno == ENOENT)
            return;
        refuse(QStringLiteral("it cannot be examined (%1)").arg(errorText()));
    }
    uid_t linkOwner = named.st_uid;
    if (S_ISLNK(named.st_mode)) {
        m_viaLink = true;
        m_target = resolved(m_target);
        if (m_target.isEmpty() || ::lstat(m_target.constData(), &named) != 0)
            refuse(errno == ENOENT ? kindOfFile(S_IFLNK)
                                   : QStringLiteral("its link cannot be followed (%1)").arg(errorText()));
    }
    // Looked at before opening: a device is never opened.
    if (!S_ISREG(named.st_mode))
        refuse(kindOfFile(named.st_mode));
    if (named.st_size > maxSize)
        refuse(tooLargeFile(named.st_size, maxSize));

    m_fd = ::open(m_target.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0)
        refuse(QStringLiteral("it cannot be opened (%1)").arg(errorText()));
    try {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                refuse(QStringLiteral("another program is writing it at this moment"));
            refuse(QStringLiteral("it cannot be locked (%1)").arg(errorText()));
        }
        const FileRead read = readOpenFile(m_fd, maxSize);
        if (!read.refusal.isEmpty())
            refuse(read.refusal);
        struct stat now;
        if (::lstat(m_target.constData(), &now) != 0 || now.st_dev != read.status.st_dev ||
            now.st_ino != read.status.st_ino || now.st_ino != named.st_ino)
            changedMeanwhile();
        if (m_viaLink && read.status.st_uid != linkOwner) {
            refuse(QStringLiteral("it is a link to %1, a file of another user (user ID %2)")
                       .arg(printablePath(QFile::decodeName(m_target)))
                       .arg(read.status.st_uid));
        }
        const QString refusal = refusalToReplace(folderOf(m_target), read.status);
        if (!refusal.isEmpty())
            refuse(refusal);
        m_status = read.status;
        m_bytes = read.bytes;
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

FileRewrite::~FileRewrite()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileRewrite::isUnchangedAt(const QByteArray& name) const
{
    struct stat named;
    if (::lstat(name.constData(), &named) != 0 || named.st_dev != m_status.st_dev || named.st_ino != m_status.st_ino)
        return false;
    // The bytes too: a change within the clock's last tick leaves the times as they were.
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    const FileRead now = readOpenFile(m_fd, m_maxSize);
    return now.read() && sameVersion(now.status, m_status, name != m_target) && now.bytes == m_bytes &&
           !isOpenForWriting(m_fd);
}

void FileRewrite::replace(const QByteArray& bytes)
{
    const QByteArray folder = folderOf(m_target);
    const bool exists = m_fd >= 0;
    if (!exists && !makeFolders(folder))
        refuse(QStringLiteral("its folder cannot be made (%1)").arg(errorText()));
    removeStaleTemporaries(m_target);
    // Readable by its owner only until it has the old file's mode.
    Temporary temporary(m_target, exists ? 0600 : 0666);
    if (!giveOwnership(temporary.fd, exists ? &m_status : nullptr, folder)) {
        refuse(QStringLiteral("the rewritten file cannot be given its owner, group and mode (%1)").arg(errorText()));
    }
    if (!writeAll(temporary.fd, bytes) || ::fsync(temporary.fd) != 0 || !temporary.close())
        refuse(QStringLiteral("it cannot be written (%1)").arg(errorText()));
    if (m_viaLink && resolved(QFile::encodeName(QFileInfo(m_path).absoluteFilePath())) != m_target)
        changedMeanwhile();
    if (!exists)
        renameIntoNewName(temporary.name, m_target);
    else if (!isUnchangedAt(m_target))
        changedMeanwhile();
    else
        swapIntoPlace(temporary, m_target, [this](const QByteArray& name) { return isUnchangedAt(name); });
    syncFolder(m_target);
}

}  // namespace platform
