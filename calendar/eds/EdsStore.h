// The calendar as one of the desktop's calendars in its calendar service
// (Evolution Data Server, through libecal): the one that GNOME Calendar,
// Evolution and the clock of the top bar show, and that also serves the
// calendars of the desktop's online accounts. connect() finds the calendar
// (the default one, or the one named by UID or display name) and opens it.
// Find asks the service once for the events of the whole year of the day it
// looks for, keeps them by day and matches them here; Save keeps the same
// VEVENT the other backends write and hands the service what was saved in one
// call, at most about once a second and always in close(). Find sees this
// store's own Saves and Deletes at once. Every step waits for the service a
// limited time; nothing here ever starts a session bus.
#pragma once

#include "calendar/CalendarStore.h"

#include <memory>

namespace calendar {

class EdsStore : public CalendarStore {
public:
    // `calendar`: empty for the desktop's default calendar, else the UID or
    // the display name of one of its calendars.
    explicit EdsStore(const QString& calendar);
    ~EdsStore() override;

    // Whether this session offers the calendar service; answers quickly (well
    // under a second) and never starts a bus.
    static bool serviceAvailable();

    void connect() override;
    std::optional<FoundItem> Find(const QString& filter) override;
    void Delete(const FoundItem& item) override;
    void Save(const AppointmentItem& item) override;
    void close() override;

    // The UID of the calendar that connect() opened.
    QString calendarUid() const;

private:
    struct Session;
    void requireConnected() const override;

    QString wanted;
    std::unique_ptr<Session> session;
};

}  // namespace calendar
