#include "calendar/EventFormat.h"

#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfReader.h"

#include <QDateTime>
#include <QUuid>
#include <libical/ical.h>

namespace calendar {

namespace {

constexpr int DefaultMinutes = 30;
constexpr int ReminderMinutesBefore = 15;

QByteArray utf8(const QString& text) { return text.toUtf8(); }

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

icaltimetype dateValue(const QDate& date)
{
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

icaltimetype floatingValue(const QDateTime& wallClock)
{
    icaltimetype t = icaltime_null_time();
    t.year = wallClock.date().year();
    t.month = wallClock.date().month();
    t.day = wallClock.date().day();
    t.hour = wallClock.time().hour();
    t.minute = wallClock.time().minute();
    t.second = wallClock.time().second();
    return t;
}

void addText(icalcomponent* event, icalproperty* (*make)(const char*), const QString& text)
{
    icalcomponent_add_property(event, make(utf8(text).constData()));
}

void addX(icalcomponent* event, const char* name, const QString& value, icalparameter* parameter = nullptr)
{
    icalproperty* property = icalproperty_new_x(utf8(value).constData());
    icalproperty_set_x_name(property, name);
    if (parameter)
        icalproperty_add_parameter(property, parameter);
    icalcomponent_add_property(event, property);
}

void addTimes(icalcomponent* event, const AppointmentItem& item)
{
    if (item.AllDayEvent) {
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(item.Start.date())));
        icalcomponent_add_property(event, icalproperty_new_dtend(dateValue(item.Start.date().addDays(1))));
        return;
    }
    icalcomponent_add_property(event, icalproperty_new_dtstart(floatingValue(item.Start)));
    const QDateTime end = item.Start.addSecs(DefaultMinutes * 60);
    icalcomponent_add_property(event, icalproperty_new_dtend(floatingValue(end)));
}

void addCategories(icalcomponent* event, const QString& categories)
{
    for (const QString& category : categories.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = category.trimmed();
        if (!name.isEmpty())
            addText(event, icalproperty_new_categories, name);
    }
}

void addBody(icalcomponent* event, const QString& body)
{
    if (body.isEmpty())
        return;
    if (!rtf::looksLikeRtf(body)) {
        addText(event, icalproperty_new_description, body);
        return;
    }
    const rtf::Document document = rtf::parse(body);
    addText(event, icalproperty_new_description, rtf::toPlainText(document));
    addX(event, RtfBodyProperty, body);
    addX(event, HtmlBodyProperty, rtf::toHtml(document), icalparameter_new_fmttype("text/html"));
}

void addReminder(icalcomponent* event, const AppointmentItem& item)
{
    if (!item.ReminderSet)
        return;
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-ReminderMinutesBefore * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(utf8(item.Subject).constData()));
    icalcomponent_add_component(event, alarm);
}

QDateTime wallClock(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

QDateTime shownHere(icaltimetype t)
{
    const QDate date(t.year, t.month, t.day);
    if (t.is_date)
        return wallClock(date, QTime(0, 0));
    const QTime time(t.hour, t.minute, t.second);
    if (!icaltime_is_utc(t) && !t.zone)
        return wallClock(date, time);
    const icaltimezone* zone = icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : t.zone;
    const time_t seconds = icaltime_as_timet_with_zone(t, zone);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime();
    return wallClock(local.date(), local.time());
}

// The days an all-day event covers: to its end date, by its duration, or the
// one day an event with neither has.
int wholeDays(icalcomponent* event, icaltimetype start)
{
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = icalcomponent_get_dtend(event);
        if (!end.is_date)
            return 0;
        return int(QDate(start.year, start.month, start.day).daysTo(QDate(end.year, end.month, end.day)));
    }
    if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalproperty_get_duration(duration);
        if (d.is_neg || d.hours || d.minutes || d.seconds)
            return 0;
        return int(d.weeks * 7 + d.days);
    }
    return 1;
}

QStringList categoriesOf(icalcomponent* event)
{
    QStringList categories;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
        for (const QString& name : fromUtf8(icalproperty_get_categories(p)).split(QLatin1Char(','))) {
            if (!name.trimmed().isEmpty())
                categories << name.trimmed();
        }
    }
    return categories;
}

bool isRecurring(icalcomponent* event)
{
    for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXRULE_PROPERTY,
                                   ICAL_RECURRENCEID_PROPERTY}) {
        if (icalcomponent_get_first_property(event, kind))
            return true;
    }
    return false;
}

bool hasX(icalcomponent* event, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) == 0)
            return true;
    }
    return false;
}

}  // namespace

void ComponentDeleter::operator()(icalcomponent* component) const { icalcomponent_free(component); }

ComponentPtr eventFromAppointment(const AppointmentItem& item)
{
    ComponentPtr event(icalcomponent_new_vevent());
    icalcomponent* e = event.get();
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String(TavelorUidSuffix);
    addText(e, icalproperty_new_uid, uid);
    icalcomponent_add_property(
        e, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    addTimes(e, item);
    icalcomponent_add_property(e, icalproperty_new_transp(item.BusyStatus == olFree ? ICAL_TRANSP_TRANSPARENT
                                                                                      : ICAL_TRANSP_OPAQUE));
    addCategories(e, item.Categories);
    addText(e, icalproperty_new_summary, item.Subject);
    if (!item.Location.isEmpty())
        addText(e, icalproperty_new_location, item.Location);
    addBody(e, item.Body);
    addReminder(e, item);
    addX(e, TavelorMarkProperty, QStringLiteral("1"));
    return event;
}

ItemFields fieldsOfEvent(icalcomponent* event)
{
    ItemFields fields;
    fields.subject = fromUtf8(icalcomponent_get_summary(event));
    fields.location = fromUtf8(icalcomponent_get_location(event));
    if (icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY)) {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        fields.start = shownHere(start);
        fields.allDay = start.is_date;
        if (fields.allDay)
            fields.days = wholeDays(event, start);
    }
    fields.categories = categoriesOf(event);
    fields.recurring = isRecurring(event);
    fields.marked = hasX(event, TavelorMarkProperty) || uidOf(event).endsWith(QLatin1String(TavelorUidSuffix));
    return fields;
}

QString uidOf(icalcomponent* component) { return fromUtf8(icalcomponent_get_uid(component)); }

QByteArray componentText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

}  // namespace calendar
