// The whole update run written into a real CalDAV server (Radicale), and read
// back by another client with a plain REPORT.
#include "app/modMain.h"
#include "calendar/caldav/HttpClient.h"
#include "data/jet/JetWriter.h"
#include "platform/ModalSeam.h"
#include "tests/caldav/RadicaleServer.h"
#include "ui/SortedListBox.h"
#include "ui/frmDialog.h"
#include "ui/frmWizard.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libical/ical.h>

namespace {

const QString Password = QStringLiteral("Serv3r!");

jet::Table datesTable()
{
    using jet::Column;
    using jet::ColumnType;
    jet::Table dates{QStringLiteral("Dates"),
                     {Column{QStringLiteral("Country"), ColumnType::Text, 100},
                      Column{QStringLiteral("Description"), ColumnType::Text, 255},
                      Column{QStringLiteral("Date"), ColumnType::DateTime}},
                     {}};
    const auto add = [&](const char* country, const char* description, QDate day) {
        dates.rows.push_back({QString::fromUtf8(country), QString::fromUtf8(description), QDateTime(day, QTime(0, 0), Qt::UTC)});
    };
    add("France", "New Year", QDate(2027, 1, 1));
    add("France", "Labour Day", QDate(2027, 5, 1));
    add("Spain", "New Year", QDate(2027, 1, 1));
    add("Japan", "New Year", QDate(2027, 1, 1));
    add("Japan", "Golden Week", QDate(2027, 5, 3));
    return dates;
}

void writeDatabaseAndConfiguration(const QTemporaryDir& folder, const QUrl& calendar)
{
    using jet::Column;
    using jet::ColumnType;
    jet::Table master{QStringLiteral("Master"),
                      {Column{QStringLiteral("Caption"), ColumnType::Text, 100}, Column{QStringLiteral("Year"), ColumnType::Long},
                       Column{QStringLiteral("Version"), ColumnType::Text, 20}},
                      {{QStringLiteral("Tavelor - Public Holidays 2027"), 2027, QStringLiteral("2027.1")}}};
    jet::Table marketing{QStringLiteral("Marketing"),
                         {Column{QStringLiteral("ID"), ColumnType::Long}, Column{QStringLiteral("Description"), ColumnType::Memo}},
                         {}};
    for (int id : {1, 2, 3, 4, 5, 6, 7, 10, 11})
        marketing.rows.push_back({id, QStringLiteral("{\\rtf1\\ansi Text %1\\par}").arg(id)});
    jet::DatabaseOptions options;
    options.password = Password;
    const QString database = folder.filePath(QStringLiteral("dates.hdx"));
    jet::writeDatabase(database, {datesTable(), master, marketing}, options);

    const QString configFolder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor"));
    QDir().mkpath(configFolder);
    QSettings ini(QDir(configFolder).filePath(QStringLiteral("Tavelor.conf")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("DatabasePath"), database);
    ini.setValue(QStringLiteral("DatabasePassword"), Password);
    ini.setValue(QStringLiteral("CalendarUrl"), calendar.toString());
}

// Starts the program, chooses France at home and Spain and Japan abroad, and presses Update.
void runTheProgram()
{
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(QStringLiteral("France"));
    wizard.lstDates[3]->AddItem(QStringLiteral("Spain"));
    wizard.lstDates[3]->AddItem(QStringLiteral("Japan"));
    modMain::state().CurrentStep = 8;
    wizard.cmdFinish->setText(QStringLiteral("&Update"));
    wizard.cmdFinish->setEnabled(true);
    wizard.cmdFinish->click();
    modMain::reset();
}

// What another client sees: the summaries of every event in the collection.
QStringList summariesOnTheServer(const QUrl& collection)
{
    calendar::HttpClient http;
    const auto answer = http.send("REPORT", collection, {"Depth: 1", "Content-Type: application/xml"},
                                  "<?xml version=\"1.0\"?><c:calendar-query xmlns:d=\"DAV:\" "
                                  "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><c:calendar-data/></d:prop>"
                                  "<c:filter><c:comp-filter name=\"VCALENDAR\"/></c:filter></c:calendar-query>");
    EXPECT_EQ(answer.status, 207);
    QStringList summaries;
    QByteArray body = answer.body;
    for (qsizetype at = body.indexOf("BEGIN:VCALENDAR"); at >= 0; at = body.indexOf("BEGIN:VCALENDAR", at + 1)) {
        const qsizetype end = body.indexOf("END:VCALENDAR", at);
        const QByteArray object = body.mid(at, end - at) + "END:VCALENDAR\r\n";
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

TEST(UpdateRunIntoServer, WritesEveryAppointmentThatAnotherClientThenSeesAndReplacesThemOnASecondRun)
{
    RadicaleServer server;
    ASSERT_TRUE(server.start());
    QTemporaryDir folder;
    const QUrl collection = server.newCalendar();
    writeDatabaseAndConfiguration(folder, collection);

    runTheProgram();
    const QStringList expected{
        QStringLiteral("International Public Holiday : Golden Week @International"),
        QStringLiteral("International Public Holiday : New Year @International"),
        QStringLiteral("Public Holiday : Labour Day @France"),
        QStringLiteral("Public Holiday : New Year @France"),
    };
    EXPECT_EQ(summariesOnTheServer(collection), expected);

    // A second run finds every appointment; Yes to All in each pass replaces them.
    int prompts = 0;
    for (int pass = 0; pass < 2; ++pass) {
        platform::queueModalAnswer([&prompts](QDialog& dialog) {
            ++prompts;
            qobject_cast<frmDialog*>(&dialog)->cmdDuplicate[1]->click();
        });
    }
    runTheProgram();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(summariesOnTheServer(collection), expected);
}

}  // namespace
