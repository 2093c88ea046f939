#include "platform/FileReplace.h"

#include "platform/FileOwnership.h"
#include "platform/FileRewrite.h"
#include "platform/RegularFile.h"
#include "platform/TemporaryName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

[[noreturn]] void writeFailed(const QString& reason) { throw FileRewriteError(reason); }

QString temporaryPrefix(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral(".") + info.fileName() + QStringLiteral(".tmp-");
}

QByteArray folderOf(const QString& path) { return QFile::encodeName(QFileInfo(path).absolutePath()); }

// Gives the temporary the old file's group and mode. A new file keeps the
// mode it was created with, 0666 less the umask.
bool copyProtection(int fd, const struct stat* old)
{
    if (!old)
        return true;
    struct stat fresh;
    if (::fstat(fd, &fresh) != 0)
        return false;
    if (fresh.st_gid != old->st_gid && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0)
        return false;
    return ::fchmod(fd, old->st_mode & 07777) == 0;
}

// Creates a temporary file of a new name beside `path` and gives its name in
// `temporary`. Its mode is `mode` less the umask, which the system applies:
// the umask is never changed, as other threads may be creating files.
int createTemporary(const QString& path, mode_t mode, QByteArray& temporary)
{
    const QString prefix = QFileInfo(path).absoluteDir().filePath(temporaryPrefix(path));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = QFile::encodeName(prefix + temporarySuffix());
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncFolder(const QString& path)
{
    const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        writeFailed(errorText());
    const bool synced = ::fsync(fd) == 0;
    const QString reason = errorText();
    ::close(fd);
    if (!synced)
        writeFailed(reason);
}

}  // namespace

QString refusalToReplace(const QString& path, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return kindOfFile(st.st_mode);
    if (st.st_uid != ::geteuid()) {
        return QStringLiteral("it belongs to another user (user ID %1), and writing it would make it yours")
            .arg(st.st_uid);
    }
    if (!(st.st_mode & S_IWUSR))
        return QStringLiteral("it is read-only (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("it may not be written (%1)").arg(errorText());
    if (!canGiveGroup(folderOf(path), st.st_gid)) {
        return QStringLiteral("it belongs to group ID %1, which Tavelor cannot give to the rewritten file")
            .arg(st.st_gid);
    }
    return QString();
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old;
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists) {
        const QString refusal = refusalToReplace(path, old);
        if (!refusal.isEmpty())
            writeFailed(refusal);
    }
    // Readable by its owner only until it has the old file's mode.
    QByteArray temporary;
    const int fd = createTemporary(path, exists ? 0600 : 0666, temporary);
    if (fd < 0)
        writeFailed(errorText());
    const bool written = copyProtection(fd, exists ? &old : nullptr) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const QString reason = errorText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), target.constData()) != 0) {
        const QString failure = written && closed ? errorText() : reason;
        ::unlink(temporary.constData());
        writeFailed(failure);
    }
    syncFolder(path);
}

void removeStaleTemporaries(const QString& path)
{
    QDir folder = QFileInfo(path).absoluteDir();
    // Compared by name, not as a wildcard: a file's name may hold [ ] ? *.
    const QString prefix = temporaryPrefix(path);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (isTemporaryName(name, prefix))
            folder.remove(name);
    }
}

}  // namespace platform
