#include "calendar/caldav/CalDavStore.h"

#include "calendar/CalendarAddress.h"
#include "calendar/EventFormat.h"
#include "calendar/Filter.h"
#include "calendar/ProductIdentifier.h"
#include "calendar/caldav/DavAddress.h"
#include "calendar/caldav/DavXml.h"

#include <libical/ical.h>
#include <algorithm>

namespace calendar {

using dav::asCollection;
using dav::shown;

namespace {

const QByteArray XmlContent = "Content-Type: application/xml; charset=utf-8";

[[noreturn]] void refuseConnection(const QString& text) { throw ConnectionError(text.toStdString()); }

[[noreturn]] void fail(const QString& text) { throw CalendarError(text.toStdString()); }

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Why connecting to `url` failed, in words for the user.
QString connectionProblem(const QUrl& url, const HttpResponse& response, const HttpClient& http)
{
    if (!response.answered())
        return response.failure;
    if ((response.status == 401 || response.status == 403) && !http.mayLogInTo(url))
        return QStringLiteral("The calendar server %1 asks for a login (%2), but Tavelor gives the login from "
                              "~/.netrc only to the server in CalendarUrl. Put the calendar's own address in "
                              "CalendarUrl.")
            .arg(shown(url), response.describe());
    if (response.status == 401 || response.status == 403)
        return QStringLiteral("The calendar server %1 refused the login (%2). Check the entry for it in ~/.netrc.")
            .arg(shown(url), response.describe());
    if (response.status == 404)
        return QStringLiteral("There is no calendar at %1.").arg(shown(url));
    return QStringLiteral("The calendar server %1 answered %2.").arg(shown(url), response.describe());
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

// A collection the server names while connecting; it must be on the server
// that answered, as the login goes nowhere else.
QUrl namedCollection(const QUrl& answeredBy, const QString& href)
{
    const QUrl url = asCollection(answeredBy.resolved(QUrl(href)));
    if (!dav::sameServer(url, answeredBy))
        refuseConnection(QStringLiteral("The calendar server %1 names %2, on another server, as the way to the "
                                        "calendar. Tavelor does not go there; put the calendar's own address in "
                                        "CalendarUrl.")
                             .arg(shown(answeredBy), shown(url)));
    return url;
}

QString serverMessage(const HttpResponse& response)
{
    QString text = response.describe();
    const QString body = QString::fromUtf8(response.body).simplified().left(200);
    if (response.answered() && !body.isEmpty())
        text += QStringLiteral(": ") + body;
    return text;
}

// The events of a calendar object; none when it could not be parsed.
std::vector<icalcomponent*> eventsIn(icalcomponent* calendar)
{
    std::vector<icalcomponent*> events;
    if (!calendar)
        return events;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.push_back(event);
    return events;
}

// What libical left out of an event, in its own words; empty when it read all of it.
QString readingProblem(icalcomponent* event)
{
    icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
    return error ? QString::fromUtf8(icalproperty_get_xlicerror(error)) : QString();
}

// Only a strong ETag can be named in If-Match: a server compares a weak one
// ("W/...") as never matching.
bool isStrong(const QString& etag) { return !etag.isEmpty() && !etag.startsWith(QLatin1String("W/")); }

// A calendar object that holds other components (a task, a journal entry,
// only time zones) and no event: nothing a search for holidays looks at.
bool holdsOnlyOtherComponents(icalcomponent* calendar)
{
    return calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT &&
           !icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) &&
           icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
}

QByteArray calendarObject(icalcomponent* event)
{
    return calendarHeader() + componentText(event) + CalendarFooter;
}

}  // namespace

CalDavStore::CalDavStore(const QUrl& address, const HttpLimits& limits) : address(address), limits(limits) {}

// Whatever is still on its way is let finish, so that no request is cut off
// half-sent; failures then are nobody's to report.
CalDavStore::~CalDavStore()
{
    if (http)
        http->waitForAll();
}

void CalDavStore::connect()
{
    // The rules of every calendar address (a password in it is refused).
    const CalendarAddress read = CalendarAddress::parse(address.toString());
    if (read.isRefused())
        refuseConnection(read.problem());
    http = std::make_unique<HttpClient>(address, limits);
    events.clear();
    try {
        calendarUrl = discoverCalendar();
    } catch (...) {
        http.reset();
        throw;
    }
}

// PROPFIND while connecting. Any redirect is followed with the same method,
// headers and body (the request is repeated whole), at most MaxRedirects
// times, never from https down to http.
CalDavStore::Described CalDavStore::describe(const QUrl& start, int depth)
{
    QUrl url = start;
    for (int redirects = 0;; ++redirects) {
        const HttpResponse response = http->send("PROPFIND", url, {XmlContent, "Depth: " + QByteArray::number(depth)},
                                                  dav::propfindCalendarProperties());
        if (response.redirected()) {
            const QUrl target = asCollection(response.location);
            if (redirects == MaxRedirects)
                refuseConnection(QStringLiteral("The calendar server %1 redirected more than %2 times.")
                                     .arg(shown(start))
                                     .arg(MaxRedirects));
            if (!isWebScheme(target))
                refuseConnection(QStringLiteral("The calendar server %1 redirected to %2, which is not a web address.")
                                     .arg(shown(url), shown(target)));
            if (url.scheme().toLower() == QLatin1String("https") && target.scheme().toLower() != QLatin1String("https"))
                refuseConnection(QStringLiteral("The calendar server %1 redirected to %2, without encryption. "
                                                "Tavelor does not follow it.")
                                     .arg(shown(url), shown(target)));
            url = target;
            continue;
        }
        if (response.status != 207)
            refuseConnection(connectionProblem(url, response, *http));
        try {
            return Described{url, dav::parseMultistatus(response.body)};
        } catch (const CalendarError& e) {
            refuseConnection(QString::fromUtf8(e.what()));
        }
    }
}

QUrl CalDavStore::discoverCalendar()
{
    const Described start = describe(asCollection(address), 0);
    const QUrl& here = start.url;
    const dav::Response* self = responseFor(start.responses, here);
    if (!self)
        refuseConnection(QStringLiteral("The calendar server %1 did not describe the address.").arg(shown(here)));
    if (self->isCalendar) {
        if (!self->acceptsEvents)
            refuseConnection(QStringLiteral("The calendar at %1 does not take events.").arg(shown(here)));
        return here;
    }
    if (!self->calendarHome.isEmpty())
        return calendarUnderHome(namedCollection(here, self->calendarHome));
    if (!self->principal.isEmpty()) {
        const Described principal = describe(namedCollection(here, self->principal), 0);
        const dav::Response* described = responseFor(principal.responses, principal.url);
        if (described && !described->calendarHome.isEmpty())
            return calendarUnderHome(namedCollection(principal.url, described->calendarHome));
    }
    if (self->isCollection)
        return calendarUnderHome(here);
    refuseConnection(QStringLiteral("There is no calendar at %1.").arg(shown(here)));
}

QUrl CalDavStore::calendarUnderHome(const QUrl& start)
{
    const Described home = describe(start, 1);
    for (const dav::Response& response : home.responses) {
        const QUrl url = asCollection(home.url.resolved(QUrl(response.href)));
        if (response.isCalendar && response.acceptsEvents && dav::isMember(home.url, url, dav::Member::Collection))
            return url;
    }
    refuseConnection(
        QStringLiteral("The calendar server %1 holds no calendar that takes events.").arg(shown(home.url)));
}

// A request after connecting: it goes to the calendar found, and a redirect
// is refused rather than followed to another target.
HttpResponse CalDavStore::request(const QByteArray& method, const QUrl& url, const QList<QByteArray>& headers,
                                  const QByteArray& body)
{
    HttpResponse response = http->send(method, url, headers, body);
    if (response.redirected())
        fail(QStringLiteral("The calendar server answered %1 %2 with %3, sending it to %4. Tavelor writes only into "
                            "the calendar it connected to and did not follow; check CalendarUrl.")
                 .arg(QString::fromLatin1(method), shown(url), response.describe(), shown(response.location)));
    return response;
}

// The address of an event the server named, which must lie inside the calendar.
QUrl CalDavStore::member(const QString& href) const
{
    const QUrl url = calendarUrl.resolved(QUrl(href));
    if (!dav::isMember(calendarUrl, url, dav::Member::Resource))
        fail(QStringLiteral("The calendar server named an appointment at %1, which is not an appointment inside the "
                            "calendar %2. Tavelor touches nothing outside the calendar's appointments and wrote "
                            "or removed nothing more.")
                 .arg(shown(url), shown(calendarUrl)));
    return url;
}

void CalDavStore::requireConnected() const
{
    if (!http)
        fail(QStringLiteral("The calendar is not connected."));
}

std::optional<FoundItem> CalDavStore::Find(const QString& filter) { return firstOf(FindAll(filter)); }

std::vector<FoundItem> CalDavStore::FindAll(const QString& filterText)
{
    requireConnected();
    failIfAnswersFailed();
    const Filter filter = Filter::parse(filterText);
    const std::optional<QDate> day = filter.startDay();
    // What the server sends is complete only once it has answered every write.
    if (!(day ? events.holdsYear(day->year()) : events.holdsEverything()))
        waitForAnswers();
    const auto match = [&] {
        if (day)
            loadYear(day->year());
        else
            loadEverything();
        return matches(filter);
    };
    std::vector<FoundItem> found = match();
    // The caller acts on what it found (asks the user, replaces it): a write
    // of this store's own still on its way is awaited, so that it acts only on
    // what the server confirmed, with the version the server gave it. Events
    // the server listed need no waiting, so replacing keeps several writes on
    // their way as saving does.
    const auto unconfirmed = [&](const FoundItem& item) { return writeOnItsWay(QUrl(item.id)); };
    if (std::any_of(found.begin(), found.end(), unconfirmed)) {
        waitForAnswers();
        found = match();
    }
    return found;
}

// The readable events that match. When none does, an event that could not be
// read on the same day, or without a day, might have been the match: that is
// an error, never "not there".
std::vector<FoundItem> CalDavStore::matches(const Filter& filter) const
{
    EventCache::Matches found = events.find(filter);
    if (const EventCache::Event* unread = found.unreadable)
        fail(QStringLiteral("The appointment at %1 in the calendar cannot be read (%2), so Tavelor cannot tell "
                            "whether the holiday it is about to write is already there, and wrote nothing more. "
                            "Repair or remove that appointment, then run Tavelor again.")
                 .arg(shown(QUrl(unread->id)), unread->unreadable));
    return std::move(found.found);
}

QString CalDavStore::uidAt(const QString& id) const
{
    for (EventCache::Handle event : events.named(id)) {
        if (!events.at(event).uid.isEmpty())
            return events.at(event).uid;
    }
    return QString();
}

void CalDavStore::loadYear(int year)
{
    if (events.holdsYear(year))
        return;
    query(dav::DayRange{QDate(year, 1, 1), QDate(year, 12, 31)}, year);
    events.yearLoaded(year);
}

void CalDavStore::loadEverything()
{
    if (events.holdsEverything())
        return;
    events.clear();  // what was loaded comes again, with the store's own changes
    query(std::nullopt, std::nullopt);
    events.everythingLoaded();
}

// One calendar-query; caches the events it returns (only those that start in
// `onlyYear`, when given, as the margins of the query reach into the next).
void CalDavStore::query(const std::optional<dav::DayRange>& days, std::optional<int> onlyYear)
{
    const HttpResponse response =
        request("REPORT", calendarUrl, {XmlContent, "Depth: 1"}, dav::calendarQuery(days));
    if (response.status != 207)
        fail(QStringLiteral("The calendar server %1 could not search the calendar: %2")
                 .arg(shown(calendarUrl), serverMessage(response)));
    for (const dav::Response& item : dav::parseMultistatus(response.body)) {
        if (dav::namesCollectionItself(calendarUrl, item.href) && item.calendarData.isEmpty())
            continue;  // some servers describe the calendar itself too
        const QUrl url = member(item.href);
        const QString id = url.toString();
        QByteArray data = item.calendarData;
        QString etag = item.etag;
        if (data.isEmpty()) {
            // Listed without its data: it may well be the holiday's twin, so
            // it is asked for on its own, never taken for absent.
            const Fetched alone = fetchAlone(url);
            if (alone.gone)
                continue;
            if (!alone.problem.isEmpty()) {
                events.insert({id, QString(), etag, {}, alone.problem});
                continue;
            }
            data = alone.data;
            etag = alone.etag;
        }
        ComponentPtr calendar(icalparser_parse_string(data.constData()));
        const std::vector<icalcomponent*> found = eventsIn(calendar.get());
        if (found.empty()) {
            if (holdsOnlyOtherComponents(calendar.get()))
                continue;  // a task or the like, which no search for a holiday can find
            events.insert({id, QString(), etag, {}, QStringLiteral("it is not an event in iCalendar form")});
            continue;
        }
        for (icalcomponent* event : found) {
            ItemFields fields = fieldsOfEvent(event);
            if (onlyYear && fields.start.isValid() && fields.start.date().year() != *onlyYear)
                continue;
            QString problem = readingProblem(event);
            if (problem.isEmpty() && !fields.start.isValid())
                problem = QStringLiteral("its start cannot be read");
            events.insert({id, uidOf(event), etag, std::move(fields), problem});
        }
    }
}

CalDavStore::Fetched CalDavStore::fetchAlone(const QUrl& url)
{
    const HttpResponse response = request("GET", url, {"Accept: text/calendar"});
    if (response.status == 404 || response.status == 410)
        return Fetched{true, {}, {}, {}};
    if (response.status != 200 || response.body.isEmpty())
        return Fetched{false, {}, {},
                       QStringLiteral("the server listed it without its data, and asked for it alone answered %1")
                           .arg(serverMessage(response))};
    return Fetched{false, response.body, QString::fromUtf8(response.etag), {}};
}

void CalDavStore::Delete(const FoundItem& item)
{
    requireConnected();
    waitForAnswers();
    QList<QByteArray> headers;
    if (isStrong(item.etag))
        headers << "If-Match: " + item.etag.toUtf8();
    const QUrl url = member(item.id);
    const HttpResponse response = request("DELETE", url, headers);
    if (response.ok() || response.status == 404) {  // gone already: what Delete is for
        events.remove(url.toString());
        return;
    }
    if (response.status == 412)
        fail(QStringLiteral("The appointment %1 was changed by another program since it was found, so it was not deleted.")
                 .arg(shown(url)));
    fail(QStringLiteral("The calendar server could not delete %1: %2").arg(shown(url), serverMessage(response)));
}

void CalDavStore::Save(const AppointmentItem& item)
{
    requireConnected();
    failIfAnswersFailed();
    const ComponentPtr event = eventFromAppointment(item);
    const QString uid = uidOf(event.get());
    const QUrl url = calendarUrl.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(uid)) + QStringLiteral(".ics")));
    send(url, {"Content-Type: text/calendar; charset=utf-8", "If-None-Match: *"}, calendarObject(event.get()),
         Unanswered{false, url, item});
    events.insertSaved({url.toString(), uid, QString(), fieldsOfEvent(event.get())});
}

// One PUT to the original's address, on the condition that it is still the
// version found; the new event keeps the original's UID, as a server expects
// of an object that stays where it is. Without a strong version to name (a
// server compares a weak one as never matching), the new event is stored
// first and the original deleted once the server confirmed it.
void CalDavStore::Replace(const FoundItem& original, const AppointmentItem& item)
{
    requireConnected();
    failIfAnswersFailed();
    if (!isStrong(original.etag)) {
        storeThenDelete(original, item, [this] { waitForAnswers(); });
        return;
    }
    const ComponentPtr event = eventFromAppointment(item);
    QUrl url;
    try {
        url = member(original.id);
    } catch (const CalendarError& e) {
        throw ReplaceError(replaceFailure(item, e.what(), false), false);
    }
    waitForWritesTo(url);
    const QString uid = uidAt(url.toString());
    if (!uid.isEmpty())
        icalcomponent_set_uid(event.get(), uid.toUtf8().constData());
    send(url, {"Content-Type: text/calendar; charset=utf-8", "If-Match: " + original.etag.toUtf8()},
         calendarObject(event.get()), Unanswered{true, url, item});
    events.remove(url.toString());
    events.insertSaved({url.toString(), uidOf(event.get()), QString(), fieldsOfEvent(event.get())});
}

// Sends a write without waiting for its answer (but for a free place among
// those on their way).
void CalDavStore::send(const QUrl& url, const QList<QByteArray>& headers, const QByteArray& body, Unanswered what)
{
    const HttpClient::Ticket ticket = http->start("PUT", url, headers, body);
    unanswered.emplace(ticket, std::move(what));
    takeAnswers();
}

// Handles the answers that came, without waiting for more.
void CalDavStore::takeAnswers()
{
    for (const auto& [ticket, response] : http->answers()) {
        const auto found = unanswered.find(ticket);
        if (found == unanswered.end())
            continue;
        const Unanswered sent = std::move(found->second);
        unanswered.erase(found);
        handleAnswer(sent, response);
    }
}

// Notes the version the server gave a stored event, or why it was not stored.
void CalDavStore::handleAnswer(const Unanswered& sent, const HttpResponse& response)
{
    const QString id = sent.url.toString();
    if (response.ok()) {
        events.setVersion(id, QString::fromUtf8(response.etag));
        return;
    }
    QString failure;
    if (response.redirected()) {
        failure = QStringLiteral("The calendar server answered PUT %1 with %2, sending it to %3. Tavelor writes only "
                                 "into the calendar it connected to and did not follow; check CalendarUrl.")
                      .arg(shown(sent.url), response.describe(), shown(response.location));
    } else if (!response.answered() && !sent.replacing) {
        // No answer says nothing about what the server did with the request.
        failure = QStringLiteral("The calendar server did not confirm %1 (%2): it may not have been stored.")
                      .arg(describeAppointment(sent.item), response.failure);
    } else {
        failure = sent.replacing ? QStringLiteral("The calendar server could not store the new one at %1: %2.")
                                       .arg(shown(sent.url), serverMessage(response))
                                 : QStringLiteral("The calendar server refused %1, which was not stored: %2")
                                       .arg(describeAppointment(sent.item), serverMessage(response));
    }
    if (sent.replacing) {
        if (!response.answered())
            failure = QStringLiteral("The appointment %1 could not be replaced: %2 The server did not confirm the "
                                     "change, so the calendar holds either the original appointment or the new one.")
                          .arg(describeAppointment(sent.item), response.failure);
        else if (response.status == 412)
            failure = QStringLiteral("The appointment %1 was not replaced: another program changed or removed it "
                                     "since Tavelor found it, so Tavelor left it as it is.")
                          .arg(describeAppointment(sent.item));
        else
            failure = QString::fromStdString(replaceFailure(sent.item, failure.toUtf8().constData(), false));
    }
    if (failures.isEmpty())
        firstFailureReplaced = sent.replacing;
    failures << failure;
}

// A failure among the answers that came ends the work here: once every
// answer is in, each appointment is either stored or named.
void CalDavStore::failIfAnswersFailed()
{
    takeAnswers();
    if (!failures.isEmpty())
        waitForAnswers();
}

void CalDavStore::waitForAnswers()
{
    if (http) {
        http->waitForAll();
        takeAnswers();
    }
    if (failures.isEmpty())
        return;
    const std::string text = failures.join(QLatin1Char(' ')).toStdString();
    const bool replacing = firstFailureReplaced;
    failures.clear();
    if (replacing)
        throw ReplaceError(text, false);
    throw CalendarError(text);
}

// A write to an event waits until the server answered the last one to it.
void CalDavStore::waitForWritesTo(const QUrl& url)
{
    if (writeOnItsWay(url))
        waitForAnswers();
}

bool CalDavStore::writeOnItsWay(const QUrl& url) const
{
    return std::any_of(unanswered.begin(), unanswered.end(), [&](const auto& u) { return u.second.url == url; });
}

void CalDavStore::close()
{
    struct Release {
        CalDavStore& store;
        ~Release()
        {
            store.http.reset();
            store.unanswered.clear();
            store.events.clear();
        }
    } release{*this};
    waitForAnswers();
}

}  // namespace calendar
