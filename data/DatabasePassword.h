// The first page of an Access 2000 file: checks that a file's bytes are a
// Jet 4 database that libmdb can be trusted with, and that the password the
// program was given is the database password stored (obscured) in its header.
#pragma once

#include <QByteArray>
#include <QString>

namespace data {

constexpr qsizetype JetPageSize = 4096;

// Throws DatabaseError, naming `path`, unless `bytes` is a whole Jet 4 file:
// the Access 2000 header, whole pages, and at least the pages every database has.
void checkDatabaseFile(const QByteArray& bytes, const QString& path);

// The database password stored in a Jet 4 header; empty when there is none.
QString storedPassword(const QByteArray& bytes);

// Throws DatabaseError("Not a valid password.") unless `password` opens a
// file whose stored password is `stored`. A file without password opens with any.
void checkPassword(const QString& stored, const QString& password);

}  // namespace data
