#include "calendar/caldav/DavXml.h"

#include "calendar/CalendarStore.h"

#include <QXmlStreamReader>

namespace calendar::dav {

namespace {

const QString DavNs = QStringLiteral("DAV:");
const QString CalDavNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");

bool is(const QXmlStreamReader& xml, const QString& ns, const char* name)
{
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

int statusCode(const QString& statusLine)
{
    // "HTTP/1.1 200 OK"
    const QStringList parts = statusLine.simplified().split(QLatin1Char(' '));
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

// The text of the first <href> inside the current element.
QString hrefInside(QXmlStreamReader& xml)
{
    QString href;
    while (xml.readNextStartElement()) {
        if (is(xml, DavNs, "href") && href.isEmpty())
            href = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return href;
}

struct Properties {
    bool isCollection = false;
    bool isCalendar = false;
    bool acceptsEvents = true;
    QString etag;
    QByteArray calendarData;
    QString principal;
    QString calendarHome;
};

void readResourceType(QXmlStreamReader& xml, Properties& props)
{
    while (xml.readNextStartElement()) {
        if (is(xml, DavNs, "collection"))
            props.isCollection = true;
        else if (is(xml, CalDavNs, "calendar"))
            props.isCalendar = true;
        xml.skipCurrentElement();
    }
}

void readComponentSet(QXmlStreamReader& xml, Properties& props)
{
    bool events = false;
    while (xml.readNextStartElement()) {
        if (is(xml, CalDavNs, "comp") &&
            xml.attributes().value(QStringLiteral("name")).compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0)
            events = true;
        xml.skipCurrentElement();
    }
    props.acceptsEvents = events;
}

void readProp(QXmlStreamReader& xml, Properties& props)
{
    while (xml.readNextStartElement()) {
        if (is(xml, DavNs, "resourcetype"))
            readResourceType(xml, props);
        else if (is(xml, CalDavNs, "supported-calendar-component-set"))
            readComponentSet(xml, props);
        else if (is(xml, DavNs, "getetag"))
            props.etag = xml.readElementText().trimmed();
        else if (is(xml, CalDavNs, "calendar-data"))
            props.calendarData = xml.readElementText().toUtf8();
        else if (is(xml, DavNs, "current-user-principal"))
            props.principal = hrefInside(xml);
        else if (is(xml, CalDavNs, "calendar-home-set"))
            props.calendarHome = hrefInside(xml);
        else
            xml.skipCurrentElement();
    }
}

void readPropstat(QXmlStreamReader& xml, Response& response)
{
    Properties props;
    int status = 200;
    while (xml.readNextStartElement()) {
        if (is(xml, DavNs, "prop"))
            readProp(xml, props);
        else if (is(xml, DavNs, "status"))
            status = statusCode(xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    if (status < 200 || status >= 300)
        return;
    response.isCollection = response.isCollection || props.isCollection;
    response.isCalendar = response.isCalendar || props.isCalendar;
    if (!props.acceptsEvents)
        response.acceptsEvents = false;
    if (!props.etag.isEmpty())
        response.etag = props.etag;
    if (!props.calendarData.isEmpty())
        response.calendarData = props.calendarData;
    if (!props.principal.isEmpty())
        response.principal = props.principal;
    if (!props.calendarHome.isEmpty())
        response.calendarHome = props.calendarHome;
}

Response readResponse(QXmlStreamReader& xml)
{
    Response response;
    while (xml.readNextStartElement()) {
        if (is(xml, DavNs, "href"))
            response.href = xml.readElementText().trimmed();
        else if (is(xml, DavNs, "propstat"))
            readPropstat(xml, response);
        else if (is(xml, DavNs, "status"))
            response.status = statusCode(xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    return response;
}

QByteArray utcStamp(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T000000Z";
}

}  // namespace

std::vector<Response> parseMultistatus(const QByteArray& body)
{
    QXmlStreamReader xml(body);
    std::vector<Response> responses;
    if (!xml.readNextStartElement() || !is(xml, DavNs, "multistatus"))
        throw CalendarError("The calendar server sent an answer that is not a WebDAV multistatus.");
    while (xml.readNextStartElement()) {
        if (is(xml, DavNs, "response"))
            responses.push_back(readResponse(xml));
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError())
        throw CalendarError(QStringLiteral("The calendar server's answer could not be read: %1")
                                .arg(xml.errorString())
                                .toStdString());
    return responses;
}

QByteArray propfindCalendarProperties()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
           "<d:prop><d:resourcetype/><d:current-user-principal/><c:calendar-home-set/>"
           "<c:supported-calendar-component-set/></d:prop></d:propfind>";
}

QByteArray calendarQuery(const std::optional<DayRange>& days)
{
    QByteArray range;
    if (days) {
        // All-day and floating events have no zone, so the server may place
        // them anywhere within a day either side; the exact test is ours.
        range = "<c:time-range start=\"" + utcStamp(days->first.addDays(-1)) + "\" end=\"" +
                utcStamp(days->last.addDays(2)) + "\"/>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
           "<d:prop><d:getetag/><c:calendar-data/></d:prop>"
           "<c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VEVENT\">" +
           range + "</c:comp-filter></c:comp-filter></c:filter></c:calendar-query>";
}

}  // namespace calendar::dav
