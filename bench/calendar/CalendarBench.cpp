// Measures the iCalendar file store as a long update run uses it: a calendar
// of 10,000 events, then 4,000 appointments each searched for and saved. Prints
// the time per appointment and the peak memory, beside what libical alone
// needs to read and write the final calendar once.
//
// Usage: calendar_bench [folder]   (default: a new temporary folder)
#include "calendar/CalendarStore.h"
#include "calendar/IcsFileStore.h"
#include "platform/ShortDate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <libical/ical.h>
#include <sys/resource.h>

namespace {

constexpr int ExistingEvents = 10000;
constexpr int Appointments = 4000;

const char* const RtfBody =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green128\\blue128;}\\viewkind4\\uc1"
    "\\pard\\tx568\\cf1\\b\\f0\\fs18 Christmas Day\\par\\pard\\cf0\\b0\\tab Germany\\par"
    "\\pard\\cf0\\b0\\tab Austria\\par\\par\\par\\lang1033\\f1 Created by \\cf1 Tavelor\\cf0\\par"
    "\\pard\\lang2057\\f0\\par}";

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray existingCalendar()
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Existing//EN\r\n";
    for (int i = 0; i < ExistingEvents; ++i) {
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

QString filterFor(const QString& subject, const QString& location, const QDate& day)
{
    return QStringLiteral("[Subject] = \"%1\" And [Location] = \"%2\" And [Start] = \"%3 00:00\"")
        .arg(subject, location, platform::shortDateText(day));
}

calendar::AppointmentItem appointment(int i, const QDate& day)
{
    calendar::AppointmentItem item;
    item.AllDayEvent = true;
    item.BusyStatus = calendar::olFree;
    item.Categories = QStringLiteral("Public Holiday");
    item.Subject = QStringLiteral("Public Holiday : Holiday %1").arg(i);
    item.Location = QStringLiteral("Country %1").arg(i % 200);
    item.Start = QDateTime(day, QTime(0, 0), Qt::UTC);
    item.Body = i % 2 ? QString::fromLatin1(RtfBody) : QStringLiteral("Added by Tavelor");
    item.ReminderSet = false;
    return item;
}

double seconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString path = folder + QStringLiteral("/calendar.ics");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        file.write(existingCalendar());
    }
    std::printf("calendar file: %s (%lld bytes, %d events)\n", qPrintable(path),
                static_cast<long long>(QFile(path).size()), ExistingEvents);

    QElapsedTimer timer;
    timer.start();
    calendar::IcsFileStore store(path);
    store.connect();
    store.GetNamespace(QStringLiteral("MAPI"));
    const double connectTime = seconds(timer);

    timer.restart();
    int found = 0;
    for (int i = 0; i < Appointments; ++i) {
        const QDate day = QDate(2027, 1, 1).addDays(i % 365);
        const calendar::AppointmentItem item = appointment(i, day);
        store.GetDefaultFolder(calendar::olFolderCalendar);
        found += store.Find(filterFor(item.Subject, item.Location, day)).has_value();
        store.Save(item);
    }
    const double runTime = seconds(timer);

    timer.restart();
    int refound = 0;
    for (int i = 0; i < Appointments; ++i) {
        const QDate day = QDate(2027, 1, 1).addDays(i % 365);
        const calendar::AppointmentItem item = appointment(i, day);
        refound += store.Find(filterFor(item.Subject, item.Location, day)).has_value();
    }
    const double findTime = seconds(timer);

    timer.restart();
    store.close();
    const double closeTime = seconds(timer);
    const long storePeak = peakKilobytes();

    std::printf("connect (read and index %d events): %.3f s\n", ExistingEvents, connectTime);
    std::printf("%d appointments (Find + Save each, %d found): %.3f s, %.1f us per appointment\n", Appointments,
                found, runTime, runTime / Appointments * 1e6);
    std::printf("%d Finds alone among %d events (%d found): %.1f us per Find\n", Appointments,
                ExistingEvents + Appointments, refound, findTime / Appointments * 1e6);
    std::printf("close (one write of the whole calendar): %.3f s\n", closeTime);
    std::printf("peak memory after the run: %.1f MB\n", storePeak / 1024.0);

    QFile final(path);
    final.open(QIODevice::ReadOnly);
    const QByteArray text = final.readAll();
    timer.restart();
    icalcomponent* root = icalparser_parse_string(text.constData());
    const double parseTime = seconds(timer);
    timer.restart();
    char* written = icalcomponent_as_ical_string_r(root);
    const double writeTime = seconds(timer);
    std::printf("final calendar: %lld bytes; libical alone: parse %.3f s, write %.3f s\n",
                static_cast<long long>(text.size()), parseTime, writeTime);
    icalmemory_free_buffer(written);
    icalcomponent_free(root);
    std::printf("peak memory after libical: %.1f MB\n", peakKilobytes() / 1024.0);
    return 0;
}
