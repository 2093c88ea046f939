// The closing page's report of what the run did, and the removal: the same
// passes as the update, deleting exactly what the update would find, on the
// calendar file.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "app/UpdateForms.h"
#include "app/modMain.h"
#include "calendar/CalendarStore.h"
#include "ui/ModalSeam.h"
#include "tests/support/CalendarItems.h"
#include "tests/support/TestSupport.h"
#include "tests/update/UpdateRunFixture.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"
#include "update/CalendarUpdate.h"

namespace {

const QDate Jan1(2027, 1, 1);
const QDate Apr5(2027, 4, 5);
const QDate May1(2027, 5, 1);

QString home(const QString& description) { return QStringLiteral("Public Holiday : ") + description; }

const std::vector<Holiday> Holidays{
    holiday("France", "New Year", Jan1),      holiday("France", "Easter Monday", Apr5),
    holiday("France", "Labour Day", May1),    holiday("Spain", "New Year", Jan1),
    holiday("Japan", "Golden Week", May1),
};

// Every event of the calendar, one sorted line each, with its body, so that a
// user's own appointment is told apart from one the run wrote.
QStringList everything(const std::vector<Event>& events)
{
    QStringList lines;
    for (const Event& e : events)
        lines << QStringLiteral("%1 @%2 %3 | %4%5").arg(e.summary, e.location, e.start.toString(Qt::ISODate),
                                                         e.description, e.rtf);
    lines.sort();
    return lines;
}

TEST_F(UpdateRun, TheClosingPageCountsWhatWasWrittenReplacedAndKept)
{
    writeHolidays(Holidays);
    existingAppointment(home("New Year"), "France", Jan1);
    existingAppointment(home("Easter Monday"), "France", Apr5);
    choose("France", {"Spain", "Japan"});
    answerPrompt(0);  // Yes: New Year replaced
    answerPrompt(2);  // No: Easter Monday kept
    runUpdate();

    ASSERT_EQ(modMain::state().CurrentStep, 9);
    const QStringList lines = runReport().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << runReport().toStdString();
    // The calendar as a line of its own, its kind the label.
    EXPECT_TRUE(lines[0].startsWith("Calendar file: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("/calendar.ics")) << lines[0].toStdString();
    // Labour Day and the two international dates written.
    EXPECT_EQ(lines[1], "Year: 2027");
    EXPECT_EQ(lines[2], "3 appointments written, 1 replaced, 1 kept as it was.");
    EXPECT_TRUE(modMain::wizard().lblRunReport->isVisible());
    EXPECT_FALSE(modMain::wizard().cmdTakeOut->isVisible());
}

TEST_F(UpdateRun, TheClosingPageSaysWhenTheUpdateWasStoppedOrReachedNothing)
{
    writeHolidays(Holidays);
    choose("France", {"Spain", "Japan"});
    cancelAfterPanelValue(2);
    runUpdate();
    EXPECT_EQ(runReport().section('\n', 0, 0), "You stopped the update before its end.");
    // Nothing replaced or kept: only what was written is counted.
    EXPECT_EQ(runReport().section('\n', 3), "2 appointments written.");
    modMain::reset();

    // A calendar it cannot reach: the connection message, then the report.
    QFile file(calendarPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no calendar\r\n");
    file.close();
    choose("France");
    ui::answerNextMessageBox(QMessageBox::Ok);
    runUpdate();
    EXPECT_TRUE(runReport().startsWith("Nothing was written: the calendar could not be reached.\nCalendar file: "))
        << runReport().toStdString();
    EXPECT_TRUE(runReport().endsWith("/calendar.ics")) << runReport().toStdString();
}

TEST_F(UpdateRun, RemoveAfterUpdateLeavesTheCalendarAsItWasAndKeepsTheUsersOwnAppointments)
{
    writeHolidays(Holidays);
    // The user's own: another subject on a holiday's date, the holiday's subject
    // at another place, and the holiday's subject and place on another day.
    existingAppointment("Dentist", "France", Jan1);
    existingAppointment(home("New Year"), "Paris", Jan1);
    existingAppointment(home("Labour Day"), "France", Apr5);
    const QStringList before = everything(events());
    ASSERT_EQ(before.size(), 3);

    choose("France", {"Spain", "Japan"});
    runUpdate();
    ASSERT_EQ(events().size(), 3u + 5u);
    modMain::reset();

    choose("France", {"Spain", "Japan"});
    ui::MessageBoxSeen question;
    ui::answerNextMessageBox(QMessageBox::Yes, &question);
    modMain::wizard().cmdTakeOut->click();
    EXPECT_EQ(question.title, "Remove Holidays");
    EXPECT_TRUE(question.text.startsWith("Remove the 2027 holidays of the selected countries from this calendar?\n\n"
                                         "Calendar file: "))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith("/calendar.ics")) << question.text.toStdString();
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);

    EXPECT_EQ(everything(events()), before);
    EXPECT_EQ(runReport().section('\n', 2), "5 appointments were removed.");
    EXPECT_EQ(modMain::state().CurrentStep, 9);
    EXPECT_EQ(modMain::wizard().cmdFinish->text(), "&Finish");
    EXPECT_EQ(modMain::wizard().findChild<frmUpdate*>(), nullptr);
}

TEST_F(UpdateRun, RemoveAnsweredNoChangesNothingAndStaysOnTheUpdatePage)
{
    writeHolidays(Holidays);
    choose("France");
    runUpdate();
    const QStringList written = everything(events());
    modMain::reset();
    choose("France");
    ui::answerNextMessageBox(QMessageBox::No);
    modMain::wizard().cmdTakeOut->click();
    EXPECT_EQ(everything(events()), written);
    EXPECT_EQ(modMain::state().CurrentStep, 8);
    EXPECT_EQ(modMain::wizard().cmdFinish->text(), "&Update");
    EXPECT_EQ(ui::queuedModalAnswers(), 0);
}

TEST_F(UpdateRun, CancelStopsTheRemovalAfterTheCurrentAppointment)
{
    writeHolidays(Holidays);
    choose("France", {"Spain", "Japan"});
    runUpdate();
    modMain::reset();
    choose("France", {"Spain", "Japan"});
    panelValues.clear();
    cancelAfterPanelValue(1);  // after the first home holiday
    runRemoval();
    EXPECT_EQ(events().size(), 4u);
    EXPECT_TRUE(eventsWithSummary(home("New Year")).empty());
    EXPECT_EQ(runReport().section('\n', 0, 0), "You stopped the removal before its end.");
    EXPECT_EQ(runReport().section('\n', 3), "1 appointment was removed.");
}

// The user's own look-alikes of a holiday (tests/support/CalendarItems.h) in
// the calendar file: an update answered No to All, a removal, and an update
// answered Yes to All leave every one of them as it was, to the byte, and
// never touch a series; only what the runs wrote comes and goes.
TEST_F(UpdateRun, RunsLeaveTheUsersLookAlikesAndSeriesAsTheyWere)
{
    writeHolidays({holiday("Germany", "New Year", Jan1), holiday("Germany", "Labour Day", May1)});
    QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//A user//Own calendar//EN\r\n";
    QList<QByteArray> userEvents;
    for (const storecases::UserObject& object : storecases::userLookAlikes(home("Labour Day"))) {
        const qsizetype begin = object.text.indexOf("BEGIN:VEVENT");
        const QByteArray events = object.text.mid(begin, object.text.lastIndexOf("END:VCALENDAR") - begin);
        file += events;
        userEvents << events;
    }
    file += "END:VCALENDAR\r\n";
    testsupport::writeFile(calendarPath(), file);
    const auto userEventsKept = [&] {
        const QByteArray now = testsupport::readFile(calendarPath());
        for (const QByteArray& events : userEvents)
            EXPECT_TRUE(now.contains(events)) << events.toStdString();
    };

    choose("Germany");
    answerPrompt(3);  // No to All
    runUpdate();
    EXPECT_EQ(eventsWithSummary(home("New Year")).size(), 1u);
    userEventsKept();
    modMain::reset();

    choose("Germany");
    runRemoval();
    EXPECT_EQ(runReport().section('\n', 2), "1 appointment was removed.") << "New Year alone";
    EXPECT_EQ(testsupport::readFile(calendarPath()).count("BEGIN:VEVENT"), file.count("BEGIN:VEVENT"));
    userEventsKept();
    modMain::reset();

    // Only the two series hold the holiday now: they count as its twin and
    // are kept without a question, whatever answer stands.
    testsupport::writeFile(calendarPath(), QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//A user//Own calendar//EN\r\n") +
                                               userEvents[6] + userEvents[7] + "END:VCALENDAR\r\n");
    choose("Germany");
    answerPrompt(1);  // Yes to All, should a question come
    runUpdate();
    const QByteArray after = testsupport::readFile(calendarPath());
    EXPECT_TRUE(after.contains(userEvents[6]) && after.contains(userEvents[7])) << after.toStdString();
    EXPECT_EQ(eventsWithSummary(home("Labour Day")).size(), 2u) << "the yearly series and the exception, nothing new";
    EXPECT_EQ(runReport().section('\n', 2).toStdString(),
              "1 appointment written, 1 kept as it was.\n"
              "1 of them is part of a recurring appointment, which Tavelor never changes.");
    EXPECT_EQ(ui::queuedModalAnswers(), 1) << "no question was asked";
}

// The file calendar, whose Delete fails for one subject.
class FailingDelete : public calendar::CalendarStore {
public:
    FailingDelete(std::unique_ptr<calendar::CalendarStore> file, QString subject)
        : m_file(std::move(file)), m_subject(std::move(subject))
    {
    }
    void connect() override { m_file->connect(); }
    void GetNamespace(const QString& type) override { m_file->GetNamespace(type); }
    void requireConnected() const override {}
    std::optional<calendar::FoundItem> Find(const QString& filter) override
    {
        m_lastFilter = filter;
        return m_file->Find(filter);
    }
    void Delete(const calendar::FoundItem& item) override
    {
        if (m_lastFilter.contains(m_subject))
            throw calendar::CalendarError("the disk is full");
        m_file->Delete(item);
    }
    void Save(const calendar::AppointmentItem& item) override { m_file->Save(item); }
    void close() override { m_file->close(); }

private:
    std::unique_ptr<calendar::CalendarStore> m_file;
    QString m_subject;
    QString m_lastFilter;
};

TEST_F(UpdateRun, AFailedRemovalNamesTheAppointmentAndWhatWasAndWasNotRemoved)
{
    writeHolidays(Holidays);
    choose("France");
    runUpdate();
    modMain::reset();
    choose("France");
    UpdateForms forms(modMain::wizard(), modMain::state(), update::RunKind::Remove);
    const QString path = calendarPath();
    std::string message;
    try {
        update::runCalendarRemoval(forms, modMain::state().runState(), [&] {
            return std::make_unique<FailingDelete>(calendar::createCalendarStore(path), home("Easter Monday"));
        });
        ADD_FAILURE() << "the removal did not report the failure";
    } catch (const calendar::CalendarError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("\"Public Holiday : Easter Monday\" (France, 2027-04-05) could not be removed: the disk is full"),
              std::string::npos) << message;
    EXPECT_NE(message.find("1 appointment was removed before it; it and the holidays after it are still in the calendar."),
              std::string::npos) << message;
    // The one before it is gone, it and the one after it are there.
    QStringList left;
    for (const Event& e : events())
        left << e.summary;
    left.sort();
    EXPECT_EQ(left, QStringList({home("Easter Monday"), home("Labour Day")}));
}

}  // namespace
