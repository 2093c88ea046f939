// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/GLibCalls.h"

#include "platform/WaitYield.h"

namespace calendar::eds {

namespace {

constexpr std::chrono::milliseconds CancelGrace{1000};

// Shared between a waiting call and its callback. When the wait gives up
// before the callback came, the callback frees it.
struct PendingCall {
    GAsyncResult* result = nullptr;
    bool abandoned = false;
};

void onFinished(GObject*, GAsyncResult* result, gpointer data)
{
    auto* pending = static_cast<PendingCall*>(data);
    if (pending->abandoned) {
        delete pending;
        return;
    }
    pending->result = G_ASYNC_RESULT(g_object_ref(result));
}

gboolean onDeadline(gpointer flag)
{
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Lets the windows repaint (and the progress window's Cancel ask its
// question) while the service is awaited.
gboolean onWaiting(gpointer)
{
    platform::waitYield();
    return G_SOURCE_CONTINUE;
}

// Iterates `context` until the call has a result or `limit` has passed.
void iterate(GMainContext* context, const PendingCall& pending, std::chrono::milliseconds limit)
{
    bool passed = false;
    GSource* deadline = g_timeout_source_new(static_cast<guint>(limit.count()));
    g_source_set_callback(deadline, onDeadline, &passed, nullptr);
    g_source_attach(deadline, context);
    GSource* waiting = g_timeout_source_new(platform::WaitYieldIntervalMs);
    g_source_set_callback(waiting, onWaiting, nullptr, nullptr);
    g_source_attach(waiting, context);
    while (!pending.result && !passed)
        g_main_context_iteration(context, TRUE);
    g_source_destroy(waiting);
    g_source_unref(waiting);
    g_source_destroy(deadline);
    g_source_unref(deadline);
}

}  // namespace

QString takeMessage(GError* error)
{
    if (!error)
        return QString();
    QString text = QString::fromUtf8(error->message).trimmed();
    g_error_free(error);
    return text;
}

MainContextCalls::MainContextCalls() : context(g_main_context_new()) {}

MainContextCalls::~MainContextCalls() { g_main_context_unref(context); }

MainContextCalls::Scope::Scope(MainContextCalls& calls) : context(calls.context)
{
    g_main_context_push_thread_default(context);
}

MainContextCalls::Scope::~Scope() { g_main_context_pop_thread_default(context); }

GRef<GAsyncResult> MainContextCalls::wait(const Start& start, std::chrono::milliseconds limit)
{
    auto* pending = new PendingCall;
    GRef<GCancellable> cancellable(g_cancellable_new());
    start(cancellable.get(), onFinished, pending);
    iterate(context, *pending, limit);
    if (!pending->result) {
        g_cancellable_cancel(cancellable.get());
        iterate(context, *pending, CancelGrace);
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
