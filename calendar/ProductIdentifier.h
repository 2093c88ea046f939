// The lines around every calendar Tavelor writes: the first ones, with the
// PRODID that names Tavelor and its version, and the last one.
#pragma once

#include "platform/Version.h"

#include <QByteArray>
#include <QString>

namespace calendar {

inline QByteArray calendarHeader()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:" +
           QStringLiteral("-//%1//%1 %2.%3.%4//EN")
               .arg(QString::fromUtf8(platform::ProductName))
               .arg(platform::VersionMajor)
               .arg(platform::VersionMinor)
               .arg(platform::VersionRevision)
               .toUtf8() +
           "\r\n";
}

inline const QByteArray CalendarFooter = QByteArrayLiteral("END:VCALENDAR\r\n");

}  // namespace calendar
