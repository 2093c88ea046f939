// The file in which the desktop's calendar service keeps a calendar of this
// computer. The service writes what it has taken into that file only once it
// is next idle, and a calendar process killed before then loses it, whether it
// confirmed it or not; the tests that kill the service wait for the file first.
#pragma once

#include <QString>

namespace desktopclient {

// Waits, up to 10 s, until the calendar's file holds `text` at least `count`
// times; false when it does not by then.
bool waitUntilWritten(const QString& calendarUid, const QString& text, int count);

}  // namespace desktopclient
