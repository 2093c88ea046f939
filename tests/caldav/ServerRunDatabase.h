// The holiday database and configuration of the update runs into a CalDAV
// server: France at home, Spain and Japan abroad, with one date the three
// share, and `moreAtHome` further holidays in France.
#pragma once

#include <QString>

void writeServerRunDatabase(const QString& folder, const QString& calendarUrl, int moreAtHome = 0);
