#include "ui/RepaintLimit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace ui {

qint64 RepaintLimit::steadyMs()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

RepaintLimit::RepaintLimit(QWidget* window, int intervalMs, Clock clock)
    : QObject(window), m_window(window), m_intervalMs(intervalMs), m_clock(std::move(clock))
{
    m_late.setSingleShot(true);
    connect(&m_late, &QTimer::timeout, this, [this] {
        // The window's dirty region is kept while a repaint is held back, and it
        // posts no second request meanwhile; this one paints all of it.
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
    window->installEventFilter(this);
}

bool RepaintLimit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    const qint64 now = m_clock();
    if (m_lastPaint >= 0 && now - m_lastPaint < m_intervalMs) {
        if (!m_late.isActive())
            m_late.start(int(m_intervalMs - (now - m_lastPaint)));
        return true;
    }
    m_late.stop();
    m_lastPaint = now;
    return false;
}

}  // namespace ui
