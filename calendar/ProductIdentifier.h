// The PRODID that names Tavelor and its version in every calendar it writes.
#pragma once

#include "platform/Version.h"

#include <QByteArray>
#include <QString>

namespace calendar {

inline QByteArray productIdentifier()
{
    return QStringLiteral("-//%1//%1 %2.%3.%4//EN")
        .arg(QString::fromUtf8(platform::ProductName))
        .arg(platform::VersionMajor)
        .arg(platform::VersionMinor)
        .arg(platform::VersionRevision)
        .toUtf8();
}

}  // namespace calendar
