// The program's application object: a failure that no handler catches, thrown
// while an event is handled (a click, a timer), ends the program through the
// error report, with no window of the program left on the screen.
#pragma once

#include <QApplication>

namespace app {

class TavelorApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Hides every window, then ends the program through platform::reportFatalError.
[[noreturn]] void endWithReport(const QString& text);

}  // namespace app
