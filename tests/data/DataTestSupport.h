// Helpers for the database tests: opening a data source the way the program
// does, catching the engine's message, and writing holiday databases with the
// program's own writer.
#pragma once

#include "data/DataSource.h"
#include "data/jet/JetWriter.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace datatest {

// A data source set up as the program sets up its three: file, ";pwd=" connect
// text, query, read-only snapshot. Not yet refreshed.
std::unique_ptr<data::DataSource> dataSource(const QString& path, const QString& password, const QString& query);

// The message of the DatabaseError that `action` throws; empty when it throws none.
QString errorOf(const std::function<void()>& action);

struct Holiday {
    QString country;
    QString description;
    QDate date;
};

// The three tables of a holiday database: Dates with `holidays`, Master with
// `masterCaptions` (Year 2027, Version "1.0"), Marketing with `marketing` (ID, Description).
std::vector<jet::Table> holidayTables(const std::vector<Holiday>& holidays,
                                      const std::vector<QString>& masterCaptions = {QStringLiteral("Tavelor")},
                                      const std::vector<std::pair<int, QString>>& marketing = {});

// Writes `tables` to `path` with `password`; returns `path`.
QString writeDatabase(const QString& path, const std::vector<jet::Table>& tables, const QString& password);

}  // namespace datatest
