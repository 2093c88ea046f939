/*
 * Plays a keyboard script from timer ticks, so that it moves on inside whatever event loop the
 * program is running. On each tick poll() asks the current step for its target and, if the step
 * has keys, starts xdotool; played() moves to the next step once that process has ended well. The
 * script is over when m_next has passed the last step or m_failure holds a text, and finish()
 * waits for either. The free functions return a widget or null, the form KeyStep::ready takes.
 */
#include "tests/wizard/RealKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

KeyScript::KeyScript(std::vector<KeyStep> steps, int timeoutMs) : m_steps(std::move(steps)), m_timeoutMs(timeoutMs)
{
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    QObject::connect(&m_xdotool, &QProcess::finished,
                     [this](int exitCode, QProcess::ExitStatus status) { played(exitCode, status); });
    m_clock.start();
    m_poll.start(20);
}

void KeyScript::poll()
{
    const bool over = m_next >= m_steps.size() || !m_failure.isEmpty();
    // The clock starts in the constructor and is not restarted, so all steps share one time limit.
    if (!over && m_clock.elapsed() > m_timeoutMs)
        m_failure = QStringLiteral("the program never reached: ") + QLatin1String(m_steps[m_next].waitingFor);
    if (!m_failure.isEmpty()) {
        // Let a modal window that waits for keys that will not come end, and with it the test.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        return;
    }
    // While xdotool runs, m_next still names its step; without this check the next tick would try
    // to send the same keys again.
    if (over || m_xdotool.state() != QProcess::NotRunning)
        return;
    const KeyStep& step = m_steps[m_next];
    QWidget* target = step.ready();
    if (!target)
        return;
    if (step.keys.isEmpty()) {
        ++m_next;
        return;
    }
    QStringList arguments{QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                          QString::number(target->window()->winId()), QStringLiteral("key"),
                          QStringLiteral("--delay"), QStringLiteral("40")};
    m_xdotool.start(QStringLiteral("xdotool"), arguments + step.keys);
}

void KeyScript::played(int exitCode, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit || exitCode != 0) {
        m_failure = QStringLiteral("xdotool could not send %1: %2")
                        .arg(m_steps[m_next].keys.join(QLatin1Char(' ')),
                             QString::fromLocal8Bit(m_xdotool.readAllStandardError()));
        return;
    }
    ++m_next;
}

std::string KeyScript::finish()
{
    // The extra 5 seconds let poll() notice the timeout first and begin closing modal windows.
    QTest::qWaitFor([this] { return m_next >= m_steps.size() || !m_failure.isEmpty(); }, m_timeoutMs + 5000);
    if (m_failure.isEmpty() && m_next < m_steps.size())
        m_failure = QStringLiteral("the program never reached: ") + QLatin1String(m_steps[m_next].waitingFor);
    // Leaves nothing of the script open for the test's next steps.
    QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
    // Polling goes on until here because after a failure it is poll() that closes the modal
    // windows awaited above.
    m_poll.stop();
    return m_failure.toStdString();
}

QWidget* focusedIn(QWidget* widget)
{
    if (QApplication::activeModalWidget() || widget->window()->focusWidget() != widget)
        return nullptr;
    return widget;
}

QWidget* modalWindow(const QString& title, const QString& focus)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->windowTitle() != title || !modal->isVisible())
        return nullptr;
    if (focus.isEmpty())
        return modal;
    QWidget* focused = modal->focusWidget();
    auto* button = qobject_cast<QAbstractButton*>(focused);
    const bool named = focused && (focused->objectName() == focus || (button && button->text() == focus));
    return named ? modal : nullptr;
}
