/*
 * Refuses names, column shapes and options that the file cannot hold, and builds table definitions
 * from what remains. userTableDefs first compares the table names with each other, then checks and
 * converts one table at a time, finishing each with layOut so that its columns have their places
 * in a row. The first problem found ends the work with a WriteError, so no partial list of
 * definitions reaches the caller.
 */
#include "data/jet/JetSchema.h"

#include "data/jet/JetHeader.h"

#include <QSet>

namespace jet {

namespace {

constexpr int MaxNameLength = 64;

}  // namespace

// Reports the first problem in the order of the checks; an empty result means the name can be
// used. Length is counted in UTF-16 units, so a character outside the basic plane counts as two.
QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    if (name.size() > MaxNameLength)
        return QStringLiteral("the name is longer than %1 characters").arg(MaxNameLength);
    if (name.startsWith(QLatin1Char(' ')))
        return QStringLiteral("the name starts with a space");
    for (QChar c : name) {
        // The code is shown as at least four hex digits, so a tab is reported as U+0009.
        if (c.unicode() < 0x20 || c == QChar(0xFEFF) || QStringLiteral(".!`[]").contains(c))
            return QStringLiteral("the name contains the character U+%1, which names cannot hold")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return {};
}

namespace detail {

namespace {

constexpr int MaxColumns = 255;

[[noreturn]] void fail(const QString& message)
{
    throw WriteError(message.toStdString());
}

// Numbers and dates get flags 0x03 and the two text types 0x02, the same split that isFixedType
// makes in layOut. The two have to stay in step when a type is added.
ColumnDef userColumnDef(const Column& column)
{
    ColumnDef def;
    def.name = column.name;
    switch (column.type) {
    case ColumnType::Long:
        def.type = TypeLong, def.length = 4, def.flags = 0x03;
        break;
    case ColumnType::Double:
        def.type = TypeDouble, def.length = 8, def.flags = 0x03;
        break;
    case ColumnType::DateTime:
        def.type = TypeDateTime, def.length = 8, def.flags = 0x03;
        break;
    case ColumnType::Text:
        // The length is in bytes, two per UTF-16 unit: Text(255) gives 510. The caller has already
        // checked textLength, so the product fits 16 bits.
        def.type = TypeText, def.length = quint16(2 * column.textLength), def.flags = 0x02;
        def.sortOrder = def.compressed = true;
        break;
    case ColumnType::Memo:
        def.type = TypeMemo, def.length = 0, def.flags = 0x02;
        def.sortOrder = def.compressed = true;
        break;
    }
    return def;
}

TableDef userTableDef(const Table& table)
{
    const QString where = QStringLiteral("table \"%1\"").arg(table.name);
    if (const QString problem = nameProblem(table.name); !problem.isEmpty())
        fail(QStringLiteral("%1: %2").arg(where, problem));
    // Compared without regard to case, so "msysobjects" is refused as well.
    if (table.name.compare(QLatin1String("MSysObjects"), Qt::CaseInsensitive) == 0)
        fail(QStringLiteral("%1: the name is taken by the system catalog").arg(where));
    if (table.columns.empty() || table.columns.size() > MaxColumns)
        fail(QStringLiteral("%1: a table needs 1 to %2 columns, not %3")
                 .arg(where).arg(MaxColumns).arg(table.columns.size()));
    TableDef def;
    def.name = table.name;
    QSet<QString> seen;
    for (const Column& column : table.columns) {
        const QString at = QStringLiteral("%1, column \"%2\"").arg(where, column.name);
        if (const QString problem = nameProblem(column.name); !problem.isEmpty())
            fail(QStringLiteral("%1: %2").arg(at, problem));
        // Case folding makes "Total" and "TOTAL" the same column name.
        if (seen.contains(column.name.toCaseFolded()))
            fail(QStringLiteral("%1: the table already has a column of that name").arg(at));
        seen.insert(column.name.toCaseFolded());
        if (column.type == ColumnType::Text && (column.textLength < 1 || column.textLength > 255))
            fail(QStringLiteral("%1: a text column holds 1 to 255 characters, not %2").arg(at).arg(column.textLength));
        def.columns.push_back(userColumnDef(column));
    }
    // Runs once the column list is complete, because the offsets and indexes depend on all the
    // columns before each one.
    layOut(def);
    return def;
}

// Works on the whole list, since a single table cannot show a clash: "Orders" and "orders" are
// refused together.
void checkTableNames(const std::vector<Table>& tables)
{
    QSet<QString> seen;
    for (const Table& table : tables) {
        if (seen.contains(table.name.toCaseFolded()))
            fail(QStringLiteral("table \"%1\": the database already has a table of that name").arg(table.name));
        seen.insert(table.name.toCaseFolded());
    }
}

}  // namespace

void checkOptions(const DatabaseOptions& options)
{
    if (options.password.size() > MaxPasswordLength)
        fail(QStringLiteral("the database password is longer than %1 characters").arg(MaxPasswordLength));
    if (options.password.contains(QChar(0)))
        fail(QStringLiteral("the database password contains a zero character"));
    // The range is checked on the UTC date, so a local time close to a year's end can fall on the
    // other side of the limit.
    const QDateTime created = options.created.toUTC();
    if (!created.isValid() || created.date() < QDate(1900, 1, 1) || created.date().year() > 9999)
        fail(QStringLiteral("the creation date must lie between the years 1900 and 9999"));
}

std::vector<TableDef> userTableDefs(const std::vector<Table>& tables)
{
    checkTableNames(tables);
    std::vector<TableDef> defs;
    for (const Table& table : tables)
        defs.push_back(userTableDef(table));
    return defs;
}

}  // namespace detail

}  // namespace jet
