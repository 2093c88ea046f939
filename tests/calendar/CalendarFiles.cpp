#include "CalendarFiles.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace calendarfiles {

namespace {

const char* const DumpEvents = R"(
import icalendar, json, sys
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
def text(event, name):
    value = event.get(name)
    return None if value is None else str(value)
events = []
for event in calendar.walk('VEVENT'):
    start = event.decoded('DTSTART') if 'DTSTART' in event else None
    end = event.decoded('DTEND') if 'DTEND' in event else None
    categories = event.get('CATEGORIES')
    if categories is not None and not isinstance(categories, list):
        categories = [categories]
    html = event.get('X-ALT-DESC')
    events.append({
        'summary': text(event, 'SUMMARY'),
        'location': text(event, 'LOCATION'),
        'start': None if start is None else start.isoformat(),
        'startIsDate': start is not None and not hasattr(start, 'hour'),
        'end': None if end is None else end.isoformat(),
        'transp': text(event, 'TRANSP'),
        'categories': [] if categories is None else [str(c) for cat in categories for c in cat.cats],
        'alarms': len(event.walk('VALARM')),
        'description': text(event, 'DESCRIPTION'),
        'rtf': text(event, 'X-TAVELOR-RTF'),
        'html': text(event, 'X-ALT-DESC'),
        'htmlType': None if html is None else html.params.get('FMTTYPE'),
        'uid': text(event, 'UID'),
    })
print(json.dumps(events))
)";

}  // namespace

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QJsonArray eventsReadByPython(const QString& path)
{
    QProcess python;
    python.start(testsupport::pythonProgram(), {QStringLiteral("-c"), QString::fromUtf8(DumpEvents), path});
    python.waitForFinished(60000);
    const QByteArray output = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(output).array();
}

}  // namespace calendarfiles
