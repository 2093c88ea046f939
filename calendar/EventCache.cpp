/*
 * Holds a calendar's events in one growing list and finds them by day or by id through two indexes
 * that store positions in that list. Removing an event takes it out of the indexes but only marks
 * its place in the list, so the handles given out for other events stay right until clear().
 * Events without a valid start day are kept apart, because the day index does not take them.
 */
#include "calendar/EventCache.h"

#include <algorithm>

namespace calendar {

EventCache::Handle EventCache::insert(Event event)
{
    const Handle handle = m_events.size();
    const QDate day = event.fields.start.date();
    m_byId.insert(event.id, handle);
    if (day.isValid())
        m_byDay.add(day, handle);
    else
        m_withoutDay.push_back(handle);
    m_events.push_back(std::move(event));
    m_removed.push_back(false);
    return handle;
}

void EventCache::insertSaved(Event event)
{
    const QDateTime& start = event.fields.start;
    if (start.isValid() && holdsYear(start.date().year()))
        insert(std::move(event));
}

void EventCache::remove(Handle event)
{
    if (event >= m_events.size() || m_removed[event])
        return;
    const Event& removed = m_events[event];
    m_byDay.remove(removed.fields.start.date(), event);
    std::erase(m_withoutDay, event);
    m_byId.remove(removed.id, event);
    m_removed[event] = true;
}

void EventCache::remove(const QString& id)
{
    // named() returns a copy, so remove() can change the id index during the loop.
    for (Handle event : named(id))
        remove(event);
}

// Handles start again at 0 after clear(), so an old one may point to another event; comparing the
// id tells them apart.
bool EventCache::holds(Handle event, const QString& id) const
{
    return event < m_events.size() && !m_removed[event] && m_events[event].id == id;
}

std::vector<EventCache::Handle> EventCache::named(const QString& id) const
{
    const QList<Handle> found = m_byId.values(id);
    std::vector<Handle> handles(found.begin(), found.end());
    // The hash promises no insertion order; sorting the handles restores it, as they only grow.
    std::sort(handles.begin(), handles.end());
    return handles;
}

void EventCache::setVersion(const QString& id, const QString& etag)
{
    for (Handle event : named(id))
        m_events[event].etag = etag;
}

std::vector<EventCache::Handle> EventCache::all() const
{
    std::vector<Handle> handles;
    for (Handle event = 0; event < m_events.size(); ++event) {
        if (!m_removed[event])
            handles.push_back(event);
    }
    return handles;
}

EventCache::Matches EventCache::find(const Filter& filter) const
{
    const std::optional<QDate> day = filter.startDay();
    Matches matches;
    for (Handle handle : day ? onDay(*day) : all()) {
        const Event& event = m_events[handle];
        // An unreadable event is not tested against the filter, and the first one met is
        // remembered in case nothing matches.
        if (!event.unreadable.isEmpty())
            matches.unreadable = matches.unreadable ? matches.unreadable : &event;
        else if (filter.matches(event.fields))
            matches.found.push_back(FoundItem{event.id, event.etag, handle, event.fields});
    }
    if (!matches.found.empty()) {
        // One real match is enough: with a match and an unreadable event on the same day, only the
        // match is reported.
        matches.unreadable = nullptr;
        return matches;
    }
    // An unreadable event without a day might be the one sought, yet a search by day does not meet
    // it above.
    for (Handle handle : m_withoutDay) {
        if (!matches.unreadable && !m_events[handle].unreadable.isEmpty())
            matches.unreadable = &m_events[handle];
    }
    return matches;
}

void EventCache::clear()
{
    m_events.clear();
    m_removed.clear();
    m_byDay.clear();
    m_byId.clear();
    m_withoutDay.clear();
    m_years.clear();
    m_holdsEverything = false;
}

}  // namespace calendar
