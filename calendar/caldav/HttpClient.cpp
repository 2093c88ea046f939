#include "calendar/caldav/HttpClient.h"

#include <curl/curl.h>
#include <mutex>

namespace calendar {

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

size_t readHeader(char* data, size_t size, size_t count, void* target)
{
    auto* response = static_cast<HttpResponse*>(target);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line (after a redirect or 100 Continue) starts afresh.
        const int second = line.indexOf(' ', line.indexOf(' ') + 1);
        response->reason = second > 0 ? line.mid(second + 1) : QByteArray();
        response->etag.clear();
    } else if (line.toLower().startsWith("etag:")) {
        response->etag = line.mid(5).trimmed();
    }
    return size * count;
}

}  // namespace

QString HttpResponse::describe() const
{
    if (!answered())
        return failure;
    QString text = QString::number(status);
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + QString::fromUtf8(reason);
    return text;
}

HttpClient::HttpClient()
{
    initialiseCurlOnce();
    handle = curl_easy_init();
}

HttpClient::~HttpClient()
{
    if (handle)
        curl_easy_cleanup(handle);
}

HttpResponse HttpClient::send(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers,
                              const QByteArray& body)
{
    HttpResponse response;
    if (!handle) {
        response.failure = QStringLiteral("The network library could not be started.");
        return response;
    }
    curl_easy_reset(handle);
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NETRC, long(CURL_NETRC_OPTIONAL));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, RequestTimeoutSeconds);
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
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response);

    const CURLcode result = curl_easy_perform(handle);
    curl_slist_free_all(list);
    if (result != CURLE_OK) {
        response.failure = QStringLiteral("%1 could not be reached: %2")
                               .arg(url.toDisplayString(QUrl::RemoveUserInfo),
                                    QString::fromUtf8(curl_easy_strerror(result)));
        return response;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

}  // namespace calendar
