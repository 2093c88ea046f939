// An iCalendar file held as it was read: the calendar's own lines and every
// component are kept as the bytes they were, so that what this program did not
// write goes back to disk unchanged. Events this program adds are appended at
// the end; an event it deletes is left out when the file is written again.
// The events read are handed to the store's EventCache; the document only
// knows where each one's text stands.
#pragma once

#include "calendar/Filter.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace calendar {

class IcsDocument {
public:
    struct Event {
        size_t segment;  // which part of the text holds it
        QString uid;
        ItemFields fields;
    };

    // A calendar with nothing in it, named as made by this program.
    static IcsDocument empty();
    // Reads a file's bytes. Throws ConnectionError, naming `fileName`, when they
    // are not one valid iCalendar calendar.
    static IcsDocument parse(const QByteArray& file, const QString& fileName);

    // The events the file held when it was read, in its order.
    const std::vector<Event>& events() const { return eventList; }

    // Adds the text of one VEVENT; returns the part of the text that holds it.
    size_t appendEvent(const QByteArray& eventText);
    // Leaves the event in that part of the text out of the text from now on.
    void removeEvent(size_t segment);

    QByteArray text() const;

private:
    class Splitter;

    struct Segment {
        QByteArray text;
        bool removed = false;
        QByteArray component;  // VEVENT, VTODO, ... or empty for the calendar's own lines
    };

    void readEvents(const QByteArray& bytes, const QString& fileName);

    std::vector<Segment> segments;  // the calendar's lines and its components, in order
    QByteArray footer;              // END:VCALENDAR and what follows it
    std::vector<Event> eventList;
};

}  // namespace calendar
