// The program's one way to replace a file whole: a crash leaves either the old
// or the new content, never a mix, and the new file keeps the old one's mode
// and group. Used for the calendar file and the databases the writer makes;
// the settings file, which may be root's to rewrite for the user, goes through
// FileRewrite.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace platform {

// Why this process must not replace the file at `path` that `st` describes,
// worded to follow the file's name, or nothing when it may. Replacing goes
// through the folder, which would otherwise get around the file's own
// protection: a file the user may not write, or whose owner or group would
// change with the replacement, is left alone. A file without the owner's
// write bit counts as read-only for root too, as it does for rm and editors:
// its owner marked it so on purpose.
QString refusalToReplace(const QString& path, const struct stat& st);

// Writes `bytes` to a temporary file in the same folder, syncs it, renames it
// over `path` and syncs the folder. The new file has the old one's mode and
// group; a new file 0666 less the umask. Throws FileRewriteError
// (FileRewrite.h) with the reason, also when the file has meanwhile become one
// this process may not replace; the old content is then still in place.
void replaceFile(const QString& path, const QByteArray& bytes);

// Removes temporary files that an interrupted replaceFile left beside `path`.
// Only call it while no other process may be replacing the file.
void removeStaleTemporaries(const QString& path);

}  // namespace platform
