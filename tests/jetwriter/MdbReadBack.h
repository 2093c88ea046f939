// Reads a table of an Access file back the two ways every file our writer
// makes must read: through libmdb and through the mdb-export tool, and says
// how those readers show a value that was written.
#pragma once

#include "data/jet/JetWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace jettest {

struct LibmdbCell {
    bool isNull = false;
    QString text;    // as libmdb formats the value
    QByteArray raw;  // the bytes stored in the row
};

struct LibmdbTable {
    QStringList columns;
    std::vector<std::vector<LibmdbCell>> rows;
};

// No value when libmdb cannot open the file or the table.
std::optional<LibmdbTable> readWithLibmdb(const QString& file, const QString& table);

struct ToolResult {
    int exitCode = -1;
    QString output;
    QString errors;
};

ToolResult runTool(const QString& program, const QStringList& arguments);

struct ExportedTable {
    ToolResult run;
    QStringList header;
    std::vector<QStringList> rows;
};

// mdb-export with dates as YYYY-MM-DD HH:MM:SS, its CSV split into fields.
ExportedTable exportWithMdbExport(const QString& file, const QString& table);

// The text both mdbtools readers give for a written value ("" for NULL).
// They turn each half of a surrogate pair into '?'.
QString shownByMdbtools(const QVariant& value, jet::ColumnType type);

// Text as it is stored in a row: plain UTF-16LE or the compressed form.
QString decodeStoredText(const QByteArray& stored);

// The first page of a file.
QByteArray headerPage(const QString& file);

}  // namespace jettest
