// Reads the user tables of a Jet 4 file with libmdb. It runs inside the
// loader program (data/loader/Main.cpp), so a damaged file that trips libmdb up can
// only end that process, never the program.
#pragma once

#include <cstddef>
#include <string>

namespace data {

namespace stream { class Writer; }

// Writes the user tables of the database held in `bytes` to `out`, every one
// or only those of at most `maxRows` records, then the end mark; on a problem
// it writes an error naming it instead and stops.
void readTablesWithLibmdb(const char* bytes, std::size_t size, stream::Writer& out,
                          unsigned maxRows = ~0u);

// The text of a Jet 4 Text or Memo value: plain UTF-16LE, or the compressed
// form that starts with FF FE and switches between one- and two-byte units at
// each zero byte.
std::u16string decodeJetText(const unsigned char* bytes, std::size_t size);

}  // namespace data
