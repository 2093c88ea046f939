#include "app/RunReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace app {

QString runReport(const update::RunSummary& summary, const QString& calendarLabel)
{
    using Ending = update::RunSummary::Ending;
    const bool removal = summary.kind == update::RunKind::Remove;
    if (summary.ending == Ending::NotConnected) {
        const QString said = removal ? QCoreApplication::translate("app", "Nothing was removed: the calendar could not be reached.")
                                     : QCoreApplication::translate("app", "Nothing was written: the calendar could not be reached.");
        return said + QLatin1Char('\n') + calendarLabel;
    }
    QStringList lines;
    if (summary.ending == Ending::Cancelled)
        lines << (removal ? QCoreApplication::translate("app", "You stopped the removal before its end.") : QCoreApplication::translate("app", "You stopped the update before its end."));
    lines << calendarLabel;
    lines << QCoreApplication::translate("app", "Year: %1").arg(summary.year);
    if (removal) {
        lines << QCoreApplication::translate("app", "%n appointment(s) were removed.", nullptr, summary.removed);
    } else {
        // One line: what was written, always, then what was replaced or kept,
        // when there was any ("12 appointments written, 2 replaced, 3 kept as
        // they were."). Each count has its own plural forms.
        QStringList counts;
        //: The first of the counts of a run on one line; the others follow after commas, e.g.
        //: "12 appointments written, 2 replaced, 3 kept as they were."
        counts << QCoreApplication::translate("app", "%n appointment(s) written", nullptr, summary.written);
        if (summary.replaced > 0) {
            //: Appointments, after "12 appointments written, ".
            counts << QCoreApplication::translate("app", "%n replaced", nullptr, summary.replaced);
        }
        if (summary.kept > 0) {
            //: Appointments, after "12 appointments written, " (and "2 replaced, ").
            counts << QCoreApplication::translate("app", "%n kept as they were", nullptr, summary.kept);
        }
        lines << counts.join(QStringLiteral(", ")) + QLatin1Char('.');
        if (summary.keptRecurring > 0) {
            lines << QCoreApplication::translate("app", "%n of them are part of a recurring appointment, which Tavelor "
                                                      "never changes.", nullptr, summary.keptRecurring);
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
