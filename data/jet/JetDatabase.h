// Lays out a whole Jet 4 database in memory: header, catalog, table
// definitions, usage maps, data and long-value pages.
#pragma once

#include "data/jet/JetWriter.h"

#include <QByteArray>

namespace jet::detail {

// The bytes of the file. Throws WriteError for anything that cannot be stored.
QByteArray buildDatabase(const std::vector<Table>& tables, const DatabaseOptions& options);

}  // namespace jet::detail
