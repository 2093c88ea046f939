// Loads the tables of an Access 2000 file. libmdb reads them in a short-lived
// child process, so that a damaged file it stumbles over (a crash, an endless
// loop, warnings on stderr) ends in a DatabaseError instead of taking the
// program down or hanging it.
#pragma once

#include "data/LoadedTable.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace data {

// A loader process reading every user table of the database whose bytes are
// `bytes` (already checked by checkDatabaseFile), started when this is made.
// Throws DatabaseError naming `path` when it cannot be started.
class TableLoader {
public:
    TableLoader(const QByteArray& bytes, const QString& path);
    ~TableLoader();  // stops a loader whose tables were not taken
    TableLoader(const TableLoader&) = delete;
    TableLoader& operator=(const TableLoader&) = delete;

    // Waits for the loader and returns the tables; once. Throws DatabaseError
    // naming the file when it is damaged.
    std::vector<LoadedTable> tables();

private:
    pid_t m_pid;
    int m_output;  // the program's end of the pipe the loader writes the tables into
    qint64 m_fileSize;
    QString m_path;
    bool m_ended = false;
};

// The tables at once.
std::vector<LoadedTable> loadTables(const QByteArray& bytes, const QString& path);

}  // namespace data
