/*
 * Builds a repeatable calendar and a repeatable series of appointments from their index alone, and
 * times a store working through them. findAndSave measures any connected store; floorMicroseconds
 * prepares a file and an IcsFileStore for it and turns the result into a time per appointment.
 * Since nothing is random, appointment(i) can be built again later to search for what was saved.
 */
#include "bench/calendar/StoreLoad.h"

#include "calendar/IcsFileStore.h"
#include "platform/ShortDate.h"

#include <QElapsedTimer>
#include <QFile>

namespace storeload {

namespace {

const char* const RtfBody =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green128\\blue128;}\\viewkind4\\uc1"
    "\\pard\\tx568\\cf1\\b\\f0\\fs18 Christmas Day\\par\\pard\\cf0\\b0\\tab Germany\\par"
    "\\pard\\cf0\\b0\\tab Austria\\par\\par\\par\\lang1033\\f1 Created by \\cf1 Tavelor\\cf0\\par"
    "\\pard\\lang2057\\f0\\par}";

// 2027 has 365 days, so every date stays in that year: i = 364 gives 31 December and i = 365
// starts again at 1 January.
QDate dayOf(int i) { return QDate(2027, 1, 1).addDays(i % 365); }

}  // namespace

QByteArray existingCalendar()
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Existing//EN\r\n";
    for (int i = 0; i < ExistingEvents; ++i) {
        // The days repeat after 3,000, from 1 January 2020 to 18 March 2028, so the 10,000 events
        // put three or four meetings on each day.
        const QDate day = QDate(2020, 1, 1).addDays(i % 3000);
        text += "BEGIN:VEVENT\r\nUID:existing-" + QByteArray::number(i) +
                "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() +
                "T090000\r\nDTEND:" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() +
                "T100000\r\nSUMMARY:Meeting " + QByteArray::number(i) +
                "\r\nLOCATION:Room " + QByteArray::number(i % 40) +
                "\r\nDESCRIPTION:Agenda item one\\nAgenda item two\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

calendar::AppointmentItem appointment(int i)
{
    calendar::AppointmentItem item;
    item.AllDayEvent = true;
    item.BusyStatus = calendar::olFree;
    item.Categories = QStringLiteral("Public Holiday");
    // The index makes each subject unique, so appointments that share a day stay distinct: 0 and
    // 365 both fall on 1 January, but differ in subject and in country (0 and 165).
    item.Subject = QStringLiteral("Public Holiday : Holiday %1").arg(i);
    item.Location = QStringLiteral("Country %1").arg(i % 200);
    item.Start = QDateTime(dayOf(i), QTime(0, 0), Qt::UTC);
    item.Body = i % 2 ? QString::fromLatin1(RtfBody) : QStringLiteral("Added by Tavelor");
    item.ReminderSet = false;
    return item;
}

QString filterFor(const calendar::AppointmentItem& item)
{
    // The arg overload with several strings replaces all the markers in one pass, so a percent
    // sign inside a subject or location is not taken for a marker. The fixed 00:00 matches the
    // midnight start appointment() sets.
    return QStringLiteral("[Subject] = \"%1\" And [Location] = \"%2\" And [Start] = \"%3 00:00\"")
        .arg(item.Subject, item.Location, platform::shortDateText(item.Start.date()));
}

Result findAndSave(calendar::CalendarStore& store)
{
    Result result;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Appointments; ++i) {
        const calendar::AppointmentItem item = appointment(i);
        store.GetDefaultFolder(calendar::olFolderCalendar);
        // Counts a hit as 1. The appointment is saved either way, so a hit does not shorten the
        // work.
        result.found += store.Find(filterFor(item)).has_value();
        store.Save(item);
    }
    result.seconds = timer.nsecsElapsed() / 1e9;
    return result;
}

double floorMicroseconds(const QString& folder)
{
    const QString path = folder + QStringLiteral("/floor.ics");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(existingCalendar());
    // Closed here so that the buffered text is on disk before the store reads the path.
    file.close();
    calendar::IcsFileStore store(path);
    store.connect();
    store.GetNamespace(QStringLiteral("MAPI"));
    const Result result = findAndSave(store);
    store.close();
    QFile::remove(path);
    // Only the time inside findAndSave counts, without connect and close: 0.2 s over 4,000
    // appointments gives 50. The 0 returned above means the file could not be opened.
    return result.seconds / Appointments * 1e6;
}

}  // namespace storeload
