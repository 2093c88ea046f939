// A wait's time limit counts only the time the program itself waited: however
// long the windows' hook keeps a question open during a step, that time is
// not counted, and a step taken from inside that question does nothing.
#include "platform/WaitYield.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

struct FakeClock {
    qint64 now = 1000;
    platform::WaitClock clock()
    {
        return [this] { return now; };
    }
};

TEST(Wait, TheTimeAQuestionIsOpenDoesNotCountAgainstTheLimit)
{
    FakeClock time;
    bool stopAsked = false;
    int hookCalls = 0;
    platform::Wait* current = nullptr;
    bool nestedStep = true;
    const platform::LentWaitHook lent(
        [&] {
            ++hookCalls;
            time.now += 600'000;            // the question stays open for ten minutes
            nestedStep = current->step();   // a tick inside the question's own loop
        },
        [&] { return stopAsked; });

    platform::Wait wait(milliseconds(1000), time.clock());
    current = &wait;
    EXPECT_EQ(wait.msToNextStep(), platform::WaitYieldIntervalMs);
    time.now += 400;
    EXPECT_EQ(wait.msToNextStep(), 0);
    EXPECT_FALSE(wait.expired());

    EXPECT_TRUE(wait.step());
    EXPECT_FALSE(nestedStep) << "a step inside the question does nothing";
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(wait.expired()) << "400 ms waited; the question's time is not counted";
    EXPECT_EQ(wait.msToNextStep(), platform::WaitYieldIntervalMs) << "the next step is counted from the answer";
    EXPECT_FALSE(wait.stopped());

    time.now += 599;
    EXPECT_FALSE(wait.expired());
    time.now += 1;
    EXPECT_TRUE(wait.expired()) << "1000 ms waited outside the question";

    stopAsked = true;
    EXPECT_FALSE(wait.stopped()) << "a stop is seen at the next step";
    EXPECT_TRUE(wait.step());
    EXPECT_TRUE(wait.stopped());
}

TEST(Wait, WithoutALimitOrAHookWaitingJustWaits)
{
    FakeClock time;
    platform::Wait wait(std::nullopt, time.clock());
    time.now += 3'600'000;
    EXPECT_FALSE(wait.expired());
    EXPECT_TRUE(wait.step());
    EXPECT_FALSE(wait.stopped());
    EXPECT_FALSE(wait.expired());
}

}  // namespace
