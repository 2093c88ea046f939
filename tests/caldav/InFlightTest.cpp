// Several writes on their way to the CalDAV server at once: a proxy in front of
// a real Radicale holds requests back before passing them on, so that the
// store goes on while their answers have not come. Whatever the order of the
// answers, a Find sees every earlier write, a failure is named, the original
// of a failed replacement stays, and closing waits for every answer.
#include "calendar/caldav/CalDavStore.h"
#include "tests/caldav/MisbehavingProxy.h"
#include "tests/caldav/RadicaleServer.h"
#include "tests/support/CalendarItems.h"

#include <gtest/gtest.h>
#include <libical/ical.h>
#include <map>

using namespace calendar;
using namespace storecases;

namespace {

RadicaleServer* server = nullptr;
MisbehavingProxy* proxy = nullptr;

class Servers : public ::testing::Environment {
public:
    void SetUp() override
    {
        server = new RadicaleServer;
        ASSERT_TRUE(server->start()) << "Radicale must start on 127.0.0.1";
        proxy = new MisbehavingProxy(server->root());
        ASSERT_TRUE(proxy->start());
    }
    void TearDown() override
    {
        delete proxy;
        delete server;
    }
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new Servers);

const QString Country = QStringLiteral("Germany");

QString numbered(int i) { return QStringLiteral("Public Holiday : Number %1").arg(i); }

// Summary -> whole calendar object, of every object in the collection; an
// object that cannot be read as an event shows under "(unreadable)".
std::map<QString, QByteArray> objectsOnTheServer(const QUrl& collection)
{
    std::map<QString, QByteArray> found;
    for (const QByteArray& object : server->objects(collection)) {
        icalcomponent* calendar = icalparser_parse_string(object.constData());
        icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) : nullptr;
        found[event ? QString::fromUtf8(icalcomponent_get_summary(event)) : QStringLiteral("(unreadable)")] = object;
        if (calendar)
            icalcomponent_free(calendar);
    }
    return found;
}

QJsonObject holdPuts(double seconds) { return QJsonObject{{"method", "PUT"}, {"hold", seconds}}; }

// The PUT of the appointment numbered `i` answered with `status`, after being held back.
QJsonObject failPut(int i, int status, double seconds)
{
    return QJsonObject{{"method", "PUT"}, {"body", "SUMMARY:" + numbered(i)}, {"hold", seconds}, {"status", status}};
}

TEST(RequestsInFlight, AFindSeesASaveWhoseAnswerHasNotComeAndActsOnTheServersVersion)
{
    for (const bool yearSearchedFirst : {true, false}) {
        SCOPED_TRACE(yearSearchedFirst ? "year searched before the save" : "year first searched after the save");
        const QUrl collection = server->newCalendar();
        proxy->setRules({});
        CalDavStore store(proxy->through(collection));
        store.connect();
        if (yearSearchedFirst) {
            EXPECT_FALSE(store.Find(filter(numbered(0), Country)));
        }
        // The server gets the event only after the held time, long after Save returned.
        proxy->setRules({holdPuts(1.0)});
        store.Save(appointment(numbered(1), Country));

        const auto found = store.Find(filter(numbered(1), Country));
        ASSERT_TRUE(found) << "a Find sees the save before its answer";
        EXPECT_FALSE(found->etag.isEmpty()) << "a found item carries the version the server gave it";
        proxy->setRules({});
        store.Delete(*found);
        store.close();
        EXPECT_TRUE(objectsOnTheServer(collection).empty()) << "deleted at the version found";
    }
}

// The store as the update run drives it: a Find before each Save, the failure
// taken wherever it comes (a later Find or Save, or the end).
struct Written {
    QStringList saved;  // Save returned for these
    QString failure;
};

Written writeNumbered(CalDavStore& store, int count)
{
    Written run;
    try {
        for (int i = 1; i <= count; ++i) {
            const QDate day = Day.addDays(i);
            if (!store.Find(filter(numbered(i), Country, day))) {
                store.Save(appointment(numbered(i), Country, day));
                run.saved << numbered(i);
            }
        }
        store.close();
    } catch (const CalendarError& e) {
        run.failure = QString::fromUtf8(e.what());
    }
    return run;
}

// One write in a burst fails (or none, or the server is never reached
// again). The run ends with an error naming exactly the appointments not
// stored; every other one it wrote is on the server, whole. Closing, as the
// end of the run and Cancel do, waits for every answer.
TEST(RequestsInFlight, AFailureInABurstIsNamedAndEveryOtherWriteIsStoredWhole)
{
    struct Case {
        const char* what;
        QJsonArray rules;
        int failing;  // the appointment the server refuses; 0: none
    };
    const Case cases[] = {
        {"every answer held back", {holdPuts(0.5)}, 0},
        {"the third refused, all held back", {failPut(3, 507, 0.5), holdPuts(0.5)}, 3},
        {"the third refused at once, the others held back", {failPut(3, 507, 0.0), holdPuts(0.8)}, 3},
        {"the last refused", {failPut(8, 500, 0.5), holdPuts(0.5)}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QUrl collection = server->newCalendar();
        proxy->setRules({});
        CalDavStore store(proxy->through(collection));
        store.connect();
        proxy->setRules(c.rules);
        const Written run = writeNumbered(store, 8);

        const std::map<QString, QByteArray> held = objectsOnTheServer(collection);
        QStringList stored;
        for (const auto& [summary, object] : held)
            stored << summary;
        stored.sort();
        QStringList expected = run.saved;
        expected.removeAll(numbered(c.failing));
        expected.sort();
        EXPECT_EQ(stored.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString())
            << "every save the server confirmed, whole, and nothing else";
        if (c.failing == 0) {
            EXPECT_EQ(run.failure.toStdString(), "");
            EXPECT_EQ(run.saved.size(), 8);
            continue;
        }
        EXPECT_TRUE(run.saved.contains(numbered(c.failing)));
        EXPECT_TRUE(run.failure.contains(QStringLiteral("refused \"%1\" (Germany, %2), which was not stored")
                                             .arg(numbered(c.failing), Day.addDays(c.failing).toString(Qt::ISODate))))
            << run.failure.toStdString();
        for (const QString& other : run.saved) {
            if (other != numbered(c.failing)) {
                EXPECT_FALSE(run.failure.contains(other + QLatin1Char('"'))) << "stored, yet named: " << other.toStdString();
            }
        }
    }
}

TEST(RequestsInFlight, AServerGoneWithWritesOnTheirWayNamesEveryOneOfThem)
{
    RadicaleServer dying;
    ASSERT_TRUE(dying.start());
    MisbehavingProxy holding(dying.root());
    ASSERT_TRUE(holding.start());
    const QUrl collection = dying.newCalendar();
    CalDavStore store(holding.through(collection));
    store.connect();
    EXPECT_FALSE(store.Find(filter(numbered(0), Country)));
    holding.setRules({holdPuts(1.0)});
    for (int i = 1; i <= 3; ++i)
        store.Save(appointment(numbered(i), Country, Day.addDays(i)));
    dying.stop();  // the proxy passes the held requests on to no one

    try {
        store.close();
        ADD_FAILURE() << "closing reported nothing";
    } catch (const CalendarError& e) {
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(numbered(i) + QLatin1Char('"'))) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("may not have been stored")))
            << "no answer is no refusal: " << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("was not stored"))) << e.what();
    }
    server->writeNetrc();
}

// Yes in the duplicate prompt while other writes are on their way: the new
// event is refused, and the original stays as it was.
TEST(RequestsInFlight, AReplacementTheServerRefusesLeavesTheOriginal)
{
    const QString subject = QStringLiteral("Public Holiday : Labour Day");
    const QUrl collection = server->newCalendar();
    {
        CalDavStore other(collection);
        other.connect();
        AppointmentItem original = appointment(subject, Country);
        original.Body = QStringLiteral("The original.");
        other.Save(original);
        other.close();
    }
    const QByteArray originalObject = objectsOnTheServer(collection)[subject];
    ASSERT_FALSE(originalObject.isEmpty());

    proxy->setRules({});
    CalDavStore store(proxy->through(collection));
    store.connect();
    const auto found = store.Find(filter(subject, Country));
    ASSERT_TRUE(found);
    proxy->setRules({QJsonObject{{"method", "PUT"}, {"path", QUrl(found->id).path(QUrl::FullyEncoded)}, {"hold", 0.5}, {"status", 500}},
                     holdPuts(0.2)});
    bool replacementStored = true;
    QString failure;
    try {
        AppointmentItem replacement = appointment(subject, Country);
        replacement.Body = QStringLiteral("The replacement.");
        store.Replace(*found, replacement);
        store.Save(appointment(numbered(1), Country, Day.addDays(1)));
        store.close();
    } catch (const ReplaceError& e) {
        failure = QString::fromUtf8(e.what());
        replacementStored = e.replacementStored();
    }
    EXPECT_TRUE(failure.contains(QStringLiteral("The appointment \"%1\" (Germany, 2027-05-01) could not be replaced")
                                     .arg(subject)))
        << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("The original appointment is still in the calendar.")))
        << failure.toStdString();
    EXPECT_FALSE(replacementStored);
    const std::map<QString, QByteArray> after = objectsOnTheServer(collection);
    ASSERT_EQ(after.count(subject), 1u);
    EXPECT_EQ(after.at(subject).toStdString(), originalObject.toStdString()) << "the original, unchanged";
    EXPECT_EQ(after.count(numbered(1)), 1u) << "the save sent meanwhile was stored";
}

}  // namespace
