// Runs a function at most once an interval for changes that come faster: the
// first change after a quiet interval is applied at once, later ones when the
// interval is over, and the last change is always applied. The progress window
// uses it to show the run's latest state at the pace of the eye rather than
// at the pace of the run.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace ui {

class Pacer : public QObject {
public:
    // Milliseconds from a fixed point; tests give a clock that they move.
    using Clock = std::function<qint64()>;
    static qint64 steadyMs();

    Pacer(int intervalMs, std::function<void()> apply, Clock clock = steadyMs, QObject* parent = nullptr);

    // Something changed: applies it now, or when the interval since the last
    // application is over.
    void changed();
    // Applies what changed and is still waiting, now.
    void applyPending();

private:
    void applyWhenDue();

    int m_intervalMs;
    std::function<void()> m_apply;
    Clock m_clock;
    bool m_pending = false;
    std::optional<qint64> m_lastApplied;  // none before the first application
    QTimer m_due;  // runs while a change waits for the interval to end
};

}  // namespace ui
