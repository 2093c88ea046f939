// How the program waits on something outside it, such as a calendar server or
// the desktop's calendar service: one platform::Wait per wait, stepped about
// every 50 ms. Each step yields to the hook the windows lent (setWaitYield),
// which keeps them painted and may open a question, such as whether to stop
// the run; no hook lent: waiting just waits.
//
// The time a step spends in the hook, however long a question stays open,
// never counts against the wait's time limit: what is awaited goes on
// meanwhile, and the limit measures only the time the program itself waited.
//
// While they yield, the user may stop the run (a confirmed Cancel). Waiting
// code that can give its wait up asks Wait::stopped() after each step; it is
// true once the windows' stop test is (setWaitStopped), and never when none is set.
#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {

inline constexpr int WaitYieldIntervalMs = 50;

// The windows lend the waiting code their hook and stop test, and take them
// back (clearWaitYield) before they go.
void setWaitYield(std::function<void()> hook);
void clearWaitYield();

// Calls the lent hook, if any. A call made while the hook runs does nothing.
void waitYield();

// The test of whether the user stopped what is awaited; clearWaitYield removes it too.
void setWaitStopped(std::function<bool()> stopped);
bool waitStopped();

// Lends a hook and a stop test for its lifetime, and takes them back after.
class LentWaitHook {
public:
    explicit LentWaitHook(std::function<void()> hook, std::function<bool()> stopped = {});
    ~LentWaitHook();
    LentWaitHook(const LentWaitHook&) = delete;
    LentWaitHook& operator=(const LentWaitHook&) = delete;
};

// A monotonic clock in milliseconds; tests hand in one they move themselves.
using WaitClock = std::function<qint64()>;
WaitClock steadyWaitClock();

// One wait, with or without a time limit.
class Wait {
public:
    explicit Wait(std::optional<std::chrono::milliseconds> limit = std::nullopt, WaitClock clock = steadyWaitClock());

    // How long the waiter may block before the next step is due; 0 when it is.
    int msToNextStep() const;
    // Yields to the windows (waitYield) and asks whether the user stopped the
    // run. False, doing nothing, when called again while the hook runs, such as
    // from a timer inside the question the step opened.
    bool step();
    // The user stopped the run, as seen at the last step.
    bool stopped() const { return m_stopped; }
    // The limit has been waited, not counting the time spent in steps.
    bool expired() const;

private:
    std::optional<qint64> m_limitMs;
    WaitClock m_clock;
    qint64 m_startMs = 0;
    qint64 m_lastStepMs = 0;
    qint64 m_yieldedMs = 0;
    bool m_stepping = false;
    bool m_stopped = false;
};

}  // namespace platform
