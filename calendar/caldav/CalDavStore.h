// The calendar as a collection on a CalDAV server. connect() finds the
// collection (following redirects, and the user's principal and calendar home
// when the address names the server or the user) and checks it takes events;
// Find asks the server for the events of the day and matches them here; Delete
// and Save are conditional requests, so another client's change is never
// overwritten. Every saved appointment is on the server when Save returns.
// After connecting, every request goes to the collection found, or to an
// event inside it: a redirect, or an event the server names elsewhere, is an
// error and nothing is sent there.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/caldav/HttpClient.h"

#include <QUrl>
#include <memory>
#include <vector>

namespace calendar {

namespace dav {
struct Response;
}

class CalDavStore : public CalendarStore {
public:
    explicit CalDavStore(const QUrl& address, const HttpLimits& limits = {});
    ~CalDavStore() override;

    void connect() override;
    void GetNamespace(const QString& type) override;
    void GetDefaultFolder(int folderType) override;
    std::optional<FoundItem> Find(const QString& filter) override;
    void Delete(const FoundItem& item) override;
    void Save(const AppointmentItem& item) override;
    void close() override;

    // The calendar collection found by connect().
    QUrl collection() const { return calendarUrl; }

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
    void requireConnected() const;

    QUrl address;
    HttpLimits limits;
    QUrl calendarUrl;
    std::unique_ptr<HttpClient> http;
};

}  // namespace calendar
