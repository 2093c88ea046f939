/*
 * Gives each column its place in a row, then writes the definition page and the rows from those
 * same places. layOut has to run first, because tdefPage, rowSize and assembleRow read the
 * numbers, offsets and counts it sets. rowSize adds up the parts that assembleRow writes, so a
 * change to the row layout must be made in both.
 */
#include "data/jet/JetTableDef.h"

#include "data/jet/JetEncoding.h"
#include "data/jet/JetHeader.h"

#include <cstring>

namespace jet::detail {

namespace {

constexpr int ColumnDescriptorSize = 25;
constexpr int ColumnsStart = 63;
constexpr quint32 AccessConstant = 1625;

bool isFixedType(quint8 type)
{
    return type == TypeInteger || type == TypeLong || type == TypeDouble || type == TypeDateTime;
}

// Appends one descriptor of 25 bytes; fields not set here stay zero.
void appendDescriptor(QByteArray& out, const ColumnDef& column, int varsBefore)
{
    QByteArray d(ColumnDescriptorSize, '\0');
    char* p = d.data();
    p[0] = char(column.type);
    putU32(p + 1, AccessConstant);
    putU16(p + 5, quint16(column.number));
    // A fixed column stores how many variable columns come before it. For Text, Long, Memo the
    // three values are 0, 1 and 1.
    putU16(p + 7, quint16(column.fixed ? varsBefore : column.varIndex));
    putU16(p + 9, quint16(column.number));
    if (column.sortOrder)
        putU32(p + 11, 0x00000409);
    p[15] = char(column.flags);
    p[16] = column.compressed ? 0x01 : 0x00;
    putU16(p + 21, quint16(column.fixed ? column.fixedOffset : 0));
    putU16(p + 23, column.length);
    out.append(d);
}

}  // namespace

int TableDef::longValueColumns() const
{
    int count = 0;
    for (const ColumnDef& column : columns)
        count += column.isLongValue() ? 1 : 0;
    return count;
}

// Starts from zero, so it can run again after the columns change. For Long, Text, Double, Memo the
// fixed offsets are 0 and 4, fixedSize ends at 12, and the text and memo get variable indexes 0
// and 1.
void layOut(TableDef& table)
{
    table.fixedSize = 0;
    table.varCount = 0;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        ColumnDef& column = table.columns[i];
        column.number = int(i);
        column.fixed = isFixedType(column.type);
        if (column.fixed) {
            column.fixedOffset = table.fixedSize;
            table.fixedSize += column.length;
        } else {
            column.varIndex = table.varCount++;
        }
    }
}

std::optional<QByteArray> tdefPage(const TableDef& table, const TdefLinks& links)
{
    QByteArray page(ColumnsStart, '\0');
    char* p = page.data();
    p[0] = 0x02;
    p[1] = 0x01;
    putU32(p + 12, AccessConstant);
    putU32(p + 16, links.rowCount);
    p[24] = 0x01;
    p[40] = char(table.tableType);
    const quint16 columnCount = quint16(table.columns.size());
    putU16(p + 41, columnCount);
    putU16(p + 43, quint16(table.varCount));
    putU16(p + 45, columnCount);
    putU32(p + 55, links.ownedPagesMap);
    putU32(p + 59, links.freeSpaceMap);

    int varsBefore = 0;
    for (const ColumnDef& column : table.columns) {
        appendDescriptor(page, column, varsBefore);
        varsBefore += column.fixed ? 0 : 1;
    }
    // Names form a block of their own after the last descriptor, in the same column order, each
    // preceded by its length in bytes.
    for (const ColumnDef& column : table.columns) {
        const QByteArray name = utf16le(column.name);
        appendU16(page, quint16(name.size()));
        page.append(name);
    }
    size_t longIndex = 0;
    // Pairs the maps with the long-value columns by order alone. Columns beyond the end of the map
    // list get no entry, which makes the page 10 bytes shorter for each.
    for (const ColumnDef& column : table.columns) {
        if (!column.isLongValue() || longIndex >= links.longValueMaps.size())
            continue;
        appendU16(page, quint16(column.number));
        appendU32(page, links.longValueMaps[longIndex].first);
        appendU32(page, links.longValueMaps[longIndex].second);
        ++longIndex;
    }
    page.append("\xFF\xFF", 2);

    // The size is known only after everything is appended, so the free-space and length fields are
    // filled in last. At most 4088 bytes may be used.
    const qsizetype used = page.size();
    if (used > PageSize - 8)
        return std::nullopt;
    putU16(page.data() + 2, quint16(PageSize - 8 - used));
    putU32(page.data() + 8, quint32(used));
    page.append(PageSize - used, '\0');
    return page;
}

int rowSize(const TableDef& table, const Cells& cells, int placeholder)
{
    // The column count, the fixed area and one mask bit per column rounded up to bytes. With the
    // four columns of the layOut example, a 5-byte text and a memo counted as 12, the sum is 15 +
    // 8 + 5 + 12 = 40.
    int size = 2 + table.fixedSize + int(table.columns.size() + 7) / 8;
    if (table.varCount > 0)
        size += 4 + 2 * table.varCount;
    for (const ColumnDef& column : table.columns) {
        const std::optional<QByteArray>& cell = cells[column.number];
        if (column.fixed || !cell)
            continue;
        size += column.isLongValue() ? placeholder : int(cell->size());
    }
    return size;
}

// Expects one cell per column, indexed by column number. For a Long and a 3-byte Text the row is
// count (2), number (4), text (3), end offset (2), text offset (2), variable count (2) and mask
// (1), 16 bytes in all.
QByteArray assembleRow(const TableDef& table, const Cells& cells)
{
    const int columnCount = int(table.columns.size());
    QByteArray row(2 + table.fixedSize, '\0');
    putU16(row.data(), quint16(columnCount));
    QByteArray nullMask((columnCount + 7) / 8, '\0');
    std::vector<quint16> varOffsets(table.varCount, 0);

    for (const ColumnDef& column : table.columns) {
        const std::optional<QByteArray>& cell = cells[column.number];
        // A set bit means the cell has a value. A NULL fixed cell still takes its bytes, left as
        // zeros, so the mask alone tells it from a stored 0.
        if (cell)
            nullMask[column.number / 8] = char(nullMask[column.number / 8] | (1 << (column.number % 8)));
        if (column.fixed && cell)
            std::memcpy(row.data() + 2 + column.fixedOffset, cell->constData(), column.length);
    }
    for (const ColumnDef& column : table.columns) {
        if (column.fixed)
            continue;
        // Set for NULL cells too: their range is empty, and the mask separates NULL from an empty
        // value.
        varOffsets[column.varIndex] = quint16(row.size());
        if (cells[column.number])
            row.append(*cells[column.number]);
    }
    if (table.varCount > 0) {
        appendU16(row, quint16(row.size()));  // end of the variable data
        // The offsets are stored in reverse, the last variable column first.
        for (int k = table.varCount - 1; k >= 0; --k)
            appendU16(row, varOffsets[k]);
        appendU16(row, quint16(table.varCount));
    }
    row.append(nullMask);
    return row;
}

}  // namespace jet::detail
