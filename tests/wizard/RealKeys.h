// Real key presses for the keyboard tests: xdotool sends them through the X
// server to the window that has the focus, as a keyboard does, while the
// program runs its own event loops (a modal window's included). The tests run
// on a virtual X server of their own (tavelor_add_test ... X11).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QElapsedTimer>
#include <functional>
#include <vector>

class QWidget;

struct KeyStep {
    const char* waitingFor;           // what the program must have reached, for the failure message
    std::function<QWidget*()> ready;  // the widget whose window takes the keys once reached, else null
    QStringList keys;                 // xdotool key names ("Return", "alt+n"); none: only wait
};

// Plays its steps in order from its construction on, each as soon as the
// program has reached it. A step the program never reaches ends the play: any
// modal window still open is then closed, so that the test goes on.
class KeyScript {
public:
    explicit KeyScript(std::vector<KeyStep> steps, int timeoutMs = 20000);

    // Waits until every step was played; "" then, else what the program did
    // not reach (or why the keys could not be sent).
    std::string finish();

private:
    void poll();
    void played(int exitCode, QProcess::ExitStatus status);

    std::vector<KeyStep> m_steps;
    size_t m_next = 0;
    int m_timeoutMs;
    QString m_failure;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QProcess m_xdotool;
};

// `widget` once it holds the focus of its window and no modal window is open.
// Without a window manager no window becomes active again when a modal window
// closes; the next step's keys make it active (xdotool windowfocus).
QWidget* focusedIn(QWidget* widget);

// The modal window with this title, once the widget named `focus` (by
// object name, or a button by its caption such as "&No") has its focus; "" for any.
QWidget* modalWindow(const QString& title, const QString& focus = QString());
