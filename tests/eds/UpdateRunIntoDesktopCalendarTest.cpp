// The whole update run on a session that has the desktop's calendar service
// and no CalendarUrl set: the holidays go into the desktop's default calendar,
// another client of the service sees them, and a second run finds each one
// as a duplicate.
#include "platform/ModalSeam.h"
#include "platform/Settings.h"
#include "tests/eds/DesktopCalendarClient.h"
#include "tests/eds/SessionBus.h"
#include "tests/eds/WizardUpdate.h"
#include "tests/support/HolidayDatabase.h"
#include "ui/frmDialog.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QPushButton>
#include <gtest/gtest.h>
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

// The same for the events another client reads from the default calendar;
// the international subjects are cut after their fixed beginning.
std::map<QString, Stored> eventsInTheDesktopCalendar()
{
    std::map<QString, Stored> seen;
    for (const auto& value : desktopclient::events()) {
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
        platform::queueModalAnswer([&prompts, answer](QDialog& dialog) {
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
        if (replaced)
            EXPECT_TRUE(stored.body.contains(QStringLiteral("The body of the second run."))) << line.toStdString();
    }
}

}  // namespace
