// Checks the tables and options a caller asks for and turns each table into
// the definition the file stores; every refusal is a WriteError that names
// the table and column.
#pragma once

#include "data/jet/JetTableDef.h"
#include "data/jet/JetWriter.h"

namespace jet::detail {

// Rows stay a little below the page's capacity, as Access keeps them.
constexpr int LargestDataRow = 4060;

void checkOptions(const DatabaseOptions& options);
// The definitions of the user tables, in order; refuses bad or repeated names and column shapes.
std::vector<TableDef> userTableDefs(const std::vector<Table>& tables);

}  // namespace jet::detail
