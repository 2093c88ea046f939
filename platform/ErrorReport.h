// The end of the program after a failure that nothing handles: the failure's
// own text goes to standard error, then whatever registered a flush hook saves
// its work (the calendar store), a critical message box shows the text (with a
// hook's own failure as its details), and the process exits with status 1.
#pragma once

#include <QString>
#include <functional>

namespace platform {

[[noreturn]] void reportFatalError(const QString& text);

// Work to finish before reportFatalError ends the program. Returns an id for
// removeFlushHook.
int addFlushHook(std::function<void()> flush);
void removeFlushHook(int id);

}  // namespace platform
