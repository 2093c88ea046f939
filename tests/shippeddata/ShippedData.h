// Where the tests find the shipped holiday database, its configuration and its
// text sources, and a data source opened on the database as the program opens it.
#pragma once

#include "data/DataSource.h"
#include "data/jet/JetWriter.h"

#include <QString>
#include <memory>

namespace shipped {

QString shareDir();     // the build tree's share/tavelor
QString databasePath();  // share/tavelor/dates.hdx
QString configPath();   // share/tavelor/Tavelor.conf
QString password();     // DatabasePassword of that configuration

// A snapshot of `query` over the built database, opened with the shipped password.
std::unique_ptr<data::DataSource> open(const QString& query, const QString& pwd = password());

// A table of the text sources in holidays/.
const jet::Table& sourceTable(const QString& name);

}  // namespace shipped
