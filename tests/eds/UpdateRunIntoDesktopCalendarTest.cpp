// The whole update run on a session that has the desktop's calendar service
// and no CalendarUrl set: the holidays go into the desktop's default calendar,
// another client of the service sees them, and a second run finds each one
// as a duplicate.
#include "ui/ModalSeam.h"
#include "platform/Settings.h"
#include "tests/eds/DesktopCalendarClient.h"
#include "tests/eds/ManyHolidays.h"
#include "tests/eds/SessionBus.h"
#include "tests/eds/WizardUpdate.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "ui/frmDialog.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>
#include <csignal>
#include <map>
#include <set>

namespace {

const QString Home = QStringLiteral("Germany");
const QStringList Abroad{QStringLiteral("France"), QStringLiteral("Japan")};

// "<summary> @<location> <start>" of every event: what the run must write.
QStringList expectedEvents()
{
    QStringList home;
    std::set<QDate> abroad;
    for (const auto& row : fixture::standardContents().dates) {
        const QString country = row[0].toString();
        const QDate day = row[2].toDateTime().date();
        if (country == Home)
            home << QStringLiteral("Public Holiday : %1 @%2 %3").arg(row[1].toString(), Home, day.toString(Qt::ISODate));
        else if (Abroad.contains(country))
            abroad.insert(day);
    }
    for (const QDate& day : abroad)
        home << QStringLiteral("International Public Holiday @International %1").arg(day.toString(Qt::ISODate));
    home.sort();
    return home;
}

// What an event is beside its line: its UID and its body.
struct Stored {
    QString uid;
    QString body;
};

// The same for the events another client reads from a calendar (the default one);
// the international subjects are cut after their fixed beginning.
std::map<QString, Stored> eventsInTheDesktopCalendar(const QString& calendar = desktopclient::DefaultCalendar)
{
    std::map<QString, Stored> seen;
    for (const auto& value : desktopclient::events(calendar)) {
        const QJsonObject event = value.toObject();
        QString summary = event[QStringLiteral("summary")].toString();
        if (summary.startsWith(QLatin1String("International Public Holiday : ")))
            summary = QStringLiteral("International Public Holiday");
        const QString line = QStringLiteral("%1 @%2 %3").arg(summary, event[QStringLiteral("location")].toString(),
                                                             event[QStringLiteral("start")].toString());
        const Stored stored{event[QStringLiteral("uid")].toString(),
                            event[QStringLiteral("description")].toString() + event[QStringLiteral("rtf")].toString()};
        EXPECT_TRUE(seen.emplace(line, stored).second) << "twice: " << line.toStdString();
        EXPECT_TRUE(event[QStringLiteral("startIsDate")].toBool()) << line.toStdString();
        EXPECT_EQ(event[QStringLiteral("transp")].toString(), QStringLiteral("TRANSPARENT"));
    }
    return seen;
}

QStringList linesOf(const std::map<QString, Stored>& events)
{
    QStringList lines;
    for (const auto& [line, uid] : events)
        lines << line;
    return lines;
}

TEST(UpdateRunIntoDesktopCalendar, WritesEveryHolidayIntoTheDefaultCalendarAndASecondRunFindsThemAll)
{
    SessionBus bus;
    ASSERT_TRUE(bus.start());
    SessionBusAddress session(bus.address());
    fixture::StandardDatabase database;

    runWizardUpdate(Home, Abroad);
    const QStringList expected = expectedEvents();
    ASSERT_GT(expected.size(), 4);
    const auto first = eventsInTheDesktopCalendar();
    EXPECT_EQ(linesOf(first), expected);
    EXPECT_FALSE(QFileInfo::exists(platform::defaultCalendarPath())) << "nothing goes to the calendar file";

    // A second run, from a database with a new body for the home holidays,
    // finds every appointment: Yes to All replaces the home ones in place (the
    // same UID, the new body), No to All keeps the international ones.
    QTemporaryDir secondFolder;
    fixture::Contents contents = fixture::standardContents();
    for (jet::Row& record : contents.marketing) {
        if (record[0].toInt() == 7)
            record[1] = QStringLiteral("The body of the second run.");
    }
    fixture::writeConfiguration(fixture::writeDatabase(secondFolder.path(), contents));
    int prompts = 0;
    for (int answer : {1, 3}) {
        ui::queueModalAnswer([&prompts, answer](QDialog& dialog) {
            ++prompts;
            qobject_cast<frmDialog*>(&dialog)->cmdDuplicate[answer]->click();
        });
    }
    runWizardUpdate(Home, Abroad);
    EXPECT_EQ(prompts, 2);
    const auto second = eventsInTheDesktopCalendar();
    ASSERT_EQ(linesOf(second), expected);
    for (const auto& [line, stored] : second) {
        const bool replaced = line.startsWith(QLatin1String("Public Holiday"));
        EXPECT_EQ(stored.uid, first.at(line).uid) << line.toStdString();
        EXPECT_EQ(stored.body != first.at(line).body, replaced) << line.toStdString();
        if (replaced) {
            EXPECT_TRUE(stored.body.contains(QStringLiteral("The body of the second run."))) << line.toStdString();
        }
    }
}

std::map<QString, Stored> manyHolidaysIn(const QString& calendarUid)
{
    std::map<QString, Stored> home;
    for (auto& [line, stored] : eventsInTheDesktopCalendar(calendarUid)) {
        if (line.contains(QStringLiteral(" @") + ManyHome + QLatin1Char(' ')))
            home.emplace(line, stored);
    }
    return home;
}

// eds_update_run_child with these arguments, started. It has a runtime folder
// of its own: the program's lock there is not the one this test's own runs hold.
std::unique_ptr<QProcess> startChild(const QStringList& arguments)
{
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    auto child = std::make_unique<QProcess>();
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(testsupport::binaryDir() + QStringLiteral("/tests/bin/eds_update_run_child"), arguments);
    EXPECT_TRUE(child->waitForStarted(30000));
    return child;
}

// What a child printed until it ended.
QString finished(QProcess& child)
{
    EXPECT_TRUE(child.waitForFinished(120000)) << "hangs-guard";
    return QString::fromUtf8(child.readAllStandardOutput());
}

// The holidays' lines whose subject `text` names, as a message names an appointment.
QStringList named(const std::map<QString, Stored>& holidays, const QString& text)
{
    QStringList lines;
    for (const auto& [line, stored] : holidays) {
        const QString subject = line.section(QStringLiteral(" @"), 0, 0);
        if (text.contains(QLatin1Char('"') + subject + QLatin1Char('"')))
            lines << line;
    }
    return lines;
}

// The calendar service dies during a Yes run (before the second replacement
// is sent) and a Yes to All run (before the first one is): every holiday is
// still there, as it was or replaced, never neither, and the run's message
// names the holiday whose replacement was lost, and no other.
TEST(UpdateRunIntoDesktopCalendar, ACalendarServiceThatDiesDuringReplacingLeavesEveryHolidayOriginalOrReplaced)
{
    SessionBus bus;
    ASSERT_TRUE(bus.start());
    SessionBusAddress session(bus.address());
    struct Case {
        const char* answer;
        int killAtPrompt;
        int replaced;  // how many replacements were stored before the service died
    };
    for (const Case c : {Case{"yes", 2, 1}, Case{"yes-to-all", 1, 0}}) {
        SCOPED_TRACE(c.answer);
        const QString calendar = desktopclient::addCalendar(QStringLiteral("Dying ") + QString::fromUtf8(c.answer));
        QTemporaryDir firstFolder;
        configureManyHolidays(firstFolder.path(), calendar, QStringLiteral("The first body."));
        const QString firstRun = finished(*startChild({QStringLiteral("yes"), ManyHome}));
        EXPECT_TRUE(firstRun.endsWith(QStringLiteral("done\n"))) << firstRun.toStdString();
        const auto first = manyHolidaysIn(calendar);
        ASSERT_EQ(first.size(), size_t(ManyHolidays));

        QTemporaryDir secondFolder;
        configureManyHolidays(secondFolder.path(), calendar, QStringLiteral("The second body."));
        auto child = startChild({QString::fromUtf8(c.answer), ManyHome, QStringLiteral("kill-service-at-prompt"),
                                 QString::number(c.killAtPrompt), calendar, QStringLiteral("The second body."),
                                 QString::number(c.replaced)});
        const QString output = finished(*child);
        EXPECT_EQ(child->exitCode(), 1) << output.toStdString();
        const QString message = output.section(QStringLiteral("message: "), 1);
        ASSERT_FALSE(message.isEmpty()) << output.toStdString();

        const auto after = manyHolidaysIn(calendar);
        ASSERT_EQ(linesOf(after), linesOf(first)) << "every holiday is still there";
        int replaced = 0;
        for (const auto& [line, stored] : after) {
            EXPECT_EQ(stored.uid, first.at(line).uid) << line.toStdString();
            replaced += stored.body.contains(QStringLiteral("The second body.")) ? 1 : 0;
            EXPECT_TRUE(stored.body == first.at(line).body || stored.body.contains(QStringLiteral("The second body.")))
                << line.toStdString();
        }
        EXPECT_EQ(replaced, c.replaced);
        const QStringList lost = named(after, message);
        ASSERT_EQ(lost.size(), 1) << message.toStdString();
        EXPECT_EQ(after.at(lost[0]).body, first.at(lost[0]).body) << "the named holiday is the one not replaced";
    }
}

// What a child prints until it has printed `line`, or ended without it.
QByteArray outputUntil(QProcess& child, const QByteArray& line)
{
    QByteArray output;
    while (!output.contains(line) && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    return output + child.readAllStandardOutput();
}

// The program is killed at several moments of a Yes to All run: every holiday
// is then in the calendar, as it was or replaced, never neither. The calendar
// service is held (stopped) from the answer on, so the run cannot end before
// the kill: each kill lands while the program replaces or waits for the
// service to take the replacements.
TEST(UpdateRunIntoDesktopCalendar, KillingTheProgramDuringAYesToAllRunLeavesEveryHolidayOriginalOrReplaced)
{
    SessionBus bus;
    ASSERT_TRUE(bus.start());
    SessionBusAddress session(bus.address());
    const QString calendar = desktopclient::addCalendar(QStringLiteral("Killed runs"));
    QTemporaryDir firstFolder;
    configureManyHolidays(firstFolder.path(), calendar, QStringLiteral("Body 0."));
    const QString firstRun = finished(*startChild({QStringLiteral("yes"), ManyHome}));
        EXPECT_TRUE(firstRun.endsWith(QStringLiteral("done\n"))) << firstRun.toStdString();
    const auto first = manyHolidaysIn(calendar);
    ASSERT_EQ(first.size(), size_t(ManyHolidays));

    int run = 0;
    for (const int delayMs : {0, 15, 30, 60, 120, 400}) {
        ++run;
        SCOPED_TRACE(delayMs);
        QTemporaryDir folder;
        const QString body = QStringLiteral("Body %1.").arg(run);
        configureManyHolidays(folder.path(), calendar, body);
        auto child = startChild({QStringLiteral("yes-to-all"), ManyHome, QStringLiteral("hold-at-prompt"),
                                 QStringLiteral("1")});
        QByteArray output = outputUntil(*child, "holding at prompt 1\n");
        ASSERT_TRUE(output.contains("holding at prompt 1\n")) << output.toStdString();
        for (const char* service : {"org.gnome.evolution.dataserver.Calendar", "org.gnome.evolution.dataserver.Subprocess"})
            bus.signalOwnersOf(service, SIGSTOP);
        child->write("go\n");
        output += outputUntil(*child, "prompt 1\n");
        ASSERT_TRUE(output.contains("\nprompt 1\n")) << output.toStdString();
        QThread::msleep(static_cast<unsigned long>(delayMs));
        output += child->readAllStandardOutput();
        EXPECT_EQ(child->state(), QProcess::Running) << output.toStdString();
        EXPECT_FALSE(output.contains("done\n") || output.contains("message: ")) << "the run ended before the kill";
        child->kill();
        child->waitForFinished(30000);
        for (const char* service : {"org.gnome.evolution.dataserver.Calendar", "org.gnome.evolution.dataserver.Subprocess"})
            bus.signalOwnersOf(service, SIGCONT);

        const auto after = manyHolidaysIn(calendar);
        ASSERT_EQ(linesOf(after), linesOf(first)) << "every holiday is still there";
        int replaced = 0;
        for (const auto& [line, stored] : after) {
            EXPECT_EQ(stored.uid, first.at(line).uid) << line.toStdString();
            replaced += stored.body.contains(body) ? 1 : 0;
        }
        std::printf("killed %d ms after the answer: %d of %d holidays replaced\n", delayMs, replaced, ManyHolidays);
    }
}

}  // namespace
