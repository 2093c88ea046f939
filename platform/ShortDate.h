// Dates as the user writes them: the short date format of the default locale
// ("Short Date") and back with the same locale. A two-digit year is read within
// a window of 100 years around the current year; a date outside that window is
// written with all four digits. Where a locale's own text for a date does not
// read back as that day (digits Qt's parser does not take), the date is
// written as an ISO date instead, so text made here always reads back as the
// same day, in every locale.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

QString shortDateText(const QDate& date);

// The date that `text` names in the short date format; invalid when it names none.
QDate dateFromShortText(const QString& text);

// "<short date> HH:mm", as a search filter gives a start: the wall-clock time,
// with Qt::UTC as its spec and no zone meant. Invalid when the text is not of
// that form.
QDateTime dateTimeFromFilterText(const QString& text);

}  // namespace platform
