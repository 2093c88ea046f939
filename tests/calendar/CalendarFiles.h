// Reading and writing calendar files in tests, and checking them with an
// independent iCalendar parser (python3-icalendar).
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace calendarfiles {

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// The events of the file as python's icalendar module reads them, one object
// each: summary, location, start (ISO text), startIsDate, end, transp,
// categories, alarms, description, rtf, html, htmlType. Fails the test when the
// module cannot read the file.
QJsonArray eventsReadByPython(const QString& path);

}  // namespace calendarfiles
