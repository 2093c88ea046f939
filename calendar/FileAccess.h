// The two file operations the iCalendar file store needs beyond reading: an
// advisory lock that keeps a second writer away, and replacing a file so that
// a crash leaves either the old or the new content, never a mix.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace calendar {

// An exclusive flock() on "<file>.lock", held for the object's life.
class FileLock {
public:
    // Throws ConnectionError when the lock file cannot be opened or another
    // process holds the lock.
    explicit FileLock(const QString& calendarFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd = -1;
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

// Writes `bytes` to a temporary file in the same folder, syncs it, renames it
// over `path` and syncs the folder. The file keeps its permissions. Throws
// CalendarError naming `path`; the old content is then still in place.
void replaceFile(const QString& path, const QByteArray& bytes);

// Removes temporary files that an interrupted replaceFile left beside `path`.
// Only call it while holding the lock.
void removeStaleTemporaries(const QString& path);

}  // namespace calendar
