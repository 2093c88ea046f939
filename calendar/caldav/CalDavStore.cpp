#include "calendar/caldav/CalDavStore.h"

#include "calendar/EventFormat.h"
#include "calendar/Filter.h"
#include "calendar/ProductIdentifier.h"
#include "calendar/caldav/DavXml.h"

#include <libical/ical.h>

namespace calendar {

namespace {

const QByteArray XmlContent = "Content-Type: application/xml; charset=utf-8";

[[noreturn]] void refuseConnection(const QString& text) { throw ConnectionError(text.toStdString()); }

[[noreturn]] void fail(const QString& text) { throw CalendarError(text.toStdString()); }

QString shown(const QUrl& url) { return url.toDisplayString(QUrl::RemoveUserInfo); }

// A collection URL ends with a slash, so member names resolve inside it.
QUrl asCollection(QUrl url)
{
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

HttpResponse propfind(HttpClient& http, const QUrl& url, int depth)
{
    return http.send("PROPFIND", url, {XmlContent, "Depth: " + QByteArray::number(depth)},
                     dav::propfindCalendarProperties());
}

// Why connecting to `url` failed, in words for the user.
QString connectionProblem(const QUrl& url, const HttpResponse& response)
{
    if (!response.answered())
        return response.failure;
    if (response.status == 401 || response.status == 403)
        return QStringLiteral("The calendar server %1 refused the login (%2). Check the entry for it in ~/.netrc.")
            .arg(shown(url), response.describe());
    if (response.status == 404)
        return QStringLiteral("There is no calendar at %1.").arg(shown(url));
    return QStringLiteral("The calendar server %1 answered %2.").arg(shown(url), response.describe());
}

std::vector<dav::Response> multistatusOrRefuse(const QUrl& url, const HttpResponse& response)
{
    if (response.status != 207)
        refuseConnection(connectionProblem(url, response));
    try {
        return dav::parseMultistatus(response.body);
    } catch (const CalendarError& e) {
        refuseConnection(QString::fromUtf8(e.what()));
    }
}

// The response that describes `url` itself, or null.
const dav::Response* responseFor(const std::vector<dav::Response>& responses, const QUrl& url)
{
    for (const dav::Response& response : responses) {
        if (asCollection(url.resolved(QUrl(response.href))).path() == asCollection(url).path())
            return &response;
    }
    return responses.size() == 1 ? &responses.front() : nullptr;
}

QString serverMessage(const HttpResponse& response)
{
    QString text = response.describe();
    const QString body = QString::fromUtf8(response.body).simplified().left(200);
    if (response.answered() && !body.isEmpty())
        text += QStringLiteral(": ") + body;
    return text;
}

QByteArray calendarObject(const AppointmentItem& item, QString* uid)
{
    ComponentPtr event = eventFromAppointment(item);
    *uid = uidOf(event.get());
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:" + productIdentifier() + "\r\n" +
           componentText(event.get()) + "END:VCALENDAR\r\n";
}

// The first VEVENT of a calendar object that matches the filter.
bool objectMatches(const QByteArray& data, const Filter& filter)
{
    ComponentPtr calendar(icalparser_parse_string(data.constData()));
    if (!calendar)
        return false;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        if (filter.matches(fieldsOfEvent(event)))
            return true;
    }
    return false;
}

}  // namespace

CalDavStore::CalDavStore(const QUrl& address) : address(address) {}

CalDavStore::~CalDavStore() = default;

void CalDavStore::connect()
{
    if (!address.password().isEmpty())
        refuseConnection(QStringLiteral("The calendar address must not hold a password; put the login for %1 in ~/.netrc.")
                             .arg(address.host()));
    http = std::make_unique<HttpClient>();
    calendarUrl = discoverCalendar();
}

QUrl CalDavStore::discoverCalendar()
{
    const QUrl start = asCollection(address);
    const auto responses = multistatusOrRefuse(start, propfind(*http, start, 0));
    const dav::Response* self = responseFor(responses, start);
    if (!self)
        refuseConnection(QStringLiteral("The calendar server %1 did not describe the address.").arg(shown(start)));
    if (self->isCalendar) {
        if (!self->acceptsEvents)
            refuseConnection(QStringLiteral("The calendar at %1 does not take events.").arg(shown(start)));
        return start;
    }
    if (!self->calendarHome.isEmpty())
        return calendarUnderHome(asCollection(start.resolved(QUrl(self->calendarHome))));
    if (!self->principal.isEmpty()) {
        const QUrl principal = asCollection(start.resolved(QUrl(self->principal)));
        const auto found = multistatusOrRefuse(principal, propfind(*http, principal, 0));
        const dav::Response* described = responseFor(found, principal);
        if (described && !described->calendarHome.isEmpty())
            return calendarUnderHome(asCollection(principal.resolved(QUrl(described->calendarHome))));
    }
    if (self->isCollection)
        return calendarUnderHome(start);
    refuseConnection(QStringLiteral("There is no calendar at %1.").arg(shown(start)));
}

QUrl CalDavStore::calendarUnderHome(const QUrl& home)
{
    const auto responses = multistatusOrRefuse(home, propfind(*http, home, 1));
    for (const dav::Response& response : responses) {
        const QUrl url = asCollection(home.resolved(QUrl(response.href)));
        if (url.path() != home.path() && response.isCalendar && response.acceptsEvents)
            return url;
    }
    refuseConnection(QStringLiteral("The calendar server %1 holds no calendar that takes events.").arg(shown(home)));
}

void CalDavStore::requireConnected() const
{
    if (!http)
        fail(QStringLiteral("The calendar is not connected."));
}

void CalDavStore::GetNamespace(const QString& type)
{
    requireConnected();
    if (type != QLatin1String("MAPI"))
        refuseConnection(QStringLiteral("The calendar has no namespace \"%1\".").arg(type));
}

void CalDavStore::GetDefaultFolder(int folderType)
{
    requireConnected();
    if (folderType != olFolderCalendar)
        fail(QStringLiteral("The calendar has no folder %1.").arg(folderType));
}

std::optional<FoundItem> CalDavStore::Find(const QString& filterText)
{
    requireConnected();
    const Filter filter = Filter::parse(filterText);
    const HttpResponse response =
        http->send("REPORT", calendarUrl, {XmlContent, "Depth: 1"}, dav::calendarQuery(filter.startDay()));
    if (response.status != 207)
        fail(QStringLiteral("The calendar server %1 could not search the calendar: %2")
                 .arg(shown(calendarUrl), serverMessage(response)));
    auto found = dav::parseMultistatus(response.body);
    // Servers list events in no particular order; the first match is the first by name.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.href < b.href; });
    for (const dav::Response& item : found) {
        if (!item.calendarData.isEmpty() && objectMatches(item.calendarData, filter))
            return FoundItem{calendarUrl.resolved(QUrl(item.href)).toString(), item.etag};
    }
    return std::nullopt;
}

void CalDavStore::Delete(const FoundItem& item)
{
    requireConnected();
    QList<QByteArray> headers;
    if (!item.etag.isEmpty())
        headers << "If-Match: " + item.etag.toUtf8();
    const QUrl url(item.id);
    const HttpResponse response = http->send("DELETE", url, headers);
    if (response.ok() || response.status == 404)  // gone already: what Delete is for
        return;
    if (response.status == 412)
        fail(QStringLiteral("The appointment %1 was changed by another program since it was found, so it was not deleted.")
                 .arg(shown(url)));
    fail(QStringLiteral("The calendar server could not delete %1: %2").arg(shown(url), serverMessage(response)));
}

void CalDavStore::Save(const AppointmentItem& item)
{
    requireConnected();
    QString uid;
    const QByteArray object = calendarObject(item, &uid);
    const QUrl url = calendarUrl.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(uid)) + QStringLiteral(".ics")));
    const HttpResponse response =
        http->send("PUT", url, {"Content-Type: text/calendar; charset=utf-8", "If-None-Match: *"}, object);
    if (!response.ok())
        fail(QStringLiteral("The calendar server could not save \"%1\": %2").arg(item.Subject, serverMessage(response)));
}

void CalDavStore::close() { http.reset(); }

}  // namespace calendar
