// The program's configuration: four keys in [General] of Tavelor.conf, each
// file read by the rule in SettingsFile.h. Files are read from the least to
// the most specific, each overriding the one before: the installed defaults
// beside the program (<program folder>/../share/tavelor/Tavelor.conf, which
// the build tree has too), the system's ($XDG_CONFIG_DIRS, default /etc/xdg,
// then Tavelor/Tavelor.conf) and the user's ($XDG_CONFIG_HOME, default
// ~/.config, then Tavelor/Tavelor.conf). A relative path in a file is taken
// relative to the folder of that file.
//
// The installed defaults name the English holiday database dates.hdx; the
// program opens its variant in the desktop's language beside it
// (databaseInLanguage in Language.h) unless DatabasePath names another file.
#pragma once

#include <QString>

namespace platform {

struct Settings {
    QString databasePath;      // DatabasePath: the holiday database file
    bool databasePathIsDefault = false;  // it is the installed defaults' database: set there, or
                                         // named again by a later file (the system's Tavelor.conf
                                         // as installed does)
    QString databasePassword;  // DatabasePassword: its database password
    QString calendarUrl;       // CalendarUrl: a path, a file: or http(s): URL, or eds:...; empty when
                               // no file sets it (the calendar store then uses its default)
    QString registryPath;      // RegistryPath: the REGEDIT4 file standing in for the registry
};

Settings loadSettings();

// The user's own Tavelor.conf, the file read last.
QString userSettingsPath();

// Sets `key` in [General] of the user's own Tavelor.conf, leaving every other
// line as it was (writeSettingToFile). Throws std::runtime_error with a text
// for the user.
void saveUserSetting(const QString& key, const QString& value);

// The calendar file used when CalendarUrl is not set and the desktop has no
// calendar service: tavelor/calendar.ics in the user's data folder
// ($XDG_DATA_HOME, default ~/.local/share).
QString defaultCalendarPath();

// The scheme that `value` starts with ("file", "https", "webcal", ...), in
// lower case, or empty when the value is a path. A scheme is a letter, then
// letters, digits, "+", "-" or ".", then ":"; it has at least two characters,
// so that a drive letter ("C:") still reads as a path.
QString urlScheme(const QString& value);

}  // namespace platform
