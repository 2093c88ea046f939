// The program's configuration: four keys in [General] of Tavelor.conf (INI).
// Files are read from the least to the most specific, each overriding the one
// before: the installed defaults beside the program
// (<program folder>/../share/tavelor/Tavelor.conf, which the build tree has
// too), the system's ($XDG_CONFIG_DIRS, default /etc/xdg, then
// Tavelor/Tavelor.conf) and the user's ($XDG_CONFIG_HOME, default ~/.config,
// then Tavelor/Tavelor.conf). A relative path in a file is taken relative to
// the folder of that file.
#pragma once

#include <QString>

namespace platform {

struct Settings {
    QString databasePath;      // DatabasePath: the holiday database file
    QString databasePassword;  // DatabasePassword: its database password
    QString calendarUrl;       // CalendarUrl: a path, a file: or http(s): URL, or eds:...; empty when not set
    QString registryPath;      // RegistryPath: the REGEDIT4 file standing in for the registry
};

Settings loadSettings();

// The calendar file used when CalendarUrl is not set and the desktop has no
// calendar service: tavelor/calendar.ics in the user's data folder
// ($XDG_DATA_HOME, default ~/.local/share).
QString defaultCalendarPath();

}  // namespace platform
