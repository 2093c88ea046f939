// The system table MSysObjects, which lists the tables of a Jet 4 database:
// its definition (Access's own seventeen columns) and its rows.
#pragma once

#include "data/jet/JetTableDef.h"

#include <QDateTime>

namespace jet::detail {

constexpr int CatalogTdefPage = 2;

TableDef catalogTableDef();

struct CatalogEntry {
    QString name;
    int tdefPage = 0;
};

// The catalog's rows: Access's container and system entries, then one row per user table.
std::vector<Cells> catalogRows(const std::vector<CatalogEntry>& userTables, const QDateTime& created);

}  // namespace jet::detail
