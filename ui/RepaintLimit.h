// Keeps a window from repainting more often than a given interval. The update
// run yields to the windows after every appointment; painting the progress
// window each time cost more than the appointment itself, while a person sees
// no difference past a few repaints a second. Input, timers and exposures are
// handled as before: only the repaints the window asks for itself are held
// back, and the last one always comes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace ui {

class RepaintLimit : public QObject {
public:
    // Limits `window`, a top-level window, for its lifetime.
    RepaintLimit(QWidget* window, int intervalMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    int m_intervalMs;
    QElapsedTimer m_sincePaint;
    QTimer m_late;  // brings the held-back repaint when the interval is over
};

}  // namespace ui
