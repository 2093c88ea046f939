/*
 * Reads the appointments of an iCalendar file back into items and times how long the file store
 * takes to find and save such items. readBack() parses the file with libical and copies each event
 * into an AppointmentItem, and findAndSaveMicroseconds() runs a list of these through a fresh
 * IcsFileStore. The two share no state beyond the item list a caller may pass from one to the
 * other.
 */
#include "bench/update/RunAppointments.h"

#include "bench/calendar/StoreLoad.h"
#include "calendar/EventFormat.h"
#include "calendar/IcsFileStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <libical/ical.h>

namespace runappointments {

namespace {

// Takes the first property of that kind, or gives an empty string if there is none. libical owns
// the returned text, so it is copied into a QString at once.
QString textOf(icalcomponent* event, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(event, kind);
    return property ? QString::fromUtf8(icalproperty_get_value_as_string(property)) : QString();
}

// All X- properties share one kind in libical, so the right one has to be picked by its name.
QString rtfBodyOf(icalcomponent* event)
{
    for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(property), calendar::RtfBodyProperty) == 0)
            return QString::fromUtf8(icalproperty_get_x(property));
    }
    return {};
}

}  // namespace

// A file that cannot be opened or parsed gives an empty list, just like a calendar without events.
std::vector<calendar::AppointmentItem> readBack(const QString& path)
{
    QFile file(path);
    std::vector<calendar::AppointmentItem> items;
    if (!file.open(QIODevice::ReadOnly))
        return items;
    icalcomponent* calendarComponent = icalparser_parse_string(file.readAll().constData());
    if (!calendarComponent)
        return items;
    for (icalcomponent* event = icalcomponent_get_first_component(calendarComponent, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendarComponent, ICAL_VEVENT_COMPONENT)) {
        const calendar::ItemFields fields = calendar::fieldsOfEvent(event);
        calendar::AppointmentItem item;
        item.AllDayEvent = true;
        item.BusyStatus = calendar::olFree;
        item.Categories = textOf(event, ICAL_CATEGORIES_PROPERTY);
        item.Subject = fields.subject;
        item.Location = fields.location;
        item.Start = fields.start;
        item.Body = rtfBodyOf(event);
        // Without a rich-text body the plain description is used; an event lacking both keeps an
        // empty body.
        if (item.Body.isEmpty())
            item.Body = QString::fromUtf8(icalcomponent_get_description(event));
        item.ReminderSet = false;
        items.push_back(item);
    }
    // The event pointers belong to this tree, so it can be freed only after the loop.
    icalcomponent_free(calendarComponent);
    return items;
}

// Returns the mean per item: 0.5 s for 1,000 items gives 500. The list must not be empty, as the
// total is divided by its size.
double findAndSaveMicroseconds(const std::vector<calendar::AppointmentItem>& items, const QString& folder)
{
    const QString path = folder + QStringLiteral("/same-appointments.ics");
    QElapsedTimer timer;
    timer.start();
    calendar::IcsFileStore store(path);
    store.connect();
    store.GetNamespace(QStringLiteral("MAPI"));
    for (const calendar::AppointmentItem& item : items) {
        store.GetDefaultFolder(calendar::olFolderCalendar);
        store.Find(storeload::filterFor(item));
        store.Save(item);
    }
    // Closed before the clock is read, so the store's closing work counts; removing the file does
    // not.
    store.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QFile::remove(path);
    return seconds / double(items.size()) * 1e6;
}

}  // namespace runappointments
