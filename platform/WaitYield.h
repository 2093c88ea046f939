// What the program does while it waits on something outside it, such as a
// calendar server: the waiting code calls waitYield() about every 50 ms, and
// the windows above install the hook that keeps them painted meanwhile. No
// hook installed: waiting just waits.
//
// While they yield, the user may stop the run (a confirmed Cancel). Waiting
// code that can give its wait up asks waitStopped() after each yield; it is
// true once the windows' stop test is (setWaitStopped), and never when none is set.
#pragma once

#include <functional>

namespace platform {

inline constexpr int WaitYieldIntervalMs = 50;

void setWaitYield(std::function<void()> hook);
void clearWaitYield();

// Calls the installed hook, if any. A call made while the hook runs does nothing.
void waitYield();

// The test of whether the user stopped what is awaited; clearWaitYield removes it too.
void setWaitStopped(std::function<bool()> stopped);
bool waitStopped();

}  // namespace platform
