// The program's string table: texts loaded by number from the resources.
#pragma once

#include <QString>

namespace app {

// The text of string resource `id` (101 and 102 are the headers of the two
// country pages). Throws std::runtime_error when the program has no such text.
QString LoadResString(int id);

}  // namespace app
