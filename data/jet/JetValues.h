// Turns the values of a row into the bytes Jet 4 stores for them, writing
// long memo values to their long-value pages on the way.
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

// The cell bytes of `value` in `column`, or no value for NULL. Memo values
// longer than a row should carry go to `longValuePages`. Throws ValueError.
std::optional<QByteArray> encodeValue(const QVariant& value, const Column& column, RowPages* longValuePages);

// The 12-byte memo header (plus the data when it stays in the row), after
// putting longer data on long-value pages.
QByteArray storeLongValue(const QByteArray& data, RowPages& longValuePages);

}  // namespace jet::detail
