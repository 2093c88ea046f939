// An appointment and its search filter, as the update run makes them, for the
// tests of the calendar store's backends.
#pragma once

#include "calendar/CalendarStore.h"

#include <QDate>
#include <QString>

namespace storecases {

inline const QDate Day(2027, 5, 1);

// An all-day public holiday, as the update run puts it.
calendar::AppointmentItem appointment(const QString& subject, const QString& location, const QDate& day = Day);

// The search filter the update run builds for it, double quotes doubled.
QString filter(const QString& subject, const QString& location, const QDate& day = Day);

}  // namespace storecases
