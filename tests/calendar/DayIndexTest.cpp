// The stores' index of events by day: each day holds its own events, a delete
// takes off only the one event on its day, and a day's events come in the order
// they were added, which decides which of two matching events a search finds.
#include "calendar/DayIndex.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using calendar::DayIndex;

namespace {

const QDate Monday(2027, 5, 3);
const QDate Tuesday(2027, 5, 4);
const QDate Wednesday(2027, 5, 5);

struct Step {
    bool add;  // else remove
    QDate day;
    DayIndex::Event event;
};

Step add(QDate day, DayIndex::Event event) { return {true, day, event}; }
Step remove(QDate day, DayIndex::Event event) { return {false, day, event}; }

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<DayIndex::Event> monday, tuesday, wednesday;
};

TEST(DayIndex, HoldsEachDaysEventsInTheOrderTheyWereAdded)
{
    const Case cases[] = {
        {"same-day events keep the order of adding, not of their numbers",
         {add(Monday, 5), add(Monday, 2), add(Monday, 9)}, {5, 2, 9}, {}, {}},
        {"each event stays on its own day",
         {add(Monday, 0), add(Tuesday, 1), add(Monday, 2)}, {0, 2}, {1}, {}},
        {"a delete takes off only that event",
         {add(Monday, 0), add(Monday, 1), add(Monday, 2), remove(Monday, 1)}, {0, 2}, {}, {}},
        {"a delete names the day: the same event on another day stays",
         {add(Monday, 0), add(Tuesday, 0), remove(Monday, 0)}, {}, {0}, {}},
        {"a delete of an event not on that day changes nothing",
         {add(Monday, 0), remove(Tuesday, 0), remove(Monday, 7)}, {0}, {}, {}},
        {"a replacement comes after the events already on its day",
         {add(Monday, 0), add(Monday, 1), add(Monday, 2), remove(Monday, 0), add(Monday, 3)}, {1, 2, 3}, {}, {}},
        {"an event added again after its delete comes last",
         {add(Monday, 0), add(Monday, 1), remove(Monday, 0), add(Monday, 0)}, {1, 0}, {}, {}},
        {"a day emptied by deletes takes events again",
         {add(Monday, 0), remove(Monday, 0), add(Monday, 1)}, {1}, {}, {}},
        {"an invalid day indexes nothing", {add(QDate(), 0)}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayIndex index;
        for (const Step& step : c.steps) {
            if (step.add)
                index.add(step.day, step.event);
            else
                index.remove(step.day, step.event);
        }
        EXPECT_EQ(index.onDay(Monday), c.monday);
        EXPECT_EQ(index.onDay(Tuesday), c.tuesday);
        EXPECT_EQ(index.onDay(Wednesday), c.wednesday);
        EXPECT_TRUE(index.onDay(QDate()).empty());
    }
}

TEST(DayIndex, ClearEmptiesEveryDay)
{
    DayIndex index;
    index.add(Monday, 0);
    index.add(Tuesday, 1);
    index.clear();
    EXPECT_TRUE(index.onDay(Monday).empty());
    EXPECT_TRUE(index.onDay(Tuesday).empty());
    index.add(Monday, 2);
    EXPECT_EQ(index.onDay(Monday), std::vector<DayIndex::Event>{2});
}

}  // namespace
