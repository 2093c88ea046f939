// Measures the Jet 4 writer: a holiday table of 5,000 rows (text, date, a memo
// in every tenth row) and ten times as many, each written to a file (fsync
// included) several times. Prints the best and the median time per file and
// the peak memory.
//
// Usage: jetwriter_bench [folder]   (default: a new temporary folder)
#include "data/jet/JetWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int Runs = 7;

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

jet::Table holidays(int rows)
{
    jet::Table table{QStringLiteral("Dates"),
                     {{"Country", jet::ColumnType::Text, 50},
                      {"Description", jet::ColumnType::Text, 255},
                      {"Date", jet::ColumnType::DateTime},
                      {"Weight", jet::ColumnType::Double},
                      {"Notes", jet::ColumnType::Memo}},
                     {}};
    table.rows.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const QVariant notes = i % 10 == 0 ? QVariant(QStringLiteral("Notes on holiday %1 ").repeated(40).arg(i))
                                           : QVariant();
        table.rows.push_back({QStringLiteral("Country %1").arg(i % 190),
                              QStringLiteral("Holiday number %1 — Fête nationale").arg(i),
                              QDateTime(QDate(2027, 1, 1).addDays(i % 365), QTime(0, 0)), i / 3.0, notes});
    }
    return table;
}

void measure(const QString& folder, int rows)
{
    const std::vector<jet::Table> tables = {holidays(rows)};
    const QString file = folder + QStringLiteral("/bench-%1.hdx").arg(rows);
    std::vector<double> milliseconds;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        jet::writeDatabase(file, tables, {QStringLiteral("secret7")});
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%6d rows: best %7.1f ms, median %7.1f ms, file %lld KB\n", rows, milliseconds.front(),
                milliseconds[milliseconds.size() / 2], QFileInfo(file).size() / 1024);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    for (int rows : {5000, 50000})
        measure(folder, rows);
    std::printf("peak memory: %ld KB\n", peakKilobytes());
    return 0;
}
