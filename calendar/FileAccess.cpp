#include "calendar/FileAccess.h"

#include "calendar/CalendarStore.h"
#include "platform/FileOwnership.h"
#include "platform/TemporaryName.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace calendar {

namespace {

QString errorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString temporaryPrefix(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral(".") + info.fileName() + QStringLiteral(".tmp-");
}

QByteArray folderOf(const QString& path) { return QFile::encodeName(QFileInfo(path).absolutePath()); }

[[noreturn]] void cannotUse(const QString& path, const QString& reason)
{
    throw ConnectionError(QStringLiteral("The calendar file %1 cannot be written: %2. It was left unchanged.")
                              .arg(path, reason)
                              .toStdString());
}

[[noreturn]] void writeFailed(const QString& path, const QString& reason)
{
    throw CalendarError(
        QStringLiteral("The calendar file %1 could not be written: %2.").arg(path, reason).toStdString());
}

FileStamp stampOf(const struct stat& st)
{
    return FileStamp{true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                     static_cast<qint64>(st.st_size),
                     static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Why the file that `st` describes must not be replaced by this process, or
// nothing when it may be. Replacing goes through the folder, which would
// otherwise get around the file's own protection: a file the user may not
// write, or whose owner or group would change with the replacement, is left
// alone. A file without the owner's write bit counts as read-only for root
// too, as it does for rm and editors: its owner marked it so on purpose.
QString refusalToReplace(const QString& path, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return platform::kindOfFile(st.st_mode);
    if (st.st_uid != ::geteuid()) {
        return QStringLiteral("it belongs to another user (user ID %1), and writing it would make it yours")
            .arg(st.st_uid);
    }
    if (!(st.st_mode & S_IWUSR))
        return QStringLiteral("it is read-only (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("it may not be written (%1)").arg(errorText());
    if (!platform::canGiveGroup(folderOf(path), st.st_gid)) {
        return QStringLiteral("it belongs to group ID %1, which Tavelor cannot give to the rewritten file")
            .arg(st.st_gid);
    }
    return QString();
}

void requireWritableFolder(const QString& path)
{
    if (::access(folderOf(path).constData(), W_OK | X_OK) != 0)
        cannotUse(path, QStringLiteral("its folder does not let Tavelor create files in it (%1)").arg(errorText()));
}

// Gives the temporary the old file's group and mode. A new calendar keeps the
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
        temporary = QFile::encodeName(prefix + platform::temporarySuffix());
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
        writeFailed(path, errorText());
    const bool synced = ::fsync(fd) == 0;
    const QString reason = errorText();
    ::close(fd);
    if (!synced)
        writeFailed(path, reason);
}

}  // namespace

FileLock::FileLock(const QString& calendarFile) : m_lock(calendarFile + QStringLiteral(".lock"))
{
    using State = platform::LockFile::State;
    const QString lockPath = calendarFile + QStringLiteral(".lock");
    switch (m_lock.state()) {
    case State::Held:
        return;
    case State::CannotOpen:
        throw ConnectionError(QStringLiteral("The calendar file %1 cannot be locked: %2 cannot be opened: %3.")
                                  .arg(calendarFile, lockPath, m_lock.failure())
                                  .toStdString());
    case State::Busy:
        throw ConnectionError(QStringLiteral("The calendar %1 is in use by another program. "
                                             "Close that program and try again.")
                                  .arg(calendarFile)
                                  .toStdString());
    case State::CannotLock:
        throw ConnectionError(
            QStringLiteral("The calendar file %1 cannot be locked: %2.").arg(calendarFile, m_lock.failure()).toStdString());
    case State::KeepsChanging:
        break;
    }
    throw ConnectionError(QStringLiteral("The calendar file %1 cannot be locked: its lock file %2 keeps changing.")
                              .arg(calendarFile, lockPath)
                              .toStdString());
}

FileStamp stampOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileStamp();
    return stampOf(st);
}

CalendarFile readCalendarFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named;
    if (::lstat(name.constData(), &named) != 0) {
        if (errno != ENOENT)
            cannotUse(path, QStringLiteral("it cannot be examined (%1)").arg(errorText()));
        requireWritableFolder(path);
        return CalendarFile();
    }
    const QString refusal = refusalToReplace(path, named);
    if (!refusal.isEmpty())
        cannotUse(path, refusal);
    if (named.st_size > MaxCalendarFileSize)
        cannotUse(path, platform::tooLargeFile(named.st_size, MaxCalendarFileSize));
    requireWritableFolder(path);
    // Opened without waiting and without following a link, in case another
    // program put a pipe, device or link in the file's place since the check.
    const platform::FileRead read = platform::readRegularFile(path, MaxCalendarFileSize, platform::Links::Refuse);
    if (read.missing || (read.refusal.isEmpty() &&
                         (read.status.st_dev != named.st_dev || read.status.st_ino != named.st_ino)))
        cannotUse(path, QStringLiteral("it was replaced by something else while Tavelor opened it"));
    if (!read.refusal.isEmpty())
        cannotUse(path, read.refusal);
    return CalendarFile{read.bytes, stampOf(read.status)};
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old;
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists) {
        const QString refusal = refusalToReplace(path, old);
        if (!refusal.isEmpty())
            writeFailed(path, refusal);
    }
    // Readable by its owner only until it has the old file's mode.
    QByteArray temporary;
    const int fd = createTemporary(path, exists ? 0600 : 0666, temporary);
    if (fd < 0)
        writeFailed(path, errorText());
    const bool written = copyProtection(fd, exists ? &old : nullptr) && platform::writeAll(fd, bytes) && ::fsync(fd) == 0;
    const QString reason = errorText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), target.constData()) != 0) {
        const QString failure = written && closed ? errorText() : reason;
        ::unlink(temporary.constData());
        writeFailed(path, failure);
    }
    syncFolder(path);
}

void removeStaleTemporaries(const QString& path)
{
    QDir folder = QFileInfo(path).absoluteDir();
    // Compared by name, not as a wildcard: a calendar's name may hold [ ] ? *.
    const QString prefix = temporaryPrefix(path);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (platform::isTemporaryName(name, prefix))
            folder.remove(name);
    }
}

}  // namespace calendar
