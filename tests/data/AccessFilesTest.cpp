// Files made by Access itself: the password rule and reading their table.
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using datatest::dataSource;
using datatest::errorOf;

namespace {

// Takes the bare file name: "V2000_no-password.mdb" becomes "access/V2000_no-password.mdb" in the
// shared fixtures. The messages checked below name this same path.
QString fixture(const char* name) { return testsupport::sharedFixture(QStringLiteral("access/") + QLatin1String(name)); }

struct PasswordCase {
    const char* file;
    const char* connect;
    const char* expected;  // "" when the password is accepted
};

// The refused entries differ from the right password by a capital, a missing last letter, an empty
// value or no connect text at all. The key before the equals sign may be in either case, the
// password may not. A file without a password accepts an absent, empty or arbitrary one.
const PasswordCase passwordCases[] = {
    {"V2000_with-password.mdb", ";pwd=password", ""},
    {"V2003_with-password.mdb", ";pwd=password", ""},
    {"V2000_with-password.mdb", ";PWD=password", ""},
    {"V2000_with-password.mdb", ";pwd=wrong", "Not a valid password."},
    {"V2000_with-password.mdb", ";pwd=Password", "Not a valid password."},
    {"V2000_with-password.mdb", ";pwd=passwor", "Not a valid password."},
    {"V2000_with-password.mdb", ";pwd=", "Not a valid password."},
    {"V2000_with-password.mdb", "", "Not a valid password."},
    {"V2003_with-password.mdb", ";pwd=wrong", "Not a valid password."},
    {"V2003_with-password.mdb", ";pwd=", "Not a valid password."},
    {"V2000_no-password.mdb", "", ""},
    {"V2000_no-password.mdb", ";pwd=", ""},
    {"V2000_no-password.mdb", ";pwd=anything", ""},
};

}  // namespace

TEST(AccessFiles, OpenOnlyWithTheirDatabasePasswordAndReadTheirTable)
{
    for (const PasswordCase& c : passwordCases) {
        SCOPED_TRACE(std::string(c.file) + " with connect \"" + c.connect + "\"");
        data::DataSource source;
        source.setDatabaseName(fixture(c.file));
        source.setConnect(QString::fromUtf8(c.connect));
        source.setRecordSource(QStringLiteral("SELECT Table1.* FROM Table1 ORDER BY Table1.ID"));
        // Only Refresh runs inside errorOf, so its failure becomes text to compare; an accepted
        // password gives the empty text.
        const QString error = errorOf([&] { source.Refresh(); });
        EXPECT_EQ(error, QString::fromUtf8(c.expected));
        if (!error.isEmpty())
            continue;
        QStringList rows;
        // The column is asked for as "id" though the query orders by "ID": field names match
        // without regard to case.
        for (; !source.isEOF(); source.MoveNext())
            rows << source.Fields(QStringLiteral("id")).toString() + QLatin1Char('=') + source.Fields(QStringLiteral("Data")).toString();
        EXPECT_EQ(rows, QStringList({"1=One", "2=Two", "3=Three"}));
    }
}

TEST(AccessFiles, WithoutHolidayTablesReportTheMissingTableDates)
{
    for (const char* file : {"V2000_with-password.mdb", "V2003_with-password.mdb", "V2000_no-password.mdb"}) {
        SCOPED_TRACE(file);
        // The third file has no password and is given one all the same, which does not stop it
        // from opening, so all three fail at the query.
        auto source = dataSource(fixture(file), QStringLiteral("password"),
                                 QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates"));
        const QString error = errorOf([&] { source->Refresh(); });
        EXPECT_TRUE(error.contains(QLatin1String("no such table: Dates"))) << error.toStdString();
        // The message has to name the file as well as the table.
        EXPECT_TRUE(error.contains(fixture(file))) << error.toStdString();
    }
}
