// Turns the values of a row into the bytes Jet 4 stores for them, and places
// memo values in the row or on long-value pages.
#pragma once

#include "data/jet/JetPages.h"
#include "data/jet/JetWriter.h"

#include <QByteArray>
#include <QVariant>
#include <optional>

namespace jet::detail {

// A value that its column cannot hold; `problem` says why.
struct ValueError {
    QString problem;
};

// The cell bytes of `value` in `column`, or no value for NULL; for a memo the
// stored text, which inlineLongValue or storeLongValue then places. Throws ValueError.
std::optional<QByteArray> encodeValue(const QVariant& value, const Column& column);

// Bytes a memo cell takes in its row when its data lives on long-value pages.
constexpr int LongValueHeader = 12;

// The memo cell that carries `data` in the row itself.
QByteArray inlineLongValue(const QByteArray& data);
// The memo cell that points to `data` after putting it on long-value pages:
// one row when it fits, otherwise a chain of rows.
QByteArray storeLongValue(const QByteArray& data, RowPages& longValuePages);

}  // namespace jet::detail
