// The events of a calendar by the day they start, as the EventCache keeps
// them for Find. An event is the cache's number for it. A day's events come in
// the order the store learned of them: the order of the file, of the server's
// answer, then the store's own saves, so when two events match a search the
// first one learned is found.
#pragma once

#include <QDate>
#include <QHash>
#include <cstddef>
#include <vector>

namespace calendar {

class DayIndex {
public:
    using Event = std::size_t;

    // Adds `event` after the events already on `day`; an invalid day is not indexed.
    void add(const QDate& day, Event event);
    // Takes `event` off `day`, wherever it stands there.
    void remove(const QDate& day, Event event);
    // The events of `day`, in the order they were added.
    const std::vector<Event>& onDay(const QDate& day) const;
    void clear();

private:
    QHash<QDate, std::vector<Event>> days;
};

}  // namespace calendar
