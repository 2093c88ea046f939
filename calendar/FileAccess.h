// The file operations of the iCalendar file store: reading the calendar file
// only when it is a regular file of a bounded size that this process may
// replace without changing its owner, group or mode; an advisory lock that
// keeps a second writer away; and replacing the file so that a crash leaves
// either the old or the new content, never a mix.
#pragma once

#include "platform/FileReplace.h"
#include "platform/LockFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace calendar {

// The largest calendar file the store reads, far above a busy personal
// calendar of many years (a few megabytes). A run takes about nine times the
// file's size in memory: 0.56 GB and 13 s for 60 MB (112,000 events).
inline constexpr qint64 MaxCalendarFileSize = qint64(64) << 20;

// The program's lock (platform/LockFile.h) on "<file>.lock", held for the
// object's life: the lock file only exists while a program writes the
// calendar (or after one crashed, until the next run).
class FileLock {
public:
    // Throws ConnectionError when the lock file cannot be opened or another
    // process holds the lock.
    explicit FileLock(const QString& calendarFile);

private:
    platform::LockFile m_lock;
};

// What identifies one version of a file on disk: another program that writes
// the file changes at least one of these.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path);

// A calendar file as read, or nothing (empty bytes) when it does not exist yet.
struct CalendarFile {
    QByteArray bytes;
    FileStamp stamp;
};

// Reads the calendar file at `path` (a path without links in it) after checking
// that the store may later replace it: a regular file of at most
// MaxCalendarFileSize bytes that this process owns, may write and can give a
// copy of the same group, in a folder where it may create files; or no file,
// in such a folder. Never waits on a pipe or device. Throws ConnectionError
// naming the path and the reason.
CalendarFile readCalendarFile(const QString& path);

// Replaces the calendar file whole (platform/FileReplace.h). Throws
// CalendarError naming `path`, also when the file has meanwhile become one
// this process may not replace; the old content is then still in place.
void replaceFile(const QString& path, const QByteArray& bytes);

// Removes temporary files that an interrupted replaceFile left beside `path`.
// Only call it while holding the lock.
using platform::removeStaleTemporaries;

}  // namespace calendar
