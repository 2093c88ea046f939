#include "app/RunReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace app {

namespace {

QString text(const char* source) { return QCoreApplication::translate("app", source); }

}  // namespace

QString runReport(const update::RunSummary& summary, const QString& calendarName)
{
    using Ending = update::RunSummary::Ending;
    const bool removal = summary.kind == update::RunKind::Remove;
    if (summary.ending == Ending::NotConnected) {
        return removal ? text("Nothing was removed: %1 could not be reached.").arg(calendarName)
                       : text("Nothing was written: %1 could not be reached.").arg(calendarName);
    }
    QStringList lines;
    if (summary.ending == Ending::Cancelled)
        lines << (removal ? text("You stopped the removal before its end.") : text("You stopped the update before its end."));
    lines << text("Calendar: %1").arg(calendarName);
    if (removal) {
        lines << text("Appointments removed: %1.").arg(summary.removed);
    } else {
        lines << text("Appointments written: %1, replaced: %2, kept as they were: %3.")
                     .arg(summary.written)
                     .arg(summary.replaced)
                     .arg(summary.kept);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace app
