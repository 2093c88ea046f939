#include "ui/WaitingEvents.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWindow>

#include "platform/WaitYield.h"
#include "ui/frmUpdate.h"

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

// The progress window's Cancel button, and the question it opens: a modal
// window that only a handler running during the wait can have opened.
bool mayReceiveInput(const QWidget* widget, const QWidget* modalBeforeWait)
{
    const QWidget* window = widget->window();
    if (const auto* progress = qobject_cast<const frmUpdate*>(window))
        return widget == progress->CancelButton;
    return window == QApplication::activeModalWidget() && window != modalBeforeWait;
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

class InputGate : public QObject {
public:
    InputGate() : modalBeforeWait(QApplication::activeModalWidget()) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isUserInput(event->type()) || qobject_cast<QWindow*>(receiver))
            return false;  // a window hands input on to its widgets, which are checked here
        const QWidget* widget = widgetOf(receiver);
        if (widget && mayReceiveInput(widget, modalBeforeWait))
            return false;
        // Dropped: a close is refused, so the window stays open; other input
        // counts as handled, so it does not travel on to the parent widgets.
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

private:
    const QWidget* modalBeforeWait;
};

void processEventsWhileWaiting()
{
    InputGate gate;
    QCoreApplication::instance()->installEventFilter(&gate);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&gate);
}

}  // namespace

WaitingEvents::WaitingEvents() { platform::setWaitYield(processEventsWhileWaiting); }

WaitingEvents::~WaitingEvents() { platform::clearWaitYield(); }

}  // namespace ui
