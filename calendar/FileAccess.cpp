#include "calendar/FileAccess.h"

#include "calendar/CalendarStore.h"
#include "platform/FileReplace.h"
#include "platform/FileRewrite.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace calendar {

namespace {

QString errorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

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

void requireWritableFolder(const QString& path)
{
    if (::access(folderOf(path).constData(), W_OK | X_OK) != 0)
        cannotUse(path, QStringLiteral("its folder does not let Tavelor create files in it (%1)").arg(errorText()));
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
    const QString refusal = platform::refusalToReplace(path, named);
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
    try {
        platform::replaceFile(path, bytes);
    } catch (const platform::FileRewriteError& e) {
        writeFailed(path, e.reason);
    }
}

}  // namespace calendar
