// Replacing appointments on a CalDAV server, through the whole update run in a
// child process (UpdateRunChild.cpp): whether a write fails or the program is
// killed in the middle of a Yes to All, every holiday is in the calendar
// exactly once afterwards, as the original or as its replacement, and a
// failure names the holiday it hit.
#include "tests/caldav/MisbehavingProxy.h"
#include "tests/caldav/RadicaleServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <libical/ical.h>

namespace {

const QStringList Holidays{
    QStringLiteral("International Public Holiday : Golden Week @International"),
    QStringLiteral("International Public Holiday : New Year @International"),
    QStringLiteral("Public Holiday : Labour Day @France"),
    QStringLiteral("Public Holiday : New Year @France"),
};

// Summary and location of every event in the collection, as another client reads them.
QStringList eventsOnTheServer(const RadicaleServer& server, const QUrl& collection)
{
    QStringList events;
    for (const QByteArray& object : server.objects(collection)) {
        icalcomponent* calendar = icalparser_parse_string(object.constData());
        if (!calendar) {
            events << QStringLiteral("(unreadable)");
            continue;
        }
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            events << QString::fromUtf8(icalcomponent_get_summary(e)) + QStringLiteral(" @") +
                          QString::fromUtf8(icalcomponent_get_location(e));
        icalcomponent_free(calendar);
    }
    events.sort();
    return events;
}

std::string listed(const QStringList& list) { return list.join(QStringLiteral(" | ")).toStdString(); }

struct Scene {
    RadicaleServer server;
    std::unique_ptr<MisbehavingProxy> proxy;
    QTemporaryDir folder;
    QUrl collection;

    bool start()
    {
        if (!server.start())
            return false;
        proxy = std::make_unique<MisbehavingProxy>(server.root());
        if (!proxy->start())
            return false;
        collection = server.newCalendar();
        return true;
    }

    // Starts the update run through the proxy, answering every duplicate prompt with `answer`.
    void startRun(QProcess& child, const char* answer)
    {
        child.start(QString::fromLocal8Bit(qgetenv("TAVELOR_UPDATE_CHILD")),
                    {proxy->through(collection).toString(), folder.path(), QString::fromLatin1(answer)});
        ASSERT_TRUE(child.waitForStarted(10000));
    }

    // Runs the update to its end; its exit status and standard error.
    std::pair<int, QString> run(const char* answer)
    {
        QProcess child;
        startRun(child, answer);
        EXPECT_TRUE(child.waitForFinished(120000)) << "hang guard";
        return {child.exitCode(), QString::fromUtf8(child.readAllStandardError())};
    }

    // The paths of the PUT and DELETE requests the proxy saw.
    QStringList writes() const
    {
        QStringList found;
        for (const QJsonValue& value : proxy->requests()) {
            const QJsonObject request = value.toObject();
            const QString method = request[QStringLiteral("method")].toString();
            if (method == QLatin1String("PUT") || method == QLatin1String("DELETE"))
                found << method + QLatin1Char(' ') + request[QStringLiteral("path")].toString();
        }
        return found;
    }
};

TEST(ReplaceOnTheServer, AFailedWriteLeavesTheOriginalAndNamesTheHoliday)
{
    struct Case {
        const char* answer;
        int putsBeforeFailure;  // replacements that go through before the server fails
        QString named;          // the holiday the message names
    };
    const Case cases[] = {
        {"yes", 0, QStringLiteral("\"Public Holiday : New Year\" (France, 2027-01-01)")},
        {"all", 1, QStringLiteral("\"Public Holiday : Labour Day\" (France, 2027-05-01)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Scene s;
        ASSERT_TRUE(s.start());
        s.proxy->setRules({});
        const auto first = s.run(c.answer);
        ASSERT_EQ(first.first, 0) << first.second.toStdString();
        ASSERT_EQ(listed(eventsOnTheServer(s.server, s.collection)), listed(Holidays));
        QStringList originals;
        for (const QString& write : s.writes())
            originals << write.section(QLatin1Char(' '), 1);

        s.proxy->setRules({QJsonObject{{"method", "PUT"}, {"status", 500}, {"after", c.putsBeforeFailure}}});
        // Replacements go out several at a time, so the refusal is named
        // either while the run goes on (the error report, status 1) or when
        // the calendar is closed (the last page, status 0): on standard
        // error in both cases.
        const auto second = s.run(c.answer);
        EXPECT_TRUE(second.first == 0 || second.first == 1) << second.first;
        EXPECT_TRUE(second.second.contains(QStringLiteral("The appointment %1 could not be replaced").arg(c.named)))
            << second.second.toStdString();
        EXPECT_TRUE(second.second.contains(QStringLiteral("The original appointment is still in the calendar.")))
            << second.second.toStdString();
        EXPECT_EQ(listed(eventsOnTheServer(s.server, s.collection)), listed(Holidays)) << "each holiday once";

        const QStringList writes = s.writes();
        EXPECT_GE(writes.size(), c.putsBeforeFailure + 1) << listed(writes);
        EXPECT_LE(writes.size(), Holidays.size()) << listed(writes);
        for (const QString& write : writes) {
            EXPECT_TRUE(write.startsWith(QLatin1String("PUT ")) && originals.contains(write.mid(4)))
                << "a replacement goes where its original is, in one request: " << write.toStdString();
        }
    }
}

TEST(ReplaceOnTheServer, KillingTheProgramDuringYesToAllLeavesEveryHolidayOnce)
{
    Scene s;
    ASSERT_TRUE(s.start());
    s.proxy->setRules({});
    const auto first = s.run("all");
    ASSERT_EQ(first.first, 0) << first.second.toStdString();

    // Each answer to a write comes slowly, so the kill lands while the server
    // has the request and the program waits for the answer.
    for (int killAtWrite = 1; killAtWrite <= 4; ++killAtWrite) {
        SCOPED_TRACE(killAtWrite);
        s.proxy->setRules({QJsonObject{{"method", "PUT"}, {"trickle", 1.0}},
                           QJsonObject{{"method", "DELETE"}, {"trickle", 1.0}}});
        QProcess child;
        s.startRun(child, "all");
        const QDeadlineTimer hangGuard(60000);
        while (s.writes().size() < killAtWrite && child.state() == QProcess::Running && !hangGuard.hasExpired())
            QThread::msleep(20);
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        child.kill();
        child.waitForFinished(10000);
        s.proxy->setRules({});
        // The proxy finishes what it forwarded; another client then looks.
        ASSERT_TRUE(s.proxy->waitUntilIdle(60000)) << "hang guard";
        EXPECT_EQ(listed(eventsOnTheServer(s.server, s.collection)), listed(Holidays));
    }
}

}  // namespace
