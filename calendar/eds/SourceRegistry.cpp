// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/SourceRegistry.h"

#include "calendar/CalendarStore.h"

using namespace std::chrono_literals;

namespace calendar::eds {

namespace {

[[noreturn]] void refuseConnection(const QString& text) { throw ConnectionError(text.toStdString()); }

}  // namespace

GRef<ESourceRegistry> openRegistry(std::chrono::milliseconds limit)
{
    GRef<GAsyncResult> result = waitForCall(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_source_registry_new(cancellable, done, data);
        },
        limit);
    if (!result)
        refuseConnection(QStringLiteral("The desktop's calendar service did not answer within %1.").arg(inSeconds(limit)));
    GError* error = nullptr;
    GRef<ESourceRegistry> registry(e_source_registry_new_finish(result.get(), &error));
    if (!registry)
        refuseConnection(QStringLiteral("The desktop's calendar service cannot be reached: %1").arg(takeMessage(error)));
    return registry;
}

bool storedOnThisComputer(ESource* source)
{
    auto* backend = static_cast<ESourceBackend*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    const QString name = QString::fromUtf8(e_source_backend_get_backend_name(backend));
    return name == QLatin1String("local") || name == QLatin1String("contacts");
}

}  // namespace calendar::eds
