// What both passes of the update run work with, and the small pieces they share.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/ModuleState.h"

namespace calendar {
class CalendarStore;
}
namespace data {
class DataSource;
}

namespace update {

class UpdateWindows;

struct RunContext {
    UpdateWindows& windows;
    platform::ModuleState& state;
    calendar::CalendarStore& store;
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

// Shows the prompt unless a Yes to All or No to All stands, deletes the found
// appointment when the answer says so, and returns what the pass does next.
enum class DuplicateOutcome { Write, Skip, EndPass };
DuplicateOutcome handleDuplicate(RunContext& run, const QString& filter, const QString& caption,
                                 const QString& line);

}  // namespace update
