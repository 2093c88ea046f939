// The calendar as one of the desktop's calendars in its calendar service
// (Evolution Data Server, through libecal): the one that GNOME Calendar,
// Evolution and the clock of the top bar show, and that also serves the
// calendars of the desktop's online accounts. connect() finds the calendar
// (the default one, or the one named by UID or display name) and opens it.
// Find asks the service once for the events of the whole year of the day it
// looks for, keeps them by day and matches them here; Save keeps the same
// VEVENT the other backends write and hands the service what was saved in one
// call, at most about once per batch interval and always in close(). Replace
// changes the found event in place (same UID), in the same batches, so the
// calendar holds the original or its replacement at every moment, and nothing
// is ever deleted for it. A batch the service does not take ends the run with
// a message naming each of its appointments. Find sees this store's own
// Saves, Replaces and Deletes at once. Every call waits for the service a
// limited time of silence; nothing here ever starts a session bus.
#pragma once

#include "calendar/CalendarStore.h"

#include <chrono>
#include <memory>

namespace calendar {

// How long the store waits, and how long saved appointments may wait.
struct EdsTiming {
    // Each step of connecting: the calendar service's registry, then opening the calendar.
    std::chrono::milliseconds connectLimit{15000};
    // A call on the open calendar (a search, a batch, a delete).
    std::chrono::milliseconds callLimit{60000};
    // Saved appointments wait at most this long to be sent together, in one
    // call: the service's local calendar rewrites its whole file after each call.
    std::chrono::milliseconds batchInterval = SaveBatchInterval;
};

class EdsStore : public CalendarStore {
public:
    // `calendar`: empty for the desktop's default calendar, else the UID or
    // the display name of one of its calendars.
    explicit EdsStore(const QString& calendar, EdsTiming timing = EdsTiming());
    // Lets the calendar go without a call to the service: what is still
    // pending is dropped. close() is what hands it over.
    ~EdsStore() override;

    // Whether this session offers the calendar service; answers quickly (well
    // under a second) and never starts a bus.
    static bool serviceAvailable();

    void connect() override;
    std::optional<FoundItem> Find(const QString& filter) override;
    std::vector<FoundItem> FindAll(const QString& filter) override;
    void Delete(const FoundItem& item) override;
    void Save(const AppointmentItem& item) override;
    // Fails with a CalendarError naming every appointment of the batch that
    // could not be sent (this one, or ones saved before it).
    void Replace(const FoundItem& original, const AppointmentItem& item) override;
    void close() override;

    // The UID of the calendar that connect() opened.
    QString calendarUid() const;

private:
    struct Session;
    void requireConnected() const override;

    QString wanted;
    EdsTiming timing;
    std::unique_ptr<Session> session;
};

}  // namespace calendar
