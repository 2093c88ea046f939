// The tables of a database file as read from it, before they go into the
// query engine: column names with the kind of value they hold, and the rows.
#pragma once

#include "data/loader/TableStreamFormat.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace data {

struct LoadedColumn {
    QString name;
    FieldKind kind = FieldKind::Text;
};

// A value is a null QVariant (NULL), a QString, a qint64, a double (Real and
// Date), a bool or a QByteArray.
using LoadedRow = std::vector<QVariant>;

struct LoadedTable {
    QString name;
    std::vector<LoadedColumn> columns;
    std::vector<LoadedRow> rows;
};

}  // namespace data
