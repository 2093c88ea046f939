#include "ui/RunEventGate.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The widget an event is meant for: the receiver, or the widget that owns it
// (a shortcut, an action).
const QWidget* widgetOf(const QObject* receiver)
{
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o);
    }
    return nullptr;
}

}  // namespace

RunEventGate::RunEventGate() { QCoreApplication::instance()->installEventFilter(this); }

std::function<void()> RunEventGate::waitHook()
{
    return [gate = QPointer<RunEventGate>(this)] {
        if (gate)
            gate->processEvents();
    };
}

void RunEventGate::letInputTo(QWidget* control) { m_input = control; }

void RunEventGate::letCloseTo(QWidget* window) { m_close.append(window); }

void RunEventGate::processEvents()
{
    struct Processing {
        RunEventGate& gate;
        explicit Processing(RunEventGate& g) : gate(g)
        {
            gate.m_processing = true;
            gate.m_modalBefore = QApplication::activeModalWidget();
        }
        ~Processing() { gate.m_processing = false; }
    } processing(*this);
    QCoreApplication::processEvents();
}

bool RunEventGate::eventFilter(QObject* receiver, QEvent* event)
{
    if (!m_processing || !isUserInput(event->type()) || qobject_cast<QWindow*>(receiver))
        return false;  // a window hands input on to its widgets, which are checked here
    const QWidget* widget = widgetOf(receiver);
    if (widget && mayReceive(widget, event))
        return false;
    // Dropped: a close is refused, so the window stays open; other input
    // counts as handled, so it does not travel on to the parent widgets.
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}

bool RunEventGate::mayReceive(const QWidget* widget, const QEvent* event) const
{
    if (widget == m_input)
        return true;
    const bool closable = std::any_of(m_close.begin(), m_close.end(), [widget](const QPointer<QWidget>& window) {
        return window == widget;
    });
    if (event->type() == QEvent::Close && closable)
        return true;
    const QWidget* window = widget->window();
    return isQuestionOf(window, m_input) ||
           std::any_of(m_close.begin(), m_close.end(),
                       [&](const QPointer<QWidget>& handed) { return isQuestionOf(window, handed); });
}

// A question that a handed widget's handler opened during this processing: the
// modal window on top, owned by the handed widget's window.
bool RunEventGate::isQuestionOf(const QWidget* window, const QWidget* handed) const
{
    if (!handed || window != QApplication::activeModalWidget() || window == m_modalBefore)
        return false;
    const QWidget* owner = window->parentWidget();
    return owner && owner->window() == handed->window();
}

}  // namespace ui
