/*
 * Keeps a list of event numbers per start day, dropping a day's entry once its last event is gone.
 */
#include "calendar/DayIndex.h"

#include <algorithm>

namespace calendar {

void DayIndex::add(const QDate& day, Event event)
{
    if (day.isValid())
        days[day].push_back(event);
}

void DayIndex::remove(const QDate& day, Event event)
{
    const auto bucket = days.find(day);
    if (bucket == days.end())
        return;
    std::erase(*bucket, event);
    if (bucket->empty())
        days.erase(bucket);
}

const std::vector<DayIndex::Event>& DayIndex::onDay(const QDate& day) const
{
    // Shared by all days without events, so the returned reference stays valid after the call.
    static const std::vector<Event> none;
    const auto bucket = days.constFind(day);
    return bucket == days.constEnd() ? none : *bucket;
}

void DayIndex::clear() { days.clear(); }

}  // namespace calendar
