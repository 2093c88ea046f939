#include "calendar/FileAccess.h"

#include "calendar/CalendarStore.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calendar {

namespace {

QString errorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString temporaryPrefix(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral(".") + info.fileName() + QStringLiteral(".tmp-");
}

[[noreturn]] void writeFailed(const QString& path, const QString& reason)
{
    throw CalendarError(
        QStringLiteral("The calendar file %1 could not be written: %2.").arg(path, reason).toStdString());
}

mode_t modeFor(const QByteArray& path)
{
    struct stat st;
    if (::stat(path.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

void syncFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        writeFailed(path, errorText());
    const bool synced = ::fsync(fd) == 0;
    const QString reason = errorText();
    ::close(fd);
    if (!synced)
        writeFailed(path, reason);
}

}  // namespace

FileLock::FileLock(const QString& calendarFile)
{
    const QByteArray lockPath = QFile::encodeName(calendarFile + QStringLiteral(".lock"));
    fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw ConnectionError(QStringLiteral("The calendar file %1 cannot be opened: %2.")
                                  .arg(calendarFile, errorText())
                                  .toStdString());
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return;
    const bool busy = errno == EWOULDBLOCK;
    const QString reason = errorText();
    ::close(fd);
    if (busy) {
        throw ConnectionError(QStringLiteral("The calendar %1 is in use by another program. "
                                             "Close that program and try again.")
                                  .arg(calendarFile)
                                  .toStdString());
    }
    throw ConnectionError(
        QStringLiteral("The calendar file %1 cannot be locked: %2.").arg(calendarFile, reason).toStdString());
}

FileLock::~FileLock()
{
    if (fd >= 0)
        ::close(fd);
}

FileStamp stampOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileStamp();
    return FileStamp{true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                     static_cast<qint64>(st.st_size),
                     static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary =
        QFile::encodeName(QFileInfo(path).absoluteDir().filePath(temporaryPrefix(path) + QStringLiteral("XXXXXX")));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        writeFailed(path, errorText());
    const bool written = ::fchmod(fd, modeFor(target)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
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
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    const QStringList stale =
        folder.entryList({temporaryPrefix(path) + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : stale)
        folder.remove(name);
}

}  // namespace calendar
