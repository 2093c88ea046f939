// Measures the iCalendar file store as a long update run uses it: a calendar
// of 10,000 events, then 4,000 appointments each searched for and saved. Prints
// the time per appointment and the peak memory, beside what libical alone
// needs to read and write the final calendar once.
//
// Usage: calendar_bench [folder]   (default: a new temporary folder)
#include "bench/calendar/StoreLoad.h"
#include "calendar/IcsFileStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <libical/ical.h>
#include <sys/resource.h>

using namespace storeload;

namespace {

// ru_maxrss is a high-water mark that does not fall when memory is freed, and Linux gives it in
// KiB. A later reading therefore includes every earlier phase.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder is deleted when main returns; a folder given as argument keeps its
    // calendar.ics, which each run overwrites.
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString path = folder + QStringLiteral("/calendar.ics");
    {
        // The inner scope closes the file, so that its whole content is on disk before its size is
        // printed and the store reads it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        file.write(existingCalendar());
    }
    std::printf("calendar file: %s (%lld bytes, %d events)\n", qPrintable(path),
                static_cast<long long>(QFile(path).size()), ExistingEvents);

    QElapsedTimer timer;
    // Started before the store is constructed, so the connect time covers the constructor, connect
    // and GetNamespace.
    timer.start();
    calendar::IcsFileStore store(path);
    store.connect();
    store.GetNamespace(QStringLiteral("MAPI"));
    const double connectTime = seconds(timer);

    const Result run = findAndSave(store);
    const double runTime = run.seconds;
    const int found = run.found;

    timer.restart();
    // A second pass over the same filters, now that findAndSave has saved every appointment: it
    // times Find without Save, among 10,000 + 4,000 = 14,000 events.
    int refound = 0;
    for (int i = 0; i < Appointments; ++i)
        refound += store.Find(filterFor(appointment(i))).has_value();
    const double findTime = seconds(timer);

    timer.restart();
    store.close();
    const double closeTime = seconds(timer);
    // Read before libical parses the calendar below, or the store's figure would include that
    // memory as well.
    const long storePeak = peakKilobytes();

    std::printf("connect (read and index %d events): %.3f s\n", ExistingEvents, connectTime);
    // Seconds over appointments, times 1e6: a run of 0.4 s over 4,000 appointments prints 100.0
    // us.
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
    // The file is read before the timer restarts, so this times parsing alone and leaves out the
    // disk.
    icalcomponent* root = icalparser_parse_string(text.constData());
    const double parseTime = seconds(timer);
    timer.restart();
    // The _r variant hands the buffer to the caller, which is why it is released with
    // icalmemory_free_buffer below, apart from the component tree.
    char* written = icalcomponent_as_ical_string_r(root);
    const double writeTime = seconds(timer);
    std::printf("final calendar: %lld bytes; libical alone: parse %.3f s, write %.3f s\n",
                static_cast<long long>(text.size()), parseTime, writeTime);
    icalmemory_free_buffer(written);
    icalcomponent_free(root);
    std::printf("peak memory after libical: %.1f MB\n", peakKilobytes() / 1024.0);
    return 0;
}
