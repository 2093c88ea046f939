// The calendar the update run writes into, behind the operations the run calls,
// in their order: connect, the "MAPI" namespace, the default calendar folder,
// Find with a filter text, Delete of a found item, CreateItem, the property
// puts and Save. Backends: the desktop's calendar service, a local iCalendar
// file and a CalDAV collection.
#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "calendar/Filter.h"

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

// Replacing an appointment failed. The original is never removed before its
// replacement is stored, so it is still in the calendar; when the replacement
// was stored but the original could not then be removed, the calendar holds both.
class ReplaceError : public CalendarError {
public:
    ReplaceError(const std::string& what, bool replacementStored)
        : CalendarError(what), m_replacementStored(replacementStored)
    {
    }
    bool replacementStored() const { return m_replacementStored; }

private:
    bool m_replacementStored;
};

// Stores that write saved appointments together write them at most this long
// after the first of them (and always when the calendar is closed).
inline constexpr std::chrono::milliseconds SaveBatchInterval{1000};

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
    quint64 place = 0;  // where the backend keeps it, in the backend's own terms; only it reads this
    ItemFields fields{};  // what the item was found to hold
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
    // Every item the filter matches, the one Find returns first. The run uses
    // it where the first match may be a look-alike of the user's own.
    virtual std::vector<FoundItem> FindAll(const QString& filter)
    {
        std::optional<FoundItem> first = Find(filter);
        return first ? std::vector<FoundItem>{std::move(*first)} : std::vector<FoundItem>{};
    }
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
    // A backend may send it without waiting for the answer (CalDAV): its
    // failure is then thrown by the next call, or by close().
    virtual void Save(const AppointmentItem& item) = 0;
    // Puts `item` in the place of the found `original` (the Yes of the duplicate
    // prompt) without a moment in which the calendar holds neither: the new one
    // is stored first, or in place of the old one where the backend can, and the
    // original goes only once the new one is confirmed. A later Find sees the
    // new one and not the original. Throws ReplaceError, naming the appointment.
    virtual void Replace(const FoundItem& original, const AppointmentItem& item)
    {
        storeThenDelete(original, item, [] {});
    }
    // Makes everything saved durable and releases the calendar. Called when the
    // run ends, however it ends; safe to call twice. Waits for the answers to
    // every write still on its way, and throws the failures among them.
    virtual void close() = 0;

protected:
    static std::optional<FoundItem> firstOf(std::vector<FoundItem> found)
    {
        if (found.empty())
            return std::nullopt;
        return std::move(found.front());
    }

    // Replaces by saving `item`, waiting with `confirmStored` until the
    // calendar confirmed it, and only then deleting `original`.
    void storeThenDelete(const FoundItem& original, const AppointmentItem& item,
                         const std::function<void()>& confirmStored)
    {
        try {
            Save(item);
            confirmStored();
        } catch (const CalendarError& e) {
            throw ReplaceError(replaceFailure(item, e.what(), false), false);
        }
        try {
            Delete(original);
        } catch (const CalendarError& e) {
            throw ReplaceError(replaceFailure(item, e.what(), true), true);
        }
    }

    // The text of a ReplaceError: which appointment, why, and what the calendar now holds.
    static std::string replaceFailure(const AppointmentItem& item, const char* reason, bool replacementStored);

    // Throws CalendarError unless the calendar is connected and still usable.
    virtual void requireConnected() const = 0;
};

// The backend that `calendarUrl` names, as calendar::CalendarAddress reads it:
// a path or file: URL (iCalendar file), an http(s): URL (CalDAV), or eds: with
// a calendar's UID or name, or nothing for the default one (the desktop's
// calendar service). Empty: the desktop's default calendar when the session
// offers the service, else the default iCalendar file; only this choice asks
// the session bus (briefly). Nothing is opened before connect(). Throws
// ConnectionError with the address's problem() for an address it refuses.
std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl);

// The appointment as a message names it: its subject, location and day.
inline QString describeAppointment(const AppointmentItem& item)
{
    return QStringLiteral("\"%1\" (%2, %3)")
        .arg(item.Subject, item.Location, item.Start.date().toString(Qt::ISODate));
}

inline std::string CalendarStore::replaceFailure(const AppointmentItem& item, const char* reason,
                                                 bool replacementStored)
{
    const QString state = replacementStored
                              ? QStringLiteral("The new appointment was stored, but the original could not be "
                                               "removed: the calendar now holds both.")
                              : QStringLiteral("The original appointment is still in the calendar.");
    return QStringLiteral("The appointment %1 could not be replaced: %2 %3")
        .arg(describeAppointment(item), QString::fromUtf8(reason), state)
        .toStdString();
}

}  // namespace calendar
