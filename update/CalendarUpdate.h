// The update run: the wait cursor and progress window, the home query, the
// connection to the calendar, the home-country pass (one appointment per
// holiday) and the international pass (one combined appointment per date),
// each with the duplicate prompt. The calendar is closed however the run ends,
// and flushed by the error report should the program end during the run.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "calendar/CalendarStore.h"
#include "update/RunState.h"
#include "update/RunSummary.h"

namespace update {

class UpdateWindows;

// Opens the calendar the run writes to; the caller chooses the backends (the
// program's loaded module, or the ones a test links).
using StoreFactory = std::function<std::unique_ptr<calendar::CalendarStore>()>;

// Runs the whole update and says what it did. Failures other than a failed
// connection propagate (appointments saved before stay saved).
RunSummary runCalendarUpdate(UpdateWindows& windows, const RunState& state, const StoreFactory& openStore);

// Takes out what runCalendarUpdate would write for the same choices: the same
// passes, progress and cancel test, without the duplicate prompt; each
// appointment the update would find (the same subject, location and start) is
// deleted, nothing else. A failure to delete propagates as a CalendarError that
// names the appointment and how many were removed before it.
RunSummary runCalendarRemoval(UpdateWindows& windows, const RunState& state, const StoreFactory& openStore);

}  // namespace update
