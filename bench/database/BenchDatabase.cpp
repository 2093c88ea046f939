// Benchmark of the holiday database: writes a database of 250 countries and
// 4,000 holidays with the program's writer, opens it through the data sources
// and runs the three start-up queries, the update run's holiday queries and
// the FindFirst look-ups of the Marketing texts. Prints wall times and the
// peak memory of the process.
#include "data/DataSource.h"
#include "data/jet/JetWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int countryCount = 250;
// Row i belongs to country i % 250, so each country gets 4000 / 250 = 16 holidays. The record
// counts printed further down follow from this: 16 for one country, 3984 for all the others.
constexpr int holidayCount = 4000;
const QString password = QStringLiteral("bench12");

// The apostrophe is deliberate work for the queries: a name put into an SQL literal must have it
// doubled. The number is padded to three digits, so 7 gives "Country 007 d'Or".
QString countryName(int i) { return QStringLiteral("Country %1 d'Or").arg(i, 3, 10, QLatin1Char('0')); }

std::vector<jet::Table> benchTables()
{
    jet::Table dates{QStringLiteral("Dates"),
                     {{QStringLiteral("Country"), jet::ColumnType::Text, 100},
                      {QStringLiteral("Description"), jet::ColumnType::Text, 255},
                      {QStringLiteral("Date"), jet::ColumnType::DateTime}},
                     {}};
    // 7 and 365 share no factor, so the dates step through all 365 days before one repeats. Row 7
    // gets day offset 49, which is 19 February 2027. The times are in UTC, so no local clock
    // change can shift a midnight.
    for (int i = 0; i < holidayCount; ++i)
        dates.rows.push_back({countryName(i % countryCount), QStringLiteral("Holiday %1 of the year").arg(i % 97),
                              QDateTime(QDate(2027, 1, 1).addDays((i * 7) % 365), QTime(0, 0), Qt::UTC)});
    jet::Table master{QStringLiteral("Master"),
                      {{QStringLiteral("Caption"), jet::ColumnType::Text, 255},
                       {QStringLiteral("Year"), jet::ColumnType::Long},
                       {QStringLiteral("Version"), jet::ColumnType::Text, 50}},
                      {{QStringLiteral("Tavelor 2027"), 2027, QStringLiteral("1.0")}}};
    jet::Table marketing{QStringLiteral("Marketing"),
                         {{QStringLiteral("ID"), jet::ColumnType::Long},
                          {QStringLiteral("Description"), jet::ColumnType::Memo}},
                         {}};
    // One copy of the text is 20 characters for a one-digit ID, so 200 copies make a memo of 4,000
    // characters, or 4,200 for IDs 10 and 11.
    for (int id = 1; id <= 11; ++id)
        marketing.rows.push_back({id, QStringLiteral("{\\rtf1\\ansi Text %1 }").arg(id).repeated(200)});
    return {dates, master, marketing};
}

// Only sets the properties; callers run the query with Refresh() before they read records.
std::unique_ptr<data::DataSource> source(const QString& path, const QString& query)
{
    auto s = std::make_unique<data::DataSource>();
    s->setDatabaseName(path);
    // Must carry the same password that main() hands to the writer, hence the shared constant.
    s->setConnect(QStringLiteral(";pwd=") + password);
    s->setRecordSource(query);
    s->setReadOnly(true);
    s->setRecordsetType(data::DataSource::dbOpenSnapshot);
    return s;
}

// Returns the milliseconds since the previous lap and restarts the clock, so each printed figure
// covers one step only, plus the printing of the line before it.
double lap(QElapsedTimer& clock)
{
    const double ms = clock.nsecsElapsed() / 1e6;
    clock.restart();
    return ms;
}

// Goes to the last record first because a DAO-style RecordCount covers only the records visited so
// far. Ends on the first record again.
int countRecords(data::DataSource& s)
{
    s.MoveLast();
    const int count = s.RecordCount();
    s.MoveFirst();
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.hdx"));
    QElapsedTimer clock;
    clock.start();
    jet::DatabaseOptions options;
    options.password = password;
    jet::writeDatabase(path, benchTables(), options);
    std::printf("write %d countries, %d holidays: %.1f ms (%lld bytes)\n", countryCount, holidayCount, lap(clock),
                static_cast<long long>(QFileInfo(path).size()));

    auto dtaDates = source(path, QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates"));
    dtaDates->Refresh();
    int countries = 0;
    // Reading the field of each record puts the fetching into the measured time. Empty names are
    // not counted, so 250 is the expected result.
    for (; !dtaDates->isEOF(); dtaDates->MoveNext())
        countries += dtaDates->Fields(QStringLiteral("Country")).toString().isEmpty() ? 0 : 1;
    std::printf("open + load + countries (%d): %.1f ms\n", countries, lap(clock));

    auto dtaMaster = source(path, QStringLiteral("SELECT Master.* FROM Master"));
    dtaMaster->Refresh();
    auto dtaMarketing = source(path, QStringLiteral("SELECT Marketing.* FROM Marketing"));
    dtaMarketing->Refresh();
    std::printf("Master + Marketing queries: %.1f ms\n", lap(clock));

    // Nine different IDs, with 2 and 10 asked for twice, in an order that jumps back and forth.
    // All of them exist in the table.
    for (int id : {7, 2, 10, 11, 1, 2, 3, 4, 10, 5, 6})
        dtaMarketing->FindFirst(QStringLiteral("ID = %1").arg(id));
    std::printf("FindFirst of 11 Marketing IDs: %.1f ms\n", lap(clock));

    // The same data source is reused: the new query takes effect with the Refresh() below.
    // Doubling the quote turns the name into 'Country 007 d''Or', without which the literal would
    // end after the d.
    dtaDates->setRecordSource(QStringLiteral("SELECT Dates.* FROM Dates WHERE Dates.Country = '%1' ORDER BY Dates.Date;")
                                  .arg(countryName(7).replace(QLatin1String("'"), QLatin1String("''"))));
    dtaDates->Refresh();
    const int home = countRecords(*dtaDates);
    std::printf("home query (%d records): %.1f ms\n", home, lap(clock));

    // Each date is shared by about eleven rows, so the description and country keys have real ties
    // to sort out.
    dtaDates->setRecordSource(QStringLiteral("SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> '%1')) ORDER BY "
                                             "Dates.Date, Dates.Description, Dates.Country;")
                                  .arg(countryName(7).replace(QLatin1String("'"), QLatin1String("''"))));
    dtaDates->Refresh();
    const int all = countRecords(*dtaDates);
    std::printf("all-but-home query (%d records): %.1f ms\n", all, lap(clock));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    rusage children{};
    // Counts only child processes that have ended and been waited for. Its ru_maxrss is that of
    // the largest child, not a sum.
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    std::printf("processor time: %.3f s (loader process: %.3f s)\n", seconds(usage.ru_utime) + seconds(usage.ru_stime),
                seconds(children.ru_utime) + seconds(children.ru_stime));
    std::printf("peak memory: %ld KiB (loader process: %ld KiB)\n", usage.ru_maxrss, children.ru_maxrss);
    return 0;
}
