// Which appointment in the calendar is the one an update wrote: Remove takes
// out only those, and never a look-alike of the user's own or any part of a
// series.
#pragma once

#include "calendar/CalendarStore.h"

#include <optional>
#include <vector>

namespace update {

// True when `found` carries Tavelor's mark and is exactly the appointment an
// update writes for `item`: not recurring, all day on its date and for that
// day alone, with its subject, location and categories as written. Texts
// compare exactly, case and spaces included, but for the spaces at the end of
// a text, which iCalendar readers drop. An unmarked appointment is the user's,
// however alike.
bool isWrittenAppointment(const calendar::ItemFields& found, const calendar::AppointmentItem& item);

// The first of `found` that is exactly what an update writes for `item`.
std::optional<calendar::FoundItem> writtenAmong(const std::vector<calendar::FoundItem>& found,
                                                const calendar::AppointmentItem& item);

}  // namespace update
