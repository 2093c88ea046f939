// The start of the window system. Without a display the program cannot show
// its windows: it says so in one line on standard error, in the desktop's
// language, and ends with NoDisplay, instead of Qt's own abort with its
// advice to reinstall.
#pragma once

#include <QString>
#include <QtGlobal>

namespace app {

// The exit status when no display can be reached (listed in the manual page).
inline constexpr int NoDisplay = 3;

// Watches the start of the window system while it lives (made just before
// the application object, ended just after): a window system that cannot
// start ends the program at once with NoDisplay, the line naming the program
// as `program` ("tavelor"). What Qt reports meanwhile is held back and, when
// the watch ends, passed on.
class DisplayStartWatch {
public:
    explicit DisplayStartWatch(const QString& program);
    ~DisplayStartWatch();
    DisplayStartWatch(const DisplayStartWatch&) = delete;
    DisplayStartWatch& operator=(const DisplayStartWatch&) = delete;

private:
    QtMessageHandler m_previous;
};

// The line that says so, without the program's name, in the language `language`.
QString noDisplayText(const QString& language);

}  // namespace app
