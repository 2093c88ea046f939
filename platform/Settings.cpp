#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

const QString ConfigName = QStringLiteral("Tavelor/Tavelor.conf");

QStringList configFiles()
{
    QStringList files;
    files << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tavelor/Tavelor.conf");
    QString systemDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (systemDirs.isEmpty())
        systemDirs = QStringLiteral("/etc/xdg");
    QStringList system = systemDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // XDG lists the most important folder first; read it last so it wins.
    for (auto it = system.crbegin(); it != system.crend(); ++it)
        files << QDir(*it).filePath(ConfigName);
    QString userDir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (userDir.isEmpty())
        userDir = QDir::homePath() + QStringLiteral("/.config");
    files << QDir(userDir).filePath(ConfigName);
    return files;
}

bool isUrl(const QString& value)
{
    const QString scheme = QUrl(value).scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("http") ||
           scheme == QLatin1String("https") || scheme == QLatin1String("eds");
}

QString resolved(const QString& value, const QString& configFile)
{
    if (value.isEmpty() || QDir::isAbsolutePath(value))
        return value;
    return QDir::cleanPath(QFileInfo(configFile).absoluteDir().filePath(value));
}

void readInto(Settings& settings, const QString& file)
{
    if (!QFileInfo(file).isFile())
        return;
    QSettings ini(file, QSettings::IniFormat);
    if (ini.contains(QStringLiteral("DatabasePath")))
        settings.databasePath = resolved(ini.value(QStringLiteral("DatabasePath")).toString(), file);
    if (ini.contains(QStringLiteral("DatabasePassword")))
        settings.databasePassword = ini.value(QStringLiteral("DatabasePassword")).toString();
    if (ini.contains(QStringLiteral("CalendarUrl"))) {
        const QString url = ini.value(QStringLiteral("CalendarUrl")).toString();
        settings.calendarUrl = isUrl(url) ? url : resolved(url, file);
    }
    if (ini.contains(QStringLiteral("RegistryPath")))
        settings.registryPath = resolved(ini.value(QStringLiteral("RegistryPath")).toString(), file);
}

}  // namespace

Settings loadSettings()
{
    Settings settings;
    for (const QString& file : configFiles())
        readInto(settings, file);
    return settings;
}

QString defaultCalendarPath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dataHome).filePath(QStringLiteral("tavelor/calendar.ics"));
}

}  // namespace platform
