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
#include "platform/ModuleState.h"

namespace update {

class UpdateWindows;

using StoreFactory = std::function<std::unique_ptr<calendar::CalendarStore>()>;

// The store that CalendarUrl of the program's configuration names.
std::unique_ptr<calendar::CalendarStore> configuredStore();

// Runs the whole update. Failures other than a failed connection propagate
// (appointments saved before stay saved).
void runCalendarUpdate(UpdateWindows& windows, platform::ModuleState& state,
                       const StoreFactory& openStore = configuredStore);

}  // namespace update
