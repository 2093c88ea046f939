// The whole update run written into a real CalDAV server (Radicale), and read
// back by another client with a plain REPORT.
#include "app/modMain.h"
#include "calendar/CalendarStore.h"
#include "ui/ModalSeam.h"
#include "tests/caldav/DelayingProxy.h"
#include "tests/caldav/RadicaleServer.h"
#include "tests/caldav/ServerRunDatabase.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/RunEnding.h"
#include "ui/SortedListBox.h"
#include "ui/frmDialog.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <optional>

namespace {

// Starts the program and chooses France at home and Spain and Japan abroad, at
// the step that offers Update.
frmWizard& startAndChoose()
{
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(QStringLiteral("France"));
    wizard.lstDates[3]->AddItem(QStringLiteral("Spain"));
    wizard.lstDates[3]->AddItem(QStringLiteral("Japan"));
    modMain::state().CurrentStep = 8;
    wizard.cmdFinish->setText(QStringLiteral("&Update"));
    wizard.cmdFinish->setEnabled(true);
    return wizard;
}

// Runs the program with startAndChoose's choices and presses Update, or Remove
// and Yes to its question.
void runTheProgram(bool remove = false)
{
    frmWizard& wizard = startAndChoose();
    if (remove) {
        ui::answerNextMessageBox(QMessageBox::Yes);
        wizard.cmdTakeOut->click();
    } else {
        wizard.cmdFinish->click();
    }
    modMain::reset();
}

// What another client sees: the summaries of every event in the collection.
QStringList summariesOnTheServer(const RadicaleServer& server, const QUrl& collection)
{
    bool answered = false;
    const QList<QByteArray> objects = server.objects(collection, &answered);
    EXPECT_TRUE(answered);
    QStringList summaries;
    for (const QByteArray& object : objects) {
        icalcomponent* calendar = icalparser_parse_string(object.constData());
        EXPECT_NE(calendar, nullptr);
        if (!calendar)
            continue;
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            summaries << QString::fromUtf8(icalcomponent_get_summary(e)) + QStringLiteral(" @") +
                             QString::fromUtf8(icalcomponent_get_location(e));
        icalcomponent_free(calendar);
    }
    summaries.sort();
    return summaries;
}

// What runTheProgram's choices write, as summariesOnTheServer shows it.
QStringList theChoicesAppointments()
{
    return {
        QStringLiteral("International Public Holiday : Golden Week @International"),
        QStringLiteral("International Public Holiday : New Year @International"),
        QStringLiteral("Public Holiday : Labour Day @France"),
        QStringLiteral("Public Holiday : New Year @France"),
    };
}

// Runs the program again, answering Yes to All at the duplicate prompt of
// each pass; returns how many prompts came.
int runAgainWithYesToAll()
{
    int prompts = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ui::queueModalAnswer([&prompts](QDialog& dialog) {
            ++prompts;
            qobject_cast<frmDialog*>(&dialog)->cmdDuplicate[1]->click();
        });
    }
    runTheProgram();
    return prompts;
}

// A new calendar on Radicale with the database and configuration of a run
// that writes `moreAtHome` French holidays besides startAndChoose's. The
// program reaches it directly, or through a proxy that holds every byte back
// for `delayEachWayMs` in each direction, as on the way to a server far away.
struct ServerCalendar {
    // False when the server or the proxy did not come up.
    bool start(int delayEachWayMs = 0, int moreAtHome = 0)
    {
        if (!server.start())
            return false;
        collection = server.newCalendar();
        QUrl programsWay = collection;
        if (delayEachWayMs > 0) {
            proxy.emplace(server.root(), delayEachWayMs);
            if (!proxy->start())
                return false;
            programsWay = proxy->through(collection);
        }
        writeServerRunDatabase(folder.path(), programsWay.toString(), moreAtHome);
        return true;
    }

    QStringList onTheServer() const { return summariesOnTheServer(server, collection); }

    RadicaleServer server;
    std::optional<DelayingProxy> proxy;
    QTemporaryDir folder;
    QUrl collection;
};

// The runs to a server far away: every round trip takes 50 ms, and 30 more
// holidays at home keep many writes on their way at once.
constexpr int FarAwayDelayEachWayMs = 25;
constexpr int FarAwayMoreAtHome = 30;

// Every appointment such a run writes, as summariesOnTheServer shows them.
QStringList farAwayAppointments()
{
    QStringList appointments = theChoicesAppointments();
    for (int i = 1; i <= FarAwayMoreAtHome; ++i)
        appointments << QStringLiteral("Public Holiday : Holiday %1 @France").arg(i, 2, 10, QLatin1Char('0'));
    appointments.sort();
    return appointments;
}

TEST(UpdateRunIntoServer, WritesEveryAppointmentThatAnotherClientThenSeesAndReplacesThemOnASecondRun)
{
    ServerCalendar calendar;
    ASSERT_TRUE(calendar.start());

    runTheProgram();
    const QStringList expected = theChoicesAppointments();
    EXPECT_EQ(calendar.onTheServer(), expected);

    // A second run finds every appointment; Yes to All in each pass replaces them.
    EXPECT_EQ(runAgainWithYesToAll(), 2);
    EXPECT_EQ(calendar.onTheServer(), expected);
}

TEST(UpdateRunIntoServer, RemoveAfterUpdateLeavesTheCollectionAsItWasWithTheUsersOwnEvent)
{
    ServerCalendar calendar;
    ASSERT_TRUE(calendar.start());
    const QUrl& collection = calendar.collection;
    {
        // The user's own appointment on a holiday's date, with another subject.
        auto store = calendar::createCalendarStore(collection.toString());
        store->connect();
        calendar::AppointmentItem item = store->CreateItem(calendar::olAppointmentItem);
        item.AllDayEvent = true;
        item.Subject = QStringLiteral("Dentist");
        item.Location = QStringLiteral("France");
        item.Start = QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
        store->Save(item);
        store->close();
    }
    bool answered = false;
    QList<QByteArray> before = calendar.server.objects(collection, &answered);
    ASSERT_TRUE(answered);
    ASSERT_EQ(before.size(), 1);

    runTheProgram();
    ASSERT_EQ(calendar.onTheServer().size(), 5);
    runTheProgram(true);
    QList<QByteArray> after = calendar.server.objects(collection, &answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(after, before);
}

// Through a proxy that makes every round trip take 50 ms, as to a server far
// away, with many writes on their way at once: every appointment arrives, and
// after the second run's Yes to All each holiday is there once.
TEST(UpdateRunIntoServer, ThroughASlowRoundTripEveryAppointmentArrivesAndIsReplaced)
{
    ServerCalendar farAway;
    ASSERT_TRUE(farAway.start(FarAwayDelayEachWayMs, FarAwayMoreAtHome));

    runTheProgram();
    EXPECT_EQ(farAway.onTheServer(), farAwayAppointments());

    EXPECT_EQ(runAgainWithYesToAll(), 2);
    EXPECT_EQ(farAway.onTheServer(), farAwayAppointments());
}

// Cancel while writes are on their way: the run stops sending, every write it
// sent arrives whole, and it ends only once they have.
TEST(UpdateRunIntoServer, CancelThroughASlowRoundTripWaitsForTheWritesOnTheirWay)
{
    ServerCalendar farAway;
    ASSERT_TRUE(farAway.start(FarAwayDelayEachWayMs, FarAwayMoreAtHome));

    frmWizard& wizard = startAndChoose();
    // Each home appointment handed to the store moves the progress bar once.
    // After the tenth, with the answers of the ones before still on their
    // way, the user presses Cancel and confirms it.
    int appointmentsSent = 0;
    QTimer::singleShot(0, &wizard, [&wizard, &appointmentsSent] {
        auto* progress = wizard.findChild<frmUpdate*>();
        ASSERT_NE(progress, nullptr);
        QObject::connect(progress, &frmUpdate::pnlUpdateGiven, progress, [progress, &appointmentsSent] {
            if (++appointmentsSent != 10)
                return;
            ui::answerNextMessageBox(QMessageBox::Yes);
            QPointer<QPushButton> cancel = progress->CancelButton;
            QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
        });
    });
    wizard.cmdFinish->click();
    EXPECT_EQ(modMain::state().CurrentStep, 9);
    modMain::reset();

    const QStringList onServer = farAway.onTheServer();  // each one whole: it parses
    const QStringList everyAppointment = farAwayAppointments();
    EXPECT_EQ(onServer.size(), appointmentsSent);
    EXPECT_LT(onServer.size(), everyAppointment.size());
    EXPECT_EQ(QSet<QString>(onServer.begin(), onServer.end()).size(), onServer.size());
    for (const QString& appointment : onServer)
        EXPECT_TRUE(everyAppointment.contains(appointment)) << appointment.toStdString();
}

// The progress window stays, saying so, until the server has answered every
// write, and goes in the same turn as the last page comes: a Finish clicked
// the moment it went is the one that ends the program. The answers take long
// enough here that many are still on their way when the last one is sent.
TEST(UpdateRunIntoServer, TheFirstFinishAfterTheProgressWindowWentEndsTheProgram)
{
    ServerCalendar farAway;
    ASSERT_TRUE(farAway.start(100, 10));

    frmWizard& wizard = startAndChoose();
    runending::Seen seen;
    runending::finishAsTheProgressWindowGoes(wizard, seen, 5);
    wizard.cmdFinish->click();
    runending::expectTheFirstFinishEndedTheRun(seen, wizard, modMain::state().CurrentStep);
    modMain::reset();
    EXPECT_EQ(farAway.onTheServer().size(), theChoicesAppointments().size() + 10);
}

}  // namespace
