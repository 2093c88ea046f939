#include "ui/SysInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "ui/ModalSeam.h"
#include "platform/Settings.h"
#include "platform/Version.h"

using namespace platform::registry;

namespace {

constexpr DWORD BufferSize = 1024;

bool failed(Registry& registry, HKEY key, QString& KeyVal)
{
    KeyVal.clear();
    registry.RegCloseKey(key);
    return false;
}

// The bytes, last to first, as two hexadecimal digits each, read as one number.
QString dwordText(const QByteArray& kept)
{
    QString digits;
    for (auto byte = kept.crbegin(); byte != kept.crend(); ++byte)
        digits += QStringLiteral("%1").arg(quint8(*byte), 2, 16, QLatin1Char('0'));
    if (digits.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const qulonglong number = digits.toULongLong(&ok, 16);
    if (!ok)
        throw KeyValueError("The registry value is too large for a number.");
    return QString::number(number);
}

bool startCommandLine(const QString& commandLine)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}

// MSINFO32.EXE in the folder a registry value names ("\" separates folders),
// when it is an ordinary file that is not hidden; a link to one counts, as
// the tool is usually installed elsewhere and linked there. Else empty.
QString programInFolder(const QString& folderValue)
{
    const QString folder = QString(folderValue).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("MSINFO32.EXE"));
    const QFileInfo file(path);
    if (!file.isFile() || file.isHidden())
        return {};
    return path;
}

bool startFromRegistry()
{
    Registry registry = Registry::fromFile(platform::loadSettings().registryPath);
    QString SysInfoPath;
    if (GetKeyValue(registry, HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), SysInfoPath))
        return startCommandLine(SysInfoPath);
    if (!GetKeyValue(registry, HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                     QStringLiteral("MSINFO"), SysInfoPath))
        return false;
    const QString program = programInFolder(SysInfoPath);
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

}  // namespace

bool GetKeyValue(Registry& registry, HKEY KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                 QString& KeyVal)
{
    // Reading a value needs read rights only; asking for more would fail on
    // any key the user may not change.
    HKEY key = 0;
    if (registry.RegOpenKeyEx(KeyRoot, KeyName, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return failed(registry, key, KeyVal);
    QByteArray buffer(BufferSize, '\0');
    DWORD size = BufferSize;
    DWORD type = REG_NONE;
    if (registry.RegQueryValueEx(key, SubKeyRef, &type, buffer.data(), &size) != ERROR_SUCCESS)
        return failed(registry, key, KeyVal);
    if (size == 0) {
        registry.RegCloseKey(key);
        throw KeyValueError("The registry value is empty.");
    }
    const QByteArray kept = buffer.left(buffer[size - 1] == '\0' ? size - 1 : size);
    try {
        if (type == REG_SZ)
            KeyVal = QString::fromUtf8(kept);
        else if (type == REG_DWORD)
            KeyVal = dwordText(kept);
    } catch (...) {
        registry.RegCloseKey(key);
        throw;
    }
    registry.RegCloseKey(key);
    return true;
}

void StartSysInfo(QWidget* parent)
{
    QString reason;
    try {
        if (startFromRegistry())
            return;
    } catch (const std::exception& failure) {
        // Any failure ends in the message below, which carries the reason.
        reason = QString::fromStdString(failure.what());
        std::fprintf(stderr, "Tavelor: %s\n", reason.toLocal8Bit().constData());
    }
    ui::messageBox(parent, QMessageBox::NoIcon, QString::fromLatin1(platform::ProductName),
                         QCoreApplication::translate("frmAbout", "System Information Is Unavailable At This Time"),
                         QMessageBox::Ok, QMessageBox::NoButton, reason);
}
