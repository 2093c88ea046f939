// Reading a file that must be a regular file of a bounded size: the settings,
// the registry file, the calendar file and the database. A named pipe, a
// device or a file that keeps growing never makes the program wait or fill
// its memory; each caller words the refusal in its own message.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace platform {

enum class Links { Follow, Refuse };

// What reading a file gave: its bytes, or that there is no such file, or why
// it was not read.
struct FileRead {
    bool missing = false;  // nothing has that name (or a folder on the way is none)
    QString refusal;       // why it was not read, worded to follow the file's name
                           // ("it is a named pipe (FIFO)"); empty when it was read or is missing
    QByteArray bytes;
    struct stat status = {};  // the file that was read

    bool read() const { return !missing && refusal.isEmpty(); }
};

// Reads `path` when it is a regular file of at most `maxSize` bytes, opened
// without waiting (a pipe or device is refused, never read) and, with
// Links::Refuse, without following a link in its place. Reads at most
// maxSize + 1 bytes however the file grows meanwhile. A name holding a NUL
// character names no file: it is refused instead of being cut short.
FileRead readRegularFile(const QString& path, qint64 maxSize, Links links = Links::Follow);

// The same for a file already open as `fd` (opened without waiting), read
// from its current offset; `fd` stays open.
FileRead readOpenFile(int fd, qint64 maxSize);

// What a file of this mode is, as a refusal: "it is a folder", "it is a named pipe (FIFO)", ...
QString kindOfFile(mode_t mode);

// The refusal for a file of `size` bytes where at most `maxSize` are read.
QString tooLargeFile(qint64 size, qint64 maxSize);

// `path` as a message shows it: a NUL and the other control characters appear
// as escapes ("\0", "\n", "\x1b"), so that the whole name reaches the user
// and standard error, which would otherwise end it at the NUL.
QString printablePath(const QString& path);

// Writes all of `bytes` to `fd`, going on after interruptions; false with
// errno set (EIO when the file took nothing) when it could not.
bool writeAll(int fd, const QByteArray& bytes);

}  // namespace platform
