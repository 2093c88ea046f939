// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/GLibCalls.h"

#include "calendar/eds/CalendarService.h"

#include <QStringList>
#include <sys/stat.h>

namespace calendar::eds {

namespace {

using Clock = std::chrono::steady_clock;

// The session bus's address as GLib would find it (the environment, then the
// socket "bus" in the user's runtime folder), without the entries that would
// start a bus. Empty when there is none.
QByteArray sessionBusAddress()
{
    // A variable that is set but empty counts like one that is missing, so the socket is looked
    // for in both cases.
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QByteArray socket = QByteArray(g_get_user_runtime_dir()) + "/bus";
        struct stat info {};
        if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            // A character such as ";" in the path would otherwise read as the end of an entry, and
            // the split below would cut the path in two.
            gchar* escaped = g_dbus_address_escape_value(socket.constData());
            address = "unix:path=" + QByteArray(escaped);
            g_free(escaped);
        }
    }
    // "autolaunch:;unix:path=/run/user/1000/bus" becomes "unix:path=/run/user/1000/bus"; a lone
    // "autolaunch:" leaves nothing, which the caller takes as no session bus.
    QByteArrayList usable;
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.trimmed().isEmpty() && !entry.trimmed().startsWith("autolaunch:"))
            usable << entry.trimmed();
    }
    return usable.join(';');
}

// The time left until the deadline, never less than 1 ms. A deadline passed 30 ms ago gives 1, not
// -30: GDBus reads a timeout of -1 as its own default, far longer than the check may take.
std::chrono::milliseconds remaining(Clock::time_point deadline)
{
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

GRef<GDBusConnection> connectToBus(const QByteArray& address, Clock::time_point deadline,
                                   QString* problem)
{
    // The first flag makes this side log in as the client; the second sends the Hello message,
    // which a message bus expects before it serves any other call.
    const auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GRef<GAsyncResult> result = waitForCall(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            // This opens a private connection, not the shared one of g_bus_get, so
            // checkCalendarService can close it without disturbing other users of the bus.
            g_dbus_connection_new_for_address(address.constData(), flags, nullptr, cancellable, done, data);
        },
        remaining(deadline));
    if (!result) {
        *problem = QStringLiteral("The session bus did not answer in time.");
        return nullptr;
    }
    GError* error = nullptr;
    GRef<GDBusConnection> connection(g_dbus_connection_new_for_address_finish(result.get(), &error));
    if (!connection)
        *problem = QStringLiteral("The session bus cannot be reached: %1").arg(takeMessage(error));
    return connection;
}

// The names that a call to the bus itself lists; false when it did not answer.
bool listNames(GDBusConnection* bus, const char* method, Clock::time_point deadline,
               QStringList* names)
{
    GRef<GAsyncResult> result = waitForCall(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            // Given the expected type "(as)", GDBus turns a reply of another shape into an error,
            // so the unpacking below can rely on it.
            g_dbus_connection_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   method, nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                   int(remaining(deadline).count()), cancellable, done, data);
        },
        remaining(deadline));
    if (!result)
        return false;
    GVariant* reply = g_dbus_connection_call_finish(bus, result.get(), nullptr);
    if (!reply)
        return false;
    GVariantIter* iter = nullptr;
    const gchar* name = nullptr;
    g_variant_get(reply, "(as)", &iter);
    // "&s" lends a pointer into the reply, so each name is copied into a QString before the reply
    // is released.
    while (g_variant_iter_loop(iter, "&s", &name))
        names->append(QString::fromUtf8(name));
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return true;
}

}  // namespace

ServiceCheck checkCalendarService(std::chrono::milliseconds limit)
{
    // One deadline covers all steps: with a limit of 2 s, a connection that took 1.5 s leaves 500
    // ms for both lists.
    const Clock::time_point deadline = Clock::now() + limit;
    const QByteArray address = sessionBusAddress();
    if (address.isEmpty())
        return {false, QStringLiteral("There is no session bus, so the desktop's calendar service cannot be reached.")};

    ServiceCheck check;
    GRef<GDBusConnection> bus = connectToBus(address, deadline, &check.problem);
    if (!bus)
        return check;
    QStringList names;
    // The names now owned and those the bus can start go into one list, as either will do. When
    // the first call fails, the second is not tried.
    const bool answered = listNames(bus.get(), "ListNames", deadline, &names) &&
                          listNames(bus.get(), "ListActivatableNames", deadline, &names);
    // Closed before the answers are judged, so the returns below need no cleanup; whether closing
    // worked does not change the verdict.
    waitForCall(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            g_dbus_connection_close(bus.get(), cancellable, done, data);
        },
        remaining(deadline));
    if (!answered) {
        check.problem = QStringLiteral("The session bus did not answer in time.");
        return check;
    }
    // Both names are required, and the message gives the first one missing.
    for (const char* name : {SourcesBusName, CalendarBusName}) {
        if (!names.contains(QLatin1String(name))) {
            check.problem = QStringLiteral("The session has no desktop calendar service (%1 is neither running nor "
                                           "installed).").arg(QLatin1String(name));
            return check;
        }
    }
    check.available = true;
    return check;
}

}  // namespace calendar::eds
