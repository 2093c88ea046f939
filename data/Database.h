// Opening a database file for the data sources: shared and read-only, checked
// page by page before libmdb sees it, the password checked against the header,
// and its tables loaded once into a query engine that every data source
// naming the same file and password shares.
#pragma once

#include "data/QueryEngine.h"

#include <QString>
#include <memory>

namespace data {

// The query engine of `path` opened with `password`, loading the file the first
// time. Throws DatabaseError: "Not a valid password.", or a message naming the
// file and what is wrong with it.
std::shared_ptr<QueryEngine> openDatabase(const QString& path, const QString& password);

// Starts opening `path` with `password`: reads and checks the file and starts
// the loader process now, and takes its tables on a thread of their own, so
// that they are read while the program goes on. The next openDatabase of the same file and
// password waits for it and takes its query engine, or throws what opening it
// threw. Nothing happens for an empty path or a file that is open already.
void startOpeningDatabase(const QString& path, const QString& password);

// The password of a connect text such as ";pwd=secret": everything after
// "pwd=", so that a password may hold ';' (empty when none is given).
QString passwordOfConnect(const QString& connect);

}  // namespace data
