// The tests' second client of the desktop's calendar service: a small Python
// program over Python's own libecal bindings (desktop_calendar.py), independent
// of the program's code. Failures fail the test.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace desktopclient {

inline const QString DefaultCalendar = QStringLiteral("default");

// A new, enabled or disabled calendar on this computer; returns its UID.
QString addCalendar(const QString& name, bool enabled = true);
// A new calendar of birthdays from the address books, which cannot be written
// to, or a new task list; returns its UID.
QString addReadOnlyCalendar(const QString& name);
QString addTaskList(const QString& name);
// Stores the VEVENTs of an iCalendar text in the calendar: one event, or a
// series and its exceptions.
void addEvent(const QString& calendar, const QByteArray& icalendar);
// Makes the calendar the desktop's default one.
void setDefault(const QString& calendar);
// The calendar's events as calendarfiles::eventsReadByPython reads a file.
QJsonArray events(const QString& calendar = DefaultCalendar);

}  // namespace desktopclient
