// Small tools for the desktop calendar's GLib-based libraries: owning
// references, error texts, and asynchronous calls waited for with a time limit,
// so that no call can hang the program.
//
// The calls report to GLib's default main context, which the Qt event loop
// drives: Qt's GLib event dispatcher iterates it, and where Qt runs without
// GLib a timer does. So a call goes on while a message box opened during the
// wait runs its own modal loop, and the time limit counts only the time the
// service is silent while the program itself waits, never the time such a box
// was open.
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

// A time limit as a message gives it: "1 second", "1.5 seconds".
QString inSeconds(std::chrono::milliseconds limit);

using CallStart = std::function<void(GCancellable* cancellable, GAsyncReadyCallback done, gpointer data)>;

// Starts an asynchronous call and waits for its result; null when the call
// gave no result within `limit` of waiting, in which case it is cancelled.
// While it waits, the windows are kept painted (platform::waitYield); a
// result that comes while a window opened meanwhile is still open is looked
// at only once that window is closed. Once the user has stopped the run
// (platform::waitStopped), the call has one more wait step to answer; without
// an answer it is cancelled too, null is returned and `stopped`, if given, is set.
GRef<GAsyncResult> waitForCall(const CallStart& start, std::chrono::milliseconds limit, bool* stopped = nullptr);

}  // namespace calendar::eds
