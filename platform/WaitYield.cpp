#include "platform/WaitYield.h"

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

}  // namespace platform
