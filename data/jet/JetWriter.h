// Writes Access 2000 (Jet 4) database files: tables of Text, Memo, Long
// Integer, Double and Date/Time columns, with an optional database password.
// The files read back through libmdb and the mdbtools programs.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace jet {

enum class ColumnType { Text, Memo, Long, Double, DateTime };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int textLength = 255;  // Text only: the most UTF-16 units a value may have (1 to 255)
};

// A row holds one value per column: a null QVariant is NULL; otherwise a
// QString (Text, Memo), an int (Long), a double (Double) or a QDateTime
// (DateTime, taken as the wall-clock date and time it shows, without zone).
using Row = std::vector<QVariant>;

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Row> rows;
};

struct DatabaseOptions {
    QString password;  // empty: no database password; at most 20 characters
    QDateTime created = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
};

class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why `name` cannot name a table or a column (at most 64 characters, no
// control characters, none of . ! ` [ ], no leading space), or "" when it can.
QString nameProblem(const QString& name);

// Writes the database to `path`, replacing it atomically: on failure no file
// (and no partial file) is left there. Throws WriteError for values that do not
// fit their column and for I/O failures.
void writeDatabase(const QString& path, const std::vector<Table>& tables,
                   const DatabaseOptions& options = {});

}  // namespace jet
