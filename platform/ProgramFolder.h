// The folder of the running program file, where the settings' defaults and the
// calendar module are found relative to it. Asked of the kernel, as Qt's
// application object would, because the settings are read before that object
// exists (the database is opened while Qt starts).
#pragma once

#include <QFileInfo>
#include <QString>

namespace platform {

inline QString programFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(); }

}  // namespace platform
