// The misbehaving web proxy of the CalDAV tests (misbehaving_proxy.py) in
// front of a real server: it passes requests on, except where the rules of
// the current case make it redirect, send too much, send slowly or not at
// all, or rewrite hrefs; and it logs every request it received.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>
#include <array>

class MisbehavingProxy {
public:
    explicit MisbehavingProxy(const QUrl& server);
    ~MisbehavingProxy();

    bool start();  // false (with the reason on stderr) when it did not come up
    // `onServer` reached through the proxy: the same path, on the proxy's first
    // or second port, addressed by `host`.
    QUrl through(const QUrl& onServer, int portIndex = 0, const QString& host = QStringLiteral("127.0.0.1")) const;
    int port(int portIndex = 0) const { return ports.at(size_t(portIndex)); }

    // Rules for the next requests; the log starts afresh.
    void setRules(const QJsonArray& rules);
    // The requests received since the rules were set: objects with method,
    // host, port, path, auth (whether an Authorization header came), depth, body.
    QJsonArray requests() const;
    // Waits until no client is connected but the one asking: whatever the
    // proxy received has then been passed on and answered. False after `limitMs`.
    bool waitUntilIdle(int limitMs) const;

private:
    QUrl server;
    QProcess process;
    std::array<int, 2> ports{};
};
