// The WebDAV and CalDAV XML the CalDAV calendar sends and reads: the request
// bodies, and the multistatus answers of PROPFIND and REPORT.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace calendar::dav {

// One <response> of a multistatus answer, with the properties the server
// reported found (status 200).
struct Response {
    QString href;
    int status = 200;  // the response's own status, when it gave one
    bool isCollection = false;
    bool isCalendar = false;
    bool acceptsEvents = true;  // no component list means every component
    QString etag;
    QByteArray calendarData;
    QString principal;     // current-user-principal
    QString calendarHome;  // calendar-home-set
};

// Throws CalendarError when `xml` is not a multistatus document.
std::vector<Response> parseMultistatus(const QByteArray& xml);

// PROPFIND body asking for what connecting needs to know of a collection.
QByteArray propfindCalendarProperties();

// The days from `first` to `last`, both included.
struct DayRange {
    QDate first;
    QDate last;
};

// REPORT calendar-query for the events of `days`, with a day's margin either
// side (all events when there are no days), with their ETags and iCalendar data.
QByteArray calendarQuery(const std::optional<DayRange>& days);

}  // namespace calendar::dav
