// Jet stores a Date/Time as an OLE date: a double counting days since
// 1899-12-30 00:00, the fraction being the time of day. These helpers turn it
// into the wall-clock QDateTime the data sources hand out, and back.
#pragma once

#include <QDateTime>

namespace data {

// The wall-clock date and time of an OLE date, with the Qt::UTC time spec (no
// zone conversion), to the millisecond. An invalid QDateTime for values out of range.
QDateTime oleDateToDateTime(double oleDate);

// The OLE date of the date and time `value` shows, whatever its time spec.
double dateTimeToOleDate(const QDateTime& value);

}  // namespace data
