#include "ui/RepaintLimit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

RepaintLimit::RepaintLimit(QWidget* window, int intervalMs)
    : QObject(window), m_window(window), m_intervalMs(intervalMs)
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
    if (m_sincePaint.isValid() && !m_sincePaint.hasExpired(m_intervalMs)) {
        if (!m_late.isActive())
            m_late.start(int(m_intervalMs - m_sincePaint.elapsed()));
        return true;
    }
    m_late.stop();
    m_sincePaint.start();
    return false;
}

}  // namespace ui
