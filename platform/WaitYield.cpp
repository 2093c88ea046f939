#include "platform/WaitYield.h"

#include <QElapsedTimer>
#include <algorithm>

namespace platform {

namespace {

std::function<void()>& installed()
{
    static std::function<void()> hook;
    return hook;
}

std::function<bool()>& stopTest()
{
    static std::function<bool()> test;
    return test;
}

bool running = false;

}  // namespace

void setWaitYield(std::function<void()> hook) { installed() = std::move(hook); }

void clearWaitYield()
{
    installed() = nullptr;
    stopTest() = nullptr;
}

void setWaitStopped(std::function<bool()> stopped) { stopTest() = std::move(stopped); }

bool waitStopped() { return stopTest() && stopTest()(); }

void waitYield()
{
    if (running || !installed())
        return;
    running = true;
    struct Reset {
        ~Reset() { running = false; }
    } reset;
    const std::function<void()> hook = installed();  // the hook may clear itself
    hook();
}

LentWaitHook::LentWaitHook(std::function<void()> hook, std::function<bool()> stopped)
{
    setWaitYield(std::move(hook));
    setWaitStopped(std::move(stopped));
}

LentWaitHook::~LentWaitHook() { clearWaitYield(); }

WaitClock steadyWaitClock()
{
    QElapsedTimer started;
    started.start();
    return [started] { return started.elapsed(); };
}

Wait::Wait(std::optional<std::chrono::milliseconds> limit, WaitClock clock)
    : m_clock(std::move(clock)), m_startMs(m_clock()), m_lastStepMs(m_startMs)
{
    if (limit)
        m_limitMs = qint64(limit->count());
}

int Wait::msToNextStep() const
{
    return int(std::clamp<qint64>(WaitYieldIntervalMs - (m_clock() - m_lastStepMs), 0, WaitYieldIntervalMs));
}

bool Wait::step()
{
    if (m_stepping)
        return false;
    m_stepping = true;
    const qint64 before = m_clock();
    waitYield();
    m_lastStepMs = m_clock();
    m_yieldedMs += m_lastStepMs - before;
    m_stepping = false;
    m_stopped = waitStopped();
    return true;
}

bool Wait::expired() const { return m_limitMs && m_clock() - m_startMs - m_yieldedMs >= *m_limitMs; }

}  // namespace platform
