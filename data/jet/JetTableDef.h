// The shape of one Jet 4 table as stored in its definition (TDEF) page: column
// descriptors with their places in a row, and the layout of a row's bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace jet::detail {

enum TypeCode : quint8 {
    TypeInteger = 0x03,
    TypeLong = 0x04,
    TypeDouble = 0x07,
    TypeDateTime = 0x08,
    TypeBinary = 0x09,
    TypeText = 0x0A,
    TypeOle = 0x0B,
    TypeMemo = 0x0C,
};

struct ColumnDef {
    QString name;
    quint8 type = TypeText;
    quint8 flags = 0x02;
    quint16 length = 0;         // bytes; 0 for memo and OLE
    bool sortOrder = false;     // writes the "General" sort order into the descriptor
    bool compressed = false;    // the column's Unicode compression flag
    // Place in a row, set by layOut():
    int number = 0;
    bool fixed = false;
    int fixedOffset = 0;
    int varIndex = 0;

    bool isLongValue() const { return type == TypeMemo || type == TypeOle; }
};

struct TableDef {
    QString name;
    quint8 tableType = 0x4E;  // 0x4E user table, 0x53 system table
    std::vector<ColumnDef> columns;
    int fixedSize = 0;
    int varCount = 0;

    int longValueColumns() const;
};

// Numbers the columns and assigns fixed offsets and variable indexes.
void layOut(TableDef& table);

// Pointers a TDEF page refers to.
struct TdefLinks {
    quint32 rowCount = 0;
    quint32 ownedPagesMap = 0;
    quint32 freeSpaceMap = 0;
    // Per long-value column, in column order: its owned-pages and free-space maps.
    std::vector<std::pair<quint32, quint32>> longValueMaps;
};

// The TDEF page bytes, or no value when the definition does not fit on one page.
std::optional<QByteArray> tdefPage(const TableDef& table, const TdefLinks& links);

// One row's bytes; a cell without value is NULL. Fixed cells hold exactly
// their column's length, variable cells any number of bytes.
using Cells = std::vector<std::optional<QByteArray>>;
QByteArray assembleRow(const TableDef& table, const Cells& cells);
// The size assembleRow gives, with `placeholder` bytes counted for each
// non-NULL memo cell instead of its contents.
int rowSize(const TableDef& table, const Cells& cells, int placeholder);

}  // namespace jet::detail
