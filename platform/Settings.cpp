#include "platform/Settings.h"

#include "platform/ProgramFolder.h"
#include "platform/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

const QString ConfigName = QStringLiteral("Tavelor/Tavelor.conf");

QStringList configFiles()
{
    QStringList files;
    files << programFolder() + QStringLiteral("/../share/tavelor/Tavelor.conf");
    QString systemDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (systemDirs.isEmpty())
        systemDirs = QStringLiteral("/etc/xdg");
    QStringList system = systemDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // XDG lists the most important folder first; read it last so it wins.
    for (auto it = system.crbegin(); it != system.crend(); ++it)
        files << QDir(*it).filePath(ConfigName);
    files << userSettingsPath();
    return files;
}

bool isUrl(const QString& value) { return !urlScheme(value).isEmpty(); }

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
    const QStringList files = configFiles();  // the installed defaults first
    Settings settings;
    readInto(settings, files.first());
    const QString installedDatabase = settings.databasePath;
    for (const QString& file : files.mid(1))
        readInto(settings, file);
    settings.databasePathIsDefault = !settings.databasePath.isEmpty() && settings.databasePath == installedDatabase;
    return settings;
}

QString userSettingsPath()
{
    QString userDir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (userDir.isEmpty())
        userDir = QDir::homePath() + QStringLiteral("/.config");
    return QDir(userDir).filePath(ConfigName);
}

void saveUserSetting(const QString& key, const QString& value)
{
    writeSettingToFile(userSettingsPath(), key, value);
}

QString defaultCalendarPath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dataHome).filePath(QStringLiteral("tavelor/calendar.ics"));
}

QString urlScheme(const QString& value)
{
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return QString();
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = value.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && (i == 0 || !other))
            return QString();
    }
    return value.left(colon).toLower();
}

}  // namespace platform
