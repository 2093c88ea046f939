#include "platform/ErrorReport.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace platform {

namespace {
std::map<int, std::function<void()>>& flushHooks()
{
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}
int nextHookId = 1;
}  // namespace

void reportFatalError(const QString& text, const FatalErrorWindow& window)
{
    std::fprintf(stderr, "Tavelor: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // A hook may itself fail; the report must still be shown and the program end.
    auto hooks = std::move(flushHooks());
    flushHooks().clear();
    QStringList flushFailures;
    for (auto& [id, flush] : hooks) {
        try {
            flush();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Tavelor: %s\n", e.what());
            flushFailures << QString::fromUtf8(e.what());
        } catch (...) {
            flushFailures << QStringLiteral("Saving the work done so far failed (an unknown failure).");
        }
    }
    if (window)
        window(text, flushFailures.join(QLatin1Char('\n')));
    std::fflush(stdout);
    std::_Exit(1);
}

int addFlushHook(std::function<void()> flush)
{
    const int id = nextHookId++;
    flushHooks()[id] = std::move(flush);
    return id;
}

void removeFlushHook(int id) { flushHooks().erase(id); }

}  // namespace platform
