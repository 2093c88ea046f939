// The text source of a database: typed CSV files read into tables, with NULL
// told apart from empty text and quoted fields that span lines.
#include "data/jet/TextSource.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TextSource, ReadsTypedColumnsNullsAndMultiLineFields)
{
    QTemporaryDir folder;
    // The file starts with a UTF-8 byte order mark, which must not end up in the name of the first
    // column. The first data row has a line break and doubled quotes inside a quoted field, so one
    // record spans two lines.
    testsupport::writeFile(folder.filePath(QStringLiteral("Marketing.csv")),
              "\xEF\xBB\xBF" "ID:Long,Description:Memo,Rate:Double,When:DateTime,Code:Text(3)\r\n"
              "1,\"{\\rtf1 first line\r\nsecond \"\"quoted\"\" line}\",2.5,2027-01-01,abc\r\n"
              "2,\"\",-0.125,2027-12-31 23:59:58,\"\"\r\n"
              ",,,,\r\n"
              "-2147483648,\"a,b\",1e3,1899-12-30 00:00:00,\"ü,\"\"\"\r\n");
    testsupport::writeFile(folder.filePath(QStringLiteral("Dates.csv")), "Country:Text(50)\nFrance\n");
    testsupport::writeFile(folder.filePath(QStringLiteral("notes.txt")), "not a table");

    const std::vector<jet::Table> tables = jet::readTextSource(folder.path());
    // Two tables from three files: notes.txt is passed over. The checks below also rely on the
    // order, Dates before Marketing, although Marketing.csv was written first.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].name, QStringLiteral("Dates"));
    EXPECT_EQ(tables[0].rows.size(), 1u);
    const jet::Table& table = tables[1];
    EXPECT_EQ(table.name, QStringLiteral("Marketing"));
    ASSERT_EQ(table.columns.size(), 5u);
    EXPECT_EQ(table.columns[0].name, QStringLiteral("ID"));
    EXPECT_EQ(table.columns[0].type, jet::ColumnType::Long);
    EXPECT_EQ(table.columns[1].type, jet::ColumnType::Memo);
    EXPECT_EQ(table.columns[2].type, jet::ColumnType::Double);
    EXPECT_EQ(table.columns[3].type, jet::ColumnType::DateTime);
    EXPECT_EQ(table.columns[4].type, jet::ColumnType::Text);
    EXPECT_EQ(table.columns[4].textLength, 3);
    // The line holding nothing but commas counts as a row as well.
    ASSERT_EQ(table.rows.size(), 4u);

    const jet::Row& first = table.rows[0];
    EXPECT_EQ(first[0], QVariant(1));
    EXPECT_EQ(first[1].toString(), QStringLiteral("{\\rtf1 first line\r\nsecond \"quoted\" line}"));
    EXPECT_EQ(first[2].toDouble(), 2.5);
    EXPECT_EQ(first[3].toDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(first[4].toString(), QStringLiteral("abc"));

    const jet::Row& second = table.rows[1];
    // A quoted empty field is a value of no characters, while a field with nothing between its
    // commas is NULL, as the next row shows. Comparing toString() alone would not tell them apart,
    // hence the isNull() checks.
    EXPECT_FALSE(second[1].isNull());
    EXPECT_EQ(second[1].toString(), QString());
    EXPECT_EQ(second[3].toDateTime(), QDateTime(QDate(2027, 12, 31), QTime(23, 59, 58), Qt::UTC));
    EXPECT_FALSE(second[4].isNull());
    EXPECT_EQ(second[4].toString(), QString());

    for (const QVariant& value : table.rows[2])
        EXPECT_TRUE(value.isNull());

    const jet::Row& last = table.rows[3];
    // The lowest number a 32-bit Long can hold.
    EXPECT_EQ(last[0], QVariant(INT_MIN));
    EXPECT_EQ(last[1].toString(), QStringLiteral("a,b"));
    EXPECT_EQ(last[2].toDouble(), 1000.0);
    // The doubled quote stands for one, so the value is three characters long and just fills
    // Text(3), though it takes four bytes in UTF-8.
    EXPECT_EQ(last[4].toString(), QStringLiteral("ü,\""));
}

// The test runs in Europe/Berlin, where 2027-03-28 02:30 does not exist as local time.
TEST(TextSource, KeepsTheWallClockOfTimesThatLocalTimeSkips)
{
    QTemporaryDir folder;
    testsupport::writeFile(folder.filePath(QStringLiteral("T.csv")), "When:DateTime\n2027-03-28 02:30:00\n");
    const QDateTime when = jet::readTextSource(folder.path())[0].rows[0][0].toDateTime();
    // Date and time are compared as separate fields, so the check is on the clock reading itself
    // and not on a point in time that depends on a zone.
    EXPECT_EQ(when.date(), QDate(2027, 3, 28));
    EXPECT_EQ(when.time(), QTime(2, 30));
}

TEST(TextSource, RefusesAFolderWithoutTables)
{
    QTemporaryDir folder;
    // A folder that exists but is empty and one that was never created both end in SourceError,
    // not in an empty list.
    EXPECT_THROW(jet::readTextSource(folder.path()), jet::SourceError);
    EXPECT_THROW(jet::readTextSource(folder.filePath(QStringLiteral("missing"))), jet::SourceError);
}

}  // namespace
