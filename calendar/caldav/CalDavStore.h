// The calendar as a collection on a CalDAV server. connect() finds the
// collection (following the user's principal and calendar home when the
// address names the server or the user) and checks it takes events; Find asks
// the server for the events of the day and matches them here; Delete and Save
// are conditional requests, so another client's change is never overwritten.
// Every saved appointment is on the server when Save returns.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/caldav/HttpClient.h"

#include <QUrl>
#include <memory>

namespace calendar {

class CalDavStore : public CalendarStore {
public:
    explicit CalDavStore(const QUrl& address);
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

private:
    QUrl discoverCalendar();
    QUrl calendarUnderHome(const QUrl& home);
    void requireConnected() const;

    QUrl address;
    QUrl calendarUrl;
    std::unique_ptr<HttpClient> http;
};

}  // namespace calendar
