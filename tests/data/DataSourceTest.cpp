// The data sources over a holiday database made by the program's writer: the
// start-up queries, the update run's holiday queries with Jet's meaning,
// moving, counting, finding and the values fields hand out.
#include "tests/data/DataTestSupport.h"

#include "data/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using datatest::dataSource;
using datatest::errorOf;
using datatest::Holiday;

namespace {

// SetUp writes the database with this password and refreshed() opens it with the same one. Tests
// of a refusal or of a separate opening pass another text.
const QString password = QStringLiteral("s3cret!");
const QString countriesQuery = QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates");
const QString masterQuery = QStringLiteral("SELECT Master.* FROM Master");
const QString marketingQuery = QStringLiteral("SELECT Marketing.* FROM Marketing");

// Thirteen holidays in four countries, deliberately not in date order, so a sorted result must
// come from ORDER BY and not from the order of writing. "apple day" and "Banana day" share a date
// to show whether case counts, "Banana day" occurs in two countries so that the country decides
// last, and Spain's only day lies just outside 2027.
const std::vector<Holiday> holidays = {
    {"France", "Fête nationale", {2027, 7, 14}},
    {"France", "Noël", {2027, 12, 25}},
    {"France", "Jour de l'an", {2027, 1, 1}},
    {"France", "Armistice", {2027, 11, 11}},
    {"France", "Fête du Travail", {2027, 5, 1}},
    {"Germany", "Neujahr", {2027, 1, 1}},
    {"Germany", "Tag der Deutschen Einheit", {2027, 10, 3}},
    {"Germany", "apple day", {2027, 2, 1}},
    {"Germany", "Banana day", {2027, 2, 1}},
    {"Côte d'Ivoire", "Banana day", {2027, 2, 1}},
    {"Côte d'Ivoire", "Fête de l'indépendance", {2027, 8, 7}},
    {"Côte d'Ivoire", "Jour de l'an", {2027, 1, 1}},
    {"Spain", "Año Nuevo", {2026, 12, 31}},
};

// The records of a refreshed data source as "Country|Description|yyyy-MM-dd".
QStringList holidayRows(data::DataSource& source)
{
    QStringList rows;
    // The walk starts at the current record and leaves the source at its end. A caller that has
    // moved must call MoveFirst before, and a second call without a move gives an empty list.
    for (; !source.isEOF(); source.MoveNext())
        rows << source.Fields(QStringLiteral("Country")).toString() + QLatin1Char('|')
                    + source.Fields(QStringLiteral("Description")).toString() + QLatin1Char('|')
                    + source.Fields(QStringLiteral("Date")).toDateTime().date().toString(Qt::ISODate);
    return rows;
}

// Each test gets its own fixture object, and with it a new folder and a newly written database.
// That is why tests here may overwrite, write-protect or delete the file without disturbing one
// another.
class DataSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and keeps the test body from running, so nothing is
        // written to a folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        // The IDs have gaps, so an ID differs from the record's position: ID 7 is the third
        // record. 1, 10 and 11 begin with the same digit, which would expose a comparison by
        // leading text.
        const std::vector<std::pair<int, QString>> marketing = {
            {1, "Welcome page"}, {2, "Sponsor"}, {7, "Appointment body"}, {10, "Licence"}, {11, "Duplicate notice"}};
        path = datatest::writeDatabase(dir.filePath("dates.hdx"),
                                       datatest::holidayTables(holidays, {"First caption", "Second caption"}, marketing),
                                       password);
    }

    // Hands back a source standing on its first record, or at its end when the query finds
    // nothing. An exception from Refresh passes through to the caller, so tests that expect a
    // failure call Refresh inside errorOf instead.
    std::unique_ptr<data::DataSource> refreshed(const QString& query)
    {
        auto source = dataSource(path, password, query);
        source->Refresh();
        return source;
    }

    // Removes the folder and the databases in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString path;
};

}  // namespace

TEST_F(DataSources, StartUpQueriesGiveEveryCountryOnceTheFirstMasterRecordAndTheTexts)
{
    auto dtaDates = refreshed(countriesQuery);
    QStringList countries;
    for (; !dtaDates->isEOF(); dtaDates->MoveNext())
        countries << dtaDates->Fields(QStringLiteral("Country")).toString();
    // The query has no ORDER BY, so the order in which the countries arrive is not part of what is
    // tested.
    countries.sort();
    EXPECT_EQ(countries, QStringList({"Côte d'Ivoire", "France", "Germany", "Spain"}));

    // The table holds two records, and no move is made here: Refresh itself must make the first
    // one current.
    auto dtaMaster = refreshed(masterQuery);
    EXPECT_EQ(dtaMaster->Fields(QStringLiteral("Caption")), QVariant(QStringLiteral("First caption")));
    EXPECT_EQ(dtaMaster->Fields(QStringLiteral("Year")), QVariant(2027));
    EXPECT_EQ(dtaMaster->Fields(QStringLiteral("Version")), QVariant(QStringLiteral("1.0")));

    auto dtaMarketing = refreshed(marketingQuery);
    EXPECT_EQ(dtaMarketing->Fields(QStringLiteral("Description")).toString(), QStringLiteral("Welcome page"));
    // The criteria jump backwards as well as forwards. After ID = 7 the search for ID = 2 succeeds
    // only if it starts at the first record and not at the current one.
    for (const auto& [criterion, text] : std::vector<std::pair<QString, QString>>{
             {"ID = 7", "Appointment body"}, {"ID = 2", "Sponsor"}, {"ID = 10", "Licence"}, {"ID = 11", "Duplicate notice"}, {"ID = 1", "Welcome page"}}) {
        EXPECT_TRUE(dtaMarketing->FindFirst(criterion)) << criterion.toStdString();
        EXPECT_FALSE(dtaMarketing->NoMatch());
        EXPECT_EQ(dtaMarketing->Fields(QStringLiteral("description")).toString(), text);
    }
}

TEST_F(DataSources, HolidayQueriesSelectAndOrderAsJetDoes)
{
    struct Case {
        const char* query;
        QStringList expected;
    };
    // The expected lists are compared in order. In the longer ones three rows meet on 2027-02-01:
    // "apple day" comes before both "Banana day" rows, which a comparison by character code would
    // reverse, and of those two Côte d'Ivoire precedes Germany by the third sort key. On
    // 2027-01-01 the description already decides, "Jour de l'an" before "Neujahr".
    const Case cases[] = {
        {"SELECT Dates.* FROM Dates WHERE Dates.Country = 'France' ORDER BY Dates.Date;",
         {"France|Jour de l'an|2027-01-01", "France|Fête du Travail|2027-05-01", "France|Fête nationale|2027-07-14",
          "France|Armistice|2027-11-11", "France|Noël|2027-12-25"}},
        // Text compares without regard to case.
        {"SELECT Dates.* FROM Dates WHERE Dates.Country = 'sPAIN' ORDER BY Dates.Date;", {"Spain|Año Nuevo|2026-12-31"}},
        // A doubled apostrophe selects the country that holds one.
        {"SELECT Dates.* FROM Dates WHERE Dates.Country = 'Côte d''Ivoire' ORDER BY Dates.Date;",
         {"Côte d'Ivoire|Jour de l'an|2027-01-01", "Côte d'Ivoire|Banana day|2027-02-01",
          "Côte d'Ivoire|Fête de l'indépendance|2027-08-07"}},
        // Every country but the home one, by date, description (ignoring case) and country.
        {"SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> 'FRANCE')) ORDER BY Dates.Date, Dates.Description, "
         "Dates.Country;",
         {"Spain|Año Nuevo|2026-12-31", "Côte d'Ivoire|Jour de l'an|2027-01-01", "Germany|Neujahr|2027-01-01",
          "Germany|apple day|2027-02-01", "Côte d'Ivoire|Banana day|2027-02-01", "Germany|Banana day|2027-02-01",
          "Côte d'Ivoire|Fête de l'indépendance|2027-08-07", "Germany|Tag der Deutschen Einheit|2027-10-03"}},
        {"SELECT Dates.* FROM Dates WHERE(((Dates.Country) = 'spain')) ORDER BY Dates.Date;", {"Spain|Año Nuevo|2026-12-31"}},
        {"SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'Spain') OR ((Dates.Country) = 'côte d''ivoire') OR "
         "((Dates.Country) = 'Germany')) ORDER BY Dates.Date, Dates.Description, Dates.Country;",
         {"Spain|Año Nuevo|2026-12-31", "Côte d'Ivoire|Jour de l'an|2027-01-01", "Germany|Neujahr|2027-01-01",
          "Germany|apple day|2027-02-01", "Côte d'Ivoire|Banana day|2027-02-01", "Germany|Banana day|2027-02-01",
          "Côte d'Ivoire|Fête de l'indépendance|2027-08-07", "Germany|Tag der Deutschen Einheit|2027-10-03"}},
        {"SELECT Dates.* FROM Dates WHERE Dates.Country = 'Atlantis' ORDER BY Dates.Date;", {}},
    };
    // One source runs all the cases, so each Refresh must also drop the records of the query
    // before it.
    auto dtaDates = refreshed(countriesQuery);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        dtaDates->setRecordSource(QString::fromUtf8(c.query));
        dtaDates->Refresh();
        // Moving to the last record comes before counting. For 'Atlantis' there is no last record,
        // and the move must pass without an error.
        dtaDates->MoveLast();
        EXPECT_EQ(dtaDates->RecordCount(), c.expected.size());
        // Needed after MoveLast: holidayRows reads from the current record on and would otherwise
        // return just the last row.
        dtaDates->MoveFirst();
        EXPECT_EQ(holidayRows(*dtaDates), c.expected);
    }
}

// Dates written as Jet writes them in a query select by the day they name;
// a number sign inside a text or a [name] is no date.
TEST_F(DataSources, DateLiteralsSelectTheDaysTheyName)
{
    struct Case {
        const char* query;
        QStringList expected;
    };
    // The year is a half-open range: 1 January 2027 is in, 1 January 2028 is out. BETWEEN includes
    // its upper bound, since the holiday is stored at midnight and equals #12/31/2026 0:00:00#.
    // The last case expects no rows and no error; a number sign taken for the start of a date
    // would make Refresh fail.
    const Case cases[] = {
        // One year of the holidays: 31 December 2026 stays out.
        {"SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'Spain') OR ((Dates.Country) = 'Germany')) AND "
         "((Dates.Date) >= #1/1/2027# And (Dates.Date) < #1/1/2028#) ORDER BY Dates.Date, Dates.Description;",
         {"Germany|Neujahr|2027-01-01", "Germany|apple day|2027-02-01", "Germany|Banana day|2027-02-01",
          "Germany|Tag der Deutschen Einheit|2027-10-03"}},
        // Month first, as Jet reads it; the same day written year first; a time of day.
        {"SELECT Dates.* FROM Dates WHERE Dates.Date = #12/31/2026#", {"Spain|Año Nuevo|2026-12-31"}},
        {"SELECT Dates.* FROM Dates WHERE Dates.Date = #2026-12-31#", {"Spain|Año Nuevo|2026-12-31"}},
        {"SELECT Dates.* FROM Dates WHERE Dates.Date BETWEEN #12/30/2026 12:00# AND #12/31/2026 0:00:00#",
         {"Spain|Año Nuevo|2026-12-31"}},
        // Number signs in texts and names are left alone.
        {"SELECT Dates.* FROM Dates WHERE Dates.Country = '#1/1/2027#' OR [Dates].[Country] = 'Spain#'", {}},
    };
    auto dtaDates = refreshed(countriesQuery);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        dtaDates->setRecordSource(QString::fromUtf8(c.query));
        dtaDates->Refresh();
        // Refresh has left the source on its first record, so the rows can be read without a move.
        EXPECT_EQ(holidayRows(*dtaDates), c.expected);
    }
    // FindFirst reads them too.
    dtaDates->setRecordSource(QStringLiteral("SELECT Dates.* FROM Dates ORDER BY Dates.Date"));
    dtaDates->Refresh();
    // Month first again: this is 7 August. Read as 8 July it would match no holiday in the table.
    EXPECT_TRUE(dtaDates->FindFirst(QStringLiteral("Date = #8/7/2027#")));
    EXPECT_EQ(dtaDates->Fields(QStringLiteral("Description")).toString(), QStringLiteral("Fête de l'indépendance"));

    // A thirteenth month, 30 February, a two-digit year, a word and a missing closing sign. None
    // is reinterpreted: #13/1/2027# is not taken as 13 January but refused.
    for (const char* wrong : {"#13/1/2027#", "#2/30/2027#", "#1/1/27#", "#tomorrow#", "#1/1/2027"}) {
        SCOPED_TRACE(wrong);
        dtaDates->setRecordSource(QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Date = ") +
                                  QLatin1String(wrong));
        // The error is expected from Refresh; setRecordSource stands outside errorOf and has to
        // accept the text.
        const QString error = errorOf([&] { dtaDates->Refresh(); });
        EXPECT_TRUE(error.startsWith(QLatin1String("Syntax error in date in query expression"))) << error.toStdString();
    }
}

TEST_F(DataSources, EmptyResultIsAtItsEndAndCountsZero)
{
    auto dtaDates = refreshed(QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = 'Atlantis' ORDER BY Dates.Date;"));
    // With no records the source is at both ends at once, which tells an empty result from one
    // that has been walked through.
    EXPECT_TRUE(dtaDates->isEOF());
    EXPECT_TRUE(dtaDates->isBOF());
    // MoveLast and MoveFirst do nothing on an empty result, so callers can count without testing
    // for records first. Reading a field and MoveNext do need a current record or a following one,
    // and fail below.
    dtaDates->MoveLast();
    EXPECT_EQ(dtaDates->RecordCount(), 0);
    dtaDates->MoveFirst();
    EXPECT_TRUE(dtaDates->isEOF());
    EXPECT_TRUE(errorOf([&] { dtaDates->Fields(QStringLiteral("Country")); }).startsWith(u"No current record"));
    EXPECT_TRUE(errorOf([&] { dtaDates->MoveNext(); }).startsWith(u"No current record"));
}

TEST_F(DataSources, MovingPastTheLastRecordReachesTheEndAndReadingThereFails)
{
    auto dtaMaster = refreshed(masterQuery);
    dtaMaster->MoveLast();
    EXPECT_EQ(dtaMaster->RecordCount(), 2);
    EXPECT_EQ(dtaMaster->Fields(QStringLiteral("Caption")).toString(), QStringLiteral("Second caption"));
    // The step from the last record to the end is allowed; it is reading there that fails.
    dtaMaster->MoveNext();
    EXPECT_TRUE(dtaMaster->isEOF());
    EXPECT_TRUE(errorOf([&] { dtaMaster->Fields(QStringLiteral("Caption")); }).startsWith(u"No current record"));
    // The end is not final: MoveFirst brings back the first record without another Refresh.
    dtaMaster->MoveFirst();
    EXPECT_EQ(dtaMaster->Fields(QStringLiteral("CAPTION")).toString(), QStringLiteral("First caption"));
    // The source is on a valid record here, so the failure comes from the field name, which the
    // message must quote.
    const QString unknown = errorOf([&] { dtaMaster->Fields(QStringLiteral("Colour")); });
    EXPECT_TRUE(unknown.contains(u"'Colour'")) << unknown.toStdString();
}

TEST_F(DataSources, FindFirstMovesOnlyItsOwnDataSourceAndRefreshReplacesOnlyItsOwnRecords)
{
    auto dtaDates = refreshed(countriesQuery);
    auto dtaMaster = refreshed(masterQuery);
    auto dtaMarketing = refreshed(marketingQuery);
    int changes = 0;
    // Connected after Refresh, so the counter starts at zero and counts just the moves made below.
    QObject::connect(dtaMarketing.get(), &data::DataSource::currentRecordChanged, [&] { ++changes; });
    dtaDates->MoveNext();
    // Kept as a value to show later that searching in another source has not moved this one. The
    // country itself does not matter, as the query sets no order.
    const QVariant secondCountry = dtaDates->Fields(QStringLiteral("Country"));

    EXPECT_TRUE(dtaMarketing->FindFirst(QStringLiteral("ID = 10")));
    EXPECT_EQ(changes, 1);
    // A failed search sets NoMatch, sends no signal and leaves the record found before it current,
    // which is why the text is still that of ID 10.
    EXPECT_FALSE(dtaMarketing->FindFirst(QStringLiteral("ID = 99")));
    EXPECT_TRUE(dtaMarketing->NoMatch());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dtaMarketing->Fields(QStringLiteral("Description")).toString(), QStringLiteral("Licence"));
    EXPECT_EQ(dtaDates->Fields(QStringLiteral("Country")), secondCountry);

    // All three sources read the same database, but each has its own records and position. After
    // this one has changed its query and been walked to its end, the other two must still stand
    // where they were.
    dtaDates->setRecordSource(QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = 'Spain' ORDER BY Dates.Date;"));
    dtaDates->Refresh();
    EXPECT_EQ(holidayRows(*dtaDates), QStringList({"Spain|Año Nuevo|2026-12-31"}));
    EXPECT_EQ(dtaMaster->Fields(QStringLiteral("Caption")).toString(), QStringLiteral("First caption"));
    EXPECT_EQ(dtaMarketing->Fields(QStringLiteral("Description")).toString(), QStringLiteral("Licence"));

    // Text criteria compare as the queries do.
    EXPECT_TRUE(dtaMarketing->FindFirst(QStringLiteral("Description = 'SPONSOR'")));
    // Reads the ID of the record that was found, so a match on the wrong text would show.
    EXPECT_EQ(dtaMarketing->Fields(QStringLiteral("ID")), QVariant(2));
}

TEST_F(DataSources, FieldsHandOutNullTextNumbersAndWallClockDates)
{
    // One piece is 17 UTF-16 units, as the emoji takes two, so 800 of them make 13,600 units or
    // 27,200 bytes. The text must be joined again from its parts without splitting a character.
    const QString longText = QStringLiteral("Ünïcode 😀 line. ").repeated(800);  // several long-value pages
    // The three records are one with values, one with null in each column, and one with empty text
    // and zeros. The last two look alike on screen but must stay distinct when read.
    jet::Table kinds{QStringLiteral("Kinds"),
                     {{QStringLiteral("Name"), jet::ColumnType::Text, 50},
                      {QStringLiteral("Count"), jet::ColumnType::Long},
                      {QStringLiteral("Share"), jet::ColumnType::Double},
                      {QStringLiteral("When"), jet::ColumnType::DateTime},
                      {QStringLiteral("Notes"), jet::ColumnType::Memo}},
                     {{QStringLiteral("Ā 一 😀"), -7, 0.25, QDateTime(QDate(2027, 3, 28), QTime(23, 59, 30), Qt::UTC), longText},
                      {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                      {QString(), 0, 0.0, QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC), QString()}}};
    // Written without a password, and therefore opened with an empty one below.
    const QString file = datatest::writeDatabase(dir.filePath("kinds.mdb"), {kinds}, QString());
    auto source = dataSource(file, QString(), QStringLiteral("SELECT * FROM Kinds"));
    source->Refresh();
    EXPECT_EQ(source->Fields("Name"), QVariant(QStringLiteral("Ā 一 😀")));
    EXPECT_EQ(source->Fields("Count"), QVariant(-7));
    EXPECT_EQ(source->Fields("Share"), QVariant(0.25));
    // The date has no time zone in the file and is handed out as UTC so that the clock time stays
    // as written. This day is a change to summer time in much of Europe, where a conversion to
    // local time could shift the hour or the day.
    const QDateTime when = source->Fields("When").toDateTime();
    EXPECT_EQ(when, QDateTime(QDate(2027, 3, 28), QTime(23, 59, 30), Qt::UTC));
    // QDateTime compares moments in time, so the equality above would also hold for a local time
    // naming the same instant. The time specification needs its own check.
    EXPECT_EQ(when.timeSpec(), Qt::UTC);
    EXPECT_EQ(source->Fields("Notes").toString(), longText);
    source->MoveNext();
    // Null comes back as a null QVariant for each column type, not as zero, an empty text or a
    // default date.
    for (const char* field : {"Name", "Count", "Share", "When", "Notes"})
        EXPECT_TRUE(source->Fields(field).isNull()) << field;
    source->MoveNext();
    EXPECT_EQ(source->Fields("Name"), QVariant(QString("")));
    // Needed beside the comparison above, because Qt treats a null QString and an empty one as
    // equal. The record was written with QString() and must still read as text that is present but
    // empty.
    EXPECT_FALSE(source->Fields("Name").isNull());
    EXPECT_EQ(source->Fields("When").toDateTime().date(), QDate(1900, 1, 1));
}

TEST_F(DataSources, EmptyDatesTableLeavesTheCountryListAtItsEnd)
{
    // The table exists but has no rows, so the query must succeed with an empty result and not
    // report a missing table.
    const QString empty = datatest::writeDatabase(dir.filePath("empty.hdx"), datatest::holidayTables({}), password);
    auto dtaDates = dataSource(empty, password, countriesQuery);
    dtaDates->Refresh();
    EXPECT_TRUE(dtaDates->isEOF());
}

TEST_F(DataSources, CountriesSortInTheLocalesOrderWithoutRegardToCase)
{
    // Holds the current default locale. The default applies to the whole process, so it has to be
    // put back for the tests that follow.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString file = datatest::writeDatabase(
        dir.filePath("order.hdx"),
        datatest::holidayTables({{"Poland", "a", {2027, 1, 1}}, {"Österreich", "a", {2027, 1, 1}},
                                 {"norway", "a", {2027, 1, 1}}, {"Zambia", "a", {2027, 1, 1}},
                                 {"NORWAY", "b", {2027, 1, 2}}}),
        password);
    auto source = dataSource(file, password, QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates ORDER BY Dates.Country"));
    // Runs while German is the default locale, since the order of the countries depends on it.
    source->Refresh();
    QLocale::setDefault(previous);
    QStringList countries;
    // "norway" and "NORWAY" count as one country under DISTINCT, so five rows give four names.
    // Lower case makes the check independent of which spelling is kept.
    for (; !source->isEOF(); source->MoveNext())
        countries << source->Fields("Country").toString().toLower();
    // German order puts ö with o, between norway and poland. By character code it would come after
    // zambia.
    EXPECT_EQ(countries, QStringList({"norway", "österreich", "poland", "zambia"}));
}

TEST_F(DataSources, QueriesThatWouldChangeTheDatabaseOrNameWhatIsMissingFailClearly)
{
    auto dtaDates = refreshed(countriesQuery);
    struct Case {
        const char* query;
        const char* expectedPart;
    };
    // A statement that writes is refused, and so is a second one after a semicolon; a single
    // closing semicolon is fine, as the holiday queries above show. The empty query is an error of
    // its own and does not give an empty result.
    const Case cases[] = {
        {"DELETE FROM Dates", "read-only"},
        {"SELECT * FROM Dates; DELETE FROM Dates", "Characters found after end of SQL statement"},
        // The engine's own reason follows the query and the file.
        {"SELECT Dates.Colour FROM Dates", "': no such column: Dates.Colour."},
        {"SELECT * FROM Holidays", "': no such table: Holidays."},
        {"SELEKT * FROM Dates", "': near \"SELEKT\": syntax error."},
        {"", "no query"},
    };
    // The same source goes through all the failures, so each one must leave it able to take the
    // next query.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        dtaDates->setRecordSource(QString::fromUtf8(c.query));
        const QString error = errorOf([&] { dtaDates->Refresh(); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expectedPart))) << error.toStdString();
    }
    // After the failures a valid query works again and still finds all 13 holidays, so neither
    // DELETE has removed anything.
    dtaDates->setRecordSource(QStringLiteral("SELECT Dates.* FROM Dates"));
    dtaDates->Refresh();
    dtaDates->MoveLast();
    EXPECT_EQ(dtaDates->RecordCount(), int(holidays.size()));
}

TEST_F(DataSources, ReadTheFileOnceWithoutChangingItAndShareIt)
{
    // Without write permission for anyone, an opening that asks for write access would fail for an
    // ordinary user.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The hash is taken before the first opening and compared after it, so a single changed byte
    // in the file would show.
    const QByteArray before = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    file.close();

    auto dtaDates = refreshed(countriesQuery);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
    file.close();

    // The tables are already loaded: a second data source on the same file and
    // password does not read it again.
    ASSERT_TRUE(QFile::remove(path));
    // dtaDates is still alive and its tables are loaded. With the file deleted, this query can be
    // answered from nothing else.
    auto dtaMaster = refreshed(masterQuery);
    EXPECT_EQ(dtaMaster->Fields("Caption").toString(), QStringLiteral("First caption"));
    // With another password it is another opening, and the file is gone.
    auto other = dataSource(path, QStringLiteral("other"), masterQuery);
    // Loaded tables belong to a path together with a password. The message is therefore about the
    // missing file and not about the password, which cannot be checked any more.
    EXPECT_TRUE(errorOf([&] { other->Refresh(); }).startsWith(u"Could not find file"));
}

TEST(ConnectText, ThePasswordIsEverythingAfterPwd)
{
    // The first "pwd" counts, in any case and with spaces before its equals sign. What follows is
    // taken as it stands: semicolons, spaces and even a second "pwd=" belong to the password, so
    // ";pwd=a;b=c;" gives "a;b=c;". Without the key the password is empty.
    const std::pair<QString, QString> cases[] = {
        {";pwd=secret", "secret"},          {";pwd=a;b=c;", "a;b=c;"},   {";pwd=;pwd=x", ";pwd=x"},
        {"MS Access; PWD = two words ", " two words "}, {";pwd=", ""}, {";database=x.mdb", ""},
        {"", ""},
    };
    for (const auto& [connect, password] : cases)
        EXPECT_EQ(data::passwordOfConnect(connect), password) << qPrintable(connect);
}

TEST_F(DataSources, WriterPasswordsOpenOnlyWhenGivenExactly)
{
    struct Case {
        QString stored;
        QString given;
        bool opens;
    };
    // Twenty characters, tried whole, with one missing and with one too many. A comparison that
    // stopped at the shorter text would accept the 19, and one that cut the input to length would
    // accept the 21.
    const QString twenty = QStringLiteral("abcdefghij0123456789");
    // The entries with semicolons go through the connect text, where "a;b" must not be shortened
    // to "a". An accent counts as a difference, and a database stored with an empty password opens
    // with whatever is given.
    const Case cases[] = {
        {"s3cret-Pässwort", "s3cret-Pässwort", true}, {"s3cret-Pässwort", "s3cret-Passwort", false},
        {twenty, twenty, true},                         {twenty, twenty.left(19), false},
        {twenty, twenty + "x", false},                  {"a;b", "a;b", true},
        {";pwd=x;", ";pwd=x;", true},                   {"a;b", "a", false},
        {"", "whatever", true},
    };
    // Numbers the files pw0.hdx to pw8.hdx, so no case can be answered by the tables of an earlier
    // one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.stored + " / " + c.given).toStdString());
        const QString file = datatest::writeDatabase(dir.filePath(QStringLiteral("pw%1.hdx").arg(n++)),
                                                     datatest::holidayTables({}), c.stored);
        auto source = dataSource(file, c.given, masterQuery);
        EXPECT_EQ(errorOf([&] { source->Refresh(); }), c.opens ? QString() : QStringLiteral("Not a valid password."));
    }
}

TEST_F(DataSources, AnOpeningStartedEarlyIsTakenByTheNextRefreshWithItsOutcome)
{
    // Taken, then the file goes: every query reads the tables read at the start.
    data::startOpeningDatabase(path, password);
    auto dtaMaster = refreshed(masterQuery);
    // From here on, a new read of the file could only fail, so the answers below must come from
    // the tables already open.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(dtaMaster->Fields("Caption").toString(), QStringLiteral("First caption"));
    // Started again while open: nothing is read, the open tables are shared.
    data::startOpeningDatabase(path, password);
    // Four countries, though the file is gone: the second start has neither replaced the open
    // tables nor left an error for this Refresh.
    EXPECT_EQ(refreshed(countriesQuery)->RecordCount(), 4);
}

// With thousands of holidays the texts come from the small tables before the
// holidays are loaded; the holidays then still come from the same read of the
// file, also once it has changed.
TEST_F(DataSources, TheSmallTablesOfAnOpeningAnswerFirstAndTheRestComesFromTheSameRead)
{
    // 3000 holidays over 30 countries, 100 for each. These numbers differ from the 4 countries and
    // 13 holidays of the usual table, so the counts below tell which version of the file was read.
    std::vector<Holiday> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back({QStringLiteral("Country %1").arg(i % 30), QStringLiteral("Day %1").arg(i), QDate(2027, 1, 1).addDays(i % 365)});
    // Replaces the file written by SetUp before any opening has begun.
    datatest::writeDatabase(path, datatest::holidayTables(many, {"Many caption"}), password);
    data::startOpeningDatabase(path, password);
    auto dtaMaster = refreshed(masterQuery);
    // The file changes while dtaMaster already uses the first read. A holiday table loaded from
    // the new file would give 4 countries and 13 holidays next to the old caption, a mix of two
    // versions.
    datatest::writeDatabase(path, datatest::holidayTables(holidays, {"Changed caption"}), password);
    data::startOpeningDatabase(path, password);  // the first read is in use: nothing is read again
    EXPECT_EQ(dtaMaster->Fields("Caption").toString(), QStringLiteral("Many caption"));
    EXPECT_EQ(refreshed(countriesQuery)->RecordCount(), 30);
    EXPECT_EQ(refreshed("SELECT Dates.* FROM Dates")->RecordCount(), 3000);
    // A new source on the same path and password also joins the first read for as long as that is
    // in use.
    EXPECT_EQ(refreshed(masterQuery)->Fields("Caption").toString(), QStringLiteral("Many caption"));
}

TEST_F(DataSources, AFailureOfAnOpeningStartedEarlyIsTheNextRefreshsMessage)
{
    const QString missing = dir.filePath(QStringLiteral("missing.hdx"));
    // One case has the wrong password for a file that exists, the other the right password for one
    // that does not, so each fails for a single reason.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("wrong"), QStringLiteral("Not a valid password.")},
        {password, QStringLiteral("Could not find file '%1'.").arg(missing)},
    };
    for (const auto& [given, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        // The password chooses the file: the right one goes with the missing file, the wrong one
        // with the fixture's database.
        const QString file = given == password ? missing : path;
        // The start itself must not throw. The failure comes out at the Refresh with the same path
        // and password, worded as it would be without an early start.
        EXPECT_NO_THROW(data::startOpeningDatabase(file, given));
        auto source = dataSource(file, given, masterQuery);
        EXPECT_EQ(errorOf([&] { source->Refresh(); }), message);
    }
}

TEST_F(DataSources, AnOpeningStartedAgainReadsTheFileAsItIsThen)
{
    // Nobody asks for the first opening; the file changes before the second.
    data::startOpeningDatabase(path, password);
    datatest::writeDatabase(path, datatest::holidayTables(holidays, {"Changed caption"}), password);
    // No data source has taken the first opening, so this call reads the file anew. In the test
    // with the small tables dtaMaster held the first read, and the same call left it in place.
    data::startOpeningDatabase(path, password);
    EXPECT_EQ(refreshed(masterQuery)->Fields("Caption").toString(), QStringLiteral("Changed caption"));
}
