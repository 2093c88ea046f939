// What both passes of the update run work with, and the small pieces they share.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "calendar/CalendarStore.h"
#include "update/RunState.h"
#include "update/RunSummary.h"

namespace data {
class DataSource;
}

namespace update {

class UpdateWindows;

struct RunContext {
    UpdateWindows& windows;
    RunState state;
    calendar::CalendarStore& store;
    RunKind kind;
    RunSummary& summary;  // counts what the passes did
};

enum class PassEnd { Finished, CancelRequested };

// The number of records of the data source's result, leaving the first one current.
int countRecords(data::DataSource& source);

// The current record's fields: a null Description is empty text, a null Date an invalid date.
QString fieldText(const data::DataSource& source, const QString& name);
QDate fieldDate(const data::DataSource& source);

// Midnight of `date`, the start of its all-day appointment: the wall-clock
// time, with Qt::UTC as its spec and no zone meant, as a search filter reads it.
QDateTime startOfDay(const QDate& date);

// 100 / total * position, in that order, in double precision.
double percentDone(int total, int position);

// What a pass does with its appointment after the duplicate rules: write it
// (in the place of `replacing`, when the calendar held its twin and the answer
// was Yes or Yes to All), skip it, or end the pass.
enum class DuplicateOutcome { Write, Skip, EndPass };
struct DuplicateResult {
    DuplicateOutcome outcome;
    std::optional<calendar::FoundItem> replacing;
};

// The caption of the duplicate prompt for appointments of `category`.
QString duplicateCaption(const QString& category);

// Looks for the appointment's twin and, when there is one, shows the prompt
// unless a Yes to All or No to All stands. A twin that is part of a series is
// kept without asking. Nothing is deleted here: a replaced twin goes only when
// its replacement is stored (writeAppointment).
DuplicateResult handleDuplicate(RunContext& run, const QString& filter, const QString& caption,
                                const QString& line);

// Stores the appointment, in the place of the twin the duplicate rules chose to replace.
void writeAppointment(RunContext& run, const calendar::AppointmentItem& item, const DuplicateResult& duplicate);

// A removal's step for one appointment: deletes the first appointment that
// `filter` finds and that is exactly the `item` an update writes, never a
// look-alike of the user's or part of a series.
void removeAppointment(RunContext& run, const QString& filter, const calendar::AppointmentItem& item);

}  // namespace update
