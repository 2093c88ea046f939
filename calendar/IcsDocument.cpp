#include "calendar/IcsDocument.h"

#include "calendar/CalendarStore.h"
#include "calendar/EventFormat.h"
#include "calendar/ProductIdentifier.h"

#include <cctype>
#include <libical/ical.h>

namespace calendar {

namespace {

[[noreturn]] void refuse(const QString& fileName, const QString& reason)
{
    throw ConnectionError(QStringLiteral("The calendar file %1 is not a valid iCalendar file (%2). "
                                         "It was left unchanged.")
                              .arg(fileName, reason)
                              .toStdString());
}

// The name of a content line ("BEGIN", "DTSTART", ...) in capitals, and its
// value when it is a BEGIN or END line.
struct LineHead {
    QByteArray name;
    QByteArray value;
};

LineHead headOf(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != ':' && line.at(end) != ';')
        ++end;
    LineHead head{line.left(end).trimmed().toUpper(), QByteArray()};
    if (end < line.size() && line.at(end) == ':')
        head.value = line.mid(end + 1).trimmed().toUpper();
    return head;
}

// name *(";" param) ":" value, with a name of letters, digits and dashes.
bool isContentLine(const QByteArray& line)
{
    qsizetype end = 0;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line.at(end))) || line.at(end) == '-'))
        ++end;
    if (end == 0 || end >= line.size() || (line.at(end) != ':' && line.at(end) != ';'))
        return false;
    return line.indexOf(':', end) >= 0;
}

bool isContinuation(const QByteArray& line) { return line.startsWith(' ') || line.startsWith('\t'); }

bool isBlank(const QByteArray& line) { return line.trimmed().isEmpty(); }

std::vector<QByteArray> physicalLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.push_back(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

// libical reports a property name it does not know as an error; the iCalendar
// standard lets calendars carry such properties, and the file keeps them as
// they are, so only other errors make a file unreadable.
bool isUnknownPropertyName(icalproperty* error)
{
    icalparameter* type = icalproperty_get_first_parameter(error, ICAL_XLICERRORTYPE_PARAMETER);
    return type && icalparameter_get_xlicerrortype(type) == ICAL_XLICERRORTYPE_PROPERTYPARSEERROR &&
           QByteArray(icalproperty_get_xlicerror(error)).startsWith("Parse error in property name");
}

// The first error libical found in the component or below it.
icalproperty* firstError(icalcomponent* component)
{
    for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); error;
         error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        if (!isUnknownPropertyName(error))
            return error;
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (icalproperty* error = firstError(child))
            return error;
    }
    return nullptr;
}

}  // namespace

IcsDocument IcsDocument::empty()
{
    IcsDocument document;
    document.segments.push_back({calendarHeader(), false, {}});
    document.footer = CalendarFooter;
    return document;
}

// Cuts a calendar file into the calendar's own lines and its components,
// checking that every line is a content line and every component is closed.
class IcsDocument::Splitter {
public:
    Splitter(IcsDocument& document, const QString& fileName) : document(document), fileName(fileName) {}

    void take(const QByteArray& line)
    {
        if (!document.footer.isEmpty())
            afterTheEnd(line);
        else if (nesting.empty())
            beforeTheStart(line);
        else if (isContinuation(line) || isBlank(line))
            append(line);
        else
            contentLine(line);
    }

    void finish()
    {
        if (document.footer.isEmpty())
            refuse(fileName, QStringLiteral("END:VCALENDAR is missing"));
        if (!document.footer.endsWith('\n'))
            document.footer += "\r\n";
    }

private:
    void append(const QByteArray& line) { document.segments.back().text += line; }

    void afterTheEnd(const QByteArray& line)
    {
        if (!isBlank(line))
            refuse(fileName, QStringLiteral("text after the end of the calendar"));
        document.footer += line;
    }

    void beforeTheStart(const QByteArray& line)
    {
        append(line);
        if (isBlank(line))
            return;
        const LineHead head = headOf(line);
        if (head.name != "BEGIN" || head.value != "VCALENDAR")
            refuse(fileName, QStringLiteral("it does not begin with BEGIN:VCALENDAR"));
        nesting.push_back(head.value);
    }

    void contentLine(const QByteArray& line)
    {
        if (!isContentLine(line))
            refuse(fileName, QStringLiteral("a line is not of the form NAME:value"));
        const LineHead head = headOf(line);
        if (head.name == "BEGIN")
            begin(line, head.value);
        else if (head.name == "END")
            end(line, head.value);
        else
            property(line);
    }

    void begin(const QByteArray& line, const QByteArray& component)
    {
        if (component.isEmpty())
            refuse(fileName, QStringLiteral("a BEGIN line names no component"));
        if (nesting.size() == 1)
            document.segments.push_back({QByteArray(), false, component});
        nesting.push_back(component);
        append(line);
    }

    void end(const QByteArray& line, const QByteArray& component)
    {
        if (component != nesting.back()) {
            refuse(fileName, QStringLiteral("END:%1 does not close BEGIN:%2")
                                 .arg(QString::fromUtf8(component), QString::fromUtf8(nesting.back())));
        }
        nesting.pop_back();
        if (nesting.empty())
            document.footer = line;
        else
            append(line);
    }

    // A line of the calendar itself starts a new segment after a component.
    void property(const QByteArray& line)
    {
        if (nesting.size() == 1 && !document.segments.back().component.isEmpty())
            document.segments.push_back({});
        append(line);
    }

    IcsDocument& document;
    const QString& fileName;
    std::vector<QByteArray> nesting;  // names of the open components, VCALENDAR first
};

IcsDocument IcsDocument::parse(const QByteArray& file, const QString& fileName)
{
    // Some programs start the file with a UTF-8 byte order mark; it is kept.
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    const bool marked = file.startsWith(byteOrderMark);
    const QByteArray bytes = marked ? file.mid(byteOrderMark.size()) : file;
    if (isBlank(bytes))
        return empty();
    IcsDocument document;
    document.segments.push_back({marked ? byteOrderMark : QByteArray(), false, {}});
    Splitter splitter(document, fileName);
    for (const QByteArray& line : physicalLines(bytes))
        splitter.take(line);
    splitter.finish();
    document.readEvents(bytes, fileName);
    return document;
}

void IcsDocument::readEvents(const QByteArray& bytes, const QString& fileName)
{
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    if (!root)
        refuse(fileName, QStringLiteral("no calendar could be read"));
    ComponentPtr owner(root);
    if (icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT)
        refuse(fileName, QStringLiteral("it does not hold exactly one calendar"));
    if (icalproperty* error = firstError(root))
        refuse(fileName, QString::fromUtf8(icalproperty_get_xlicerror(error)));

    size_t segment = 0;
    for (icalcomponent* child = icalcomponent_get_first_component(root, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(root, ICAL_ANY_COMPONENT)) {
        while (segment < segments.size() && segments[segment].component.isEmpty())
            ++segment;
        if (segment >= segments.size())
            refuse(fileName, QStringLiteral("its components could not be told apart"));
        const bool isEvent = icalcomponent_isa(child) == ICAL_VEVENT_COMPONENT;
        if (isEvent != (segments[segment].component == "VEVENT"))
            refuse(fileName, QStringLiteral("its components could not be told apart"));
        if (isEvent)
            eventList.push_back({segment, uidOf(child), fieldsOfEvent(child)});
        ++segment;
    }
    while (segment < segments.size() && segments[segment].component.isEmpty())
        ++segment;
    if (segment != segments.size())
        refuse(fileName, QStringLiteral("its components could not be told apart"));
}

size_t IcsDocument::appendEvent(const QByteArray& eventText)
{
    segments.push_back({eventText, false, "VEVENT"});
    return segments.size() - 1;
}

void IcsDocument::removeEvent(size_t segment) { segments[segment].removed = true; }

QByteArray IcsDocument::text() const
{
    qsizetype size = footer.size();
    for (const Segment& segment : segments)
        size += segment.removed ? 0 : segment.text.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (const Segment& segment : segments) {
        if (!segment.removed)
            bytes += segment.text;
    }
    bytes += footer;
    return bytes;
}

}  // namespace calendar
