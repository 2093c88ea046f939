#include "calendar/caldav/HttpClient.h"

#include "calendar/caldav/DavAddress.h"
#include "platform/WaitYield.h"

#include <QElapsedTimer>
#include <curl/curl.h>
#include <mutex>

namespace calendar {

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one transfer collects, and the point past which it reads nothing more.
struct Transfer {
    HttpResponse& response;
    qint64 limit;
    qint64 received = 0;
    bool tooLarge = false;
    QByteArray location;  // the Location header as sent

    bool take(qint64 bytes)
    {
        received += bytes;
        tooLarge = tooLarge || received > limit;
        return !tooLarge;
    }
};

// Returning less than was given ends the transfer (CURLE_WRITE_ERROR).
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* transfer = static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    if (!transfer->take(qint64(bytes)))
        return 0;
    transfer->response.body.append(data, qsizetype(bytes));
    return bytes;
}

size_t readHeader(char* data, size_t size, size_t count, void* target)
{
    auto* transfer = static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    if (!transfer->take(qint64(bytes)))
        return 0;
    HttpResponse& response = transfer->response;
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    const QByteArray lower = line.toLower();
    if (line.startsWith("HTTP/")) {
        // A new status line (after 100 Continue) starts afresh.
        const int second = line.indexOf(' ', line.indexOf(' ') + 1);
        response.reason = second > 0 ? line.mid(second + 1) : QByteArray();
        response.etag.clear();
        transfer->location.clear();
    } else if (lower.startsWith("location:")) {
        transfer->location = line.mid(9).trimmed();
    } else if (lower.startsWith("etag:")) {
        response.etag = line.mid(5).trimmed();
    } else if (lower.startsWith("content-length:")) {
        bool ok = false;
        const qint64 announced = line.mid(15).trimmed().toLongLong(&ok);
        if (ok && announced > transfer->limit) {
            transfer->tooLarge = true;
            return 0;
        }
    }
    return bytes;
}

QString seconds(int ms) { return QString::number(ms / 1000.0); }

QString mebibytes(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024)); }

}  // namespace

struct HttpClient::Handles {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    Handles() : easy(curl_easy_init()), multi(curl_multi_init()) {}
    ~Handles()
    {
        if (multi)
            curl_multi_cleanup(multi);
        if (easy)
            curl_easy_cleanup(easy);
    }

    // Runs the transfer set up on `easy`, calling the wait hook about every
    // 50 ms until it ends.
    CURLcode perform()
    {
        if (curl_multi_add_handle(multi, easy) != CURLM_OK)
            return CURLE_FAILED_INIT;
        struct Detach {
            Handles& h;
            ~Detach() { curl_multi_remove_handle(h.multi, h.easy); }
        } detach{*this};
        QElapsedTimer sinceYield;
        sinceYield.start();
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (running == 0)
                break;
            if (curl_multi_poll(multi, nullptr, 0, platform::WaitYieldIntervalMs, nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (sinceYield.elapsed() >= platform::WaitYieldIntervalMs) {
                platform::waitYield();
                sinceYield.restart();
            }
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                return message->data.result;
        }
        return CURLE_GOT_NOTHING;
    }
};

QString HttpResponse::describe() const
{
    if (!answered())
        return failure;
    QString text = QString::number(status);
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + QString::fromUtf8(reason);
    return text;
}

HttpClient::HttpClient(const QUrl& server, const HttpLimits& limits) : m_server(server), m_limits(limits)
{
    initialiseCurlOnce();
    m_handles = std::make_unique<Handles>();
}

HttpClient::~HttpClient() = default;

bool HttpClient::mayLogInTo(const QUrl& url) const
{
    if (dav::sameServer(url, m_server))
        return true;
    // A server that moved from http to https keeps its login on the same host.
    if (m_server.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || m_server.port(80) != 80)
        return false;
    QUrl secure = m_server;
    secure.setScheme(QStringLiteral("https"));
    secure.setPort(-1);
    return dav::sameServer(url, secure);
}

HttpResponse HttpClient::send(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers,
                              const QByteArray& body)
{
    HttpResponse response;
    if (!m_handles->easy || !m_handles->multi) {
        response.failure = QStringLiteral("The network library could not be started.");
        return response;
    }
    CURL* handle = m_handles->easy;
    curl_easy_reset(handle);
    m_handles->error[0] = '\0';
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, m_handles->error);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NETRC, mayLogInTo(url) ? long(CURL_NETRC_OPTIONAL) : long(CURL_NETRC_IGNORED));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(m_limits.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(m_limits.requestTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tavelor");
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.constData());
    if (!body.isEmpty() || method == "PUT") {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const QByteArray& header : headers)
        list = curl_slist_append(list, header.constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> ownedList(list, curl_slist_free_all);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    Transfer transfer{response, m_limits.maxAnswerBytes, 0, false, {}};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);

    const CURLcode result = m_handles->perform();
    if (transfer.tooLarge) {
        response.body.clear();
        response.failure = QStringLiteral("The answer of %1 to %2 is larger than %3 MiB, the most Tavelor reads "
                                          "from a calendar server, so it was not read.")
                               .arg(dav::shown(url), QString::fromLatin1(method), mebibytes(m_limits.maxAnswerBytes));
        return response;
    }
    if (result != CURLE_OK) {
        const QString detail = m_handles->error[0] ? QString::fromUtf8(m_handles->error)
                                                   : QString::fromUtf8(curl_easy_strerror(result));
        response.failure = result == CURLE_OPERATION_TIMEDOUT
                               ? QStringLiteral("%1 did not answer %2 within the time allowed (%3 s to connect, "
                                                "%4 s for the whole request): %5")
                                     .arg(dav::shown(url), QString::fromLatin1(method),
                                          seconds(m_limits.connectTimeoutMs), seconds(m_limits.requestTimeoutMs),
                                          detail)
                               : QStringLiteral("%1 could not be reached: %2").arg(dav::shown(url), detail);
        return response;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status >= 300 && response.status < 400 && !transfer.location.isEmpty()) {
        // Resolved here rather than by libcurl, which would copy the login into it.
        response.location = url.resolved(QUrl::fromEncoded(transfer.location));
        response.location.setUserInfo(QString());
    }
    return response;
}

}  // namespace calendar
