// An appointment and its search filter, as the update run makes them, for the
// tests of the calendar store's backends.
#pragma once

#include "calendar/CalendarStore.h"

#include <QDate>
#include <QString>
#include <vector>

namespace storecases {

inline const QDate Day(2027, 5, 1);

// An all-day public holiday, as the update run puts it.
calendar::AppointmentItem appointment(const QString& subject, const QString& location, const QDate& day = Day);

// The search filter the update run builds for it, double quotes doubled.
QString filter(const QString& subject, const QString& location, const QDate& day = Day);

// A calendar object of the user's own (an iCalendar text holding one event, or
// a series with its exceptions) that looks like a holiday Tavelor writes.
struct UserObject {
    const char* what;
    QString uid;
    QByteArray text;
    bool recurring;  // a series, or one with an exception on the holiday
};

// The user's look-alikes of appointment(subject, "Germany", Day): other
// categories and a description of their own, the subject in other case or
// with a space at its end, a timed event at midnight, two days long, an exact
// copy of the user's own making, a yearly series from the day, and a weekly
// series whose exception on the day carries the holiday's subject.
std::vector<UserObject> userLookAlikes(const QString& subject);

}  // namespace storecases
