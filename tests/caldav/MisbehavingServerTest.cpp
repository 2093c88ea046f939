// What the CalDAV calendar does when its server misbehaves: redirects of every
// kind on every method, events named outside the calendar, answers too large,
// slow, or never coming. A proxy in front of a real Radicale misbehaves as each
// case says; afterwards the case checks what the server received (no request
// lost its body, no login went anywhere but the configured server, nothing
// went outside the calendar) and what the calendar holds.
#include "calendar/caldav/CalDavStore.h"
#include "platform/WaitYield.h"
#include "tests/support/CalendarItems.h"
#include "tests/caldav/MisbehavingProxy.h"
#include "tests/caldav/RadicaleServer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace calendar;
using namespace storecases;

namespace {

RadicaleServer* server = nullptr;
MisbehavingProxy* proxy = nullptr;

// The login for the server under both of its names and on any port, so that
// a login sent where it should not go would be accepted, and seen.
void writeNetrc()
{
    QByteArray lines;
    for (const char* host : {"127.0.0.1", "localhost"})
        lines += QByteArray("machine ") + host + " login " + RadicaleServer::User + " password " +
                 RadicaleServer::Password + "\n";
    const QString path = QDir::homePath() + QStringLiteral("/.netrc");
    testsupport::writeFile(path, lines);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

class Servers : public ::testing::Environment {
public:
    void SetUp() override
    {
        server = new RadicaleServer;
        ASSERT_TRUE(server->start()) << "Radicale must start on 127.0.0.1";
        proxy = new MisbehavingProxy(server->root());
        ASSERT_TRUE(proxy->start());
        writeNetrc();
    }
    void TearDown() override
    {
        delete proxy;
        delete server;
    }
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new Servers);

const QString Existing = QStringLiteral("Public Holiday : Existing");
const QString Added = QStringLiteral("Public Holiday : Added");
const QString Country = QStringLiteral("Germany");

// Short enough that waiting for an answer that never comes takes a moment.
HttpLimits quickLimits(int silenceLimitMs = 3000, int wholeRequestLimitMs = 60000)
{
    HttpLimits limits;
    limits.connectTimeoutMs = 3000;
    limits.silenceLimitMs = silenceLimitMs;
    limits.wholeRequestLimitMs = wholeRequestLimitMs;
    return limits;
}

// A calendar with one appointment another client saved, and a second,
// empty calendar where redirects and rewritten hrefs point.
struct Scene {
    QUrl calendar = server->newCalendar();
    QUrl elsewhere = server->newCalendar();
    QUrl proxied = proxy->through(calendar);

    Scene()
    {
        CalDavStore other(calendar);
        other.connect();
        other.Save(appointment(Existing, Country));
    }

    QString path(const QString& relative) const { return server->root().resolved(QUrl(relative)).path(); }
    QString atProxy(int portIndex, const QString& host, const QUrl& onServer) const
    {
        return proxy->through(onServer, portIndex, host).toString();
    }

    // The summary of every object in `collection` ("?" for one without an event).
    QStringList summaries(const QUrl& collection) const
    {
        QStringList found;
        for (const QByteArray& object : server->objects(collection)) {
            const qsizetype at = object.indexOf("\nSUMMARY:");
            found << (at < 0 ? QStringLiteral("?")
                             : QString::fromUtf8(object.mid(at + 9, object.indexOf('\n', at + 9) - at - 9)).trimmed());
        }
        found.sort();
        return found;
    }

    // A logged request as "METHOD [host:port ]path", with the two calendars'
    // paths shown as {cal} and {else}, and event names as x.ics.
    QString line(const QJsonObject& request) const
    {
        QString path = request[QStringLiteral("path")].toString();
        path.replace(calendar.path(), QStringLiteral("{cal}")).replace(elsewhere.path(), QStringLiteral("{else}"));
        if (path.endsWith(QLatin1String(".ics")))
            path = path.left(path.lastIndexOf(QLatin1Char('}')) + 1) + QStringLiteral("x.ics");
        const QString host = request[QStringLiteral("host")].toString();
        const bool main = host == QStringLiteral("127.0.0.1:%1").arg(proxy->port());
        return request[QStringLiteral("method")].toString() + QLatin1Char(' ') +
               (main ? QString() : host.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') +
                                       QString::number(request[QStringLiteral("port")].toInt() == proxy->port() ? 1 : 2) +
                                       QLatin1Char(' ')) +
               path;
    }
};

enum class Step { Connect, Find, Save, Delete };
enum class Outcome { Works, ConnectionFails, CalendarFails };

struct Case {
    std::string what;
    Step step;  // the operation the rules aim at; the ones before it run with no rules
    std::function<QJsonArray(const Scene&)> rules;
    Outcome outcome;
    QString message;     // part of the error's text
    QStringList sent;    // the requests the proxy saw from the step on, as Scene::line gives them
    std::function<QUrl(const Scene&)> address = nullptr;  // what CalendarUrl names; the proxied calendar by default
    int silenceLimitMs = 3000;  // how long the server may send nothing
    int wholeRequestLimitMs = 60000;  // how long a whole answer may take
};

QJsonObject rule(const char* method, const QString& path, const char* key, const QJsonValue& value)
{
    return QJsonObject{{QStringLiteral("method"), QLatin1String(method)}, {QStringLiteral("path"), path},
                       {QLatin1String(key), value}};
}

QJsonObject redirect(const char* method, const QString& path, int status, const QString& location)
{
    QJsonObject r = rule(method, path, "redirect", status);
    r[QStringLiteral("location")] = location;
    return r;
}

std::string listed(const QStringList& list) { return list.join(QStringLiteral(" | ")).toStdString(); }

// Runs the case's steps up to its own; returns the error's text, or nothing.
std::optional<std::pair<Outcome, QString>> runSteps(const Case& c, const Scene& s, CalDavStore& store)
{
    try {
        if (c.step == Step::Connect)
            proxy->setRules(c.rules(s));
        store.connect();
        if (c.step == Step::Find)
            proxy->setRules(c.rules(s));
        const auto found = store.Find(filter(Existing, Country));
        if (c.step == Step::Connect || c.step == Step::Find) {
            EXPECT_TRUE(found) << "the appointment another client saved is found";
            return std::nullopt;
        }
        if (c.step == Step::Save) {
            proxy->setRules(c.rules(s));
            store.Save(appointment(Added, Country));
            store.waitForAnswers();  // a save's failure comes with its answer
        } else if (found) {
            proxy->setRules(c.rules(s));
            store.Delete(*found);
        }
    } catch (const ConnectionError& e) {
        return std::pair{Outcome::ConnectionFails, QString::fromUtf8(e.what())};
    } catch (const CalendarError& e) {
        return std::pair{Outcome::CalendarFails, QString::fromUtf8(e.what())};
    }
    return std::nullopt;
}

void runCase(const Case& c)
{
    SCOPED_TRACE(c.what);
    const Scene s;
    proxy->setRules({});
    CalDavStore store(c.address ? c.address(s) : s.proxied, quickLimits(c.silenceLimitMs, c.wholeRequestLimitMs));
    const auto failure = runSteps(c, s, store);

    EXPECT_EQ(failure ? failure->first : Outcome::Works, c.outcome) << (failure ? failure->second.toStdString() : "");
    if (failure) {
        EXPECT_TRUE(failure->second.contains(c.message)) << failure->second.toStdString();
    }
    if (c.outcome == Outcome::Works && c.step == Step::Connect) {
        EXPECT_EQ(store.collection().toString().toStdString(), s.proxied.toString().toStdString())
            << "the calendar found is the one redirected to";
    }

    QStringList sent;
    for (const QJsonValue& value : proxy->requests()) {
        const QJsonObject request = value.toObject();
        sent << s.line(request);
        const bool main = request[QStringLiteral("host")] == QStringLiteral("127.0.0.1:%1").arg(proxy->port());
        EXPECT_EQ(request[QStringLiteral("auth")].toBool(), main)
            << "the login goes to the configured server, and only there: " << s.line(request).toStdString();
        const QString method = request[QStringLiteral("method")].toString();
        if (method != QLatin1String("DELETE")) {
            EXPECT_FALSE(request[QStringLiteral("body")].toString().isEmpty())
                << "a body was dropped: " << s.line(request).toStdString();
        }
    }
    EXPECT_EQ(listed(sent), listed(c.sent));

    const bool worked = c.outcome == Outcome::Works;
    QStringList held;
    if (!(c.step == Step::Delete && worked))
        held << Existing;
    if (c.step == Step::Save && worked)
        held << Added;
    held.sort();
    EXPECT_EQ(listed(s.summaries(s.calendar)), listed(held)) << "nothing lost, nothing empty";
    EXPECT_EQ(listed(s.summaries(s.elsewhere)), "") << "nothing where a redirect or an href pointed";
}

const int RedirectKinds[] = {301, 302, 303, 307, 308};

TEST(MisbehavingServer, ConnectingFollowsEveryKindOfRedirectWithTheWholeRequest)
{
    for (int status : RedirectKinds) {
        runCase({"PROPFIND answered " + std::to_string(status), Step::Connect,
                 [status](const Scene& s) {
                     return QJsonArray{redirect("PROPFIND", s.path("/moved/"), status, s.calendar.path())};
                 },
                 Outcome::Works, QString(), {"PROPFIND /moved/", "PROPFIND {cal}", "REPORT {cal}"},
                 [](const Scene&) { return proxy->through(server->root().resolved(QUrl(QStringLiteral("/moved/")))); }});
    }
}

TEST(MisbehavingServer, ConnectingGoesToNoOtherServerWithTheLoginAndEndsRedirectLoops)
{
    const auto moved = [](const Scene&) { return proxy->through(server->root().resolved(QUrl(QStringLiteral("/moved/")))); };
    const Case cases[] = {
        {"a redirect to another host name", Step::Connect,
         [](const Scene& s) {
             return QJsonArray{redirect("PROPFIND", s.path("/moved/"), 301, s.atProxy(0, "localhost", s.calendar))};
         },
         Outcome::ConnectionFails, "only to the server in CalendarUrl",
         {"PROPFIND /moved/", "PROPFIND localhost:1 {cal}"}, moved},
        {"a redirect to another port of the same host", Step::Connect,
         [](const Scene& s) {
             return QJsonArray{redirect("PROPFIND", s.path("/moved/"), 307, s.atProxy(1, "127.0.0.1", s.calendar))};
         },
         Outcome::ConnectionFails, "only to the server in CalendarUrl",
         {"PROPFIND /moved/", "PROPFIND 127.0.0.1:2 {cal}"}, moved},
        {"a redirect loop", Step::Connect,
         [](const Scene& s) { return QJsonArray{redirect("PROPFIND", s.path("/moved/"), 302, s.path("/moved/"))}; },
         Outcome::ConnectionFails, "redirected more than 5 times", QStringList(6, "PROPFIND /moved/"), moved},
        {"a redirect to another scheme", Step::Connect,
         [](const Scene& s) {
             return QJsonArray{redirect("PROPFIND", s.path("/moved/"), 301, "ftp://127.0.0.1" + s.calendar.path())};
         },
         Outcome::ConnectionFails, "not a web address", {"PROPFIND /moved/"}, moved},
        {"the user's principal on another server", Step::Connect,
         [](const Scene& s) {
             return QJsonArray{rule("PROPFIND", s.path("/"), "rewrite",
                                    QJsonArray{"<href>/alice/</href>", "<href>" + s.atProxy(0, "localhost", QUrl(s.path("/alice/"))) + "</href>"})};
         },
         Outcome::ConnectionFails, "on another server", {"PROPFIND /"},
         [](const Scene&) { return proxy->through(server->root()); }},
    };
    for (const Case& c : cases)
        runCase(c);
}

TEST(MisbehavingServer, AfterConnectingARedirectOnAnyMethodIsAnErrorAndNothingFollowsIt)
{
    struct Method {
        const char* name;
        Step step;
        const char* sent;
    };
    for (const Method& m : {Method{"REPORT", Step::Find, "REPORT {cal}"}, Method{"PUT", Step::Save, "PUT {cal}x.ics"},
                            Method{"DELETE", Step::Delete, "DELETE {cal}x.ics"}}) {
        for (int status : RedirectKinds) {
            const char* method = m.name;
            runCase({std::string(method) + " answered " + std::to_string(status), m.step,
                     [method, status](const Scene& s) {
                         return QJsonArray{redirect(method, s.calendar.path(), status, s.elsewhere.path() + "moved.ics")};
                     },
                     Outcome::CalendarFails, "did not follow", {QString::fromLatin1(m.sent)}});
        }
    }
}

TEST(MisbehavingServer, EventsTheServerNamesOutsideTheCalendarAreNeverTouched)
{
    struct Target {
        const char* what;
        std::function<QString(const Scene&)> href;
    };
    const Target targets[] = {
        {"another host", [](const Scene& s) { return s.atProxy(0, "localhost", s.calendar); }},
        {"another port", [](const Scene& s) { return s.atProxy(1, "127.0.0.1", s.calendar); }},
        {"another scheme", [](const Scene& s) { return "https://127.0.0.1:" + QString::number(proxy->port()) + s.calendar.path(); }},
        {"another calendar", [](const Scene& s) { return s.elsewhere.path(); }},
        {"a way out with ..", [](const Scene& s) { return s.calendar.path() + "../" + s.elsewhere.path().section('/', -2); }},
        {"a way out with %2e%2e", [](const Scene& s) { return s.calendar.path() + "%2e%2e/" + s.elsewhere.path().section('/', -2); }},
    };
    for (const Target& t : targets) {
        runCase({std::string("an href to ") + t.what, Step::Find,
                 [&t](const Scene& s) {
                     return QJsonArray{rule("REPORT", s.calendar.path(), "rewrite", QJsonArray{s.calendar.path(), t.href(s)})};
                 },
                 Outcome::CalendarFails, "not an appointment inside the calendar", {"REPORT {cal}"}});
    }
}

// An event's whole address rewritten to one that reaches the calendar itself,
// its parent or deeper, however it is spelled: the search fails, naming it, so
// neither Yes to All's PUT nor Remove's DELETE is ever sent there.
TEST(MisbehavingServer, AnEventAddressThatIsNoEventOfTheCalendarStopsTheSearch)
{
    struct Target {
        const char* what;
        const char* suffix;  // after the calendar's path, which ends in a slash
    };
    const Target targets[] = {
        {"the calendar with a doubled slash", "/"},   {"the calendar with ./", "./"},
        {"the calendar with an encoded slash", "%2F"}, {"the calendar itself", ""},
        {"its parent", "../"},                          {"its parent, encoded", "%2e%2e/"},
        {"a collection inside it", "inner/"},           {"an event in a collection inside it", "inner/x.ics"},
        {"an event behind an encoded slash", "inner%2Fx.ics"},
    };
    for (const Target& t : targets) {
        runCase({std::string("an href to ") + t.what, Step::Find,
                 [&t](const Scene& s) {
                     return QJsonArray{rule("REPORT", s.calendar.path(), "rewrite_re",
                                            QJsonArray{QRegularExpression::escape(s.calendar.path()) + "[^<]*\\.ics",
                                                       s.calendar.path() + QLatin1String(t.suffix)})};
                 },
                 Outcome::CalendarFails, "not an appointment inside the calendar", {"REPORT {cal}"}});
    }
}

TEST(MisbehavingServer, DeleteRefusesAnItemOutsideTheCalendarWithoutSendingAnything)
{
    const Scene s;
    CalDavStore store(s.proxied, quickLimits());
    store.connect();
    proxy->setRules({});
    const QString calendar = s.proxied.toString();
    for (const QString& id : {s.atProxy(0, "localhost", s.calendar) + "x.ics", proxy->through(s.elsewhere).toString() + "x.ics",
                              calendar + "../x.ics", QStringLiteral("/etc/passwd"), calendar, calendar + "/",
                              calendar + "./", calendar + "%2F", calendar + "inner/x.ics"}) {
        EXPECT_THROW(store.Delete(FoundItem{id, QString()}), CalendarError) << id.toStdString();
        EXPECT_THROW(store.Replace(FoundItem{id, QStringLiteral("\"v1\"")}, appointment(Added, Country)), ReplaceError)
            << id.toStdString();
    }
    EXPECT_TRUE(proxy->requests().isEmpty());
}

TEST(MisbehavingServer, AnswersThatAreSlowTooLargeOrNeverComing)
{
    const auto on = [](const char* method, const char* key, const QJsonValue& value) {
        return [=](const Scene& s) {
            return QJsonArray{rule(method, method == QByteArray("PROPFIND") ? s.path("/") : s.calendar.path(), key, value)};
        };
    };
    const Case cases[] = {
        {"PROPFIND answered slowly", Step::Connect, on("PROPFIND", "trickle", 1.2), Outcome::Works, QString(),
         {"PROPFIND {cal}", "REPORT {cal}"}},
        {"REPORT answered slowly", Step::Find, on("REPORT", "trickle", 1.2), Outcome::Works, QString(), {"REPORT {cal}"}},
        {"PUT answered slowly", Step::Save, on("PUT", "trickle", 1.2), Outcome::Works, QString(), {"PUT {cal}x.ics"}},
        {"DELETE answered slowly", Step::Delete, on("DELETE", "trickle", 1.2), Outcome::Works, QString(),
         {"DELETE {cal}x.ics"}},
        {"PROPFIND answer announced too large", Step::Connect, on("PROPFIND", "oversize", "declared"),
         Outcome::ConnectionFails, "larger than 64 MiB", {"PROPFIND {cal}"}},
        {"PROPFIND answer without end", Step::Connect, on("PROPFIND", "oversize", "endless"), Outcome::ConnectionFails,
         "larger than 64 MiB", {"PROPFIND {cal}"}, nullptr, 60000},
        {"REPORT answer announced too large", Step::Find, on("REPORT", "oversize", "declared"), Outcome::CalendarFails,
         "larger than 64 MiB", {"REPORT {cal}"}},
        {"REPORT answer without end", Step::Find, on("REPORT", "oversize", "endless"), Outcome::CalendarFails,
         "larger than 64 MiB", {"REPORT {cal}"}, nullptr, 60000},
        {"PROPFIND never answered", Step::Connect, on("PROPFIND", "silent", true), Outcome::ConnectionFails,
         "did not answer PROPFIND", {"PROPFIND {cal}"}},
        {"REPORT never answered", Step::Find, on("REPORT", "silent", true), Outcome::CalendarFails,
         "did not answer REPORT", {"REPORT {cal}"}},
        {"PUT never answered", Step::Save, on("PUT", "silent", true), Outcome::CalendarFails, "did not answer PUT",
         {"PUT {cal}x.ics"}},
        {"DELETE never answered", Step::Delete, on("DELETE", "silent", true), Outcome::CalendarFails,
         "did not answer DELETE", {"DELETE {cal}x.ics"}},
        {"REPORT answered a byte at a time", Step::Find, on("REPORT", "drip", 0.3), Outcome::CalendarFails,
         "2 s in all", {"REPORT {cal}"}, nullptr, 3000, 2000},
    };
    for (const Case& c : cases) {
        int yields = 0;
        platform::setWaitYield([&yields] { ++yields; });
        runCase(c);
        platform::clearWaitYield();
        if (c.what.find("slowly") != std::string::npos || c.what.find("never") != std::string::npos ||
            c.what.find("byte at a time") != std::string::npos) {
            EXPECT_GE(yields, 10) << c.what << ": the wait hook is called while the answer is awaited";
        }
    }
}

// The user stops the run while the server drips its answer: the search ends
// at the wait step that sees the stop, not at the server's pace or a time
// limit; a write on its way is still awaited, so that what it did is known.
TEST(MisbehavingServer, AStopEndsASearchAtOnceAndStillAwaitsTheWritesOnTheirWay)
{
    const Scene s;
    proxy->setRules({});
    CalDavStore store(s.proxied, quickLimits());
    store.connect();
    proxy->setRules({rule("REPORT", s.calendar.path(), "drip", 0.5)});
    int yields = 0;
    int yieldsAtStop = -1;
    platform::setWaitYield([&] { ++yields; });
    platform::setWaitStopped([&] {
        if (yields >= 5 && yieldsAtStop < 0)
            yieldsAtStop = yields;
        return yieldsAtStop >= 0;
    });
    QString failure;
    try {
        store.Find(filter(Existing, Country));
    } catch (const CalendarError& e) {
        failure = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(failure.contains(QStringLiteral("stopped before"))) << failure.toStdString();
    EXPECT_EQ(yields, yieldsAtStop) << "no wait step after the one that saw the stop";

    proxy->setRules({rule("PUT", s.calendar.path(), "hold", 1.0)});
    store.Save(appointment(Added, Country));
    EXPECT_NO_THROW(store.close());
    platform::clearWaitYield();
    EXPECT_GT(yields, yieldsAtStop) << "the write was awaited after the stop";
    EXPECT_EQ(s.summaries(s.calendar).count(Added), 1) << "and stored";
}

// The existing holiday's calendar data broken on its way from the server: a
// search on its day fails, naming the event, rather than answer "not there"
// and have the run write the holiday a second time.
TEST(MisbehavingServer, AnEventThatCannotBeReadIsNeverTakenForAbsent)
{
    const QString Other = QStringLiteral("Public Holiday : Other");
    struct Break {
        std::string what;
        QString from;
        QString to;
        bool found;  // the search still finds the existing holiday
    };
    const Break breaks[] = {
        {"a calendar that never ends", QStringLiteral("END:VCALENDAR"), QString(), false},
        {"a start that is no date", QStringLiteral("DTSTART;VALUE=DATE:2027"), QStringLiteral("DTSTART;VALUE=DATE:x2027"), false},
        {"a summary line without its name", QStringLiteral("SUMMARY:") + Existing, QStringLiteral("SUMM@RY ") + Existing, false},
        {"another day's event unreadable", QStringLiteral("SUMMARY:") + Other, QStringLiteral("SUMM@RY ") + Other, true},
    };
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.what);
        const Scene s;
        {
            CalDavStore other(s.calendar);
            other.connect();
            other.Save(appointment(Other, Country, Day.addDays(1)));
        }
        CalDavStore store(s.proxied, quickLimits());
        store.connect();
        proxy->setRules({rule("REPORT", s.calendar.path(), "rewrite", QJsonArray{b.from, b.to})});
        QString failure;
        try {
            if (!store.Find(filter(Existing, Country)))
                store.Save(appointment(Existing, Country));
        } catch (const CalendarError& e) {
            failure = QString::fromUtf8(e.what());
        }
        if (b.found) {
            EXPECT_EQ(failure.toStdString(), "");
        } else {
            EXPECT_TRUE(failure.contains(QStringLiteral("cannot be read")) && failure.contains(s.calendar.path()))
                << failure.toStdString();
        }
        QStringList sent;
        for (const QJsonValue& value : proxy->requests())
            sent << s.line(value.toObject());
        EXPECT_EQ(listed(sent), "REPORT {cal}") << "no holiday written twice";
    }
}

// A search whose answer lists the existing holiday without its data asks for
// that event alone, and never takes it for absent; objects that hold no event
// (a task, time zones alone) are no holiday's twin and stop nothing.
TEST(MisbehavingServer, AnEventListedWithoutItsDataIsAskedForAloneAndOtherObjectsAreSkipped)
{
    const QString noData = QStringLiteral("<C:calendar-data>.*?</C:calendar-data>");
    const auto emptied = [noData](const Scene& s) {
        return rule("REPORT", s.calendar.path(), "rewrite_re", QJsonArray{noData, "<C:calendar-data></C:calendar-data>"});
    };
    const auto alsoListed = [](const QString& component) {
        return [component](const Scene& s) {
            const QString object = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//A user//EN\r\n" + component +
                                   "END:VCALENDAR\r\n";
            return QJsonArray{rule("REPORT", s.calendar.path(), "rewrite_re",
                                   QJsonArray{"</multistatus>", "<response><href>" + s.calendar.path() +
                                                                    "other.ics</href><propstat><prop><getetag>\"o1\"</getetag>"
                                                                    "<C:calendar-data>" + object +
                                                                    "</C:calendar-data></prop><status>HTTP/1.1 200 OK"
                                                                    "</status></propstat></response></multistatus>"})};
        };
    };
    const QString task = QStringLiteral("BEGIN:VTODO\r\nUID:task\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Buy milk\r\n"
                                        "END:VTODO\r\n");
    const QString zones = QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\n"
                                         "DTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                                         "END:STANDARD\r\nEND:VTIMEZONE\r\n");
    struct Case {
        std::string what;
        std::function<QJsonArray(const Scene&)> rules;
        bool found;
        QString failure;  // part of the error's text; empty: none
        QStringList sent;
    };
    const Case cases[] = {
        {"empty calendar data", [&](const Scene& s) { return QJsonArray{emptied(s)}; }, true, QString(),
         {"REPORT {cal}", "GET {cal}x.ics"}},
        {"calendar data reported not found",
         [noData](const Scene& s) {
             return QJsonArray{rule("REPORT", s.calendar.path(), "rewrite_re",
                                    QJsonArray{noData + "</prop><status>HTTP/1.1 200 OK</status></propstat>",
                                               "</prop><status>HTTP/1.1 200 OK</status></propstat><propstat><prop>"
                                               "<C:calendar-data/></prop><status>HTTP/1.1 404 Not Found</status>"
                                               "</propstat>"})};
         },
         true, QString(), {"REPORT {cal}", "GET {cal}x.ics"}},
        {"no data, and asked alone the server fails",
         [&](const Scene& s) { return QJsonArray{emptied(s), rule("GET", s.calendar.path(), "status", 500)}; }, false,
         QStringLiteral("listed it without its data"), {"REPORT {cal}", "GET {cal}x.ics"}},
        {"no data, and asked alone it is gone",
         [&](const Scene& s) { return QJsonArray{emptied(s), rule("GET", s.calendar.path(), "status", 404)}; }, false,
         QString(), {"REPORT {cal}", "GET {cal}x.ics"}},
        {"a task among the events", alsoListed(task), true, QString(), {"REPORT {cal}"}},
        {"time zones alone among the events", alsoListed(zones), true, QString(), {"REPORT {cal}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene s;
        proxy->setRules({});
        CalDavStore store(s.proxied, quickLimits());
        store.connect();
        proxy->setRules(c.rules(s));
        QString failure;
        bool found = false;
        try {
            found = store.Find(filter(Existing, Country)).has_value();
        } catch (const CalendarError& e) {
            failure = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(found, c.found);
        if (c.failure.isEmpty()) {
            EXPECT_EQ(failure.toStdString(), "");
        } else {
            EXPECT_TRUE(failure.contains(c.failure) && failure.contains(s.calendar.path())) << failure.toStdString();
        }
        QStringList sent;
        for (const QJsonValue& value : proxy->requests())
            sent << s.line(value.toObject());
        EXPECT_EQ(listed(sent), listed(c.sent));
    }
}

// A server that gives weak versions (W/"..."): replacing stores the new event
// first and deletes the original after, rather than name a version the
// server would never match and report a change nobody made.
TEST(MisbehavingServer, AWeakVersionIsNeverNamedAndTheReplacementStillHappens)
{
    const Scene s;
    proxy->setRules({});
    CalDavStore store(s.proxied, quickLimits());
    store.connect();
    proxy->setRules({rule("REPORT", s.calendar.path(), "rewrite", QJsonArray{"<getetag>\"", "<getetag>W/\""})});
    const auto found = store.Find(filter(Existing, Country));
    ASSERT_TRUE(found);
    ASSERT_TRUE(found->etag.startsWith(QLatin1String("W/"))) << found->etag.toStdString();
    proxy->setRules({});
    AppointmentItem replacement = appointment(Existing, Country);
    replacement.Body = QStringLiteral("The replacement.");
    EXPECT_NO_THROW(store.Replace(*found, replacement));
    EXPECT_NO_THROW(store.close());
    const QList<QByteArray> objects = server->objects(s.calendar);
    ASSERT_EQ(objects.size(), 1);
    EXPECT_TRUE(objects.front().contains("The replacement.")) << objects.front().toStdString();
}

TEST(ServerRequests, OneCalendarQueryPerYearWhateverTheSearchesAndSaves)
{
    const Scene s;
    CalDavStore store(s.proxied, quickLimits());
    store.connect();
    proxy->setRules({});
    for (int i = 0; i < 20; ++i) {
        const QString subject = QStringLiteral("Public Holiday : %1").arg(i);
        const QDate day = Day.addDays(7 * i);
        if (!store.Find(filter(subject, Country, day)))
            store.Save(appointment(subject, Country, day));
    }
    EXPECT_TRUE(store.Find(filter(Existing, Country)));
    for (const QDate& day : {QDate(2028, 1, 1), QDate(2028, 12, 31)})
        EXPECT_FALSE(store.Find(filter(Existing, Country, day)));

    QStringList reports;
    int puts = 0;
    for (const QJsonValue& value : proxy->requests()) {
        const QJsonObject request = value.toObject();
        const QString body = request[QStringLiteral("body")].toString();
        const qsizetype range = body.indexOf(QLatin1String("<c:time-range"));
        if (request[QStringLiteral("method")] == QLatin1String("REPORT"))
            reports << body.mid(range, body.indexOf(QLatin1String("/>"), range) + 2 - range);
        puts += request[QStringLiteral("method")] == QLatin1String("PUT") ? 1 : 0;
    }
    EXPECT_EQ(listed(reports), "<c:time-range start=\"20261231T000000Z\" end=\"20280102T000000Z\"/> | "
                               "<c:time-range start=\"20271231T000000Z\" end=\"20290102T000000Z\"/>");
    EXPECT_EQ(puts, 20);
}

}  // namespace
