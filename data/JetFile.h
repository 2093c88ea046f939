// Loads the tables of an Access 2000 file. libmdb reads them in a short-lived
// child process, the loader program (data/loader/), so that a damaged file it
// stumbles over (a crash, an endless loop, warnings on stderr) ends in a
// DatabaseError instead of taking the program down or hanging it.
#pragma once

#include "data/LoadedTable.h"

#include <QByteArray>
#include <QString>

namespace data {

// Which tables a loader reads: all of them, or only the small ones a program
// needs first (its settings and texts, not its data), which come in a
// fraction of the time.
enum class TablesToLoad { All, SmallOnes };

// The user tables of the database whose bytes are `bytes` (already checked
// by checkDatabaseFile), read by a loader process. Throws DatabaseError naming
// `path` when the loader cannot be started or the file is damaged.
std::vector<LoadedTable> loadTables(const QByteArray& bytes, const QString& path,
                                    TablesToLoad which = TablesToLoad::All);

}  // namespace data
