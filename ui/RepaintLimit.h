// Keeps a window from repainting more often than a given interval. The update
// run yields to the windows after every appointment; painting the progress
// window each time cost more than the appointment itself, while a person sees
// no difference past a few repaints a second. Input, timers and exposures are
// handled as before: only the repaints the window asks for itself are held
// back, and the last one always comes.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace ui {

class RepaintLimit : public QObject {
public:
    // Milliseconds from a fixed point; tests give a clock that they move.
    using Clock = std::function<qint64()>;
    static qint64 steadyMs();

    // Limits `window`, a top-level window, for its lifetime.
    RepaintLimit(QWidget* window, int intervalMs, Clock clock = steadyMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    int m_intervalMs;
    Clock m_clock;
    qint64 m_lastPaint = -1;  // when the last repaint went through; -1 before the first
    QTimer m_late;  // brings the held-back repaint when the interval is over
};

}  // namespace ui
