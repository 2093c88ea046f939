// The tables of a database file as read from it, before they go into the
// query engine: column names with the kind of value they hold, and the rows.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace data {

// How a Jet column's values are held: Text and Memo are Text; Byte, Integer
// and Long Integer are Integer; Single, Double, Currency and Decimal are Real;
// Date/Time is Date (the OLE date as a double); Yes/No is Boolean; Binary and
// OLE Object are Binary.
enum class FieldKind : quint8 { Text = 1, Integer, Real, Date, Boolean, Binary };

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
