// The appointments an update run wrote, read back from its calendar file, and
// the time the file store alone takes for them: a floor made of the run's own
// appointments, whose bodies are far longer than calendar_bench's.
#pragma once

#include "calendar/CalendarStore.h"

#include <QString>
#include <vector>

namespace runappointments {

// Every event of the iCalendar file at `path` as the appointment it was saved
// from (an RTF body as it was given).
std::vector<calendar::AppointmentItem> readBack(const QString& path);

// Connecting a new calendar file in `folder`, a Find + Save of each of `items`
// and closing it, as the run does; in microseconds per appointment.
double findAndSaveMicroseconds(const std::vector<calendar::AppointmentItem>& items, const QString& folder);

}  // namespace runappointments
