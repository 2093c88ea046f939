// Small tools for the desktop calendar's GLib-based libraries: owning
// references, error texts, and asynchronous calls waited for with a time limit
// on a main context of our own, so that no call can hang the program and no
// result is delivered into the windows' event loop.
#pragma once

#include <gio/gio.h>

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace calendar::eds {

struct GObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T>
using GRef = std::unique_ptr<T, GObjectUnref>;

// The message of `error`, which is freed; empty for no error.
QString takeMessage(GError* error);

// Runs asynchronous calls one at a time on a private main context. While a
// Scope exists the context is this thread's default one, so the objects made
// and the calls started inside it report there.
class MainContextCalls {
public:
    using Start = std::function<void(GCancellable* cancellable, GAsyncReadyCallback done, gpointer data)>;

    MainContextCalls();
    ~MainContextCalls();
    MainContextCalls(const MainContextCalls&) = delete;
    MainContextCalls& operator=(const MainContextCalls&) = delete;

    class Scope {
    public:
        explicit Scope(MainContextCalls& calls);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GMainContext* context;
    };

    // Starts a call and waits for its result; null when it did not finish
    // within `limit`, in which case the call is cancelled. Call inside a Scope.
    GRef<GAsyncResult> wait(const Start& start, std::chrono::milliseconds limit);

private:
    GMainContext* context;
};

}  // namespace calendar::eds
