// What the program does while it waits on something outside it, such as a
// calendar server: the waiting code calls waitYield() about every 50 ms, and
// the windows above install the hook that keeps them painted meanwhile. No
// hook installed: waiting just waits.
#pragma once

#include <functional>

namespace platform {

inline constexpr int WaitYieldIntervalMs = 50;

void setWaitYield(std::function<void()> hook);
void clearWaitYield();

// Calls the installed hook, if any. A call made while the hook runs does nothing.
void waitYield();

}  // namespace platform
