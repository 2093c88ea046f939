// Opening a database file for the data sources: shared and read-only, checked
// page by page before libmdb sees it, the password checked against the header,
// and its tables loaded once into a query engine that every data source
// naming the same file and password shares.
#pragma once

#include "data/QueryEngine.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace data {

// The query engine of `path` opened with `password`, loading the file the first
// time. Throws DatabaseError: "Not a valid password.", or a message naming the
// file and what is wrong with it.
std::shared_ptr<QueryEngine> openDatabase(const QString& path, const QString& password);

// Starts opening `path` with `password`: reads and checks the file and loads
// its small tables (settings and texts) on a thread of their own while the
// program goes on, and all of them once they are asked for (openDatabase,
// runOnDatabase, whenDatabaseLoaded), so as not to slow its start. The next
// openDatabase of the same file and password waits for it and takes its query
// engine, or throws what opening it threw. Nothing happens for an empty path
// or a file that is open already.
void startOpeningDatabase(const QString& path, const QString& password);

// Forgets every opening startOpeningDatabase started that was not taken,
// waiting for the threads still loading: the program's end, where no thread
// may outlive what it uses.
void finishOpenings();

// Calls `loaded` in the thread of `context`, from its event loop, once every
// table of an opening that startOpeningDatabase started is loaded or failed to
// load; at the next turn of the loop where no such opening is under way. Not
// at all once `context` is gone.
void whenDatabaseLoaded(const QString& path, const QString& password, QObject* context,
                        std::function<void()> loaded);

// Runs `query` on the database `path` opened with `password`. While an opening
// that startOpeningDatabase started still loads the big tables, a query that
// reads only small ones runs on those at once; any other waits for the whole
// database. Throws DatabaseError.
std::unique_ptr<Snapshot> runOnDatabase(const QString& path, const QString& password, const QString& query);

// The password of a connect text such as ";pwd=secret": everything after
// "pwd=", so that a password may hold ';' (empty when none is given).
QString passwordOfConnect(const QString& connect);

}  // namespace data
