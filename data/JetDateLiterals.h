// Jet writes a date in a query between number signs: #12/31/2028# (month,
// day, year, as Jet always reads it) or #2028-12-31#, with an optional time
// of day (#1/1/2028 13:45#, #1/1/2028 13:45:30#). The query engine stores dates
// as their OLE date numbers, so each literal becomes its number before the
// query runs; texts, quoted names and [names] are left as they are.
#pragma once

#include <QString>

namespace data {

// `query` with every date literal written as its OLE date number. Throws
// DatabaseError for a literal that is not a date, or one left open.
QString withDateLiteralsAsNumbers(const QString& query);

}  // namespace data
