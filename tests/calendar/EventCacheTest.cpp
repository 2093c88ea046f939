// The event cache every store finds in: a delete takes an event out of the
// lookup by name and by day alike, a name may hold several events, an event
// belongs to the day its wall-clock start shows, a saved event is kept only
// where the cache holds its year, and an unreadable event that might have been
// the match is reported rather than taken for "not there".
#include "calendar/EventCache.h"

#include "platform/ShortDate.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using calendar::EventCache;
using Handle = EventCache::Handle;

namespace {

const QDate Monday(2027, 5, 3);
const QDate Tuesday(2027, 5, 4);

QDateTime at(const QDate& day, const QTime& time = QTime(0, 0)) { return QDateTime(day, time, Qt::UTC); }

EventCache::Event event(const QString& id, const QDateTime& start, const QString& subject = QStringLiteral("Holiday"))
{
    return EventCache::Event{id, id + QStringLiteral("@uid"), QString(),
                             calendar::ItemFields{subject, QStringLiteral("Germany"), start}};
}

EventCache::Event unreadable(const QString& id, const QDateTime& start)
{
    EventCache::Event read = event(id, start, QString());
    read.unreadable = QStringLiteral("it cannot be read");
    return read;
}

QString onDay(const QDate& day, const QTime& time = QTime(0, 0))
{
    return QStringLiteral("[Start] = \"%1 %2\"").arg(platform::shortDateText(day), time.toString(QStringLiteral("HH:mm")));
}

const QString Holidays = QStringLiteral("[Subject] = \"Holiday\"");

struct Case {
    std::string name;
    std::function<void(EventCache&)> steps;
    QString filter;              // the search after the steps
    std::vector<Handle> found;   // what it finds, in order
    QString unreadable;          // the name of the unreadable event it reports, or none
    std::vector<Handle> namedA;  // the events named "a" after the steps
};

TEST(EventCache, FindsWhatItHoldsByDayAndByName)
{
    const Case cases[] = {
        {"a day's events come in the order learned, another day's not at all",
         [](EventCache& c) {
             c.insert(event("b", at(Monday)));
             c.insert(event("a", at(Monday)));
             c.insert(event("c", at(Tuesday)));
         },
         onDay(Monday), {0, 1}, {}, {1}},
        {"a deleted event is found neither by its day nor by its name",
         [](EventCache& c) {
             c.remove(c.insert(event("a", at(Monday))));
             c.insert(event("b", at(Monday)));
         },
         onDay(Monday), {1}, {}, {}},
        {"a deleted event is not found by a search without a day",
         [](EventCache& c) {
             c.insert(event("b", at(Tuesday)));
             c.remove(c.insert(event("a", at(Monday))));
         },
         Holidays, {0}, {}, {}},
        {"of two events under one name, deleting one keeps the other",
         [](EventCache& c) {
             c.insert(event("a", at(Monday)));
             c.remove(c.insert(event("a", at(Monday))));
         },
         onDay(Monday), {0}, {}, {0}},
        {"deleting a name deletes every event under it, on every day",
         [](EventCache& c) {
             c.insert(event("a", at(Monday)));
             c.insert(event("b", at(Monday)));
             c.insert(event("a", at(Tuesday)));
             c.remove(QStringLiteral("a"));
         },
         Holidays, {1}, {}, {}},
        {"an event saved again after its delete comes after the others",
         [](EventCache& c) {
             c.insert(event("a", at(Monday)));
             c.insert(event("b", at(Monday)));
             c.remove(QStringLiteral("a"));
             c.insert(event("a", at(Monday)));
         },
         onDay(Monday), {1, 2}, {}, {2}},
        {"an event late in the evening stays on the day its start shows",
         [](EventCache& c) { c.insert(event("a", at(Monday, QTime(23, 30)))); },
         onDay(Monday, QTime(23, 30)), {0}, {}, {0}},
        {"an event without a start is found by a search without a day",
         [](EventCache& c) { c.insert(event("a", QDateTime())); },
         Holidays, {0}, {}, {0}},
        {"a saved event is kept only when its year is loaded",
         [](EventCache& c) {
             c.yearLoaded(2027);
             c.insertSaved(event("a", at(Monday)));
             c.insertSaved(event("b", at(Monday.addYears(1))));
         },
         Holidays, {0}, {}, {0}},
        {"a cache holding everything keeps every saved event with a start",
         [](EventCache& c) {
             c.everythingLoaded();
             c.insertSaved(event("a", QDateTime()));
             c.insertSaved(event("b", at(Monday.addYears(5))));
         },
         Holidays, {0}, {}, {}},
        {"an unreadable event on the day is reported when nothing matches",
         [](EventCache& c) {
             c.insert(event("a", at(Monday), QStringLiteral("Other")));
             c.insert(unreadable("u", at(Monday)));
             c.insert(unreadable("v", at(Monday)));
         },
         onDay(Monday) + QStringLiteral(" And ") + Holidays, {}, "u", {0}},
        {"an unreadable event is not reported when a match exists",
         [](EventCache& c) {
             c.insert(unreadable("u", at(Monday)));
             c.insert(event("a", at(Monday)));
         },
         onDay(Monday), {1}, {}, {1}},
        {"an unreadable event without a day is reported for every day",
         [](EventCache& c) { c.insert(unreadable("u", QDateTime())); },
         onDay(Monday), {}, "u", {}},
        {"an unreadable event on another day is not reported",
         [](EventCache& c) { c.insert(unreadable("u", at(Tuesday))); },
         onDay(Monday), {}, {}, {}},
        {"a deleted unreadable event is not reported",
         [](EventCache& c) {
             c.insert(unreadable("u", QDateTime()));
             c.remove(QStringLiteral("u"));
         },
         onDay(Monday), {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventCache cache;
        c.steps(cache);
        const EventCache::Matches matches = cache.find(calendar::Filter::parse(c.filter));
        std::vector<Handle> found;
        for (const calendar::FoundItem& item : matches.found) {
            found.push_back(item.place);
            EXPECT_EQ(item.id, cache.at(item.place).id);
            EXPECT_TRUE(cache.holds(item.place, item.id));
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(matches.unreadable ? matches.unreadable->id : QString(), c.unreadable);
        EXPECT_EQ(cache.named(QStringLiteral("a")), c.namedA);
    }
}

// The version the server gave an object reaches each of its events, and only
// them, so that a replacement names it.
TEST(EventCache, AVersionReachesEveryEventOfItsObject)
{
    EventCache cache;
    cache.insert(event("a", at(Monday)));
    cache.insert(event("b", at(Monday)));
    cache.insert(event("a", at(Monday, QTime(12, 0))));
    cache.setVersion(QStringLiteral("a"), QStringLiteral("\"2\""));
    EXPECT_EQ(cache.at(0).etag, QStringLiteral("\"2\""));
    EXPECT_EQ(cache.at(1).etag, QString());
    EXPECT_EQ(cache.at(2).etag, QStringLiteral("\"2\""));
}

// A cleared cache holds no year and no event, so the next search reads the calendar again.
TEST(EventCache, ClearForgetsTheYearsWithTheEvents)
{
    EventCache cache;
    cache.yearLoaded(2027);
    cache.everythingLoaded();
    const Handle a = cache.insert(event("a", at(Monday)));
    cache.clear();
    EXPECT_FALSE(cache.holdsYear(2027));
    EXPECT_FALSE(cache.holdsEverything());
    EXPECT_FALSE(cache.holds(a, QStringLiteral("a")));
    EXPECT_TRUE(cache.find(calendar::Filter::parse(Holidays)).found.empty());
}

}  // namespace
