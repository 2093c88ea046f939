// What the closing page says about the run: the calendar (its label line,
// "Calendar file: ~/calendar.ics", never inside a sentence), the year of the
// holidays, and how many appointments were written, replaced and kept (or
// removed); or that nothing was written, and why; and what the calendar did
// not confirm. runReportDetails is all the calendar said about that,
// appointment by appointment.
#pragma once

#include <QString>

#include "update/RunSummary.h"

namespace app {

QString runReport(const update::RunSummary& summary, const QString& calendarLabel);
QString runReportDetails(const update::RunSummary& summary);

}  // namespace app
