// Where the tests find the shipped holiday database, its configuration and its
// text sources, and a data source opened on the database as the program opens it.
#pragma once

#include "data/DataSource.h"
#include "data/jet/JetWriter.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace shipped {

QString shareDir();     // the build tree's share/tavelor
QString databasePath();  // share/tavelor/dates.hdx
QString databasePath(const QString& language);  // share/tavelor/dates.<language>.hdx
QString configPath();   // share/tavelor/Tavelor.conf
QString password();     // DatabasePassword of that configuration

// A snapshot of `query` over the built database (dates.hdx unless `path` names
// another), opened with the shipped password.
std::unique_ptr<data::DataSource> open(const QString& query, const QString& pwd = password(),
                                       const QString& path = databasePath());

// A table of the text sources in holidays/ (or in its folder `language`).
const jet::Table& sourceTable(const QString& name);
jet::Table sourceTable(const QString& name, const QString& language);

// The languages of the folders of holidays/, each the source of a dates.<language>.hdx.
QStringList sourceLanguages();

}  // namespace shipped
