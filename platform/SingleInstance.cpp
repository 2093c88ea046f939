#include "platform/SingleInstance.h"

#include "platform/LockFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<LockFile>& heldLock()
{
    static std::unique_ptr<LockFile> lock;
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
    auto lock = std::make_unique<LockFile>(singleInstanceLockPath());
    if (!lock->held())  // a lock that cannot be taken at all keeps nobody from running
        return lock->state() != LockFile::State::Busy;
    lock->write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');  // who holds it, for people who look
    heldLock() = std::move(lock);
    return true;
}

void releaseSingleInstance() { heldLock().reset(); }

}  // namespace platform
