// The load calendar_bench puts on the iCalendar file store, shared with
// update_bench so that it can measure the same floor in its own run: a calendar
// of 10,000 events, then 4,000 appointments each searched for and saved, half
// of them with an RTF body.
#pragma once

#include "calendar/CalendarStore.h"

#include <QByteArray>
#include <QString>

namespace storeload {

inline constexpr int ExistingEvents = 10000;
inline constexpr int Appointments = 4000;

// An iCalendar text of ExistingEvents one-hour meetings.
QByteArray existingCalendar();

// Appointment i of the load, and the filter the update run would search it with.
calendar::AppointmentItem appointment(int i);
QString filterFor(const calendar::AppointmentItem& item);

struct Result {
    int found = 0;
    double seconds = 0;
};

// Appointments Find + Save each on a connected store.
Result findAndSave(calendar::CalendarStore& store);

// The same on a new file of ExistingEvents in `folder`: the floor as
// calendar_bench prints it, in microseconds per appointment.
double floorMicroseconds(const QString& folder);

}  // namespace storeload
