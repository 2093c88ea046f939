// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/GLibCalls.h"

#include "platform/WaitYield.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace calendar::eds {

namespace {

constexpr std::chrono::milliseconds CancelGrace{1000};
// How often GLib's main context is iterated where Qt does not do it itself.
constexpr int GLibPumpIntervalMs = 5;

// Shared between a waiting call and its callback. When the wait gives up
// before the callback came, the callback frees it.
struct PendingCall {
    GAsyncResult* result = nullptr;
    bool abandoned = false;
    bool stopped = false;        // the user stopped the run while it was awaited
    QEventLoop* loop = nullptr;  // the Qt loop waiting for the result, if any
};

void onFinished(GObject*, GAsyncResult* result, gpointer data)
{
    auto* pending = static_cast<PendingCall*>(data);
    if (pending->abandoned) {
        delete pending;
        return;
    }
    pending->result = G_ASYNC_RESULT(g_object_ref(result));
    if (pending->loop)
        pending->loop->quit();  // takes effect when the wait's own loop runs again
}

gboolean onDeadline(gpointer flag)
{
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Whether the Qt event loop of this thread iterates GLib's default main context.
bool qtIteratesGLib()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

bool qtLoopAvailable()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

// Without a Qt application (a command-line check before any window): GLib's
// context is iterated here until the call has a result or `limit` has passed.
void iterateGLib(const PendingCall& pending, std::chrono::milliseconds limit)
{
    bool passed = false;
    GSource* deadline = g_timeout_source_new(static_cast<guint>(limit.count()));
    g_source_set_callback(deadline, onDeadline, &passed, nullptr);
    g_source_attach(deadline, nullptr);
    while (!pending.result && !passed)
        g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(deadline);
    g_source_unref(deadline);
}

// Runs a Qt event loop until the call has a result or it has waited `limit`
// without one (a platform::Wait, whose steps' time is not counted: a question
// the user reads meanwhile does not use the call's time up). User input waits
// meanwhile, except what the windows' hook lets through (the progress window's
// Cancel, a close of the wizard, and the question they open). The call goes
// on during a question, and its result is looked at when the question is
// answered. Once the user has stopped the run (the answer Yes), the call has
// one more tick to give its result: the run ends within a tick of the answer,
// and a call made after it, such as the hand-over of what was saved, waits no
// longer either.
void runQtLoop(PendingCall& pending, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    pending.loop = &loop;
    platform::Wait waiting(limit);
    bool stopSeen = false;
    QTimer tick;
    tick.setInterval(platform::WaitYieldIntervalMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (!waiting.step())
            return;  // the tick again, inside a window's loop that the last one opened
        if (waiting.stopped()) {
            pending.stopped = stopSeen;
            stopSeen = true;
        }
        if (pending.result || pending.stopped || waiting.expired())
            loop.quit();
    });
    tick.start();
    QTimer pump;
    if (!qtIteratesGLib()) {
        pump.setInterval(GLibPumpIntervalMs);
        QObject::connect(&pump, &QTimer::timeout, &loop, [] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
        });
        pump.start();
    }
    if (!pending.result)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    pending.loop = nullptr;
}

void awaitResult(PendingCall& pending, std::chrono::milliseconds limit)
{
    if (qtLoopAvailable())
        runQtLoop(pending, limit);
    else
        iterateGLib(pending, limit);
}

}  // namespace

QString inSeconds(std::chrono::milliseconds limit)
{
    const double seconds = double(limit.count()) / 1000.0;
    return seconds == 1.0 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

QString takeMessage(GError* error)
{
    if (!error)
        return QString();
    QString text = QString::fromUtf8(error->message).trimmed();
    g_error_free(error);
    return text;
}

GRef<GAsyncResult> waitForCall(const CallStart& start, std::chrono::milliseconds limit, bool* stopped)
{
    auto* pending = new PendingCall;
    GRef<GCancellable> cancellable(g_cancellable_new());
    start(cancellable.get(), onFinished, pending);
    awaitResult(*pending, limit);
    if (stopped)
        *stopped = pending->stopped && !pending->result;
    if (!pending->result) {
        g_cancellable_cancel(cancellable.get());
        awaitResult(*pending, CancelGrace);
        if (!pending->result) {
            pending->abandoned = true;
            return nullptr;
        }
        g_object_unref(pending->result);
        delete pending;
        return nullptr;
    }
    GRef<GAsyncResult> result(pending->result);
    delete pending;
    return result;
}

}  // namespace calendar::eds
