/*
 * Fetches a table's cells by two routes and builds the text to compare them with. readWithLibmdb
 * walks catalog, table and rows in this process and keeps each cell's formatted text beside its
 * stored bytes, which decodeStoredText can turn into a string without libmdb's own conversion.
 * exportWithMdbExport starts the tool through runTool and splits the CSV it prints. Both routes
 * use dateFormat, and shownByMdbtools spells the same format in Qt's letters, so the two must
 * change together.
 */
#include "tests/jetwriter/MdbReadBack.h"

#include "data/jet/CsvReader.h"
#include "data/jet/JetEncoding.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <mdbtools.h>

namespace jettest {

namespace {

// Every bound column gets a buffer of this size, and mdb_set_bind_size tells libmdb the same
// number. With smaller buffers libmdb could write past their end.
constexpr size_t BindSize = 400000;
const char dateFormat[] = "%Y-%m-%d %H:%M:%S";

struct MdbCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// QString::fromUtf8 drops a leading U+FEFF, which here is part of the value.
QString fromUtf8KeepingBom(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

}  // namespace

std::optional<LibmdbTable> readWithLibmdb(const QString& file, const QString& tableName)
{
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb)
        return std::nullopt;
    mdb_set_date_fmt(mdb.get(), dateFormat);
    mdb_set_bind_size(mdb.get(), BindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        return std::nullopt;
    QByteArray name = tableName.toUtf8();
    // Declared after the handle and so destroyed before it: the table definition is freed while
    // its database is still open.
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table_by_name(mdb.get(), name.data(), MDB_TABLE));
    if (!table)
        return std::nullopt;
    mdb_read_columns(table.get());
    mdb_rewind_table(table.get());

    LibmdbTable result;
    const unsigned columnCount = table->num_cols;
    // libmdb keeps the addresses given to mdb_bind_column and writes through them on each fetch,
    // so both vectors get their full size here and must not be resized later.
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(BindSize));
    std::vector<int> lengths(columnCount);
    for (unsigned c = 0; c < columnCount; ++c) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        result.columns.append(QString::fromUtf8(column->name));
        mdb_bind_column(table.get(), int(c + 1), buffers[c].data(), &lengths[c]);
    }
    std::vector<MdbField> fields(columnCount);
    while (mdb_fetch_row(table.get())) {
        int start = 0;
        size_t size = 0;
        // The fetch has already moved cur_row past the row it delivered, hence the minus one.
        // Locating and cracking that row again gives the field bytes before any formatting.
        mdb_find_row(mdb.get(), int(table->cur_row) - 1, &start, &size);
        mdb_crack_row(table.get(), start, size, fields.data());
        std::vector<LibmdbCell> row(columnCount);
        for (unsigned c = 0; c < columnCount; ++c) {
            row[c].isNull = fields[c].is_null;
            row[c].text = fromUtf8KeepingBom(QByteArray(buffers[c].data(), lengths[c]));
            if (!fields[c].is_null)
                row[c].raw = QByteArray(static_cast<const char*>(fields[c].value), fields[c].siz);
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

ToolResult runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    // A program that cannot be started ends up here too, as does one still running after 120
    // seconds. exitCode then keeps its default of -1, which tells this case from a tool that ran
    // and failed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        result.errors = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

ExportedTable exportWithMdbExport(const QString& file, const QString& table)
{
    ExportedTable exported;
    exported.run = runTool(QStringLiteral("mdb-export"),
                           {QStringLiteral("-D"), QString::fromLatin1(dateFormat), QStringLiteral("-T"),
                            QString::fromLatin1(dateFormat), file, table});
    jet::detail::CsvReader reader(exported.run.output);
    jet::detail::CsvRecord record;
    if (reader.next(record))
        exported.header = record.fields;
    while (reader.next(record))
        exported.rows.push_back(record.fields);
    return exported;
}

QString shownByMdbtools(const QVariant& value, jet::ColumnType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case jet::ColumnType::Long:
        return QString::number(value.toInt());
    case jet::ColumnType::Double:
        // Sixteen significant digits do not tell all doubles apart: 0.30000000000000004 is shown
        // as 0.3.
        return QString::asprintf("%.16g", value.toDouble());
    case jet::ColumnType::DateTime: {
        const QDateTime moment = value.toDateTime();
        return QDateTime(moment.date(), moment.time()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case jet::ColumnType::Text:
    case jet::ColumnType::Memo: {
        QString text = value.toString();
        for (QChar& unit : text) {
            if (unit.isSurrogate())
                unit = QLatin1Char('?');
        }
        return text;
    }
    }
    return {};
}

QString decodeStoredText(const QByteArray& stored)
{
    // FF FE marks the compressed form, which starts with one byte per character; a zero byte
    // switches between one and two bytes and adds no text itself. For example FF FE 41 00 3C 04 00
    // 42 gives "A", U+043C and "B".
    if (!stored.startsWith("\xFF\xFE"))
        return QString(reinterpret_cast<const QChar*>(stored.constData()), stored.size() / 2);
    QString text;
    bool oneByte = true;
    for (qsizetype i = 2; i < stored.size();) {
        if (stored[i] == '\0') {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            text.append(QChar(quint8(stored[i++])));
        } else {
            text.append(QChar(jet::detail::getU16(stored.constData() + i)));
            i += 2;
        }
    }
    return text;
}

QByteArray headerPage(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    return input.read(4096);
}

}  // namespace jettest
