#include "calendar/caldav/HttpClient.h"

#include "calendar/caldav/DavAddress.h"
#include "platform/WaitYield.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <curl/curl.h>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <vector>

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

// libcurl counts silence in whole seconds.
long silenceSeconds(int ms) { return std::max(1L, long((ms + 999) / 1000)); }

// An option libcurl refused: an older libcurl than the program was built for,
// or one built without what the option needs. Nothing is sent then.
QString refusedOption(const char* name)
{
    return QStringLiteral("The network library (libcurl %1) refused the option %2; Tavelor needs libcurl 7.85 or "
                          "later. Nothing was sent.")
        .arg(QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version), QLatin1String(name));
}

QString mebibytes(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024)); }

}  // namespace

namespace {

// One request on its way: its easy handle and everything libcurl reads from
// or writes into while it runs.
struct Running {
    HttpClient::Ticket ticket = 0;
    CURL* easy = nullptr;
    QByteArray method;
    QUrl url;
    QByteArray address;
    QByteArray body;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    Transfer transfer{response, 0, 0, false, {}};

    ~Running() { curl_slist_free_all(headers); }
};

}  // namespace

// The requests on their way, run through one multi handle (which keeps the
// connections for the next requests) whose sockets and timer are watched in
// two ways: the waiting calls poll them themselves between calls of the wait
// hook, and a Qt socket notifier per socket and a Qt timer move the transfers
// on whenever an event loop runs, such as the one of a message box the hook
// opened.
struct HttpClient::Handles {
    CURLM* multi = nullptr;
    QString broken;  // why the handles cannot be used; empty when they can
    const HttpLimits& limits;

    std::map<CURL*, std::unique_ptr<Running>> running;
    std::vector<std::pair<Ticket, HttpResponse>> answered;  // not yet taken by answers() or send()
    std::vector<CURL*> spare;                               // easy handles of finished transfers
    Ticket lastTicket = 0;

    struct Watch {
        int what = 0;  // CURL_POLL_IN, _OUT or _INOUT
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };
    std::map<curl_socket_t, Watch> watched;
    // Notifiers of sockets libcurl no longer watches, kept until no signal of
    // theirs can be on its way.
    std::vector<std::unique_ptr<QSocketNotifier>> retired;
    std::optional<QDeadlineTimer> curlDeadline;  // when libcurl wants to be called back
    QTimer curlTimer;

    explicit Handles(const HttpLimits& limits) : multi(curl_multi_init()), limits(limits)
    {
        if (!multi) {
            broken = QStringLiteral("The network library could not be started.");
            return;
        }
        curlTimer.setSingleShot(true);
        QObject::connect(&curlTimer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
        setMultiOption(CURLMOPT_SOCKETFUNCTION, "CURLMOPT_SOCKETFUNCTION", &Handles::onSocket);
        setMultiOption(CURLMOPT_SOCKETDATA, "CURLMOPT_SOCKETDATA", static_cast<void*>(this));
        setMultiOption(CURLMOPT_TIMERFUNCTION, "CURLMOPT_TIMERFUNCTION", &Handles::onTimer);
        setMultiOption(CURLMOPT_TIMERDATA, "CURLMOPT_TIMERDATA", static_cast<void*>(this));
        setMultiOption(CURLMOPT_PIPELINING, "CURLMOPT_PIPELINING", long(CURLPIPE_MULTIPLEX));
        setMultiOption(CURLMOPT_MAX_HOST_CONNECTIONS, "CURLMOPT_MAX_HOST_CONNECTIONS", long(MaxInFlight));
        setMultiOption(CURLMOPT_MAXCONNECTS, "CURLMOPT_MAXCONNECTS", long(MaxInFlight));
    }
    ~Handles()
    {
        for (auto& [easy, transfer] : running)
            curl_multi_remove_handle(multi, easy);
        if (multi)
            curl_multi_cleanup(multi);
        for (auto& [easy, transfer] : running)
            curl_easy_cleanup(easy);
        for (CURL* easy : spare)
            curl_easy_cleanup(easy);
    }

    template <typename Value>
    void setMultiOption(CURLMoption option, const char* name, Value value)
    {
        if (broken.isEmpty() && curl_multi_setopt(multi, option, value) != CURLM_OK)
            broken = refusedOption(name);
    }

    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
    {
        static_cast<Handles*>(self)->watch(socket, what);
        return 0;
    }

    static int onTimer(CURLM*, long timeoutMs, void* self)
    {
        static_cast<Handles*>(self)->setCurlTimer(timeoutMs);
        return 0;
    }

    void watch(curl_socket_t socket, int what)
    {
        const auto found = watched.find(socket);
        if (what == CURL_POLL_REMOVE) {
            if (found != watched.end()) {
                retire(std::move(found->second.read));
                retire(std::move(found->second.write));
                watched.erase(found);
            }
            return;
        }
        Watch& watch = watched[socket];
        watch.what = what;
        notify(watch.read, socket, QSocketNotifier::Read, what & CURL_POLL_IN, CURL_CSELECT_IN);
        notify(watch.write, socket, QSocketNotifier::Write, what & CURL_POLL_OUT, CURL_CSELECT_OUT);
    }

    void notify(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, QSocketNotifier::Type type,
                bool wanted, int action)
    {
        if (!QCoreApplication::instance())
            return;  // no event loop can run: the waiting calls alone move the transfers on
        if (!notifier && wanted) {
            notifier = std::make_unique<QSocketNotifier>(qintptr(socket), type);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, socket, action] { act(socket, action); });
        }
        if (notifier)
            notifier->setEnabled(wanted);
    }

    void retire(std::unique_ptr<QSocketNotifier> notifier)
    {
        if (!notifier)
            return;
        notifier->setEnabled(false);
        retired.push_back(std::move(notifier));
    }

    void setCurlTimer(long timeoutMs)
    {
        if (timeoutMs < 0) {
            curlDeadline.reset();
            curlTimer.stop();
            return;
        }
        curlDeadline = QDeadlineTimer(timeoutMs);
        if (QCoreApplication::instance())
            curlTimer.start(int(std::min<long>(timeoutMs, std::numeric_limits<int>::max())));
    }

    // Lets libcurl act on a socket (or on its timer), and collects the transfers that ended.
    void act(curl_socket_t socket, int action)
    {
        if (socket == CURL_SOCKET_TIMEOUT) {
            curlDeadline.reset();
            curlTimer.stop();
        }
        int stillRunning = 0;
        if (curl_multi_socket_action(multi, socket, action, &stillRunning) != CURLM_OK) {
            while (!running.empty())
                finish(running.begin()->first, CURLE_FAILED_INIT);
            return;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE)
                finish(message->easy_handle, message->data.result);
        }
    }

    // Waits until a watched socket is ready or libcurl's timer is due, at most
    // `ms`, and lets libcurl act on what happened.
    void wait(int ms)
    {
        if (curlDeadline)
            ms = int(std::clamp<qint64>(curlDeadline->remainingTime(), 0, ms));
        std::vector<pollfd> sockets;
        for (const auto& [socket, watch] : watched) {
            const short events = short(((watch.what & CURL_POLL_IN) ? POLLIN : 0) | ((watch.what & CURL_POLL_OUT) ? POLLOUT : 0));
            sockets.push_back(pollfd{socket, events, 0});
        }
        if (::poll(sockets.data(), nfds_t(sockets.size()), ms) > 0) {
            for (const pollfd& socket : sockets) {
                const int action = ((socket.revents & (POLLIN | POLLHUP)) ? CURL_CSELECT_IN : 0) |
                                   ((socket.revents & POLLOUT) ? CURL_CSELECT_OUT : 0) |
                                   ((socket.revents & (POLLERR | POLLNVAL)) ? CURL_CSELECT_ERR : 0);
                if (action)
                    act(socket.fd, action);
            }
        }
        if (curlDeadline && curlDeadline->hasExpired())
            act(CURL_SOCKET_TIMEOUT, 0);
    }

    // Moves the transfers on until `done` holds, calling the wait hook about
    // every 50 ms. Once the user stopped the run, the requests that only read
    // are given up at once; writes on their way are still awaited, within
    // their limits, so that what they did is known.
    template <typename Done>
    void waitUntil(Done done)
    {
        retired.clear();  // outside any notifier's signal
        platform::Wait waiting;
        while (!done()) {
            wait(waiting.msToNextStep());
            if (!done() && waiting.msToNextStep() == 0 && waiting.step() && waiting.stopped())
                giveUpReading();
        }
    }

    void giveUpReading()
    {
        std::vector<CURL*> reading;
        for (const auto& [easy, transfer] : running) {
            if (transfer->method != "PUT" && transfer->method != "DELETE")
                reading.push_back(easy);
        }
        for (CURL* easy : reading)
            finish(easy, CURLE_ABORTED_BY_CALLBACK);
    }

    bool isAnswered(Ticket ticket) const
    {
        return std::any_of(answered.begin(), answered.end(), [ticket](const auto& a) { return a.first == ticket; });
    }

    Ticket begin(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers, const QByteArray& body,
                 bool mayLogIn);
    void finish(CURL* easy, CURLcode result);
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

// Sets the request up on an easy handle and adds it to the multi handle; a
// request libcurl refuses is answered at once with the reason.
HttpClient::Ticket HttpClient::Handles::begin(const QByteArray& method, const QUrl& url,
                                              const QList<QByteArray>& headers, const QByteArray& body, bool mayLogIn)
{
    const Ticket ticket = ++lastTicket;
    const auto refuse = [&](const QString& why) {
        HttpResponse response;
        response.failure = why;
        answered.emplace_back(ticket, std::move(response));
        return ticket;
    };
    if (!broken.isEmpty())
        return refuse(broken);
    CURL* handle = nullptr;
    if (spare.empty()) {
        handle = curl_easy_init();
        if (!handle)
            return refuse(QStringLiteral("The network library could not be started."));
    } else {
        handle = spare.back();
        spare.pop_back();
        curl_easy_reset(handle);
    }
    auto transfer = std::make_unique<Running>();
    Running& r = *transfer;
    r.ticket = ticket;
    r.easy = handle;
    r.method = method;
    r.url = url;
    r.address = url.toEncoded();
    r.body = body;
    r.transfer.limit = limits.maxAnswerBytes;
    QString refused;  // the first option libcurl refused
    const auto set = [&](CURLoption option, const char* name, auto value) {
        if (refused.isEmpty() && curl_easy_setopt(handle, option, value) != CURLE_OK)
            refused = refusedOption(name);
    };
    set(CURLOPT_URL, "CURLOPT_URL", r.address.constData());
    set(CURLOPT_ERRORBUFFER, "CURLOPT_ERRORBUFFER", static_cast<char*>(r.error));
    set(CURLOPT_PROTOCOLS_STR, "CURLOPT_PROTOCOLS_STR", "http,https");
    set(CURLOPT_FOLLOWLOCATION, "CURLOPT_FOLLOWLOCATION", 0L);
    set(CURLOPT_UNRESTRICTED_AUTH, "CURLOPT_UNRESTRICTED_AUTH", 0L);
    set(CURLOPT_SSL_VERIFYPEER, "CURLOPT_SSL_VERIFYPEER", 1L);
    set(CURLOPT_SSL_VERIFYHOST, "CURLOPT_SSL_VERIFYHOST", 2L);
    set(CURLOPT_NETRC, "CURLOPT_NETRC", mayLogIn ? long(CURL_NETRC_OPTIONAL) : long(CURL_NETRC_IGNORED));
    set(CURLOPT_CONNECTTIMEOUT_MS, "CURLOPT_CONNECTTIMEOUT_MS", long(limits.connectTimeoutMs));
    // Silence: less than a byte a second for that many seconds.
    set(CURLOPT_LOW_SPEED_LIMIT, "CURLOPT_LOW_SPEED_LIMIT", 1L);
    set(CURLOPT_LOW_SPEED_TIME, "CURLOPT_LOW_SPEED_TIME", silenceSeconds(limits.silenceLimitMs));
    set(CURLOPT_TIMEOUT_MS, "CURLOPT_TIMEOUT_MS", long(limits.wholeRequestLimitMs));
    set(CURLOPT_NOSIGNAL, "CURLOPT_NOSIGNAL", 1L);
    set(CURLOPT_USERAGENT, "CURLOPT_USERAGENT", "Tavelor");
    set(CURLOPT_CUSTOMREQUEST, "CURLOPT_CUSTOMREQUEST", r.method.constData());
    if (!r.body.isEmpty() || method == "PUT") {
        set(CURLOPT_POSTFIELDS, "CURLOPT_POSTFIELDS", r.body.constData());
        set(CURLOPT_POSTFIELDSIZE_LARGE, "CURLOPT_POSTFIELDSIZE_LARGE", curl_off_t(r.body.size()));
    }
    r.headers = curl_slist_append(nullptr, "Expect:");
    for (const QByteArray& header : headers)
        r.headers = curl_slist_append(r.headers, header.constData());
    set(CURLOPT_HTTPHEADER, "CURLOPT_HTTPHEADER", r.headers);
    set(CURLOPT_WRITEFUNCTION, "CURLOPT_WRITEFUNCTION", appendBody);
    set(CURLOPT_WRITEDATA, "CURLOPT_WRITEDATA", static_cast<void*>(&r.transfer));
    set(CURLOPT_HEADERFUNCTION, "CURLOPT_HEADERFUNCTION", readHeader);
    set(CURLOPT_HEADERDATA, "CURLOPT_HEADERDATA", static_cast<void*>(&r.transfer));
    if (refused.isEmpty() && curl_multi_add_handle(multi, handle) != CURLM_OK)
        refused = QStringLiteral("The network library could not start the request.");
    if (!refused.isEmpty()) {
        spare.push_back(handle);
        return refuse(refused);
    }
    running.emplace(handle, std::move(transfer));
    act(CURL_SOCKET_TIMEOUT, 0);  // connects, or sends on a connection kept open, without waiting
    return ticket;
}

// Turns what a transfer collected into its answer, or into the reason it has none.
void HttpClient::Handles::finish(CURL* easy, CURLcode result)
{
    const auto found = running.find(easy);
    if (found == running.end())
        return;
    const std::unique_ptr<Running> r = std::move(found->second);
    running.erase(found);
    curl_multi_remove_handle(multi, easy);
    spare.push_back(easy);
    HttpResponse& response = r->response;
    const QString method = QString::fromLatin1(r->method);
    if (r->transfer.tooLarge) {
        response.body.clear();
        response.failure = QStringLiteral("The answer of %1 to %2 is larger than %3 MiB, the most Tavelor reads "
                                          "from a calendar server, so it was not read.")
                               .arg(dav::shown(r->url), method, mebibytes(limits.maxAnswerBytes));
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.failure = QStringLiteral("the run was stopped before %1 answered %2.").arg(dav::shown(r->url), method);
    } else if (result != CURLE_OK) {
        const QString detail = r->error[0] ? QString::fromUtf8(r->error) : QString::fromUtf8(curl_easy_strerror(result));
        response.failure = result == CURLE_OPERATION_TIMEDOUT
                               ? QStringLiteral("%1 did not answer %2 within the time allowed (%3 s to connect, "
                                                "at most %4 s without a byte, %5 s in all): %6")
                                     .arg(dav::shown(r->url), method, seconds(limits.connectTimeoutMs),
                                          QString::number(silenceSeconds(limits.silenceLimitMs)),
                                          seconds(limits.wholeRequestLimitMs), detail)
                               : QStringLiteral("%1 could not be reached: %2").arg(dav::shown(r->url), detail);
    } else {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (response.status >= 300 && response.status < 400 && !r->transfer.location.isEmpty()) {
            // Resolved here rather than by libcurl, which would copy the login into it.
            response.location = r->url.resolved(QUrl::fromEncoded(r->transfer.location));
            response.location.setUserInfo(QString());
        }
    }
    answered.emplace_back(r->ticket, std::move(response));
}

HttpClient::HttpClient(const QUrl& server, const HttpLimits& limits) : m_server(server), m_limits(limits)
{
    initialiseCurlOnce();
    m_handles = std::make_unique<Handles>(m_limits);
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

HttpClient::Ticket HttpClient::start(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers,
                                     const QByteArray& body)
{
    Handles& h = *m_handles;
    h.waitUntil([&h] { return h.running.size() < size_t(MaxInFlight); });
    return h.begin(method, url, headers, body, mayLogInTo(url));
}

HttpResponse HttpClient::send(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers,
                              const QByteArray& body)
{
    const Ticket ticket = start(method, url, headers, body);
    Handles& h = *m_handles;
    h.waitUntil([&h, ticket] { return h.isAnswered(ticket); });
    const auto found =
        std::find_if(h.answered.begin(), h.answered.end(), [ticket](const auto& a) { return a.first == ticket; });
    HttpResponse response = std::move(found->second);
    h.answered.erase(found);
    return response;
}

std::vector<std::pair<HttpClient::Ticket, HttpResponse>> HttpClient::answers()
{
    Handles& h = *m_handles;
    if (!h.running.empty())
        h.wait(0);
    return std::exchange(h.answered, {});
}

void HttpClient::waitForAll()
{
    Handles& h = *m_handles;
    h.waitUntil([&h] { return h.running.empty(); });
}

}  // namespace calendar
