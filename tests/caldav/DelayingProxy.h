// The benchmark's delaying proxy (bench/caldav/delaying_proxy.py) in front of
// a server on this machine: every byte is held back for a fixed time in each
// direction, as on the way to a server far away.
#pragma once

#include <QProcess>
#include <QUrl>

class DelayingProxy {
public:
    DelayingProxy(const QUrl& server, int delayEachWayMs);
    ~DelayingProxy();

    bool start();  // false (with the reason on stderr) when it did not come up
    // `onServer` reached through the proxy.
    QUrl through(const QUrl& onServer) const;

private:
    QUrl server;
    int delayMs;
    QProcess process;
    int port = 0;
};
