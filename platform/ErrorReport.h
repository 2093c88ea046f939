// The end of the program after a failure that nothing handles: the failure's
// own text goes to standard error, then whatever registered a flush hook saves
// its work (the calendar store), the caller's window shows the text (with a
// hook's own failure as its details), and the process exits with status 1.
#pragma once

#include <QString>
#include <functional>

namespace platform {

// Shows the failure's text, and the flush hooks' own failures as its details,
// to the user; returns when the user has seen it.
using FatalErrorWindow = std::function<void(const QString& text, const QString& details)>;

// Without a `window` the text goes to standard error only.
[[noreturn]] void reportFatalError(const QString& text, const FatalErrorWindow& window = {});

// Work to finish before reportFatalError ends the program. Returns an id for
// removeFlushHook.
int addFlushHook(std::function<void()> flush);
void removeFlushHook(int id);

}  // namespace platform
