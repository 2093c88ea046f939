// The calendar as a collection on a CalDAV server. connect() finds the
// collection (following redirects, and the user's principal and calendar home
// when the address names the server or the user) and checks it takes events.
// The first Find in a year asks the server once for all events of that year
// and keeps them in its EventCache; every Find is then answered here, and
// sees the store's own Saves and Deletes. An event the server lists without
// its data is asked for alone; one that cannot be read (or had) makes a Find
// on its day (any day, when its start is unreadable) fail rather than answer
// "not there". Objects that hold no event are passed over. Delete, Save and Replace
// are conditional requests: Delete and Replace name the version the query
// found, so an event another client changed since is never deleted or
// overwritten, and Save never overwrites. Replace puts the new event in the
// place of the old one in one request, so the calendar holds one of the two
// at every moment.
// Save and Replace do not wait for the server's answer: up to
// HttpClient::MaxInFlight of them are on their way at once, and the cache
// holds their events at once. Every answer is checked; a failure ends the
// work at the next call of the store (or at close()), which first waits for
// every answer and then names each appointment the server did not store,
// telling a refusal from an answer that never came. A Find that asks the
// server or finds a write of this store's own still on its way, a Delete, and
// close() wait for every answer first, so what they act on or report is what
// the server confirmed; a Replace waits for the last write to its event, so
// replacements, like saves, keep several writes on their way.
// After connecting, every request goes to the collection found, or to an
// event directly inside it: a redirect, or an event the server names
// elsewhere (the collection itself, however spelled, included), is an error
// and nothing is sent there. A replacement names a strong version only; with
// a weak one or none, it stores first and deletes after.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/EventCache.h"
#include "calendar/Filter.h"
#include "calendar/caldav/HttpClient.h"

#include <QStringList>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace calendar {

namespace dav {
struct Response;
struct DayRange;
}

class CalDavStore : public CalendarStore {
public:
    // connect() refuses an `address` that calendar::CalendarAddress refuses (a password in it).
    explicit CalDavStore(const QUrl& address, const HttpLimits& limits = {});
    ~CalDavStore() override;

    void connect() override;
    std::optional<FoundItem> Find(const QString& filter) override;
    std::vector<FoundItem> FindAll(const QString& filter) override;
    void Delete(const FoundItem& item) override;
    void Save(const AppointmentItem& item) override;
    void Replace(const FoundItem& original, const AppointmentItem& item) override;
    void close() override;

    // The calendar collection found by connect().
    QUrl collection() const { return calendarUrl; }

    // Waits until the server has answered every Save and Replace sent; throws
    // the failures among them (CalendarError, or ReplaceError when the first
    // was a replacement), naming each appointment not stored.
    void waitForAnswers();

    // Redirects followed while connecting, at most.
    static constexpr int MaxRedirects = 5;

private:
    struct Described {
        QUrl url;  // where the answer came from, after any redirects
        std::vector<dav::Response> responses;
    };
    Described describe(const QUrl& url, int depth);
    QUrl discoverCalendar();
    QUrl calendarUnderHome(const QUrl& home);
    HttpResponse request(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers,
                         const QByteArray& body = {});
    QUrl member(const QString& href) const;
    void requireConnected() const override;

    // A Save or Replace sent and not yet answered.
    struct Unanswered {
        bool replacing = false;
        QUrl url;
        AppointmentItem item;
    };
    void send(const QUrl& url, const QList<QByteArray>& headers, const QByteArray& body, Unanswered what);
    void takeAnswers();
    void handleAnswer(const Unanswered& sent, const HttpResponse& response);
    void failIfAnswersFailed();
    void waitForWritesTo(const QUrl& url);
    bool writeOnItsWay(const QUrl& url) const;

    // One event asked for on its own, when a search listed it without its data.
    struct Fetched {
        bool gone = false;  // the server says it is not there
        QByteArray data;
        QString etag;
        QString problem;  // why it could not be had; empty when it could
    };
    Fetched fetchAlone(const QUrl& url);
    void loadYear(int year);
    void loadEverything();
    void query(const std::optional<dav::DayRange>& days, std::optional<int> onlyYear);
    std::vector<FoundItem> matches(const Filter& filter) const;
    QString uidAt(const QString& id) const;

    QUrl address;
    HttpLimits limits;
    QUrl calendarUrl;
    std::unique_ptr<HttpClient> http;

    std::map<HttpClient::Ticket, Unanswered> unanswered;
    QStringList failures;              // what went wrong with the answers taken, appointment by appointment
    bool firstFailureReplaced = false;  // the first of them was a replacement

    // Each event by its address: an object may hold several (a recurrence's exceptions).
    EventCache events;
};

}  // namespace calendar
