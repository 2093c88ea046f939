// Page 0 of an Access 2000 (Jet 4) file: the database header with its
// creation date and the database password, obscured the way Access stores them.
// The reader uses decodeDatabasePassword to check the password it is given.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace jet {

constexpr int PageSize = 4096;
constexpr int MaxPasswordLength = 20;  // UTF-16 units

// The header page of a new database (PageSize bytes). `created` is taken as
// its wall-clock date and time; the password has at most MaxPasswordLength units.
QByteArray buildHeaderPage(const QDateTime& created, const QString& password);

// True when `page0` starts like the header of a Jet 4 (Access 2000-2003) file.
bool isJet4Header(const QByteArray& page0);

// The database password stored in a Jet 4 header (the file's first bytes, at
// least 0x98 of them); empty when the file has none or the header is too short.
QString decodeDatabasePassword(const QByteArray& page0);

}  // namespace jet
