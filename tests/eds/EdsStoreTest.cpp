// The desktop's calendar service as the calendar store's backend, in a private
// session bus whose service keeps its calendars in the test's own folders: the
// shared cases, the event it stores as another client reads it, choosing a
// calendar, the ways connecting fails, and a service that dies during a run.
#include "calendar/CalendarStore.h"
#include "calendar/eds/EdsStore.h"
#include "platform/Settings.h"
#include "platform/WaitYield.h"
#include "tests/calendar/CalendarFiles.h"
#include "tests/eds/CalendarServiceFile.h"
#include "tests/eds/DesktopCalendarClient.h"
#include "tests/eds/DesktopSession.h"
#include "tests/support/CalendarStoreCases.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>
#include <QUuid>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace calendar;
using namespace storecases;
using namespace std::chrono_literals;

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new DesktopSession);

QString uniqueName(const char* prefix) { return QString::fromUtf8(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(8); }

std::unique_ptr<CalendarStore> connected(const QString& calendarUrl)
{
    auto store = createCalendarStore(calendarUrl);
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    store->GetDefaultFolder(olFolderCalendar);
    return store;
}

std::unique_ptr<EdsStore> connectedEds(const QString& calendarUid, EdsTiming timing = EdsTiming())
{
    auto store = std::make_unique<EdsStore>(calendarUid, timing);
    store->connect();
    return store;
}

QString connectedCalendarUid(const QString& calendarUrl)
{
    auto store = connected(calendarUrl);
    auto* desktop = dynamic_cast<EdsStore*>(store.get());
    const QString uid = desktop ? desktop->calendarUid() : QString();
    store->close();
    return uid;
}

QStringList summaries(const QJsonArray& events)
{
    QStringList all;
    for (const auto& event : events)
        all << event.toObject()[QStringLiteral("summary")].toString();
    all.sort();
    return all;
}

INSTANTIATE_TEST_SUITE_P(, CalendarStoreCases,
                         ::testing::Values(StoreBackend{"Eds",
                                                        [](const QString&) {
                                                            return QStringLiteral("eds:") +
                                                                   desktopclient::addCalendar(uniqueName("Cases "));
                                                        },
                                                        [](const QString& calendar, const UserObject& object) {
                                                            desktopclient::addEvent(calendar.mid(4), object.text);
                                                        }}),
                         backendName);

TEST(EdsStore, StoresTheSameEventsAsTheCalendarFile)
{
    AppointmentItem home = appointment(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany"));
    home.ReminderSet = true;
    AppointmentItem international =
        appointment(QStringLiteral("International Public Holiday : Labour Day"), QStringLiteral("International"));
    international.Body = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 \\b Labour Day\\b0\\par France, Spain\\par}");

    const QString uid = desktopclient::addCalendar(uniqueName("Same "));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("calendar.ics"));
    for (const QString& url : {QStringLiteral("eds:") + uid, file}) {
        auto store = connected(url);
        store->Save(home);
        store->Save(international);
        store->close();
    }

    const auto bySummary = [](QJsonArray events) {
        std::map<QString, QJsonObject> keyed;
        for (const auto& event : events) {
            QJsonObject fields = event.toObject();
            fields.remove(QStringLiteral("uid"));
            keyed[fields[QStringLiteral("summary")].toString()] = fields;
        }
        return keyed;
    };
    const auto desktop = bySummary(desktopclient::events(uid));
    const auto written = bySummary(calendarfiles::eventsReadByPython(file));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(desktop, written);
    EXPECT_EQ(written.at(home.Subject)[QStringLiteral("alarms")].toInt(), 1);
    EXPECT_FALSE(written.at(international.Subject)[QStringLiteral("rtf")].toString().isEmpty());
}

TEST(EdsStore, ChoosesTheCalendarByUidOrByNameAndOtherwiseTheDefaultOne)
{
    const QString name = uniqueName("Family Holidays ");
    const QString uid = desktopclient::addCalendar(name);

    EXPECT_EQ(connectedCalendarUid(QStringLiteral("eds:") + uid), uid);
    EXPECT_EQ(connectedCalendarUid(QStringLiteral("eds:") + name.toUpper()), uid) << "names compare without case";
    EXPECT_EQ(connectedCalendarUid(QStringLiteral("EDS:  ") + name + QStringLiteral(" ")), uid);
    EXPECT_EQ(connectedCalendarUid(QStringLiteral("eds:")), QStringLiteral("system-calendar"));
    EXPECT_EQ(connectedCalendarUid(QString()), QStringLiteral("system-calendar"))
        << "no calendar configured: the desktop's default calendar";

    // The default is the one the user chose in the desktop.
    desktopclient::setDefault(uid);
    EXPECT_EQ(connectedCalendarUid(QStringLiteral("eds:")), uid);
    EXPECT_EQ(connectedCalendarUid(QString()), uid);
    desktopclient::setDefault(QStringLiteral("system-calendar"));
}

TEST(EdsStore, ACalendarNamedInTheConfigurationFileIsTakenAsWritten)
{
    const QString name = uniqueName("Work Holidays ");
    const QString uid = desktopclient::addCalendar(name);
    testsupport::writeFile(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf")),
                           "[General]\nCalendarUrl=eds:" + name.toUtf8() + "\n");

    const QString configured = platform::loadSettings().calendarUrl;
    EXPECT_EQ(configured, QStringLiteral("eds:") + name);
    EXPECT_EQ(connectedCalendarUid(configured), uid);
    QFile::remove(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor/Tavelor.conf")));
}

TEST(EdsStore, WithNoCalendarConfiguredTheHolidaysGoToTheDesktopAndNotToTheFile)
{
    auto store = connected(QString());
    store->Save(appointment(QStringLiteral("Public Holiday : Default Rule"), QStringLiteral("Germany")));
    store->close();

    EXPECT_TRUE(summaries(desktopclient::events()).contains(QStringLiteral("Public Holiday : Default Rule")));
    EXPECT_FALSE(QFileInfo::exists(platform::defaultCalendarPath()));
}

TEST(EdsStore, ConnectionFailuresNameTheReason)
{
    const QString twins = uniqueName("Twins ");
    const QString firstTwin = desktopclient::addCalendar(twins);
    const QString secondTwin = desktopclient::addCalendar(twins);
    const QString disabled = desktopclient::addCalendar(uniqueName("Switched Off "), false);

    struct Case {
        const char* what;
        QString calendarUrl;
        QStringList saying;
    };
    const Case cases[] = {
        {"a missing calendar", QStringLiteral("eds:No Such Calendar"),
         {QStringLiteral("no calendar \"No Such Calendar\""), QStringLiteral("system-calendar")}},
        {"an ambiguous name", QStringLiteral("eds:") + twins,
         {QStringLiteral("Several"), firstTwin, secondTwin}},
        {"a read-only calendar", QStringLiteral("eds:birthdays"), {QStringLiteral("read-only")}},
        {"a disabled calendar", QStringLiteral("eds:") + disabled, {QStringLiteral("disabled")}},
        {"a task list", QStringLiteral("eds:system-task-list"), {QStringLiteral("not a calendar of events")}},
    };
    for (const Case& c : cases) {
        auto store = createCalendarStore(c.calendarUrl);
        try {
            store->connect();
            ADD_FAILURE() << c.what << ": connected";
        } catch (const ConnectionError& e) {
            for (const QString& text : c.saying)
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(text)) << c.what << ": " << e.what();
        }
    }
}

TEST(EdsStore, DeleteRemovesEveryInstanceOfARepeatingAppointment)
{
    const QString uid = desktopclient::addCalendar(uniqueName("Repeating "));
    desktopclient::addEvent(uid, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:every-year@tests\r\n"
                                 "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270501\r\n"
                                 "DTEND;VALUE=DATE:20270502\r\nRRULE:FREQ=YEARLY\r\n"
                                 "SUMMARY:Public Holiday : Labour Day\r\nLOCATION:Germany\r\n"
                                 "END:VEVENT\r\nEND:VCALENDAR\r\n");
    auto store = connected(QStringLiteral("eds:") + uid);
    const auto found = store->Find(filter(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany")));
    ASSERT_TRUE(found);
    store->Delete(*found);
    EXPECT_FALSE(store->Find(filter(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany"))));
    store->close();
    EXPECT_TRUE(desktopclient::events(uid).isEmpty());
}

// Find reads the year of the day it looks for once and answers from it; the
// run's own Saves (still pending or already created) and Deletes show at once.
TEST(EdsStore, FindSeesTheCalendarAsItWasAndTheRunsOwnChanges)
{
    const QString uid = desktopclient::addCalendar(uniqueName("Remembered "));
    desktopclient::addEvent(uid, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:other-client@tests\r\n"
                                 "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270501\r\n"
                                 "DTEND;VALUE=DATE:20270502\r\nSUMMARY:Public Holiday : From Elsewhere\r\n"
                                 "LOCATION:Germany\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const QString elsewhere = filter(QStringLiteral("Public Holiday : From Elsewhere"), QStringLiteral("Germany"));
    const QString kept = filter(QStringLiteral("Public Holiday : Kept"), QStringLiteral("Germany"));
    const QString dropped = filter(QStringLiteral("Public Holiday : Dropped"), QStringLiteral("Germany"));
    const QDate nextYear = Day.addYears(1);
    const QString later = filter(QStringLiteral("Public Holiday : Next Year"), QStringLiteral("Germany"), nextYear);

    auto store = connected(QStringLiteral("eds:") + uid);
    const auto other = store->Find(elsewhere);
    ASSERT_TRUE(other) << "an event another client stored before the run";
    EXPECT_EQ(other->id, QStringLiteral("other-client@tests"));

    store->Save(appointment(QStringLiteral("Public Holiday : Kept"), QStringLiteral("Germany")));
    store->Save(appointment(QStringLiteral("Public Holiday : Dropped"), QStringLiteral("Germany")));
    store->Save(appointment(QStringLiteral("Public Holiday : Next Year"), QStringLiteral("Germany"), nextYear));
    EXPECT_TRUE(store->Find(kept)) << "a pending Save";
    EXPECT_TRUE(store->Find(later)) << "a Save into a year read later";
    EXPECT_FALSE(store->Find(filter(QStringLiteral("Public Holiday : Kept"), QStringLiteral("Germany"), nextYear)));

    store->Delete(*other);
    const auto droppedItem = store->Find(dropped);
    ASSERT_TRUE(droppedItem);
    store->Delete(*droppedItem);
    EXPECT_FALSE(store->Find(elsewhere)) << "deleted in this run";
    EXPECT_FALSE(store->Find(dropped)) << "saved and deleted in this run";
    EXPECT_TRUE(store->Find(kept));
    store->close();

    EXPECT_EQ(summaries(desktopclient::events(uid)),
              (QStringList{QStringLiteral("Public Holiday : Kept"), QStringLiteral("Public Holiday : Next Year")}));
    auto secondRun = connected(QStringLiteral("eds:") + uid);
    EXPECT_TRUE(secondRun->Find(kept));
    EXPECT_TRUE(secondRun->Find(later));
    EXPECT_FALSE(secondRun->Find(elsewhere));
    EXPECT_FALSE(secondRun->Find(dropped));
    secondRun->close();
}

void freezeService() { bus->signalOwnersOf("org.gnome.evolution.dataserver", SIGSTOP); }
void thawService() { bus->signalOwnersOf("org.gnome.evolution.dataserver", SIGCONT); }
// Ends the calendar's processes, as a crash would; a frozen one never answers
// what it holds. The rest of the service goes on.
void killService()
{
    bus->killOwnersOf("org.gnome.evolution.dataserver.Calendar");
    bus->killOwnersOf("org.gnome.evolution.dataserver.Subprocess");
    thawService();
}

// Saves wait up to the batch interval to be created together; a batch the
// service cannot take ends the run with its message, and earlier batches stay.
TEST(EdsStore, AServiceThatDiesMidRunEndsTheRunWithItsMessageAndKeepsWhatWasSaved)
{
    const QString uid = desktopclient::addCalendar(uniqueName("Dying "));
    auto store = connectedEds(uid, EdsTiming{.batchInterval = 0ms});
    store->Save(appointment(QStringLiteral("Public Holiday : Before"), QStringLiteral("X")));
    store->Save(appointment(QStringLiteral("Public Holiday : Pending"), QStringLiteral("X")));  // creates "Before"

    ASSERT_TRUE(desktopclient::waitUntilWritten(uid, QStringLiteral("SUMMARY:Public Holiday : Before"), 1));
    killService();

    try {
        store->Save(appointment(QStringLiteral("Public Holiday : After"), QStringLiteral("X")));
        store->close();
        ADD_FAILURE() << "saved into a service that is gone";
    } catch (const CalendarError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("may not have been stored"))) << e.what();
    }
    store->close();
    EXPECT_EQ(summaries(desktopclient::events(uid)), QStringList{QStringLiteral("Public Holiday : Before")});
}

// close() hands over what is pending; every way the run ends calls it. The
// destructor makes no call to the service, which could keep the program
// waiting in an event loop while it ends: what is pending is dropped.
TEST(EdsStore, OnlyCloseHandsOverWhatIsPendingAndTheDestructorCallsNoService)
{
    const QString uid = desktopclient::addCalendar(uniqueName("Dropped "));
    {
        auto store = connected(QStringLiteral("eds:") + uid);
        store->Save(appointment(QStringLiteral("Public Holiday : Closed"), QStringLiteral("X")));
        store->close();
    }
    {
        auto store = connected(QStringLiteral("eds:") + uid);
        store->Save(appointment(QStringLiteral("Public Holiday : Unclosed"), QStringLiteral("X")));
    }
    EXPECT_EQ(summaries(desktopclient::events(uid)), QStringList{QStringLiteral("Public Holiday : Closed")});
}

// Holidays for the replacing tests: each on its own day, with a body that
// tells the original from its replacement.
struct Holiday {
    QString subject;
    QDate day;

    AppointmentItem version(const char* body) const
    {
        AppointmentItem item = appointment(subject, QStringLiteral("Germany"), day);
        item.Body = QString::fromUtf8(body);
        return item;
    }
    QString search() const { return filter(subject, QStringLiteral("Germany"), day); }
};

std::vector<Holiday> holidays(int count)
{
    std::vector<Holiday> all;
    for (int i = 0; i < count; ++i)
        all.push_back({QStringLiteral("Public Holiday : Day %1").arg(i), Day.addDays(7 * i)});
    return all;
}

// A calendar holding the originals; returns its UID.
QString calendarWithOriginals(const char* name, const std::vector<Holiday>& all)
{
    const QString uid = desktopclient::addCalendar(uniqueName(name));
    auto store = connectedEds(uid);
    for (const Holiday& holiday : all)
        store->Save(holiday.version("original"));
    store->close();
    return uid;
}

// summary -> {description, UID} of every event another client reads.
std::map<QString, std::pair<QString, QString>> bodiesBySummary(const QString& calendarUid)
{
    std::map<QString, std::pair<QString, QString>> seen;
    for (const auto& value : desktopclient::events(calendarUid)) {
        const QJsonObject event = value.toObject();
        const QString summary = event[QStringLiteral("summary")].toString();
        EXPECT_TRUE(seen.emplace(summary, std::pair{event[QStringLiteral("description")].toString(),
                                                    event[QStringLiteral("uid")].toString()})
                        .second)
            << "twice: " << summary.toStdString();
    }
    return seen;
}

// Runs `hook` on the next wait for the service that lasts a moment.
class OnNextWait {
public:
    explicit OnNextWait(std::function<void()> hook)
    {
        platform::setWaitYield([this, hook = std::move(hook)] {
            if (!done) {
                done = true;
                hook();
            }
        });
    }
    ~OnNextWait() { platform::clearWaitYield(); }
    bool done = false;
};

// Replace changes the found event in place: the same UID, and Find sees the
// replacement at once, before its batch is sent, and never the original.
TEST(EdsStore, ReplaceChangesTheFoundEventInPlace)
{
    const std::vector<Holiday> all = holidays(2);
    const QString uid = calendarWithOriginals("In Place ", all);
    const auto before = bodiesBySummary(uid);

    auto store = connectedEds(uid);
    const auto found = store->Find(all[0].search());
    ASSERT_TRUE(found);
    AppointmentItem moved = all[0].version("replaced");
    moved.Start = moved.Start.addDays(1);
    store->Replace(*found, moved);
    EXPECT_FALSE(store->Find(all[0].search())) << "the original, gone from its day while its replacement is pending";
    const auto pending = store->Find(filter(all[0].subject, QStringLiteral("Germany"), all[0].day.addDays(1)));
    ASSERT_TRUE(pending) << "the pending replacement";
    EXPECT_EQ(pending->id, found->id);
    store->close();

    const auto after = bodiesBySummary(uid);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at(all[0].subject), (std::pair{QStringLiteral("replaced"), before.at(all[0].subject).second}));
    EXPECT_EQ(after.at(all[1].subject), before.at(all[1].subject));
}

// The service dies while a Yes (one replacement) or Yes to All (every one)
// run is under way: after a replacement was queued and before its batch went
// out, or while the service held that batch. Every holiday is then its
// original or its replacement, never neither; the message names exactly the
// replacements that were not stored.
TEST(EdsStore, AServiceThatDiesDuringReplacingLeavesEveryHolidayOriginalOrReplaced)
{
    struct Case {
        const char* what;
        int replacing;  // how many holidays the run replaces
        int dyingAt;    // the replacement after which the service dies
        bool duringTheCall;
    };
    const Case cases[] = {
        {"Yes, dies before the batch", 1, 0, false},
        {"Yes, dies during the batch", 1, 0, true},
        {"Yes to All, dies before the fourth batch", 6, 3, false},
        {"Yes to All, dies during the fourth batch", 6, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Holiday> all = holidays(6);
        const QString uid = calendarWithOriginals("Replacing ", all);
        const auto originals = bodiesBySummary(uid);
        QString message;
        {
            auto store = connectedEds(uid);
            std::optional<OnNextWait> killing;
            try {
                for (int i = 0; i < c.replacing; ++i) {
                    const auto found = store->Find(all[size_t(i)].search());
                    ASSERT_TRUE(found);
                    store->Replace(*found, all[size_t(i)].version("replaced"));
                    if (i != c.dyingAt)
                        continue;
                    ASSERT_TRUE(desktopclient::waitUntilWritten(uid, QStringLiteral("DESCRIPTION:replaced"), c.dyingAt));
                    if (c.duringTheCall) {
                        freezeService();
                        killing.emplace(killService);
                    } else {
                        killService();
                    }
                }
                store->Find(all.back().search());  // sends what is pending
                store->close();
                ADD_FAILURE() << "replaced into a service that is gone";
            } catch (const CalendarError& e) {
                message = QString::fromUtf8(e.what());
            }
            EXPECT_TRUE(!killing || killing->done) << "the service died during the call";
        }
        const auto after = bodiesBySummary(uid);
        ASSERT_EQ(after.size(), all.size()) << message.toStdString();
        for (int i = 0; i < int(all.size()); ++i) {
            const Holiday& holiday = all[size_t(i)];
            const QString expected = i < c.dyingAt ? QStringLiteral("replaced") : QStringLiteral("original");
            EXPECT_EQ(after.at(holiday.subject).first, expected) << holiday.subject.toStdString();
            EXPECT_EQ(after.at(holiday.subject).second, originals.at(holiday.subject).second) << "replaced in place";
            EXPECT_EQ(message.contains(describeAppointment(holiday.version(""))), i == c.dyingAt)
                << holiday.subject.toStdString() << ": " << message.toStdString();
        }
        EXPECT_TRUE(message.contains(QStringLiteral("which was not deleted"))) << message.toStdString();
    }
}

// A question opened while the store waits (the progress window's Cancel)
// stays open longer than the time limit, and the service answers while it is
// open or only once it was closed: the time it was open is not the service's
// silence, so the run stores everything.
TEST(EdsStore, AQuestionHeldOpenLongerThanTheTimeLimitIsNotTheServicesSilence)
{
    // The limit leaves a loaded machine's service room to answer; the question
    // stays open well past it.
    const EdsTiming timing{.connectLimit = 15s, .callLimit = 4000ms, .batchInterval = 0ms};
    constexpr int QuestionOpenMs = 6000;
    for (const bool answersWhileOpen : {true, false}) {
        SCOPED_TRACE(answersWhileOpen ? "the service answers while the question is open"
                                      : "the service answers after the question was closed");
        const std::vector<Holiday> all = holidays(2);
        const QString uid = desktopclient::addCalendar(uniqueName("Patient "));
        {
            auto store = connectedEds(uid);
            store->Save(all[0].version("original"));
            store->close();
        }
        int questions = 0;
        const auto holdNextCall = [&] {
            freezeService();
            return std::make_unique<OnNextWait>([&] {
                ++questions;
                if (answersWhileOpen)
                    thawService();
                QMessageBox question(QMessageBox::Question, QStringLiteral("Cancel"), QStringLiteral("Stop?"),
                                     QMessageBox::Yes | QMessageBox::No);
                QTimer::singleShot(QuestionOpenMs, &question, [&] {
                    thawService();
                    question.done(QMessageBox::No);
                });
                question.exec();
            });
        };

        auto store = connectedEds(uid, timing);
        auto held = holdNextCall();
        const auto found = store->Find(all[0].search());  // reads the year
        ASSERT_TRUE(found);
        store->Replace(*found, all[0].version("replaced"));
        held.reset();
        held = holdNextCall();
        store->Save(all[1].version("new"));  // sends the replacement
        held.reset();
        held = holdNextCall();
        store->close();  // sends the new one
        held.reset();
        thawService();
        EXPECT_EQ(questions, 3);

        const auto after = bodiesBySummary(uid);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after.at(all[0].subject).first, QStringLiteral("replaced"));
        EXPECT_EQ(after.at(all[1].subject).first, QStringLiteral("new"));
    }
}

}  // namespace
