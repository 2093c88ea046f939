/*
 * A change goes straight to the callback or starts one single-shot timer; while that runs, further
 * changes only set the pending flag, so a burst ends in one application.
 */
#include "ui/Pacer.h"

#include <QElapsedTimer>

namespace ui {

qint64 Pacer::steadyMs()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

Pacer::Pacer(int intervalMs, std::function<void()> apply, Clock clock, QObject* parent)
    : QObject(parent), m_intervalMs(intervalMs), m_apply(std::move(apply)), m_clock(std::move(clock))
{
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, &Pacer::applyWhenDue);
}

void Pacer::changed()
{
    m_pending = true;
    if (!m_due.isActive())
        applyWhenDue();
}

void Pacer::applyPending()
{
    m_due.stop();
    if (!m_pending)
        return;
    // Flag and time are set before the callback, so a change it reports itself waits for the next
    // interval.
    m_pending = false;
    m_lastApplied = m_clock();
    m_apply();
}

void Pacer::applyWhenDue()
{
    if (m_lastApplied) {
        const qint64 since = m_clock() - *m_lastApplied;
        if (since < m_intervalMs) {
            m_due.start(int(m_intervalMs - since));
            return;
        }
    }
    applyPending();
}

}  // namespace ui
