// The program from start to end: the command line (CommandLine.h), the
// application object, Main, the event loop, and the error report for a failure
// on the way. It reads no environment variable of its own.
#pragma once

#include "calendar/CalendarAccess.h"

namespace app {

// `calendars`: the backends the program uses (modMain::useCalendars).
int runProgram(int argc, char** argv, const calendar::CalendarAccess& calendars);

}  // namespace app
