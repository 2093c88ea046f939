// The test whether another copy of the program runs for this user: the
// program's lock (platform/LockFile.h) on a file in the user's runtime folder,
// held for the life of the process, with the holder's process ID on its first
// line. A lock file left behind by a copy that crashed holds nothing.
#pragma once

#include <QString>

namespace platform {

// Takes the program's lock; false when another running copy holds it. The lock
// is kept until releaseSingleInstance or the end of the process.
bool acquireSingleInstance();
void releaseSingleInstance();

// The lock file: tavelor.lock in $XDG_RUNTIME_DIR, else Qt's runtime folder,
// else the temporary folder.
QString singleInstanceLockPath();

}  // namespace platform
