// The folder of the running program file, where the settings' defaults and the
// calendar module are found relative to it. Asked of the kernel, as Qt's
// application object would, because the settings are read before that object
// exists (the database is opened while Qt starts).
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace platform {

inline QString programFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(); }

// The file at `relative` (a path relative to the program's folder, as the build
// and the installation place it), e.g. the calendar module or the table loader.
inline QString besideProgram(const char* relative)
{
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + QString::fromUtf8(relative));
}

}  // namespace platform
