// A private D-Bus session bus for tests: a dbus-daemon listening in a
// temporary folder, which starts the machine's session services (the desktop's
// calendar service among them) by D-Bus activation, or, for "a bus without the
// service", none at all. The services inherit the test's own HOME and XDG
// folders, so the user's calendars are never touched. Stopping the bus ends
// every process it started.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

class SessionBus {
public:
    enum class Services { Installed, None };

    // The bus listens on `socketPath` when given, else in a folder of its own.
    explicit SessionBus(Services services = Services::Installed, const QString& socketPath = QString());
    ~SessionBus();

    bool start();  // false (with the daemon's output on stderr) when it did not come up
    void stop();
    QByteArray address() const { return busAddress; }

    // Ends the processes that own a bus name starting with `prefix`, as a crash would.
    void killOwnersOf(const QByteArray& prefix);
    // Sends `signal` to those processes: SIGSTOP holds a service's answers, SIGCONT lets them go.
    void signalOwnersOf(const QByteArray& prefix, int signal);

private:

    Services services;
    QString socketPath;
    QTemporaryDir folder;
    std::unique_ptr<QProcess> daemon;
    QByteArray busAddress;
};

// Points DBUS_SESSION_BUS_ADDRESS at `address` (or removes it when empty) for
// the life of the scope.
class SessionBusAddress {
public:
    explicit SessionBusAddress(const QByteArray& address);
    ~SessionBusAddress();

private:
    QByteArray previous;
    bool hadPrevious;
};

// The processes that own a name starting with `namePrefix` on the bus at
// `address` (every name for an empty prefix), this process among them when it does.
QList<qint64> busNameOwners(const QByteArray& address, const QByteArray& namePrefix);
