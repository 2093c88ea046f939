#include "data/loader/JetTableReader.h"

#include "data/loader/TableStreamWriter.h"

#include <mdbtools.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace data {

namespace {

constexpr int pageSize = MDB_PGSIZE;
constexpr int rowOffsetMask = 0x1FFF;
constexpr std::size_t longValueHeader = MDB_MEMO_OVERHEAD;
constexpr int maxLongValuePieces = 1 << 20;

std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// What makes the file unreadable; the loader hands its message to the program.
class Unreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) { throw Unreadable(message); }

std::string quoted(const char* name) { return "'" + std::string(name) + "'"; }

// libmdb's names and texts are UTF-8; a byte that is not stands for U+FFFD.
std::u16string utf16(const char* utf8)
{
    std::unique_ptr<char, decltype(&g_free)> valid(g_utf8_make_valid(utf8, -1), &g_free);
    glong units = 0;
    std::unique_ptr<gunichar2, decltype(&g_free)> text(g_utf8_to_utf16(valid.get(), -1, nullptr, &units, nullptr),
                                                       &g_free);
    if (!text)
        return {};
    return {reinterpret_cast<const char16_t*>(text.get()), static_cast<std::size_t>(units)};
}

// A number libmdb wrote as text ("-12.5"), read as C reads it whatever the locale.
double numberOf(const char* text)
{
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// One row of the LVAL page at `pgRow` (page number << 8 | row number).
std::string longValueRow(MdbHandle* mdb, std::uint32_t pgRow)
{
    void* page = nullptr;
    int start = 0;
    size_t length = 0;
    if (mdb_find_pg_row(mdb, static_cast<int>(pgRow), &page, &start, &length) != 0 || start < 0
        || start + length > static_cast<std::size_t>(pageSize))
        fail("a long text points to page " + std::to_string(pgRow >> 8) + ", which does not hold it");
    return {static_cast<const char*>(page) + start, length};
}

// The bytes of a Memo or OLE value whose 12-byte header is at `field`.
std::string readLongValue(MdbHandle* mdb, const unsigned char* field, std::size_t size)
{
    if (size < longValueHeader)
        return {};
    const std::uint32_t word = le32(field);
    const std::uint32_t length = word & 0x00FFFFFF;
    const unsigned kind = word >> 24;
    if (kind & 0x80)
        return {reinterpret_cast<const char*>(field) + longValueHeader, size - longValueHeader};
    if (kind & 0x40)
        return longValueRow(mdb, le32(field + 4));
    if (kind != 0)
        fail("a long text has an unknown storage kind " + std::to_string(kind));
    std::string value;
    std::uint32_t pgRow = le32(field + 4);
    for (int piece = 0; pgRow != 0 && value.size() < length; ++piece) {
        if (piece == maxLongValuePieces)
            fail("a long text's pages run in a circle");
        const std::string row = longValueRow(mdb, pgRow);
        if (row.size() < 4)
            break;
        pgRow = le32(reinterpret_cast<const unsigned char*>(row.data()));
        value.append(row, 4, std::min<std::size_t>(row.size() - 4, length - value.size()));
    }
    if (value.size() < length)
        fail("a long text is cut short (" + std::to_string(value.size()) + " of " + std::to_string(length) + " bytes)");
    return value;
}

std::size_t fixedSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID:
    case MDB_NUMERIC: return 16;
    default: return 0;
    }
}

template <typename T>
T fromBytes(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void writeValue(MdbHandle* mdb, const MdbColumn& column, const MdbField& field, stream::Writer& out)
{
    if (column.col_type == MDB_BOOL)
        return out.boolean(!field.is_null);
    if (field.is_null)
        return out.nullValue();
    if (field.start < 0 || field.siz < 0 || field.start + field.siz > pageSize
        || field.start + fixedSize(column.col_type) > static_cast<std::size_t>(pageSize))
        fail("a value of the field " + quoted(column.name) + " lies outside its page");
    const unsigned char* p = mdb->pg_buf + field.start;
    const auto size = static_cast<std::size_t>(field.siz);
    switch (column.col_type) {
    case MDB_TEXT: return out.text(decodeJetText(p, size));
    case MDB_MEMO: {
        const std::string bytes = readLongValue(mdb, p, size);
        return out.text(decodeJetText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }
    case MDB_OLE: return out.binary(readLongValue(mdb, p, size));
    case MDB_BINARY: return out.binary({reinterpret_cast<const char*>(p), size});
    case MDB_BYTE: return out.integer(p[0]);
    case MDB_INT: return out.integer(fromBytes<std::int16_t>(p));
    case MDB_LONGINT:
    case MDB_COMPLEX: return out.integer(fromBytes<std::int32_t>(p));
    case MDB_MONEY: return out.real(fromBytes<std::int64_t>(p) / 10000.0);
    case MDB_FLOAT: return out.real(fromBytes<float>(p));
    case MDB_DOUBLE:
    case MDB_DATETIME: return out.real(fromBytes<double>(p));
    case MDB_REPID: {
        std::unique_ptr<char, decltype(&g_free)> text(mdb_uuid_to_string(mdb->pg_buf, field.start), &g_free);
        return out.text(utf16(text.get()));
    }
    case MDB_NUMERIC: {
        std::unique_ptr<char, decltype(&g_free)> text(
            mdb_numeric_to_string(mdb, field.start, column.col_scale, column.col_prec), &g_free);
        return out.real(numberOf(text.get()));
    }
    default: return out.nullValue();
    }
}

FieldKind kindOf(int type)
{
    switch (type) {
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return FieldKind::Text;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return FieldKind::Integer;
    case MDB_DATETIME: return FieldKind::Date;
    case MDB_BOOL: return FieldKind::Boolean;
    case MDB_BINARY:
    case MDB_OLE: return FieldKind::Binary;
    default: return FieldKind::Real;
    }
}

void readTable(MdbHandle* mdb, MdbCatalogEntry* entry, stream::Writer& out, unsigned maxRows)
{
    const std::string name = quoted(entry->object_name);
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (table && table->num_rows > maxRows)
        return;
    if (!table || !mdb_read_columns(table.get()) || table->columns->len != table->num_cols)
        fail("the definition of the table " + name + " cannot be read");
    out.beginTable(utf16(entry->object_name));
    std::vector<const MdbColumn*> columns;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        columns.push_back(static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i)));
        out.column(utf16(columns.back()->name), kindOf(columns.back()->col_type));
    }
    std::vector<MdbField> fields(table->num_cols);
    unsigned rows = 0;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        int start = 0;
        size_t length = 0;
        if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &length) != 0
            || mdb_crack_row(table.get(), start & rowOffsetMask, length, fields.data()) < 0)
            fail("a record of the table " + name + " cannot be read");
        out.beginRow();
        for (unsigned i = 0; i < table->num_cols; ++i)
            writeValue(mdb, *columns[fields[i].colnum], fields[i], out);
        ++rows;
    }
    if (rows != table->num_rows)
        fail("only " + std::to_string(rows) + " of the " + std::to_string(table->num_rows) + " records of the table "
             + name + " can be read");
}

}  // namespace

std::u16string decodeJetText(const unsigned char* bytes, std::size_t size)
{
    std::u16string text;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        bool oneByte = true;
        for (std::size_t i = 2; i < size;) {
            if (bytes[i] == 0) {
                oneByte = !oneByte;
                ++i;
            } else if (oneByte) {
                text.push_back(bytes[i++]);
            } else if (i + 1 < size) {
                text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
                i += 2;
            } else {
                break;
            }
        }
        return text;
    }
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

void readTablesWithLibmdb(const char* bytes, std::size_t size, stream::Writer& out, unsigned maxRows)
{
    try {
        std::unique_ptr<MdbHandle, HandleCloser> mdb(
            mdb_open_buffer(const_cast<char*>(bytes), size, MDB_NOFLAGS));
        if (!mdb || mdb->f->jet_version != MDB_VER_JET4)
            fail("its header cannot be read");
        if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
            fail("its catalog of tables cannot be read");
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                readTable(mdb.get(), entry, out, maxRows);
        }
        out.finish();
    } catch (const Unreadable& failure) {
        out.error(failure.what());
    }
}

}  // namespace data
