#include "platform/Settings.h"

#include "platform/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
           scheme == QLatin1String("https");
}

QString resolved(const QString& value, const QString& configFile)
{
    if (value.isEmpty() || QDir::isAbsolutePath(value))
        return value;
    return QDir::cleanPath(QFileInfo(configFile).absoluteDir().filePath(value));
}

QString calendarLocation(const QString& value, const QString& configFile)
{
    return isUrl(value) ? value : resolved(value, configFile);
}

void readInto(Settings& settings, const QString& file)
{
    const QHash<QString, QString> values = readSettingsFile(file);
    if (values.contains(QStringLiteral("DatabasePath")))
        settings.databasePath = resolved(values.value(QStringLiteral("DatabasePath")), file);
    if (values.contains(QStringLiteral("DatabasePassword")))
        settings.databasePassword = values.value(QStringLiteral("DatabasePassword"));
    if (values.contains(QStringLiteral("CalendarUrl")))
        settings.calendarUrl = calendarLocation(values.value(QStringLiteral("CalendarUrl")), file);
    if (values.contains(QStringLiteral("RegistryPath")))
        settings.registryPath = resolved(values.value(QStringLiteral("RegistryPath")), file);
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
