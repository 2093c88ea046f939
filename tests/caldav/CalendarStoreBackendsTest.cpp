// The calendar store's behaviour, the same for both backends: a local
// iCalendar file and a collection on a real CalDAV server (Radicale).
#include "calendar/CalendarStore.h"
#include "calendar/caldav/CalDavStore.h"
#include "tests/caldav/Appointments.h"
#include "tests/caldav/RadicaleServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace calendar;
using namespace testappointments;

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

enum class Backend { File, CalDav };

std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::File ? "File" : "CalDav";
}

class CalendarStoreBackends : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        const QString url = GetParam() == Backend::File ? folder.filePath(QStringLiteral("calendar.ics"))
                                                        : server->newCalendar().toString();
        store = createCalendarStore(url);
        store->connect();
        store->GetNamespace(QStringLiteral("MAPI"));
        store->GetDefaultFolder(olFolderCalendar);
    }
    void TearDown() override { store->close(); }

    QTemporaryDir folder;
    std::unique_ptr<CalendarStore> store;
};

TEST_P(CalendarStoreBackends, FindsASavedAppointmentOnlyWhenSubjectLocationAndStartAllMatch)
{
    store->Save(appointment(QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany")));

    struct Case {
        const char* what;
        QString subject, location;
        QDate day;
        bool found;
    };
    const Case cases[] = {
        {"exact", QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany"), Day, true},
        {"case ignored", QStringLiteral("PUBLIC holiday : labour day"), QStringLiteral("GERMANY"), Day, true},
        {"other subject", QStringLiteral("Public Holiday : May Day"), QStringLiteral("Germany"), Day, false},
        {"other location", QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Austria"), Day, false},
        {"other day", QStringLiteral("Public Holiday : Labour Day"), QStringLiteral("Germany"), Day.addDays(1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store->Find(filter(c.subject, c.location, c.day)).has_value(), c.found) << c.what;
}

TEST_P(CalendarStoreBackends, FindsAnAppointmentWhoseTextsHoldDoubleQuotes)
{
    const QString subject = QStringLiteral("Public Holiday : \"Quoted\" Day");
    const QString location = QStringLiteral("Land \"Nord\"");
    store->Save(appointment(subject, location));
    EXPECT_TRUE(store->Find(filter(subject, location)).has_value());
    EXPECT_FALSE(store->Find(filter(QStringLiteral("Public Holiday : Quoted Day"), location)).has_value());
}

TEST_P(CalendarStoreBackends, DeletesOnlyTheFoundItemWhenTwoMatch)
{
    const QString subject = QStringLiteral("Public Holiday : Twin");
    store->Save(appointment(subject, QStringLiteral("X")));
    store->Save(appointment(subject, QStringLiteral("X")));

    const auto first = store->Find(filter(subject, QStringLiteral("X")));
    ASSERT_TRUE(first);
    store->Delete(*first);
    const auto second = store->Find(filter(subject, QStringLiteral("X")));
    ASSERT_TRUE(second) << "the other appointment stays";
    EXPECT_NE(second->id, first->id);
    store->Delete(*second);
    EXPECT_FALSE(store->Find(filter(subject, QStringLiteral("X"))));
}

TEST_P(CalendarStoreBackends, AFindSeesTheSavesAndDeletesMadeEarlierInTheSameRun)
{
    const QString labour = QStringLiteral("Public Holiday : Labour Day");
    const QString nextYear = QStringLiteral("Public Holiday : Next Year");
    const QDate later(2028, 5, 1);
    EXPECT_FALSE(store->Find(filter(labour, QStringLiteral("X"))));

    store->Save(appointment(labour, QStringLiteral("X")));
    const auto saved = store->Find(filter(labour, QStringLiteral("X")));
    ASSERT_TRUE(saved) << "a Save after the first search is found";
    store->Save(appointment(nextYear, QStringLiteral("X"), later));
    EXPECT_TRUE(store->Find(filter(nextYear, QStringLiteral("X"), later))) << "a Save in a year not searched yet";
    EXPECT_FALSE(store->Find(filter(nextYear, QStringLiteral("X")))) << "on its own day only";

    store->Delete(*saved);
    EXPECT_FALSE(store->Find(filter(labour, QStringLiteral("X")))) << "a Delete is seen at once";
    store->Save(appointment(labour, QStringLiteral("X")));
    const auto again = store->Find(filter(labour, QStringLiteral("X")));
    ASSERT_TRUE(again) << "saved again after the Delete";
    EXPECT_NE(again->id, saved->id);
}

TEST_P(CalendarStoreBackends, RefusesFiltersItCannotRead)
{
    EXPECT_THROW(store->Find(QStringLiteral("[Subject] = \"open")), CalendarError);
    EXPECT_THROW(store->Find(QStringLiteral("[Colour] = \"red\"")), CalendarError);
    EXPECT_THROW(store->Find(QStringLiteral("[Start] = \"not a date\"")), CalendarError);
}

TEST_P(CalendarStoreBackends, KnowsOnlyTheMapiNamespaceAndTheCalendarFolder)
{
    EXPECT_THROW(store->GetNamespace(QStringLiteral("LDAP")), ConnectionError);
    EXPECT_THROW(store->GetDefaultFolder(6), CalendarError);
}

INSTANTIATE_TEST_SUITE_P(, CalendarStoreBackends, ::testing::Values(Backend::File, Backend::CalDav), backendName);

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
    dying.stop();

    EXPECT_THROW(store.Save(appointment(QStringLiteral("Public Holiday : After"), QStringLiteral("X"))), CalendarError);
    EXPECT_THROW(store.Find(filter(QStringLiteral("Public Holiday : Before"), QStringLiteral("X"))), CalendarError);

    ASSERT_TRUE(dying.start());
    const QByteArray body = dying.objects(collection).join();
    EXPECT_TRUE(body.contains("Public Holiday : Before"));
    EXPECT_FALSE(body.contains("Public Holiday : After"));
    server->writeNetrc();
}

}  // namespace
