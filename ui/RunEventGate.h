// The one place that keeps the windows alive while the update run works, both
// between appointments and while a calendar server is awaited: paint, expose,
// timers and every other event that is no user input are handled; user input
// reaches only the control handed to the gate (the progress window's Cancel
// button) and the question it opens, and a close request only the windows
// handed to the gate (the wizard, which then asks the same question, and the
// progress window, which then goes out of sight). Every other click, key or
// close is dropped. Its waitHook() is what the platform's waiting code
// yields to (platform/WaitYield.h), once the owner lends it there.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

class RunEventGate : public QObject {
public:
    RunEventGate();
    RunEventGate(const RunEventGate&) = delete;
    RunEventGate& operator=(const RunEventGate&) = delete;

    // The control that takes input during the run; a later call replaces it.
    void letInputTo(QWidget* control);
    // A window whose close request goes through during the run; a later call adds one.
    void letCloseTo(QWidget* window);

    // Processes the pending events once, under the rule above.
    void processEvents();
    // The same, for the waiting code to call while the gate lives.
    std::function<void()> waitHook();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool mayReceive(const QWidget* widget, const QEvent* event) const;
    bool isQuestionOf(const QWidget* window, const QWidget* handed) const;

    QPointer<QWidget> m_input;
    QList<QPointer<QWidget>> m_close;
    bool m_processing = false;
    const QWidget* m_modalBefore = nullptr;  // the modal window open when processing began
};

}  // namespace ui
