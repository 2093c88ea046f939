// The events of a calendar as a store holds them in memory, whatever its
// backend: what it read from the calendar, for the years it has read, and what
// it saved and deleted since. Every store loads into one and saves through it;
// each keeps only how it reads and writes its own backend. One insert, one
// delete, lookup by the backend's name for an event and by the day it starts,
// and the search that Find runs on them. Events come in the order the store
// learned of them (the backend's answer, then the store's own saves), so when
// two events match a search, the first one learned is found.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/DayIndex.h"
#include "calendar/Filter.h"

#include <QDate>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <vector>

namespace calendar {

class EventCache {
public:
    struct Event {
        // The backend's name for the item, as FoundItem carries it: the UID,
        // or the address of the object that holds it. An object may hold
        // several events (a repeating appointment's exceptions) under one name.
        QString id;
        QString uid;
        QString etag;  // the version the backend gave it, where it has one
        ItemFields fields{};
        QString unreadable{};  // why the backend's item could not be read; empty when it was
        quint64 place = 0;     // where the backend keeps it, in the backend's own terms
    };
    // An event's number in the cache; it stays the event's own until clear().
    using Handle = DayIndex::Event;

    // What a search found: the matches, in the order learned, and when there
    // is none, the first unreadable event that might have been one (on the
    // day searched, or without a day), else null.
    struct Matches {
        std::vector<FoundItem> found;
        const Event* unreadable = nullptr;
    };

    Handle insert(Event event);
    // An event the store has just saved: kept when its year is loaded. A year
    // not loaded yet will bring it along from the backend.
    void insertSaved(Event event);
    // Takes the event out of every lookup; its handle is never reused.
    void remove(Handle event);
    // Takes out every event named `id`.
    void remove(const QString& id);

    // Whether `event` is still in the cache under the name `id`.
    bool holds(Handle event, const QString& id) const;
    const Event& at(Handle event) const { return m_events[event]; }
    // The events named `id`, in the order learned.
    std::vector<Handle> named(const QString& id) const;
    // The events that start on `day`, in the order learned.
    const std::vector<Handle>& onDay(const QDate& day) const { return m_byDay.onDay(day); }
    // Notes the version the backend gave every event named `id`.
    void setVersion(const QString& id, const QString& etag);

    // The events that `filter` matches: those of its day when it names one,
    // else all of them.
    Matches find(const Filter& filter) const;

    // Which years of the calendar the cache holds.
    bool holdsYear(int year) const { return m_holdsEverything || m_years.contains(year); }
    bool holdsEverything() const { return m_holdsEverything; }
    void yearLoaded(int year) { m_years.insert(year); }
    void everythingLoaded() { m_holdsEverything = true; }

    // Forgets every event and every year.
    void clear();

private:
    std::vector<Handle> all() const;

    std::vector<Event> m_events;
    std::vector<bool> m_removed;
    DayIndex m_byDay;
    QMultiHash<QString, Handle> m_byId;
    std::vector<Handle> m_withoutDay;  // events whose start is not known
    QSet<int> m_years;
    bool m_holdsEverything = false;
};

}  // namespace calendar
