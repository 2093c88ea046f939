// Times the update run with the shipped holiday data: one home country and
// every other country through Select All, into an empty calendar file and into
// one that already holds 10,000 events. Prints the total time, appointments
// per second and the peak memory of the run. Into the empty calendar it runs
// three times, each after calendar_bench's Find + Save load on the store alone
// (the floor), and prints the medians side by side with their ratio; and after
// each, the store alone on the appointments that run wrote (a second floor, of
// the same appointments).
//
//   update_bench [home country]   (default: Germany)
//   update_bench --once [home country]
//       one run into an empty calendar and nothing else, for a profiler:
//       valgrind --tool=callgrind --toggle-collect='update::runCalendarUpdate*'
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/modMain.h"
#include "bench/calendar/StoreLoad.h"
#include "bench/update/RunAppointments.h"
#include "calendar/CalendarStore.h"
#include "ui/ModalSeam.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace {

long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void writeConfiguration(const QString& configHome, const QString& calendarPath)
{
    const QString share = QStringLiteral(TAVELOR_SHARE_DIR);
    QSettings shipped(share + QStringLiteral("/Tavelor.conf"), QSettings::IniFormat);
    QDir().mkpath(configHome + QStringLiteral("/Tavelor"));
    QSettings user(configHome + QStringLiteral("/Tavelor/Tavelor.conf"), QSettings::IniFormat);
    user.setValue(QStringLiteral("DatabasePath"), share + QStringLiteral("/dates.hdx"));
    user.setValue(QStringLiteral("DatabasePassword"), shipped.value(QStringLiteral("DatabasePassword")));
    user.setValue(QStringLiteral("CalendarUrl"), calendarPath);
}

void fillCalendar(const QString& path, int count)
{
    auto store = calendar::createCalendarStore(path);
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    for (int i = 0; i < count; ++i) {
        calendar::AppointmentItem item = store->CreateItem(calendar::olAppointmentItem);
        item.AllDayEvent = true;
        item.Subject = QStringLiteral("Existing event %1").arg(i);
        item.Location = QStringLiteral("Office");
        item.Start = QDateTime(QDate(2027, 1, 1).addDays(i % 365), QTime(0, 0), Qt::UTC);
        item.Body = QStringLiteral("Event %1").arg(i);
        store->Save(item);
    }
    store->close();
}

int countEvents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count("BEGIN:VEVENT"));
}

void choose(const QString& home)
{
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(home);
    SortedListBox* available = wizard.lstDates[2];
    for (int i = 0; i < available->ListCount(); ++i) {
        if (available->List(i) != home)
            wizard.lstDates[3]->AddItem(available->List(i));
    }
    modMain::state().SelectAllInternational = true;
    modMain::state().CurrentStep = 8;
    wizard.cmdFinish->setEnabled(true);
}

constexpr int Rounds = 3;

// Microseconds per appointment the run wrote; what it wrote into `written`.
double runScenario(const QString& name, const QString& home, int existing,
                   std::vector<calendar::AppointmentItem>* written = nullptr)
{
    QTemporaryDir folder;
    const QString calendarPath = folder.filePath(QStringLiteral("calendar.ics"));
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    writeConfiguration(folder.filePath(QStringLiteral("config")), calendarPath);
    if (existing > 0)
        fillCalendar(calendarPath, existing);

    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    choose(home);
    // The wizard is on the screen before anyone can press Update.
    QCoreApplication::processEvents();
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    modMain::wizard().cmdFinish->click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int count = countEvents(calendarPath) - existing;
    std::printf("%-28s %6d appointments in %7.2f s = %8.1f /s, %6.1f us each, peak RSS during run %ld KiB\n",
                qPrintable(name), count, seconds, count / seconds, seconds / count * 1e6, statusKiB("VmHWM:"));
    std::fflush(stdout);
    if (written)
        *written = runappointments::readBack(calendarPath);
    modMain::reset();
    return seconds / count * 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    ui::setUnansweredModalsFail(true);  // a duplicate prompt here would be a fault of the bench
    QStringList arguments = QApplication::arguments().mid(1);
    const bool once = arguments.removeAll(QStringLiteral("--once")) > 0;
    const QString home = arguments.value(0, QStringLiteral("Germany"));
    if (once) {
        runScenario(QStringLiteral("empty calendar"), home, 0);
        return 0;
    }
    std::vector<double> run, floor, sameFloor;
    for (int round = 0; round < Rounds; ++round) {
        QTemporaryDir folder;
        floor.push_back(storeload::floorMicroseconds(folder.path()));
        std::printf("%-28s %6d appointments, %6.1f us each\n", "floor: Find + Save alone", storeload::Appointments,
                    floor.back());
        std::vector<calendar::AppointmentItem> written;
        run.push_back(runScenario(QStringLiteral("empty calendar"), home, 0, &written));
        sameFloor.push_back(runappointments::findAndSaveMicroseconds(written, folder.path()));
        std::printf("%-28s %6d appointments, %6.1f us each\n", "the run's own, store alone", int(written.size()),
                    sameFloor.back());
    }
    std::printf("into an empty calendar, median of %d: %.1f us per appointment; calendar_bench's Find + Save %.1f us; "
                "ratio %.2f\n",
                Rounds, median(run), median(floor), median(run) / median(floor));
    std::printf("the run's own appointments: connect, Find + Save each and close on the store alone %.1f us; "
                "ratio %.2f\n",
                median(sameFloor), median(run) / median(sameFloor));
    runScenario(QStringLiteral("calendar of 10,000 events"), home, 10000);
    return 0;
}
