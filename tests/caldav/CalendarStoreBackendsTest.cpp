// The calendar store's shared cases on a collection on a real CalDAV server
// (Radicale), and what only the server backend has.
#include "calendar/CalendarStore.h"
#include "calendar/caldav/CalDavStore.h"
#include "tests/caldav/RadicaleServer.h"
#include "tests/support/CalendarStoreCases.h"

#include <gtest/gtest.h>

using namespace calendar;
using namespace storecases;

namespace {

RadicaleServer* server = nullptr;

class RadicaleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        server = new RadicaleServer;
        ASSERT_TRUE(server->start()) << "Radicale must start on 127.0.0.1";
    }
    void TearDown() override
    {
        delete server;
        server = nullptr;
    }
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new RadicaleEnvironment);

// The shared cases on the server (tests/calendar runs them on the file).
INSTANTIATE_TEST_SUITE_P(, CalendarStoreCases,
                         ::testing::Values(StoreBackend{"CalDav",
                                                        [](const QString&) { return server->newCalendar().toString(); },
                                                        [](const QString& calendar, const UserObject& object) {
                                                            server->put(QUrl(calendar), object.uid, object.text);
                                                        }}),
                         backendName);

// ---- What only the server backend has ----

TEST(CalDavStore, FindsTheUsersCalendarFromTheServerAddress)
{
    server->newCalendar();
    CalDavStore store(server->root());
    ASSERT_NO_THROW(store.connect());
    EXPECT_TRUE(store.collection().path().startsWith(QStringLiteral("/alice/")));
    EXPECT_NE(store.collection().path(), QStringLiteral("/alice/"));
}

TEST(CalDavStore, SavesEventsThatAnotherClientReadsBack)
{
    const QUrl collection = server->newCalendar();
    CalDavStore store(collection);
    store.connect();
    store.Save(appointment(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany")));
    store.close();

    bool answered = false;
    const QByteArray body = server->objects(collection, &answered).join();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(body.contains("SUMMARY:Public Holiday : Labour Day"));
    EXPECT_TRUE(body.contains("DTSTART;VALUE=DATE:20270501"));
    EXPECT_TRUE(body.contains("DTEND;VALUE=DATE:20270502"));
    EXPECT_TRUE(body.contains("TRANSP:TRANSPARENT"));
    EXPECT_FALSE(body.contains("VALARM"));
}

TEST(CalDavStore, ConnectionFailuresAreReportedAsSuch)
{
    struct Case {
        const char* what;
        QUrl url;
        QString netrcPassword;
    };
    QUrl withPassword = server->newCalendar();
    withPassword.setUserName(QStringLiteral("alice"));
    withPassword.setPassword(QStringLiteral("s3cret-Pass"));
    const Case cases[] = {
        {"wrong password", server->newCalendar(), QStringLiteral("wrong")},
        {"no server listening", QUrl(QStringLiteral("http://127.0.0.1:9/cal/")), QString::fromLatin1(RadicaleServer::Password)},
        {"no such collection", server->root().resolved(QUrl(QStringLiteral("/alice/missing/"))),
         QString::fromLatin1(RadicaleServer::Password)},
        {"a collection that is no calendar", server->newPlainCollection(), QString::fromLatin1(RadicaleServer::Password)},
        {"a password in the address", withPassword, QString::fromLatin1(RadicaleServer::Password)},
    };
    for (const Case& c : cases) {
        server->writeNetrc(c.netrcPassword);
        CalDavStore store(c.url);
        EXPECT_THROW(store.connect(), ConnectionError) << c.what;
    }
    server->writeNetrc();
}

TEST(CalDavStore, RefusesToDeleteAnAppointmentAnotherClientChangedSinceItWasFound)
{
    const QString subject = QStringLiteral("Public Holiday : Labour Day");
    const QString location = QStringLiteral("Germany");
    enum class SavedBy { AnotherClient, TheStoreBeforeItsFirstSearch, TheStoreAfterItsFirstSearch };
    for (SavedBy savedBy : {SavedBy::AnotherClient, SavedBy::TheStoreBeforeItsFirstSearch,
                            SavedBy::TheStoreAfterItsFirstSearch}) {
        SCOPED_TRACE(int(savedBy));
        const QUrl collection = server->newCalendar();
        CalDavStore store(collection);
        store.connect();
        if (savedBy == SavedBy::AnotherClient) {
            CalDavStore other(collection);
            other.connect();
            other.Save(appointment(subject, location));
        } else if (savedBy == SavedBy::TheStoreAfterItsFirstSearch) {
            EXPECT_FALSE(store.Find(filter(subject, location)));
        }
        if (savedBy != SavedBy::AnotherClient)
            store.Save(appointment(subject, location));
        const auto found = store.Find(filter(subject, location));
        ASSERT_TRUE(found);

        HttpClient other(collection);
        QByteArray changed = other.send("GET", QUrl(found->id)).body;
        changed.replace("SUMMARY:Public Holiday : Labour Day", "SUMMARY:Public Holiday : Labour Day (moved)");
        ASSERT_TRUE(other.send("PUT", QUrl(found->id), {"Content-Type: text/calendar"}, changed).ok());

        try {
            store.Delete(*found);
            ADD_FAILURE() << "the changed appointment was deleted";
        } catch (const CalendarError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("was changed by another program")))
                << e.what();
        }
        EXPECT_TRUE(other.send("GET", QUrl(found->id)).ok()) << "the changed appointment stays";
    }
}

TEST(CalDavStore, AServerThatDiesMidRunEndsTheRunWithAnErrorAndKeepsWhatWasSaved)
{
    RadicaleServer dying;
    ASSERT_TRUE(dying.start());
    const QUrl collection = dying.newCalendar();
    CalDavStore store(collection);
    store.connect();
    store.Save(appointment(QStringLiteral("Public Holiday : Before"), QStringLiteral("X")));
    store.waitForAnswers();
    dying.stop();

    EXPECT_THROW(
        {
            store.Save(appointment(QStringLiteral("Public Holiday : After"), QStringLiteral("X")));
            store.waitForAnswers();
        },
        CalendarError);
    EXPECT_THROW(store.Find(filter(QStringLiteral("Public Holiday : Before"), QStringLiteral("X"))), CalendarError);

    ASSERT_TRUE(dying.start());
    const QByteArray body = dying.objects(collection).join();
    EXPECT_TRUE(body.contains("Public Holiday : Before"));
    EXPECT_FALSE(body.contains("Public Holiday : After"));
    server->writeNetrc();
}

}  // namespace
