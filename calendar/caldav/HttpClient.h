// One connection to a web server through libcurl, for the CalDAV calendar:
// requests with any method, TLS certificates verified, credentials only from
// the user's ~/.netrc, and a limit on connecting and on every whole request.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

typedef void CURL;

namespace calendar {

struct HttpResponse {
    long status = 0;    // the HTTP status; 0 when no answer came
    QString failure;    // why no answer came (empty when the server answered)
    QByteArray body;
    QByteArray etag;    // the ETag header, quotes kept
    QByteArray reason;  // the status line's reason phrase, e.g. "Precondition Failed"

    bool answered() const { return failure.isEmpty(); }
    bool ok() const { return answered() && status >= 200 && status < 300; }
    // "412 Precondition Failed", or the failure when there was no answer.
    QString describe() const;
};

class HttpClient {
public:
    static constexpr long ConnectTimeoutSeconds = 10;
    static constexpr long RequestTimeoutSeconds = 60;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpResponse send(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers = {},
                      const QByteArray& body = {});

private:
    CURL* handle = nullptr;
};

}  // namespace calendar
