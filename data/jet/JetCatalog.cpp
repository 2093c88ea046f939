#include "data/jet/JetCatalog.h"

#include "data/jet/JetEncoding.h"

namespace jet::detail {

namespace {

constexpr quint32 TablesContainer = 0x0F000001;
constexpr quint32 RootContainer = 0x0F000000;
constexpr quint32 DatabasesContainer = 0x0F000002;
constexpr quint32 RelationshipsContainer = 0x0F000003;
constexpr quint32 DatabaseObject = 0x10000000;
constexpr quint32 SystemObjectFlag = 0x80000000;
constexpr qint16 TableObject = 1;
constexpr qint16 DatabaseObjectType = 2;
constexpr qint16 ContainerObject = 3;

enum CatalogColumn { Id, ParentId, Name, Type, DateCreate, DateUpdate, Owner, Flags, Database,
                     Connect, ForeignName, RmtInfoShort, RmtInfoLong, Lv, LvProp, LvModule, LvExtra,
                     CatalogColumnCount };

ColumnDef column(const char* name, quint8 type, quint16 length, quint8 flags)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.length = length;
    c.flags = flags;
    c.sortOrder = true;
    return c;
}

QByteArray u32Cell(quint32 value)
{
    QByteArray cell;
    appendU32(cell, value);
    return cell;
}

QByteArray u16Cell(qint16 value)
{
    QByteArray cell;
    appendU16(cell, quint16(value));
    return cell;
}

QByteArray doubleCell(double value)
{
    QByteArray cell;
    appendDouble(cell, value);
    return cell;
}

// An empty property list, stored inline as a long value ("MR2" and a zero byte).
QByteArray emptyProperties()
{
    QByteArray cell;
    appendU32(cell, 4 | 0x80u << 24);
    appendU32(cell, 0);
    appendU32(cell, 0);
    cell.append("MR2\0", 4);
    return cell;
}

Cells entry(quint32 id, quint32 parentId, const QString& name, qint16 type, quint32 flags, double created)
{
    Cells cells(CatalogColumnCount);
    cells[Id] = u32Cell(id);
    cells[ParentId] = u32Cell(parentId);
    cells[Name] = *encodeText(name, false);
    cells[Type] = u16Cell(type);
    cells[DateCreate] = doubleCell(created);
    cells[DateUpdate] = doubleCell(created);
    cells[Flags] = u32Cell(flags);
    return cells;
}

}  // namespace

TableDef catalogTableDef()
{
    TableDef table;
    table.name = QStringLiteral("MSysObjects");
    table.tableType = 0x53;
    table.columns = {
        column("Id", TypeLong, 4, 0x13),
        column("ParentId", TypeLong, 4, 0x13),
        column("Name", TypeText, 510, 0x12),
        column("Type", TypeInteger, 2, 0x13),
        column("DateCreate", TypeDateTime, 8, 0x13),
        column("DateUpdate", TypeDateTime, 8, 0x13),
        column("Owner", TypeBinary, 510, 0x32),
        column("Flags", TypeLong, 4, 0x13),
        column("Database", TypeMemo, 0, 0x12),
        column("Connect", TypeMemo, 0, 0x12),
        column("ForeignName", TypeText, 510, 0x12),
        column("RmtInfoShort", TypeBinary, 510, 0x12),
        column("RmtInfoLong", TypeOle, 0, 0x12),
        column("Lv", TypeOle, 0, 0x12),
        column("LvProp", TypeOle, 0, 0x12),
        column("LvModule", TypeOle, 0, 0x12),
        column("LvExtra", TypeOle, 0, 0x12),
    };
    layOut(table);
    return table;
}

std::vector<Cells> catalogRows(const std::vector<CatalogEntry>& userTables, const QDateTime& created)
{
    const double date = toOleDate(created);
    std::vector<Cells> rows = {
        entry(TablesContainer, RootContainer, QStringLiteral("Tables"), ContainerObject, SystemObjectFlag, date),
        entry(DatabasesContainer, RootContainer, QStringLiteral("Databases"), ContainerObject, SystemObjectFlag, date),
        entry(RelationshipsContainer, RootContainer, QStringLiteral("Relationships"), ContainerObject,
              SystemObjectFlag, date),
        entry(CatalogTdefPage, TablesContainer, QStringLiteral("MSysObjects"), TableObject, SystemObjectFlag, date),
        entry(DatabaseObject, DatabasesContainer, QStringLiteral("MSysDb"), DatabaseObjectType, SystemObjectFlag, date),
    };
    for (const CatalogEntry& table : userTables) {
        Cells cells = entry(quint32(table.tdefPage), TablesContainer, table.name, TableObject, 0, date);
        cells[LvProp] = emptyProperties();
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace jet::detail
