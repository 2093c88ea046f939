// A home country with many holidays, so that a run into the desktop's
// calendar spends a while on them.
#pragma once

#include <QString>

inline const QString ManyHome = QStringLiteral("Ruritania");
inline constexpr int ManyHolidays = 40;

// Writes the standard database with those holidays, whose appointments carry
// `body`, into `folder`, and configures the program for it and `calendarUid`.
void configureManyHolidays(const QString& folder, const QString& calendarUid, const QString& body);
