#include "tests/caldav/RadicaleServer.h"

#include "calendar/caldav/DavXml.h"
#include "calendar/caldav/HttpClient.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace

RadicaleServer::RadicaleServer() = default;

RadicaleServer::~RadicaleServer() { stop(); }

QUrl RadicaleServer::root() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)); }

void RadicaleServer::writeNetrc(const QString& password) const
{
    const QString path = QDir::homePath() + QStringLiteral("/.netrc");
    testsupport::writeFile(path, QStringLiteral("machine 127.0.0.1 login %1 password %2\n").arg(QLatin1String(User), password).toUtf8());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool RadicaleServer::start()
{
    if (port == 0)
        port = freePort();
    const QString dir = folder.path();
    testsupport::writeFile(dir + QStringLiteral("/users"), QByteArray(User) + ":" + Password + "\n");
    const QString config = QStringLiteral(
        "[server]\nhosts = 127.0.0.1:%1\n"
        "[auth]\ntype = htpasswd\nhtpasswd_filename = %2/users\nhtpasswd_encryption = plain\ndelay = 0\n"
        "[storage]\nfilesystem_folder = %2/collections\n"
        "[rights]\ntype = owner_only\n"
        "[logging]\nlevel = warning\n").arg(port).arg(dir);
    testsupport::writeFile(dir + QStringLiteral("/config"), config.toUtf8());
    writeNetrc();

    process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("radicale"), {QStringLiteral("--config"), dir + QStringLiteral("/config")});
    if (!process->waitForStarted(10000))
        return false;
    calendar::HttpClient http(root());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        if (process->state() != QProcess::Running)
            break;
        if (http.send("OPTIONS", root()).answered())
            return true;
        QThread::msleep(100);
    }
    fprintf(stderr, "Radicale did not start:\n%s\n", process->readAll().constData());
    return false;
}

void RadicaleServer::stop()
{
    if (!process)
        return;
    process->kill();
    process->waitForFinished(5000);
    process.reset();
}

QUrl RadicaleServer::newCalendar()
{
    const QUrl url = root().resolved(
        QUrl(QStringLiteral("/%1/%2/").arg(QLatin1String(User), QUuid::createUuid().toString(QUuid::WithoutBraces))));
    calendar::HttpClient http(root());
    const auto response = http.send("MKCALENDAR", url);
    if (response.status != 201)
        fprintf(stderr, "MKCALENDAR failed: %s\n", qPrintable(response.describe()));
    return url;
}

QUrl RadicaleServer::newPlainCollection()
{
    const QUrl url = root().resolved(
        QUrl(QStringLiteral("/%1/plain-%2/").arg(QLatin1String(User), QUuid::createUuid().toString(QUuid::WithoutBraces))));
    calendar::HttpClient http(root());
    http.send("MKCOL", url);
    return url;
}

void RadicaleServer::put(const QUrl& collection, const QString& name, const QByteArray& object) const
{
    calendar::HttpClient http(root());
    const auto answer = http.send("PUT", collection.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name)) +
                                                                QStringLiteral(".ics"))),
                                  {"Content-Type: text/calendar; charset=utf-8"}, object);
    if (!answer.ok())
        fprintf(stderr, "PUT failed: %s\n", qPrintable(answer.describe()));
}

QList<QByteArray> RadicaleServer::objects(const QUrl& collection, bool* ok) const
{
    calendar::HttpClient http(root());
    const auto answer = http.send("REPORT", collection, {"Depth: 1", "Content-Type: application/xml"},
                                  "<?xml version=\"1.0\"?><c:calendar-query xmlns:d=\"DAV:\" "
                                  "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><c:calendar-data/></d:prop>"
                                  "<c:filter><c:comp-filter name=\"VCALENDAR\"/></c:filter></c:calendar-query>");
    if (ok)
        *ok = answer.status == 207;
    QList<QByteArray> found;
    if (answer.status != 207)
        return found;
    for (const auto& response : calendar::dav::parseMultistatus(answer.body))
        found << response.calendarData;
    return found;
}
