// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include <gio/gio.h>

#include "tests/eds/SessionBus.h"

#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray configuration(const QByteArray& listen, SessionBus::Services services)
{
    const QByteArray serviceDirs =
        services == SessionBus::Services::Installed ? "  <standard_session_servicedirs/>\n" : "";
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>" + listen + "</listen>\n"
           "  <auth>EXTERNAL</auth>\n" + serviceDirs +
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

bool running(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    // A process that has ended but not been reaped yet counts as gone.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype afterName = text.lastIndexOf(')');
    return afterName < 0 || text.mid(afterName + 2, 1) != "Z";
}

void waitUntilGone(const QList<qint64>& pids, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    for (qint64 pid : pids) {
        while (running(pid) && waited.elapsed() < milliseconds)
            QThread::msleep(20);
    }
}

}  // namespace

SessionBus::SessionBus(Services services, const QString& socketPath) : services(services), socketPath(socketPath) {}

SessionBus::~SessionBus() { stop(); }

bool SessionBus::start()
{
    const QString configFile = folder.filePath(QStringLiteral("bus.conf"));
    const QByteArray listen = socketPath.isEmpty() ? "unix:dir=" + QFile::encodeName(folder.path())
                                                   : "unix:path=" + QFile::encodeName(socketPath);
    testsupport::writeFile(configFile, configuration(listen, services));
    daemon = std::make_unique<QProcess>();
    daemon->start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + configFile, QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!daemon->waitForStarted(10000))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!daemon->canReadLine() && daemon->state() == QProcess::Running && waited.elapsed() < 10000)
        daemon->waitForReadyRead(100);
    busAddress = daemon->readLine().trimmed();
    if (busAddress.isEmpty()) {
        std::fprintf(stderr, "dbus-daemon did not start:\n%s\n", daemon->readAllStandardError().constData());
        return false;
    }
    return true;
}

QList<qint64> busNameOwners(const QByteArray& address, const QByteArray& namePrefix)
{
    QList<qint64> pids;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.constData(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus)
        return pids;
    const auto call = [bus](const char* method, GVariant* arguments, const char* type) {
        return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           method, arguments, G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NONE, 5000,
                                           nullptr, nullptr);
    };
    const QByteArray self = g_dbus_connection_get_unique_name(bus);
    if (GVariant* names = call("ListNames", nullptr, "(as)")) {
        GVariantIter* iter = nullptr;
        const gchar* name = nullptr;
        g_variant_get(names, "(as)", &iter);
        while (g_variant_iter_loop(iter, "&s", &name)) {
            const QByteArray busName(name);
            if (busName == self || busName == "org.freedesktop.DBus" || !busName.startsWith(namePrefix))
                continue;
            if (GVariant* pid = call("GetConnectionUnixProcessID", g_variant_new("(s)", name), "(u)")) {
                guint32 value = 0;
                g_variant_get(pid, "(u)", &value);
                if (!pids.contains(value))
                    pids << value;
                g_variant_unref(pid);
            }
        }
        g_variant_iter_free(iter);
        g_variant_unref(names);
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return pids;
}

void SessionBus::killOwnersOf(const QByteArray& prefix)
{
    QList<qint64> pids = busNameOwners(busAddress, prefix);
    pids.removeAll(::getpid());
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    waitUntilGone(pids, 5000);
}

void SessionBus::signalOwnersOf(const QByteArray& prefix, int signal)
{
    QList<qint64> pids = busNameOwners(busAddress, prefix);
    pids.removeAll(::getpid());
    for (qint64 pid : pids)
        ::kill(pid_t(pid), signal);
}

void SessionBus::stop()
{
    if (!daemon)
        return;
    // The services end when their bus goes away; those that linger are ended.
    QList<qint64> services = busNameOwners(busAddress, QByteArray());
    if (services.removeAll(::getpid()) > 0) {
        // This process is on the bus through GLib's shared connection, which
        // would end the process when the bus goes away.
        if (GDBusConnection* shared = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(shared, FALSE);
            g_object_unref(shared);
        }
    }
    daemon->terminate();
    daemon->waitForFinished(5000);
    daemon.reset();
    waitUntilGone(services, 10000);
    for (qint64 pid : services) {
        if (running(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    busAddress.clear();
    if (!socketPath.isEmpty())
        QFile::remove(socketPath);
}

SessionBusAddress::SessionBusAddress(const QByteArray& address)
    : previous(qgetenv("DBUS_SESSION_BUS_ADDRESS")), hadPrevious(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
{
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

SessionBusAddress::~SessionBusAddress()
{
    if (hadPrevious)
        qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
