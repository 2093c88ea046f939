// The calendar the update run writes into, behind the operations the run calls,
// in their order: connect, the "MAPI" namespace, the default calendar folder,
// Find with a filter text, Delete of a found item, CreateItem, the property
// puts and Save. Backends: the desktop's calendar service, a local iCalendar
// file and a CalDAV collection.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace calendar {

// Connecting (operations 1 and 2) failed: the run shows its connection message.
class ConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Any later failure, with a text for the user.
class CalendarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int olFolderCalendar = 9;
inline constexpr int olAppointmentItem = 1;
inline constexpr int olFree = 0;

// A new appointment: CreateItem gives an empty one, the run puts its properties.
struct AppointmentItem {
    bool AllDayEvent = false;
    int BusyStatus = 2;  // olBusy, until the run puts olFree
    QString Categories;
    QString Subject;
    QString Location;
    QString Body;      // plain text, or an RTF document ("{\rtf...")
    QDateTime Start;   // wall-clock date and time, without zone
    bool ReminderSet = true;
};

// An appointment that Find returned; Delete takes it back.
struct FoundItem {
    QString id;    // the backend's name for the item (UID, or resource URL)
    QString etag;  // the version it was found at, where the backend has one
};

class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // 1. Connect to the calendar (opens or creates it). Throws ConnectionError.
    virtual void connect() = 0;
    // 2. The namespace; only "MAPI" exists. Throws ConnectionError.
    virtual void GetNamespace(const QString& type)
    {
        requireConnected();
        if (type != QLatin1String("MAPI"))
            throw ConnectionError(QStringLiteral("The namespace \"%1\" does not exist.").arg(type).toStdString());
    }
    // 3. The default folder; only olFolderCalendar (9) exists. Throws CalendarError.
    virtual void GetDefaultFolder(int folderType)
    {
        requireConnected();
        if (folderType != olFolderCalendar) {
            throw CalendarError(QStringLiteral("The default folder %1 does not exist; only the calendar does.")
                                    .arg(folderType)
                                    .toStdString());
        }
    }
    // 4-5. Searches the folder's items, as they are now, with a filter such as
    // [Subject] = "a" And [Location] = "b" And [Start] = "<short date> 00:00".
    // Returns the first match, or nothing. Throws CalendarError for a filter it
    // cannot parse.
    virtual std::optional<FoundItem> Find(const QString& filter) = 0;
    // 6. Deletes a found item. Throws CalendarError.
    virtual void Delete(const FoundItem& item) = 0;
    // 7. A new, unsaved appointment; only olAppointmentItem (1) exists.
    AppointmentItem CreateItem(int itemType) const
    {
        if (itemType != olAppointmentItem)
            throw CalendarError("Only appointments can be created in a calendar.");
        return AppointmentItem();
    }
    // 9. Stores the appointment; a later Find sees it. Throws CalendarError.
    virtual void Save(const AppointmentItem& item) = 0;
    // Makes everything saved durable and releases the calendar. Called when the
    // run ends, however it ends; safe to call twice.
    virtual void close() = 0;

protected:
    // Throws CalendarError unless the calendar is connected and still usable.
    virtual void requireConnected() const = 0;
};

// The backend that `calendarUrl` names: a path or file: URL (iCalendar file),
// an http(s): URL (CalDAV), or eds: with a calendar's UID or name, or nothing
// for the default one (the desktop's calendar service). Empty: the desktop's
// default calendar when the session offers the service, else the default
// iCalendar file; only this choice asks the session bus (briefly). Nothing is
// opened before connect(). Throws ConnectionError, naming the scheme, for an
// address of any other scheme.
std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl);

}  // namespace calendar
