#include "tests/caldav/MisbehavingProxy.h"

#include "calendar/caldav/HttpClient.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QTest>
#include <cstdio>

MisbehavingProxy::MisbehavingProxy(const QUrl& server) : server(server) {}

MisbehavingProxy::~MisbehavingProxy()
{
    process.closeWriteChannel();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}

bool MisbehavingProxy::start()
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("python3"), {testsupport::sourceDir() + QStringLiteral("/tests/caldav/misbehaving_proxy.py"),
                                              QString::number(server.port())});
    if (!process.waitForStarted(10000) || !process.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the misbehaving proxy did not start\n");
        return false;
    }
    const QList<QByteArray> numbers = process.readLine().trimmed().split(' ');
    if (numbers.size() != 2)
        return false;
    ports = {numbers[0].toInt(), numbers[1].toInt()};
    return ports[0] > 0 && ports[1] > 0;
}

QUrl MisbehavingProxy::through(const QUrl& onServer, int portIndex, const QString& host) const
{
    QUrl url = onServer;
    url.setHost(host);
    url.setPort(port(portIndex));
    return url;
}

void MisbehavingProxy::setRules(const QJsonArray& rules)
{
    calendar::HttpClient http(through(server));
    const auto answer = http.send("PUT", through(server.resolved(QUrl(QStringLiteral("/__proxy__/rules")))), {},
                                  QJsonDocument(rules).toJson());
    if (answer.status != 204)
        std::fprintf(stderr, "the proxy did not take its rules: %s\n", qPrintable(answer.describe()));
}

QJsonArray MisbehavingProxy::requests() const
{
    calendar::HttpClient http(through(server));
    const auto answer = http.send("GET", through(server.resolved(QUrl(QStringLiteral("/__proxy__/log")))));
    return QJsonDocument::fromJson(answer.body).array();
}

bool MisbehavingProxy::waitUntilIdle(int limitMs) const
{
    const QUrl busy = through(server.resolved(QUrl(QStringLiteral("/__proxy__/busy"))));
    return QTest::qWaitFor(
        [&] {
            calendar::HttpClient http(through(server));
            const auto answer = http.send("GET", busy);
            return answer.status == 200 && answer.body.trimmed() == "0";
        },
        limitMs);
}
