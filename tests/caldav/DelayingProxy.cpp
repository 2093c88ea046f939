#include "tests/caldav/DelayingProxy.h"

#include "tests/support/TestSupport.h"

#include <cstdio>

DelayingProxy::DelayingProxy(const QUrl& server, int delayEachWayMs) : server(server), delayMs(delayEachWayMs) {}

DelayingProxy::~DelayingProxy()
{
    process.closeWriteChannel();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}

bool DelayingProxy::start()
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("python3"), {testsupport::sourceDir() + QStringLiteral("/bench/caldav/delaying_proxy.py"),
                                              QString::number(server.port()), QString::number(delayMs)});
    if (!process.waitForStarted(10000) || !process.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the delaying proxy did not start\n");
        return false;
    }
    port = process.readLine().trimmed().toInt();
    return port > 0;
}

QUrl DelayingProxy::through(const QUrl& onServer) const
{
    QUrl url = onServer;
    url.setPort(port);
    return url;
}
