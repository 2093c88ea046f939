// The program's side of the byte stream through which the loader program hands
// over the tables it read (data/loader/TableStreamWriter.h writes it): a reader
// that checks every length it is given.
#pragma once

#include "data/LoadedTable.h"

#include <QByteArray>
#include <vector>

namespace data::stream {

// Decodes a whole stream. Throws std::runtime_error with the loader's own
// message when it reported an error, or when the stream is cut short or malformed.
std::vector<LoadedTable> read(const QByteArray& bytes);

}  // namespace data::stream
