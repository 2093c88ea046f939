#include "data/QueryEngine.h"

#include "data/DatabaseError.h"
#include "data/JetDateLiterals.h"
#include "data/OleDate.h"
#include "platform/Language.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace data {

namespace {

const char* const collationName = "JET";
// A name no Jet field can have (Jet forbids '.' in field names).
const QString positionColumn = QStringLiteral("record.position");

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString declaredType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("TEXT COLLATE %1").arg(QLatin1String(collationName));
    case FieldKind::Integer: return QStringLiteral("INTEGER");
    case FieldKind::Real: return QStringLiteral("REAL");
    case FieldKind::Date: return QStringLiteral("DATETIME");
    case FieldKind::Boolean: return QStringLiteral("BOOLEAN");
    case FieldKind::Binary: return QStringLiteral("BLOB");
    }
    return {};
}

int compareCollated(void* engine, int size1, const void* text1, int size2, const void* text2)
{
    const QStringView a(static_cast<const QChar*>(text1), size1 / 2);
    const QStringView b(static_cast<const QChar*>(text2), size2 / 2);
    return static_cast<const QueryEngine*>(engine)->compareText(a, b);
}

// The program's query texts may only read.
int allowReading(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION: return SQLITE_OK;
    default: return SQLITE_DENY;
    }
}

// Texts are bound in place (SQLITE_STATIC): `value` outlives the statement's
// next step, which copies them into the row. Returns SQLite's result code.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    if (kind == FieldKind::Date && value.userType() == QMetaType::QDateTime)
        return sqlite3_bind_double(statement, index, dateTimeToOleDate(value.toDateTime()));
    if (value.userType() == QMetaType::QString) {
        const auto* text = static_cast<const QString*>(value.constData());
        return sqlite3_bind_text16(statement, index, text->utf16(), static_cast<int>(text->size() * 2),
                                   SQLITE_STATIC);
    }
    if (value.userType() == QMetaType::Double)
        return sqlite3_bind_double(statement, index, value.toDouble());
    if (value.userType() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    return sqlite3_bind_int64(statement, index, value.toLongLong());
}

FieldKind resultKind(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    const QByteArray type = declared ? QByteArray(declared).toUpper() : QByteArray();
    if (type == "DATETIME")
        return FieldKind::Date;
    if (type == "BOOLEAN")
        return FieldKind::Boolean;
    if (type == "INTEGER")
        return FieldKind::Integer;
    if (type == "REAL")
        return FieldKind::Real;
    if (type == "BLOB")
        return FieldKind::Binary;
    return FieldKind::Text;
}

QVariant resultValue(sqlite3_stmt* statement, int column, FieldKind kind)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_TEXT: {
        const void* text = sqlite3_column_text16(statement, column);
        if (!text)
            fail(QStringLiteral("There is not enough memory to read a text of the database."));
        return QString(static_cast<const QChar*>(text), sqlite3_column_bytes16(statement, column) / 2);
    }
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(statement, column);
        return QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column));
    }
    default: break;
    }
    if (kind == FieldKind::Date)
        return oleDateToDateTime(sqlite3_column_double(statement, column));
    if (kind == FieldKind::Boolean)
        return sqlite3_column_int64(statement, column) != 0;
    if (sqlite3_column_type(statement, column) == SQLITE_FLOAT)
        return sqlite3_column_double(statement, column);
    const qint64 number = sqlite3_column_int64(statement, column);
    if (number >= INT_MIN && number <= INT_MAX)
        return static_cast<int>(number);
    return QVariant::fromValue(number);
}

bool onlyStatementEnd(const void* tail)
{
    if (!tail)
        return true;
    for (auto* c = static_cast<const char16_t*>(tail); *c; ++c) {
        if (*c != u';' && !QChar(*c).isSpace())
            return false;
    }
    return true;
}

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

}  // namespace

QueryEngine::QueryEngine(const QString& path, const std::vector<LoadedTable>& tables)
    : m_path(path), m_collator(platform::sortLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int opened = sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (opened != SQLITE_OK)
            fail(QStringLiteral("The query engine for the database '%1' cannot be opened: %2.")
                     .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
        // Text is stored as Qt holds it, so that neither the collation nor the
        // results translate it at every use.
        execute(QStringLiteral("PRAGMA encoding = 'UTF-16'"));
        // UTF16_ALIGNED: SQLite hands the collation texts at even addresses,
        // copying them where needed, as reading them as QChar requires.
        if (sqlite3_create_collation_v2(m_db, collationName, SQLITE_UTF16_ALIGNED, this, compareCollated, nullptr) !=
            SQLITE_OK)
            raiseEngineError(QStringLiteral("the text comparison %1").arg(QLatin1String(collationName)));
        execute(QStringLiteral("BEGIN"));
        for (const LoadedTable& table : tables)
            createTable(table);
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_close_v2(m_db);
        throw;
    }
}

QueryEngine::~QueryEngine() { sqlite3_close_v2(m_db); }

namespace {

// Case-folds ASCII text into `folded`; false, leaving the rest undone, at the
// first character outside ASCII.
bool foldAscii(QStringView text, QVarLengthArray<QChar, 64>& folded)
{
    folded.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return false;
        folded[i] = QChar(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    return true;
}

}  // namespace

int QueryEngine::compareText(QStringView a, QStringView b) const
{
    if (a == b)
        return 0;
    // Sorting calls this for every pair it compares; most names are ASCII and
    // are folded here without building a string.
    QVarLengthArray<QChar, 64> foldedA, foldedB;
    if (foldAscii(a, foldedA) && foldAscii(b, foldedB))
        return m_collator.compare(QStringView(foldedA.data(), foldedA.size()), QStringView(foldedB.data(), foldedB.size()));
    return m_collator.compare(a.toString().toCaseFolded(), b.toString().toCaseFolded());
}

void QueryEngine::raiseEngineError(const QString& shownText) const
{
    // A missing table or field and a syntax error share one code
    // (SQLITE_ERROR); SQLite's own message tells them apart for the user.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    switch (sqlite3_errcode(m_db)) {
    case SQLITE_AUTH:
        fail(QStringLiteral("The database '%1' is open read-only: \"%2\" would change it.").arg(m_path, shownText));
    case SQLITE_NOMEM:
        fail(QStringLiteral("There is not enough memory to run \"%1\" on the database '%2'.").arg(shownText, m_path));
    default:
        fail(QStringLiteral("\"%1\" cannot run on the database '%2': %3.").arg(shownText, m_path, message));
    }
}

void QueryEngine::execute(const QString& sql)
{
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raiseEngineError(sql);
}

void QueryEngine::createTable(const LoadedTable& table)
{
    QStringList columns;
    for (const LoadedColumn& column : table.columns)
        columns << quotedName(column.name) + QLatin1Char(' ') + declaredType(column.kind);
    // A name SQLite keeps for itself (m_sqlite...) cannot be a table here; Jet never needs one.
    if (table.name.startsWith(QLatin1String("m_sqlite"), Qt::CaseInsensitive))
        return;
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(table.name), columns.join(u", ")));
    const QString placeholders = QStringLiteral("?, ").repeated(int(table.columns.size())).chopped(2);
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quotedName(table.name), placeholders);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, insert.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        raiseEngineError(insert);
    Statement statement(raw);
    for (const LoadedRow& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (bindValue(raw, int(i) + 1, row[i], table.columns[i].kind) != SQLITE_OK)
                raiseEngineError(insert);
        }
        if (sqlite3_step(raw) != SQLITE_DONE || sqlite3_reset(raw) != SQLITE_OK)
            raiseEngineError(insert);
    }
}

sqlite3_stmt* QueryEngine::prepareReading(const QString& sql, const QString& shownText)
{
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    // Without the authorizer in place a query text could change the tables.
    if (sqlite3_set_authorizer(m_db, allowReading, nullptr) != SQLITE_OK)
        raiseEngineError(shownText);
    const int result = sqlite3_prepare16_v2(m_db, sql.utf16(), static_cast<int>(sql.size() * 2), &statement, &tail);
    if (sqlite3_set_authorizer(m_db, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        raiseEngineError(shownText);
    }
    if (result != SQLITE_OK)
        raiseEngineError(shownText);
    if (!statement)
        fail(QStringLiteral("Invalid SQL statement; expected 'SELECT' (in \"%1\").").arg(shownText));
    if (!onlyStatementEnd(tail)) {
        sqlite3_finalize(statement);
        fail(QStringLiteral("Characters found after end of SQL statement (in \"%1\").").arg(shownText));
    }
    return statement;
}

std::unique_ptr<Snapshot> QueryEngine::run(const QString& query)
{
    if (query.trimmed().isEmpty())
        fail(QStringLiteral("The data source has no query to run (its RecordSource is empty)."));
    Statement statement(prepareReading(withDateLiteralsAsNumbers(query), query));
    sqlite3_stmt* raw = statement.get();
    auto snapshot = std::make_unique<Snapshot>(shared_from_this(), query);
    const int count = sqlite3_column_count(raw);
    for (int i = 0; i < count; ++i) {
        const auto* name = static_cast<const QChar*>(sqlite3_column_name16(raw, i));
        snapshot->columns.push_back({name ? QString(name) : QString(), resultKind(raw, i)});
    }
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            raiseEngineError(query);
        std::vector<QVariant> row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.push_back(resultValue(raw, i, snapshot->columns[i].kind));
        snapshot->rows.push_back(std::move(row));
    }
    return snapshot;
}

void QueryEngine::makeSearchTable(Snapshot& snapshot)
{
    const QString name = QStringLiteral("m_search%1").arg(++m_searchTables);
    QStringList columns{quotedName(positionColumn) + QStringLiteral(" INTEGER")};
    for (const ResultColumn& column : snapshot.columns)
        columns << quotedName(column.name) + QLatin1Char(' ') + declaredType(column.kind);
    execute(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(quotedName(name), columns.join(u", ")));
    snapshot.searchTable = name;
    const QString placeholders = QStringLiteral("?, ").repeated(int(columns.size())).chopped(2);
    const QString insert = QStringLiteral("INSERT INTO temp.%1 VALUES (%2)").arg(quotedName(name), placeholders);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, insert.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        raiseEngineError(insert);
    Statement statement(raw);
    execute(QStringLiteral("BEGIN"));
    for (std::size_t position = 0; position < snapshot.rows.size(); ++position) {
        if (sqlite3_bind_int64(raw, 1, static_cast<qint64>(position)) != SQLITE_OK)
            raiseEngineError(insert);
        const auto& row = snapshot.rows[position];
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (bindValue(raw, int(i) + 2, row[i], snapshot.columns[i].kind) != SQLITE_OK)
                raiseEngineError(insert);
        }
        if (sqlite3_step(raw) != SQLITE_DONE || sqlite3_reset(raw) != SQLITE_OK)
            raiseEngineError(insert);
    }
    execute(QStringLiteral("COMMIT"));
}

int QueryEngine::findFirst(Snapshot& snapshot, const QString& criterion)
{
    if (snapshot.searchTable.isEmpty())
        makeSearchTable(snapshot);
    const QString sql = QStringLiteral("SELECT %1 FROM temp.%2 WHERE (%3) ORDER BY 1 LIMIT 1")
                            .arg(quotedName(positionColumn), quotedName(snapshot.searchTable),
                                 withDateLiteralsAsNumbers(criterion));
    Statement statement(prepareReading(sql, criterion));
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_ROW)
        return sqlite3_column_int(statement.get(), 0);
    if (step != SQLITE_DONE)
        raiseEngineError(criterion);
    return -1;
}

void QueryEngine::dropSearchTable(const QString& name)
{
    // Called as a snapshot goes, where nothing may throw: a table that stays
    // only takes memory in the in-memory database until the engine closes.
    const QString drop = QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quotedName(name));
    (void)sqlite3_exec(m_db, drop.toUtf8().constData(), nullptr, nullptr, nullptr);
}

Snapshot::Snapshot(std::shared_ptr<QueryEngine> engine, QString query)
    : m_engine(std::move(engine)), m_query(std::move(query))
{
}

Snapshot::~Snapshot()
{
    if (m_engine && !searchTable.isEmpty())
        m_engine->dropSearchTable(searchTable);
}

int Snapshot::columnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    // "Dates.Country" names the field Country of the result.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? columnIndex(name.mid(dot + 1)) : -1;
}

}  // namespace data
