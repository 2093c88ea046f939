// Requests to a web server through libcurl, for the CalDAV calendar: any
// method, TLS certificates verified, and limits on connecting, on a server
// that falls silent, on the time of a whole request and on the size of every
// answer. Up to MaxInFlight
// requests are on their way at once, over as many kept-alive HTTP/1.1
// connections, or multiplexed on one HTTP/2 connection where the server
// offers it; send() waits for its answer, start() does not.
// The login comes from the user's ~/.netrc and goes to the one server the
// client was made for, nowhere else. Redirects are never followed here: the
// caller gets the 3xx answer with its target and decides. While a request
// waits, the program's wait hook (platform/WaitYield.h) is called about every
// 50 ms; a window that hook opens, such as the Cancel question, runs an event
// loop of its own, and that loop moves the transfer on too, so that time the
// user spends reading never counts against the server. Once the user has
// stopped the run (platform::waitStopped), a request that only reads is given
// up at once; a write is still awaited within its limits.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <utility>
#include <vector>

namespace calendar {

struct HttpLimits {
    int connectTimeoutMs = 10'000;
    // A request fails when no byte moves for this long (counted in whole
    // seconds); a slow answer that keeps coming is waited for.
    int silenceLimitMs = 60'000;
    // And when its whole answer has not come this long after it was sent: a
    // server that drips its answer a byte at a time is not waited for forever.
    int wholeRequestLimitMs = 60'000;
    // Answers to calendar-query reports carry every event of a year with its
    // full text; a busy calendar (10,000 events of 4 KB, escaped in XML) stays
    // well below this, and memory stays bounded whatever a server sends.
    qint64 maxAnswerBytes = 64 * 1024 * 1024;
};

struct HttpResponse {
    long status = 0;    // the HTTP status; 0 when no answer came
    QString failure;    // why no (whole) answer came; empty when the server answered
    QByteArray body;
    QByteArray etag;    // the ETag header, quotes kept
    QByteArray reason;  // the status line's reason phrase, e.g. "Precondition Failed"
    QUrl location;      // where a redirect (3xx) points, resolved against the request

    bool answered() const { return failure.isEmpty(); }
    bool ok() const { return answered() && status >= 200 && status < 300; }
    bool redirected() const { return answered() && status >= 300 && status < 400 && location.isValid(); }
    // "412 Precondition Failed", or the failure when there was no answer.
    QString describe() const;
};

class HttpClient {
public:
    // Names a request started and not yet answered.
    using Ticket = quint64;
    static constexpr int MaxInFlight = 8;

    // `server` is the only server (scheme, host and port; or the same host
    // reached through https) that is given the login from ~/.netrc.
    explicit HttpClient(const QUrl& server, const HttpLimits& limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request and waits for its answer; other requests on their way move on meanwhile.
    HttpResponse send(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers = {},
                      const QByteArray& body = {});
    // Sends the request without waiting for its answer; when MaxInFlight are
    // on their way, first waits until one of them is answered.
    Ticket start(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers = {},
                 const QByteArray& body = {});
    // The answers (or failures) that came since the last call, in the order
    // they came; moves the requests on without waiting.
    std::vector<std::pair<Ticket, HttpResponse>> answers();
    // Waits until every request started has its answer (or has failed).
    void waitForAll();

    bool mayLogInTo(const QUrl& url) const;
    const HttpLimits& limits() const { return m_limits; }

private:
    struct Handles;

    QUrl m_server;
    HttpLimits m_limits;
    std::unique_ptr<Handles> m_handles;
};

}  // namespace calendar
