#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir(xdg).exists())
        return xdg;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}
}  // namespace

QString singleInstanceLockPath() { return QDir(runtimeFolder()).filePath(QStringLiteral("tavelor.lock")); }

bool acquireSingleInstance()
{
    if (heldLock())
        return true;
    auto lock = std::make_unique<QLockFile>(singleInstanceLockPath());
    // Only a lock whose process is gone is stale; a copy that has run for a
    // long time still holds its lock.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() != QLockFile::LockFailedError;
    heldLock() = std::move(lock);
    return true;
}

void releaseSingleInstance() { heldLock().reset(); }

}  // namespace platform
