#include "app/RunReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace app {

QString runReport(const update::RunSummary& summary, const QString& calendarName)
{
    using Ending = update::RunSummary::Ending;
    const bool removal = summary.kind == update::RunKind::Remove;
    if (summary.ending == Ending::NotConnected) {
        return removal ? QCoreApplication::translate("app", "Nothing was removed: %1 could not be reached.").arg(calendarName)
                       : QCoreApplication::translate("app", "Nothing was written: %1 could not be reached.").arg(calendarName);
    }
    QStringList lines;
    if (summary.ending == Ending::Cancelled)
        lines << (removal ? QCoreApplication::translate("app", "You stopped the removal before its end.") : QCoreApplication::translate("app", "You stopped the update before its end."));
    lines << QCoreApplication::translate("app", "Calendar: %1").arg(calendarName);
    lines << QCoreApplication::translate("app", "Year: %1").arg(summary.year);
    if (removal) {
        lines << QCoreApplication::translate("app", "Appointments removed: %1.").arg(summary.removed);
    } else {
        lines << QCoreApplication::translate("app", "Appointments written: %1, replaced: %2, kept as they were: %3.")
                     .arg(summary.written)
                     .arg(summary.replaced)
                     .arg(summary.kept);
        if (summary.keptRecurring > 0) {
            lines << QCoreApplication::translate("app", "Kept as part of a recurring appointment, which Tavelor "
                                                        "never changes: %1.")
                         .arg(summary.keptRecurring);
        }
    }
    // The page has room for what each failure says first (how many, and why);
    // the appointments it names follow in the full text.
    if (!summary.unconfirmed.isEmpty()) {
        lines << QCoreApplication::translate("app", "The calendar did not confirm everything:");
        for (const QString& line : summary.unconfirmed.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1Char(' ')))
                lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString runReportDetails(const update::RunSummary& summary) { return summary.unconfirmed; }

}  // namespace app
