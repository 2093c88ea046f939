// Files made by the Jet 4 writer read back value for value through libmdb and
// mdb-export; the header carries the database password; bad values are refused
// without leaving a file behind.
#include "data/jet/JetEncoding.h"
#include "data/jet/JetHeader.h"
#include "data/jet/JetWriter.h"
#include "tests/jetwriter/MdbReadBack.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using jet::Column;
using jet::ColumnType;
using jet::Row;
using jet::Table;
using namespace jettest;

namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Exactly `units` UTF-16 units that must be stored plain (two bytes each): the
// leading U+0100 cannot be compressed. The digits make misplaced pieces visible.
QString plainText(int units)
{
    QString text;
    text.reserve(units);
    if (units > 0)
        text.append(QChar(0x0100));
    for (int i = 1; i < units; ++i)
        text.append(QChar(u'0' + (i / 7) % 10));
    return text;
}

QString asciiText(int units)
{
    QString text;
    for (int i = 0; i < units; ++i)
        text.append(QChar(u'a' + (i / 3) % 26));
    return text;
}

Table typesTable()
{
    return {QStringLiteral("Types"),
            {{"Name", ColumnType::Text, 50}, {"Notes", ColumnType::Memo}, {"Count", ColumnType::Long},
             {"Amount", ColumnType::Double}, {"When", ColumnType::DateTime}},
            {
                {QStringLiteral("Zürich"), QStringLiteral("short memo"), 42, 0.1, at(2024, 1, 1)},
                {QStringLiteral("Max"), QStringLiteral("x"), INT_MAX, 1e300, at(2099, 12, 31, 23, 59, 59)},
                {QStringLiteral("Min"), QStringLiteral("y"), INT_MIN, -1.5e-300, at(1899, 12, 30)},
                {QStringLiteral("Noon"), QStringLiteral("z"), 0, 0.0, at(1900, 1, 1, 12)},
                {QStringLiteral("Leap"), QStringLiteral("π"), 7, 3.141592653589793, at(2024, 2, 29, 12, 34, 56)},
                {QStringLiteral("Last"), QStringLiteral("last"), -1, -2.5, at(9999, 12, 31, 23, 59, 59)},
            }};
}

Table nullsTable()
{
    const QVariant null;
    return {QStringLiteral("Nulls"),
            {{"Name", ColumnType::Text, 10}, {"Notes", ColumnType::Memo}, {"Count", ColumnType::Long},
             {"Amount", ColumnType::Double}, {"When", ColumnType::DateTime}, {"Tail", ColumnType::Text, 5}},
            {
                {null, null, null, null, null, null},
                {null, QStringLiteral("m"), 1, 1.5, at(2027, 5, 1), QStringLiteral("t")},
                {QStringLiteral("n"), null, 2, 2.5, at(2027, 5, 2), QStringLiteral("t")},
                {QStringLiteral("n"), QStringLiteral("m"), null, 3.5, at(2027, 5, 3), QStringLiteral("t")},
                {QStringLiteral("n"), QStringLiteral("m"), 4, null, at(2027, 5, 4), QStringLiteral("t")},
                {QStringLiteral("n"), QStringLiteral("m"), 5, 5.5, null, QStringLiteral("t")},
                {QStringLiteral("n"), QStringLiteral("m"), 6, 6.5, at(2027, 5, 6), null},
                {QString(""), QString(""), 7, 7.5, at(2027, 5, 7), QString("")},
            }};
}

Table unicodeTable()
{
    const QStringList texts = {
        QStringLiteral("plain ASCII"),
        QStringLiteral("Ärger über Öl"),
        QStringLiteral("Zürich – Genève"),       // one-byte and two-byte mode mixed
        QStringLiteral("日本語"),                // no unit with a zero low byte, longer compressed
        QStringLiteral("Āb"),                    // U+0100 forces plain UTF-16
        QStringLiteral("x一y"),                  // U+4E00 as well
        QStringLiteral("abc ĀĀ def"),
        QString(QChar(0xFEFF)) + QStringLiteral("abc"),  // looks like the compression marker
        QString(QChar(0xFEFF)),
        QStringLiteral("a😀b"),                  // a surrogate pair
        QStringLiteral("😀"),
        QStringLiteral("€"),
        QStringLiteral("a"),
        QStringLiteral("He said \"hi\", then\nleft"),
    };
    Table table{QStringLiteral("Unicode"), {{"T", ColumnType::Text, 255}, {"M", ColumnType::Memo}}, {}};
    for (const QString& text : texts)
        table.rows.push_back({text, text});
    return table;
}

Table memosTable()
{
    // Memo sizes in stored bytes: 4076 takes one long-value row; 4078, 8152
    // and 100000 are chains of pieces; the short ones stay in the row.
    const std::vector<QString> memos = {
        QString(""),    plainText(32),   plainText(33),    plainText(2038),  plainText(2039),
        plainText(4076), plainText(50000), asciiText(1024), asciiText(1025),  asciiText(1),
        asciiText(3000), plainText(50000) + QStringLiteral("!"),
    };
    Table table{QStringLiteral("Memos"),
                {{"Id", ColumnType::Long}, {"Body", ColumnType::Memo}, {"Tag", ColumnType::Text, 20},
                 {"Other", ColumnType::Memo}},
                {}};
    for (size_t i = 0; i < memos.size(); ++i)
        table.rows.push_back({int(i), memos[i], QStringLiteral("tag %1").arg(i), plainText(int(100 * i))});
    table.rows.push_back({int(memos.size()), QVariant(), QStringLiteral("null memo"), QVariant()});
    // Two memos that do not both fit in one row; a memo that fills its row to
    // the last byte the writer allows (4060), and one two bytes longer.
    table.rows.push_back({100, plainText(1500), QStringLiteral("both"), plainText(1500) + QStringLiteral("?")});
    table.rows.push_back({101, plainText(2015), QString(""), QVariant()});
    table.rows.push_back({102, plainText(2016), QString(""), QVariant()});
    return table;
}

Table emptyTable()
{
    return {QStringLiteral("Empty"),
            {{"Name", ColumnType::Text, 5}, {"Notes", ColumnType::Memo}, {"Count", ColumnType::Long}},
            {}};
}

Table fixedOnlyTable()
{
    Table table{QStringLiteral("Numbers"),
                {{"N", ColumnType::Long}, {"Half", ColumnType::Double}, {"Day", ColumnType::DateTime}},
                {}};
    for (int i = 0; i < 600; ++i)
        table.rows.push_back({i, i / 2.0, at(2000, 1, 1).addDays(i)});
    return table;
}

Table manyRowsTable()
{
    Table table{QStringLiteral("Many"),
                {{"Id", ColumnType::Long}, {"Name", ColumnType::Text, 50}, {"When", ColumnType::DateTime},
                 {"Rate", ColumnType::Double}, {"Note", ColumnType::Memo}},
                {}};
    for (int i = 0; i < 5000; ++i) {
        const QVariant note = i % 10 == 0 ? QVariant(asciiText(100 + i % 300)) : QVariant();
        table.rows.push_back({i, QStringLiteral("Row %1").arg(i), at(2027, 1, 1).addSecs(3607LL * i), i / 7.0, note});
    }
    return table;
}

// Rows of 7 bytes: more than the 255 rows a page may hold would fit.
Table tinyRowsTable()
{
    Table table{QStringLiteral("Tiny"), {{"N", ColumnType::Long}}, {}};
    for (int i = 0; i < 1000; ++i)
        table.rows.push_back({i * 3});
    return table;
}

// About 600 pages: the table's pages span more than one inline usage map covers.
Table manyPagesTable()
{
    Table table{QStringLiteral("Wide"), {{"Id", ColumnType::Long}, {"Text", ColumnType::Text, 255}}, {}};
    for (int i = 0; i < 6000; ++i)
        table.rows.push_back({i, plainText(200).replace(1, 10, QStringLiteral("%1").arg(i, 10))});
    return table;
}

// A small table whose pages all lie beyond page 511.
Table afterTable()
{
    Table table{QStringLiteral("After"), {{"Id", ColumnType::Long}, {"Name", ColumnType::Text, 20}}, {}};
    for (int i = 0; i < 10; ++i)
        table.rows.push_back({i, QStringLiteral("after %1").arg(i)});
    return table;
}

std::vector<Table> allTables()
{
    return {typesTable(),     nullsTable(),    unicodeTable(),   memosTable(), emptyTable(),
            fixedOnlyTable(), tinyRowsTable(), manyRowsTable(), manyPagesTable(), afterTable()};
}

// mdbtools formats no date past 1,000,000 days (late 4637).
bool mdbtoolsShowsDate(const QVariant& value)
{
    return value.isNull() || value.toDateTime().date().year() < 4000;
}

QString describe(const Table& table, size_t row, size_t column)
{
    return QStringLiteral("row %1, column %2").arg(row + 1).arg(table.columns[column].name);
}

QStringList libmdbMismatches(const Table& table, const LibmdbTable& read)
{
    QStringList problems;
    for (size_t r = 0; r < table.rows.size() && problems.size() < 10; ++r) {
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const QVariant& value = table.rows[r][c];
            const LibmdbCell& cell = read.rows[r][c];
            const ColumnType type = table.columns[c].type;
            const QString where = describe(table, r, c);
            if (cell.isNull != value.isNull())
                problems << where + QStringLiteral(": NULL is %1").arg(cell.isNull);
            if (type != ColumnType::DateTime || mdbtoolsShowsDate(value)) {
                if (cell.text != shownByMdbtools(value, type))
                    problems << where + QStringLiteral(": libmdb shows \"%1\"").arg(cell.text.left(80));
            }
            if (type == ColumnType::Text && !value.isNull() && decodeStoredText(cell.raw) != value.toString())
                problems << where + QStringLiteral(": stored text decodes to \"%1\"").arg(decodeStoredText(cell.raw));
            if (type == ColumnType::DateTime && !value.isNull()
                && jet::detail::getDouble(cell.raw.constData()) != jet::detail::toOleDate(value.toDateTime()))
                problems << where + QStringLiteral(": stored date differs");
        }
    }
    return problems;
}

QStringList exportMismatches(const Table& table, const ExportedTable& exported)
{
    QStringList problems;
    for (size_t r = 0; r < table.rows.size() && problems.size() < 10; ++r) {
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const QVariant& value = table.rows[r][c];
            if (table.columns[c].type == ColumnType::DateTime && !mdbtoolsShowsDate(value))
                continue;
            const QString shown = exported.rows[r].value(qsizetype(c));
            if (shown != shownByMdbtools(value, table.columns[c].type))
                problems << describe(table, r, c) + QStringLiteral(": mdb-export shows \"%1\"").arg(shown.left(80));
        }
    }
    return problems;
}

QStringList columnNames(const Table& table)
{
    QStringList names;
    for (const Column& column : table.columns)
        names << column.name;
    return names;
}

// One database with every case, written once for the tests that read it.
class WrittenDatabase : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        m_folder = new QTemporaryDir;
        m_tables = new std::vector<Table>(allTables());
        jet::DatabaseOptions options;
        options.password = QStringLiteral("s3cret-Pässwort");
        jet::writeDatabase(file(), *m_tables, options);
    }

    static void TearDownTestSuite()
    {
        delete m_tables;
        delete m_folder;
    }

    static QString file() { return m_folder->filePath(QStringLiteral("cases.hdx")); }
    static const Table& table(int index) { return (*m_tables)[size_t(index)]; }

private:
    static inline QTemporaryDir* m_folder = nullptr;
    static inline std::vector<Table>* m_tables = nullptr;
};

class WrittenTable : public WrittenDatabase, public ::testing::WithParamInterface<int> {};

TEST_P(WrittenTable, ReadsBackIdenticallyThroughLibmdb)
{
    const Table& expected = table(GetParam());
    const std::optional<LibmdbTable> read = readWithLibmdb(file(), expected.name);
    ASSERT_TRUE(read) << "libmdb cannot open " << expected.name.toStdString();
    EXPECT_EQ(read->columns, columnNames(expected));
    ASSERT_EQ(read->rows.size(), expected.rows.size());
    EXPECT_EQ(libmdbMismatches(expected, *read).join(u'\n').toStdString(), "");
}

TEST_P(WrittenTable, ReadsBackIdenticallyThroughMdbExport)
{
    const Table& expected = table(GetParam());
    const ExportedTable exported = exportWithMdbExport(file(), expected.name);
    ASSERT_EQ(exported.run.exitCode, 0) << exported.run.errors.toStdString();
    EXPECT_EQ(exported.run.errors.toStdString(), "");
    EXPECT_EQ(exported.header, columnNames(expected));
    ASSERT_EQ(exported.rows.size(), expected.rows.size());
    EXPECT_EQ(exportMismatches(expected, exported).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryCase, WrittenTable, ::testing::Range(0, int(allTables().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return allTables()[size_t(info.param)].name.toStdString();
                         });

TEST_F(WrittenDatabase, IsAnAccess2000FileListingExactlyItsTables)
{
    EXPECT_EQ(runTool(QStringLiteral("mdb-ver"), {file()}).output.trimmed(), QStringLiteral("JET4"));
    QStringList listed = runTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file()}).output.split(
        u'\n', Qt::SkipEmptyParts);
    QStringList expected;
    for (const Table& t : allTables())
        expected << t.name;
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    const ToolResult schema = runTool(QStringLiteral("mdb-schema"), {file()});
    EXPECT_EQ(schema.exitCode, 0);
    EXPECT_EQ(schema.errors.toStdString(), "");
}

// The page of a usage-map row that a TDEF points to at `offset`.
QByteArray usageMapRow(const QByteArray& bytes, int tdefPage, int offset)
{
    const quint32 pointer = jet::detail::getU32(bytes.constData() + tdefPage * 4096 + offset);
    const char* page = bytes.constData() + (pointer >> 8) * 4096;
    const int slot = jet::detail::getU16(page + 14 + 2 * (pointer & 0xFF));
    return QByteArray(page + slot, 69);
}

TEST(JetWriterLayout, LargeTablesUseTheReferenceAndOffsetUsageMaps)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("maps.hdx"));
    jet::writeDatabase(file, {manyPagesTable(), afterTable()});
    QFile input(file);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    const QByteArray bytes = input.readAll();
    EXPECT_EQ(usageMapRow(bytes, 3, 55).at(0), 0x01) << "Wide: reference map";
    const QByteArray after = usageMapRow(bytes, 4, 55);
    EXPECT_EQ(after.at(0), 0x00) << "After: inline map";
    EXPECT_GT(jet::detail::getU32(after.constData() + 1), 511u) << "After: map starting past page 511";
    for (const Table& table : {manyPagesTable(), afterTable()}) {
        const std::optional<LibmdbTable> read = readWithLibmdb(file, table.name);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->rows.size(), table.rows.size());
    }
}

struct PasswordCase {
    QString password;
    QDateTime created;
};

TEST(JetWriterPassword, HeaderHoldsThePasswordMaskedWithTheCreationDate)
{
    const std::vector<PasswordCase> cases = {
        {QString(), at(2026, 1, 1)},
        {QStringLiteral("secret7"), at(2026, 1, 1)},
        {QStringLiteral("s3cret-Pässwort"), at(2022, 1, 7, 16, 24)},
        {QStringLiteral("12345678901234567890"), at(1900, 1, 1)},
        {QStringLiteral("日本語パスワード"), at(2099, 12, 31, 23, 59, 59)},
    };
    QTemporaryDir folder;
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const QString file = folder.filePath(QStringLiteral("password.hdx"));
        jet::writeDatabase(file, {afterTable()}, {c.password, c.created});
        const QByteArray page0 = headerPage(file);
        EXPECT_TRUE(jet::isJet4Header(page0));
        EXPECT_EQ(jet::decodeDatabasePassword(page0), c.password);

        QByteArray clear = page0.mid(0x18, 128);
        jet::detail::rc4(clear.data(), 128, QByteArray("\xC7\xDA\x39\x6B", 4));
        EXPECT_EQ(jet::detail::getU32(clear.constData() + 0x3E - 0x18), 0u) << "pages are not encrypted";
        const quint32 days = quint32(jet::detail::toOleDate(c.created));
        EXPECT_EQ(jet::detail::getDouble(clear.constData() + 0x72 - 0x18), jet::detail::toOleDate(c.created));
        const char* field = clear.constData() + 0x42 - 0x18;
        for (int i = 2 * int(c.password.size()); i < 40; ++i)
            EXPECT_EQ(quint8(field[i]), quint8(days >> (8 * (i % 4)))) << "mask byte " << i;
        EXPECT_EQ(runTool(QStringLiteral("mdb-ver"), {file}).output.trimmed(), QStringLiteral("JET4"));
        EXPECT_EQ(exportWithMdbExport(file, QStringLiteral("After")).rows.size(), 10u);
    }
}

TEST(JetWriterPassword, AccessFilesDecodeToTheirPasswords)
{
    const QString withPassword = testsupport::sharedFixture(QStringLiteral("access/V2000_with-password.mdb"));
    ASSERT_TRUE(QFile::exists(withPassword)) << "the Access fixture " << withPassword.toStdString() << " is missing";
    EXPECT_EQ(jet::decodeDatabasePassword(headerPage(withPassword)), QStringLiteral("password"));
    EXPECT_EQ(jet::decodeDatabasePassword(headerPage(
                  testsupport::sharedFixture(QStringLiteral("access/V2000_no-password.mdb")))),
              QString());
    EXPECT_EQ(jet::decodeDatabasePassword(headerPage(
                  testsupport::sharedFixture(QStringLiteral("access/V2003_with-password.mdb")))),
              QStringLiteral("password"));
}

struct RefusedCase {
    const char* what;
    Table table;
    jet::DatabaseOptions options;
    const char* message;
};

// Table "T" whose first row is fine and whose second row is `row`.
Table afterAGoodRow(std::vector<Column> columns, Row row)
{
    Table table{QStringLiteral("T"), std::move(columns), {}};
    table.rows.push_back({QStringLiteral("first"), QVariant(1)});
    table.rows.back().resize(table.columns.size());
    table.rows.push_back(std::move(row));
    return table;
}

// Nine full Text(255) columns that must be stored plain: 4590 bytes of text.
Table tooWideRowTable()
{
    Table table{QStringLiteral("T"), {}, {{}}};
    for (int i = 0; i < 9; ++i) {
        table.columns.push_back({QStringLiteral("A%1").arg(i), ColumnType::Text, 255});
        table.rows[0].push_back(plainText(255));
    }
    return table;
}

TEST(JetWriterRefuses, ValuesThatDoNotFitNamingTableRowAndColumn)
{
    const std::vector<Column> columns = {{"Name", ColumnType::Text, 5}, {"Count", ColumnType::Long},
                                         {"When", ColumnType::DateTime}, {"Rate", ColumnType::Double}};
    const std::vector<RefusedCase> cases = {
        {"text too long", afterAGoodRow(columns, {QStringLiteral("sixsix"), 1, QVariant(), 1.0}),
         {}, "table \"T\", row 2, column \"Name\": the text has 6 characters, more than the column's 5"},
        {"text into a Long", afterAGoodRow(columns, {QVariant(), QStringLiteral("7"), QVariant(), 1.0}),
         {}, "table \"T\", row 2, column \"Count\": expected a whole number"},
        {"number into a Text", afterAGoodRow(columns, {7, 1, QVariant(), 1.0}),
         {}, "table \"T\", row 2, column \"Name\": expected text"},
        {"text into a Double", afterAGoodRow(columns, {QVariant(), 1, QVariant(), QStringLiteral("1.5")}),
         {}, "table \"T\", row 2, column \"Rate\": expected a number"},
        {"Long out of range", afterAGoodRow(columns, {QVariant(), QVariant(qlonglong(1) << 31), QVariant(), 1.0}),
         {}, "table \"T\", row 2, column \"Count\": 2147483648 does not fit"},
        {"date before 1899-12-30", afterAGoodRow(columns, {QVariant(), 1, at(1899, 12, 29, 23, 59, 59), 1.0}),
         {}, "table \"T\", row 2, column \"When\": 1899-12-29 23:59:59 lies outside 1899-12-30 to 9999-12-31"},
        {"date after 9999", afterAGoodRow(columns, {QVariant(), 1, QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC), 1.0}),
         {}, "table \"T\", row 2, column \"When\":"},
        {"infinite Double", afterAGoodRow(columns, {QVariant(), 1, QVariant(), INFINITY}),
         {}, "table \"T\", row 2, column \"Rate\": inf is not a finite number"},
        {"too few values", afterAGoodRow(columns, {QVariant(), 1}),
         {}, "table \"T\", row 2: the row has 2 values for 4 columns"},
        {"unstorable text", afterAGoodRow(columns, {QString(QChar(0xFEFF)) + QStringLiteral("Ā"), 1, QVariant(), 1.0}),
         {}, "table \"T\", row 2, column \"Name\": text that starts with U+FEFF"},
        {"password too long", afterAGoodRow(columns, {QVariant(), 1, QVariant(), 1.0}),
         {QStringLiteral("123456789012345678901")}, "the database password is longer than 20 characters"},
        {"duplicate column", Table{QStringLiteral("T"), {{"A", ColumnType::Long}, {"a", ColumnType::Long}}, {}},
         {}, "table \"T\", column \"a\": the table already has a column of that name"},
        {"text column of 256", Table{QStringLiteral("T"), {{"A", ColumnType::Text, 256}}, {}},
         {}, "table \"T\", column \"A\": a text column holds 1 to 255 characters, not 256"},
        {"row too long", tooWideRowTable(), {}, "table \"T\", row 1: the row takes 4616 bytes, more than the 4060"},
        {"table named like the catalog", Table{QStringLiteral("msysobjects"), {{"A", ColumnType::Long}}, {}},
         {}, "table \"msysobjects\": the name is taken by the system catalog"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("refused.hdx"));
        try {
            jet::writeDatabase(file, {afterTable(), c.table}, c.options);
            ADD_FAILURE() << "no WriteError";
        } catch (const jet::WriteError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}

TEST(JetWriterRefuses, AFailedWriteLeavesTheExistingFileAsItWas)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dates.hdx"));
    jet::writeDatabase(file, {afterTable()});
    const QByteArray before = headerPage(file);
    Table bad = afterTable();
    bad.rows[5][1] = QStringLiteral("far too long for twenty characters");
    EXPECT_THROW(jet::writeDatabase(file, {bad}), jet::WriteError);
    EXPECT_EQ(headerPage(file), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("dates.hdx")});
    EXPECT_EQ(exportWithMdbExport(file, QStringLiteral("After")).rows.size(), 10u);
}

TEST(JetWriterRefuses, AFolderThatDoesNotExist)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("missing/dates.hdx"));
    EXPECT_THROW(jet::writeDatabase(file, {afterTable()}), jet::WriteError);
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
