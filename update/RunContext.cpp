#include "update/RunContext.h"

#include <QCoreApplication>
#include <QVariant>
#include <algorithm>

#include "calendar/CalendarStore.h"
#include "data/DataSource.h"
#include "update/DuplicateRules.h"
#include "update/OwnAppointment.h"
#include "update/UpdateWindows.h"

namespace update {

int countRecords(data::DataSource& source)
{
    if (source.isEOF())
        return 0;
    source.MoveLast();
    const int total = source.RecordCount();
    source.MoveFirst();
    return total;
}

QString fieldText(const data::DataSource& source, const QString& name)
{
    const QVariant value = source.Fields(name);
    return value.isNull() ? QString() : value.toString();
}

QDate fieldDate(const data::DataSource& source)
{
    const QVariant value = source.Fields(QStringLiteral("Date"));
    if (value.isNull())
        return QDate();
    return value.toDateTime().date();
}

QDateTime startOfDay(const QDate& date) { return QDateTime(date, QTime(0, 0), Qt::UTC); }

double percentDone(int total, int position)
{
    const double step = 100.0 / double(total);
    return step * double(position);
}

QString duplicateCaption(const QString& category)
{
    return QCoreApplication::translate("update", "Duplicate %1").arg(category);
}

DuplicateResult handleDuplicate(RunContext& run, const QString& filter, const QString& caption,
                                const QString& line)
{
    const std::vector<calendar::FoundItem> matches = run.store.FindAll(filter);
    if (matches.empty())
        return {DuplicateOutcome::Write, std::nullopt};
    // A series is the user's to change as a whole: one that holds the holiday
    // counts as its twin and stays as it is, whatever the answers.
    const auto single = std::find_if(matches.begin(), matches.end(),
                                     [](const calendar::FoundItem& found) { return !found.fields.recurring; });
    if (single == matches.end()) {
        ++run.summary.kept;
        ++run.summary.keptRecurring;
        return {DuplicateOutcome::Skip, std::nullopt};
    }
    const DuplicateDecision decision = resolveDuplicate(run.state.duplicateAnswer(), [&] {
        return run.windows.promptDuplicate(caption, line);
    });
    run.state.setDuplicateAnswer(decision.answer);
    switch (decision.action) {
    case DuplicateAction::Replace:
        return {DuplicateOutcome::Write, *single};
    case DuplicateAction::EndPass:
        ++run.summary.kept;
        return {DuplicateOutcome::EndPass, std::nullopt};
    case DuplicateAction::Skip:
        break;
    }
    ++run.summary.kept;
    return {DuplicateOutcome::Skip, std::nullopt};
}

void writeAppointment(RunContext& run, const calendar::AppointmentItem& item, const DuplicateResult& duplicate)
{
    if (duplicate.replacing) {
        run.store.Replace(*duplicate.replacing, item);
        ++run.summary.replaced;
    } else {
        run.store.Save(item);
        ++run.summary.written;
    }
}

void removeAppointment(RunContext& run, const QString& filter, const calendar::AppointmentItem& item)
{
    const std::optional<calendar::FoundItem> found = writtenAmong(run.store.FindAll(filter), item);
    if (!found)
        return;
    try {
        run.store.Delete(*found);
    } catch (const calendar::CalendarError& e) {
        const QString text =
            QCoreApplication::translate("update", "The appointment %1 could not be removed: %2")
                .arg(calendar::describeAppointment(item), QString::fromUtf8(e.what())) +
            QLatin1Char(' ') +
            QCoreApplication::translate("update", "%n appointment(s) were removed before it; it and the holidays after "
                                                  "it are still in the calendar.",
                                        nullptr, run.summary.removed);
        throw calendar::CalendarError(text.toStdString());
    }
    ++run.summary.removed;
}

}  // namespace update
