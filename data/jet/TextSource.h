// The text form of a database, for people to edit and review in a diff: a
// folder with one CSV file per table, <Table>.csv, read in file-name order.
//
//   - The first line names the columns with their types, comma-separated:
//       Name:Text(n) | Name:Memo | Name:Long | Name:Double | Name:DateTime
//   - Every further line is one row (RFC 4180 CSV, UTF-8; a quoted field may
//     span lines and doubles its quotes).
//   - An unquoted empty field is NULL; "" (quoted, empty) is the empty text.
//   - DateTime values are YYYY-MM-DD or YYYY-MM-DD HH:MM:SS; Double uses a
//     decimal point; Long is a 32-bit integer.
#pragma once

#include "data/jet/JetWriter.h"

namespace jet {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;  // "<file>:<line>: <problem>"
};

std::vector<Table> readTextSource(const QString& folder);

}  // namespace jet
