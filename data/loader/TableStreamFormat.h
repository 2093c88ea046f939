// What the loader program and the program agree on: the kinds of columns and
// the tags of the byte stream in which the loader hands over the tables it read.
// Without Qt, as the loader is a small program that starts in a few milliseconds.
#pragma once

#include <cstdint>

namespace data {

// How a Jet column's values are held: Text and Memo are Text; Byte, Integer
// and Long Integer are Integer; Single, Double, Currency and Decimal are Real;
// Date/Time is Date (the OLE date as a double); Yes/No is Boolean; Binary and
// OLE Object are Binary.
enum class FieldKind : std::uint8_t { Text = 1, Integer, Real, Date, Boolean, Binary };

namespace stream {

// A table's name, one of its columns, the start of a row, the loader's error
// message, the end of every table.
inline constexpr char tableTag = 'T', columnTag = 'C', rowTag = 'R', errorTag = 'X', endTag = 'Z';
// The kind of a value in a row.
inline constexpr char nullTag = 0, textTag = 1, integerTag = 2, realTag = 3, booleanTag = 4, binaryTag = 5;

}  // namespace stream

}  // namespace data
