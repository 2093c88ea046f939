// The appointments the CalDAV tests save, and the search filter that finds
// one, as the update run writes them.
#pragma once

#include "calendar/CalendarStore.h"

#include <QDate>
#include <QString>

namespace testappointments {

inline const QDate Day(2027, 5, 1);

// An all-day public holiday on `day`.
calendar::AppointmentItem appointment(const QString& subject, const QString& location, const QDate& day = Day);

// [Subject] = "..." And [Location] = "..." And [Start] = "<short date> 00:00"
QString filter(const QString& subject, const QString& location, const QDate& day = Day);

}  // namespace testappointments
