// The program's options, read before any window system is needed: --help and
// --version answer on the terminal without a display, a mistake is named on
// standard error, --calendar names the calendar of this run only, and --year
// the year of the holidays the wizard offers first.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

struct CommandLine {
    bool run = true;     // false: answered on the terminal; end with exitStatus
    int exitStatus = 0;  // 0 for --help and --version, 2 for a mistake (3, no display: DisplayStart.h)
    std::optional<int> year;  // --year; whether the database holds it is Main's to say
    // --calendar: the calendar of this run only, in the place of CalendarUrl and
    // never saved; a path made absolute against the current folder, an empty
    // value the default calendar.
    std::optional<QString> calendar;
};

// The exit status of a mistake on the command line, also of a --year the
// holiday database does not hold.
inline constexpr int CommandLineMistake = 2;

// Reads `arguments` (the program's name first). Help, the version and mistakes
// are written to the terminal in the desktop's language.
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace app
