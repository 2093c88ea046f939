// The update run end to end, from the Update button to the calendar file.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <cstdio>
#include <unistd.h>

#include "app/RunReport.h"
#include "app/UpdateForms.h"
#include "app/modMain.h"
#include "calendar/CalendarStore.h"
#include "data/DataSource.h"
#include "ui/ModalSeam.h"
#include "platform/ShortDate.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/update/UpdateRunFixture.h"
#include "ui/RichTextBox.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"
#include "update/CalendarUpdate.h"
#include "update/RtfBody.h"

namespace {

// These days lie in 2027, the year writeHolidays announces by default; a run writes the holidays
// of the chosen year, so a day outside it would not appear.
const QDate Jan1(2027, 1, 1);
const QDate Apr5(2027, 4, 5);
const QDate May1(2027, 5, 1);
const QDate Dec25(2027, 12, 25);

QString home(const QString& description) { return QStringLiteral("Public Holiday : ") + description; }
// `joined` holds the descriptions of one date with " : " between them, for example "New Year :
// Three Kings" for a date with both.
QString intl(const QString& joined) { return QStringLiteral("International Public Holiday : ") + joined; }

// The type counts as well as the value: the start and end of a pass are given as int, the
// positions in between as double.
bool isInt(const QVariant& v, int value) { return v.typeId() == QMetaType::Int && v.toInt() == value; }
bool isDouble(const QVariant& v, double value)
{
    // Bits are compared because a comparison with tolerance would take 100.0 for
    // 100.00000000000001, and the tests want to tell these two apart.
    return v.typeId() == QMetaType::Double && std::bit_cast<quint64>(v.toDouble()) == std::bit_cast<quint64>(value);
}

std::string summaries(const std::vector<Event>& events)
{
    // One line per event, such as "Public Holiday : New Year @France 2027-01-01". Sorting makes
    // the result independent of the order in the file, so expected texts list International before
    // Public.
    QStringList all;
    for (const Event& e : events)
        all << e.summary + QStringLiteral(" @") + e.location + QStringLiteral(" ") + e.start.toString(Qt::ISODate);
    all.sort();
    return all.join(QLatin1Char('\n')).toStdString();
}

// The file calendar, with `failure` thrown at one step of the connection
// (1 connect, 2 GetNamespace) or after it closed (3).
class FailingStore : public calendar::CalendarStore {
public:
    // `failure` has to throw; if it returned, the step would go on to the wrapped store as usual.
    FailingStore(std::unique_ptr<calendar::CalendarStore> file, int failingStep, std::function<void()> failure)
        : m_file(std::move(file)), m_failingStep(failingStep), m_failure(std::move(failure))
    {
    }
    void connect() override
    {
        // The failure comes before the wrapped store is asked, so a failed connect never reaches
        // the file calendar.
        if (m_failingStep == 1)
            m_failure();
        m_file->connect();
    }
    void GetNamespace(const QString& type) override
    {
        if (m_failingStep == 2)
            m_failure();
        m_file->GetNamespace(type);
    }
    void GetDefaultFolder(int folderType) override { m_file->GetDefaultFolder(folderType); }
    void requireConnected() const override {}  // the wrapped store checks
    std::optional<calendar::FoundItem> Find(const QString& filter) override { return m_file->Find(filter); }
    void Delete(const calendar::FoundItem& item) override { m_file->Delete(item); }
    void Save(const calendar::AppointmentItem& item) override { m_file->Save(item); }
    void close() override
    {
        // The file calendar closes first, so what the run saved is in the file although the run is
        // told of a failure.
        m_file->close();
        if (m_failingStep == 3)
            m_failure();
    }

private:
    std::unique_ptr<calendar::CalendarStore> m_file;
    int m_failingStep;
    std::function<void()> m_failure;
};

// What `action` writes to standard error.
QString standardErrorOf(const std::function<void()>& action)
{
    // The redirection is made on the file descriptor, which catches output through stdio and
    // through std::cerr alike. `action` must return normally, because the old descriptor is put
    // back after it.
    QTemporaryFile capture;
    EXPECT_TRUE(capture.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    action();
    // Text still buffered would otherwise end up behind the restored descriptor and not in the
    // capture.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The writes moved the file offset that both descriptors share, so reading has to start again
    // at the front.
    capture.seek(0);
    return QString::fromLocal8Bit(capture.readAll());
}

// An appointment the test saved before the run (existingAppointment), not one the run wrote.
bool fromEarlierRun(const Event& e) { return e.description.startsWith("from an earlier run"); }

// The list is in date order, the order in which the home query returns it, so the n-th progress
// value belongs to the n-th entry.
const std::vector<Holiday> France{
    holiday("France", "New Year", Jan1),
    holiday("France", "Easter Monday", Apr5),
    holiday("France", "Labour Day", May1),
};

TEST_F(UpdateRun, EmptyCalendarGetsEveryHolidayWithoutAPrompt)
{
    std::vector<Holiday> holidays = France;
    // Six holidays give five appointments: the New Year of Spain and of Japan fall on one date and
    // share one, while France, the home country, gets one for each record.
    holidays.push_back(holiday("Spain", "New Year", Jan1));
    holidays.push_back(holiday("Japan", "New Year", Jan1));
    holidays.push_back(holiday("Japan", "Golden Week", May1));
    writeHolidays(holidays);
    choose("France", {"Spain", "Japan"});
    runUpdate();

    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(summaries(events()),
              "International Public Holiday : Golden Week @International 2027-05-01\n"
              "International Public Holiday : New Year @International 2027-01-01\n"
              "Public Holiday : Easter Monday @France 2027-04-05\n"
              "Public Holiday : Labour Day @France 2027-05-01\n"
              "Public Holiday : New Year @France 2027-01-01");
    for (const Event& e : events()) {
        SCOPED_TRACE(e.summary.toStdString());
        EXPECT_TRUE(e.startIsDate);
        EXPECT_EQ(e.transp, "TRANSPARENT");
        EXPECT_EQ(e.alarms, 0);
        // The location tells the kinds apart: a home appointment takes its body from the database,
        // an international one has a body built by the run, which ends with the credits.
        if (e.location == "France") {
            EXPECT_EQ(e.categories, QStringList{"Public Holiday"});
            EXPECT_EQ(e.rtf, AppointmentBody);
        } else {
            EXPECT_EQ(e.categories, QStringList{"International Public Holiday"});
            EXPECT_TRUE(e.rtf.endsWith(update::creditsBlock()));
        }
    }
    const Event newYear = eventsWithSummary(intl("New Year")).at(0);
    EXPECT_EQ(newYear.rtf.count("\\pard\\tx568"), 1);  // one heading, two countries
    // Japan stands before Spain although Spain was chosen first, because the query sorts by
    // country within a description.
    EXPECT_TRUE(newYear.rtf.contains("\\tab Japan\\par\\pard\\cf0\\b0\\tab Spain\\par"));

    frmWizard& wizard = modMain::wizard();
    EXPECT_EQ(modMain::state().CurrentStep, 9);
    EXPECT_EQ(wizard.cmdFinish->text(), "&Finish");
    EXPECT_EQ(wizard.findChild<frmUpdate*>(), nullptr);
    EXPECT_EQ(wizard.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(UpdateRun, ThreeAndElevenHomeRecordsGiveTheExactProgressValues)
{
    writeHolidays(France);
    choose("France");
    runUpdate();
    // Three records move the bar by a third of 100.0 each: 33.33, 66.67 and 100. The two integers
    // come from the end of the home pass and the end of the run, which gives 3 + 2 = 5 values.
    ASSERT_EQ(panelValues.size(), 5u);
    EXPECT_TRUE(isDouble(panelValues[0], 33.333333333333336));
    EXPECT_TRUE(isDouble(panelValues[1], 66.66666666666667));
    EXPECT_TRUE(isDouble(panelValues[2], 100.0));
    EXPECT_TRUE(isInt(panelValues[3], 100));  // end of the home pass
    EXPECT_TRUE(isInt(panelValues[4], 100));  // end of the run, no international country
    // The second run starts from nothing: the wizard is dropped, the recorded values are cleared
    // and the calendar file goes, as the counts below would otherwise include the French entries.
    modMain::reset();
    panelValues.clear();
    QFile::remove(calendarPath());

    std::vector<Holiday> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back(holiday("Chile", QStringLiteral("Day %1").arg(i), QDate(2027, 1 + i, 1)));
    writeHolidays(eleven);
    choose("Chile");
    runUpdate();
    ASSERT_EQ(panelValues.size(), 13u);
    // With eleven records the rounding of 100.0 / 11 carries the last position just above 100, and
    // the run hands it over as it is, without a limit. The integer that follows brings the bar to
    // 100.
    EXPECT_TRUE(isDouble(panelValues[10], 100.00000000000001));
    EXPECT_TRUE(isInt(panelValues[11], 100));
    EXPECT_EQ(events().size(), 11u);
}

TEST_F(UpdateRun, InternationalProgressStartsAtZeroAndCountsTheNextGroupsFirstRecord)
{
    writeHolidays({holiday("France", "New Year", Jan1), holiday("Spain", "A", Jan1), holiday("Spain", "B", Jan1),
                   holiday("Spain", "C", May1)});
    choose("France", {"Spain"});
    runUpdate();
    // Six values: the single home record, the end of its pass, the 0 that starts the international
    // pass, one for each of the two dates, and the final 100.
    ASSERT_EQ(panelValues.size(), 6u);
    EXPECT_TRUE(isDouble(panelValues[0], 100.0));
    EXPECT_TRUE(isInt(panelValues[1], 100));
    EXPECT_TRUE(isInt(panelValues[2], 0));
    // The group of January 1 holds positions 1 and 2, but it is complete only once the record of
    // May 1 has been read. The position is then 3 already, so the value is 100 and not 66.67. The
    // last group gives position 3 again.
    EXPECT_TRUE(isDouble(panelValues[3], 100.0 / 3 * 3));  // the position of May 1, already counted
    EXPECT_TRUE(isDouble(panelValues[4], 100.0 / 3 * 3));
    EXPECT_TRUE(isInt(panelValues[5], 100));
}

TEST_F(UpdateRun, QueriesTakeTheirFormFromTheChoice)
{
    struct Case {
        QStringList international;
        bool selectAll;
        QString expected;
    };
    // One country is compared with = and sorted by date alone. Several are joined with OR, in
    // alphabetical order whatever the order of choice, and sorted by description and country too,
    // so that equal descriptions of a date come together. Select all asks for everything but the
    // home country and takes no notice of the list. The year is a half-open range, from its
    // January 1 up to but without the next.
    const Case cases[] = {
        {{"Spain"}, false,
         "SELECT Dates.* FROM Dates WHERE(((Dates.Country) = 'Spain') AND ((Dates.Date) >= #1/1/2027# And "
         "(Dates.Date) < #1/1/2028#)) ORDER BY Dates.Date;"},
        {{"Spain", "Japan"}, false,
         "SELECT Dates.* FROM Dates WHERE (((Dates.Country) = 'Japan') OR ((Dates.Country) = 'Spain')) AND "
         "((Dates.Date) >= #1/1/2027# And (Dates.Date) < #1/1/2028#) ORDER BY Dates.Date, Dates.Description, "
         "Dates.Country;"},
        {{"Spain"}, true,
         "SELECT Dates.* FROM Dates WHERE(((Dates.Country) <> 'France') AND ((Dates.Date) >= #1/1/2027# And "
         "(Dates.Date) < #1/1/2028#)) ORDER BY Dates.Date, Dates.Description, Dates.Country;"},
    };
    for (const Case& c : cases) {
        writeHolidays({holiday("France", "New Year", Jan1), holiday("Spain", "New Year", Jan1),
                       holiday("Japan", "Golden Week", May1), holiday("Chile", "Labour Day", May1)});
        choose("France", c.international, c.selectAll);
        runUpdate();
        // homeQueryRun was taken during the home pass; the data control itself now holds the query
        // of the international pass, which is checked next.
        EXPECT_EQ(homeQueryRun, "SELECT Dates.* FROM Dates WHERE Dates.Country = 'France' AND ((Dates.Date) >= "
                                "#1/1/2027# And (Dates.Date) < #1/1/2028#) ORDER BY Dates.Date;");
        EXPECT_EQ(modMain::wizard().dtaDates->RecordSource(), c.expected);
        if (c.selectAll) {
            // Neither Japan nor Chile was chosen in this case, so their common appointment on May
            // 1 shows that Select all reached them.
            EXPECT_EQ(eventsWithSummary(intl("Golden Week : Labour Day")).size(), 1u);
        }
        modMain::reset();
        QFile::remove(calendarPath());
    }
}

TEST_F(UpdateRun, DateGroupBodyIsExactAndListsEachDescriptionWithItsCountries)
{
    // France is the home country, so its New Year stays out of the international body. January 1
    // then has New Year in Chile and Spain and Three Kings in Spain: two headings, the first with
    // two countries and the second with one.
    writeHolidays({holiday("France", "New Year", Jan1), holiday("Spain", "Three Kings", Jan1),
                   holiday("Chile", "New Year", Jan1), holiday("Spain", "New Year", Jan1),
                   holiday("Chile", "New Year", Jan1.addDays(1))});
    choose("France", {"Spain", "Chile"});
    runUpdate();
    const auto first = eventsWithSummary(intl("New Year : Three Kings"));
    ASSERT_EQ(first.size(), 1u);
    // The records come sorted by description and then by country, so a heading stands where the
    // description changes and the country lines below it are in alphabetical order.
    EXPECT_EQ(first[0].rtf,
              QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                             "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green128\\blue128;}"
                             "\\viewkind4\\uc1"
                             "\\pard\\tx568\\cf1\\b\\f0\\fs18 New Year\\par"
                             "\\pard\\cf0\\b0\\tab Chile\\par"
                             "\\pard\\cf0\\b0\\tab Spain\\par"
                             "\\pard\\tx568\\cf1\\b\\f0\\fs18 Three Kings\\par"
                             "\\pard\\cf0\\b0\\tab Spain\\par")
                  + update::creditsBlock());
    // The same description on the next date is an appointment of its own, with its own countries.
    const auto second = eventsWithSummary(intl("New Year"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].start, Jan1.addDays(1));
    // The first \par ends the country's line and the next two open the credits, so Chile is the
    // last country listed.
    EXPECT_TRUE(second[0].rtf.contains("\\tab Chile\\par\\par\\par\\lang1033"));
    EXPECT_FALSE(second[0].rtf.contains("Spain"));
}

TEST_F(UpdateRun, OneChosenCountryWithTwoHolidaysOnOneDateGivesOneAppointment)
{
    writeHolidays({holiday("France", "New Year", Jan1), holiday("Japan", "Bank Holiday", Jan1),
                   holiday("Japan", "New Year", Jan1)});
    choose("France", {"Japan"});
    runUpdate();
    const std::vector<Event> all = events();
    ASSERT_EQ(all.size(), 2u);
    const Event& group = all[0].location == "International" ? all[0] : all[1];
    // The query for a single country sorts by date alone, so the order of the two descriptions is
    // not settled and both are accepted.
    EXPECT_TRUE(group.summary == intl("Bank Holiday : New Year") || group.summary == intl("New Year : Bank Holiday"))
        << group.summary.toStdString();
    EXPECT_EQ(group.rtf.count("\\pard\\tx568"), 2);
    EXPECT_EQ(group.rtf.count("\\tab Japan\\par"), 2);
}

TEST_F(UpdateRun, EmptyDescriptionGivesAnEmptyHeadingAndNoLeadingSeparator)
{
    // Chile's record has NULL and Spain's first one an empty text as description. The joined text
    // must be "Kings" and not " : Kings", so a separator may follow only when there is text before
    // it.
    writeHolidays({holiday("France", "New Year", Jan1), holiday("Spain", "", Jan1), holiday("Spain", "Kings", Jan1),
                   {"Chile", QVariant(), QVariant(Jan1)}});
    choose("France", {"Spain", "Chile"});
    runUpdate();
    // The null and the empty description sort first and share one empty heading.
    const auto found = eventsWithSummary(intl("Kings"));
    ASSERT_EQ(found.size(), 1u) << summaries(events());
    EXPECT_TRUE(found[0].rtf.contains("\\fs18 \\par\\pard\\cf0\\b0\\tab Chile\\par\\pard\\cf0\\b0\\tab Spain\\par"));
}

TEST_F(UpdateRun, RecordsWithoutADateAreSkippedAndWithoutADescriptionKeepTheirDay)
{
    // The two undated records leave no trace, whichever pass would read them. The May 1 record
    // without a description is still written, with the prefix alone as its subject.
    writeHolidays({holiday("France", "New Year", Jan1), {"France", QVariant("Undated"), QVariant()},
                   {"France", QVariant(), QVariant(May1)}, {"Spain", QVariant("Undated"), QVariant()},
                   holiday("Spain", "Kings", Jan1.addDays(5))});
    choose("France", {"Spain"});
    runUpdate();
    // The calendar file keeps no trailing space in a summary.
    EXPECT_EQ(summaries(events()),
              "International Public Holiday : Kings @International 2027-01-06\n"
              "Public Holiday : @France 2027-05-01\n"
              "Public Holiday : New Year @France 2027-01-01");
}

TEST_F(UpdateRun, QueriesWithoutRecordsWriteNothingAndEndTheRun)
{
    writeHolidays({holiday("Spain", "Kings", Jan1)});
    // None of the three countries is in the database, so both passes run over empty results, and
    // the run still has to reach its last page.
    choose("Atlantis", {"Lemuria", "Mu"});
    runUpdate();
    EXPECT_TRUE(events().empty());
    ASSERT_FALSE(panelValues.empty());
    EXPECT_TRUE(isInt(panelValues.back(), 100));
    EXPECT_EQ(modMain::state().CurrentStep, 9);
    EXPECT_EQ(modMain::wizard().findChild<frmUpdate*>(), nullptr);
}

TEST_F(UpdateRun, EachAnswerToAHomeDuplicateActsAsItsButtonSays)
{
    struct Case {
        int answer;  // -1: closed from the title bar with 0 stored
        bool fromEarlierRunKept;
        bool laterHomeWritten;
    };
    // Yes (0) and Yes to All (1) replace, No (2) and No to All (3) keep, and closing the prompt
    // counts as the stored answer 0, so as Yes. Cancel (4) keeps the appointment and ends the home
    // pass, so Labour Day is not written, but the international pass still runs.
    const Case cases[] = {
        {0, false, true}, {1, false, true}, {2, true, true}, {3, true, true}, {4, true, false}, {-1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        prompts.clear();
        writeHolidays({holiday("France", "New Year", Jan1), holiday("France", "Labour Day", May1),
                       holiday("Spain", "Kings", Jan1)});
        // The calendar of the case before would bring in further duplicates and with them prompts
        // without an answer.
        QFile::remove(calendarPath());
        existingAppointment(home("New Year"), "France", Jan1);
        existingAppointment(intl("Kings"), "International", Jan1);
        choose("France", {"Spain"});
        answerPrompt(c.answer);
        answerPrompt(2);  // the international duplicate is asked about again
        runUpdate();
        ASSERT_EQ(prompts.size(), 2u);
        EXPECT_EQ(prompts[0].caption, "Duplicate Public Holiday");
        // A home prompt shows the subject with its prefix, an international one the descriptions
        // alone; the location follows in brackets in both.
        EXPECT_EQ(prompts[0].line, "Public Holiday : New Year (France)");
        EXPECT_EQ(prompts[1].caption, "Duplicate International Public Holiday");
        EXPECT_EQ(prompts[1].line, "Kings (International)");
        // One New Year either way: the one of the earlier run, or the run's own in its place.
        const std::vector<Event> newYear = eventsWithSummary(home("New Year"));
        ASSERT_EQ(newYear.size(), 1u);
        EXPECT_EQ(fromEarlierRun(newYear[0]), c.fromEarlierRunKept) << newYear[0].description.toStdString();
        if (!c.fromEarlierRunKept) {
            EXPECT_EQ(newYear[0].rtf, AppointmentBody);
        }
        EXPECT_EQ(events().size(), c.laterHomeWritten ? 3u : 2u);
        EXPECT_EQ(eventsWithSummary(home("Labour Day")).size(), c.laterHomeWritten ? 1u : 0u);
        EXPECT_EQ(modMain::state().DuplicateAnswer, 2);
        modMain::reset();
    }
}

TEST_F(UpdateRun, YesToAllAndNoToAllLastForThePassAndNotIntoTheNext)
{
    for (int toAll : {1, 3}) {
        SCOPED_TRACE(toAll);
        prompts.clear();
        // Each pass meets two duplicates. The answer for all settles the second home duplicate
        // without a prompt, so three prompts remain: one in the home pass and two in the
        // international one.
        writeHolidays({holiday("France", "New Year", Jan1), holiday("France", "Labour Day", May1),
                       holiday("France", "Christmas", Dec25), holiday("Spain", "Kings", Jan1),
                       holiday("Spain", "Labour Day", May1)});
        QFile::remove(calendarPath());
        existingAppointment(home("New Year"), "France", Jan1);
        existingAppointment(home("Labour Day"), "France", May1);
        existingAppointment(intl("Kings"), "International", Jan1);
        existingAppointment(intl("Labour Day"), "International", May1);
        choose("France", {"Spain"});
        answerPrompt(toAll);
        answerPrompt(2);  // the pass after asks again: No
        answerPrompt(0);  // and again at its next duplicate: Yes
        runUpdate();
        ASSERT_EQ(prompts.size(), 3u);
        EXPECT_EQ(prompts[0].line, "Public Holiday : New Year (France)");
        EXPECT_EQ(prompts[1].line, "Kings (International)");
        EXPECT_EQ(prompts[2].line, "Labour Day (International)");
        EXPECT_EQ(eventsWithSummary(home("Christmas")).size(), 1u);  // no duplicate: written either way
        // Three home appointments and two international ones; replacing a twin or keeping it
        // leaves the count the same.
        EXPECT_EQ(events().size(), 5u);
        // Yes to All replaced both home twins without asking, No to All kept both.
        for (const char* description : {"New Year", "Labour Day"}) {
            SCOPED_TRACE(description);
            const std::vector<Event> found = eventsWithSummary(home(description));
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(fromEarlierRun(found[0]), toAll == 3);
        }
        // The international pass asked again: No kept Kings, Yes replaced Labour Day.
        const std::vector<Event> kings = eventsWithSummary(intl("Kings"));
        const std::vector<Event> labourDay = eventsWithSummary(intl("Labour Day"));
        ASSERT_EQ(kings.size(), 1u);
        ASSERT_EQ(labourDay.size(), 1u);
        EXPECT_TRUE(fromEarlierRun(kings[0]));
        EXPECT_FALSE(fromEarlierRun(labourDay[0]));
        EXPECT_TRUE(labourDay[0].rtf.endsWith(update::creditsBlock()));
        modMain::reset();
    }
}

TEST_F(UpdateRun, SecondOfTwoSameHolidaysFindsTheFirstAndOnlyTheFoundTwinIsReplaced)
{
    // The database lists the same holiday twice. The second record has to find what the first one
    // saved a moment ago; if the search looked at the calendar as it was before the run, there
    // would be no prompt and two appointments.
    writeHolidays({holiday("France", "New Year", Jan1), holiday("France", "New Year", Jan1)});
    existingAppointment(home("Bastille"), "France", Jan1, 0);
    choose("France");
    answerPrompt(0);
    runUpdate();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(eventsWithSummary(home("New Year")).size(), 1u);
    modMain::reset();

    prompts.clear();
    QFile::remove(calendarPath());
    writeHolidays({holiday("France", "New Year", Jan1)});
    // Two twins stand in the calendar and one record asks once. The search gives one of them,
    // which is replaced, so 2 - 1 + 1 = 2 remain.
    existingAppointment(home("New Year"), "France", Jan1, 2);
    choose("France");
    answerPrompt(0);
    runUpdate();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(eventsWithSummary(home("New Year")).size(), 2u);  // one old twin and the new one
}

TEST_F(UpdateRun, CancelAnswerInTheInternationalPassEndsTheRun)
{
    writeHolidays({holiday("France", "New Year", Jan1), holiday("Spain", "Kings", Jan1),
                   holiday("Spain", "Labour Day", May1)});
    existingAppointment(intl("Kings"), "International", Jan1);
    choose("France", {"Spain"});
    // Answer 4 is Cancel: Kings stays as it is and Labour Day, a later date in the same pass, is
    // not written.
    answerPrompt(4);
    runUpdate();
    EXPECT_EQ(eventsWithSummary(intl("Kings")).size(), 1u);
    EXPECT_TRUE(eventsWithSummary(intl("Labour Day")).empty());
    // This way of ending still gives the final 100, unlike a Cancel confirmed in the progress
    // window.
    EXPECT_TRUE(isInt(panelValues.back(), 100));
    EXPECT_EQ(modMain::wizard().findChild<frmUpdate*>(), nullptr);
}

TEST_F(UpdateRun, CancelConfirmedInTheProgressWindowStopsAfterTheCurrentRecordOrGroup)
{
    struct Case {
        int afterValue;  // Cancel is confirmed at the first yield after this panel value
        int valuesSeen;
        std::string expected;
    };
    const std::string firstGroupWritten =
        "International Public Holiday : Kings @International 2027-01-01\n"
        "Public Holiday : Easter Monday @France 2027-04-05\n"
        "Public Holiday : Labour Day @France 2027-05-01\n"
        "Public Holiday : New Year @France 2027-01-01";
    // The home pass gives values 1 to 3 and its closing 100 as value 4; value 5 is the 0 that
    // starts the international pass, and value 6 the progress of its first date. A cancel after
    // value 1 thus stops after New Year, and one after 5 or 6 stops before the second date, Labour
    // Day in Spain.
    const Case cases[] = {
        {1, 1, "Public Holiday : New Year @France 2027-01-01"},
        {5, 6, firstGroupWritten},  // the yield after the first group's Save; its progress still comes
        {6, 6, "International Public Holiday : Kings @International 2027-01-01\n"
            "Public Holiday : Easter Monday @France 2027-04-05\n"
            "Public Holiday : Labour Day @France 2027-05-01\n"
            "Public Holiday : New Year @France 2027-01-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterValue);
        // The fixture compares the length of this vector with the value to cancel at, so each case
        // has to begin with an empty one.
        panelValues.clear();
        QFile::remove(calendarPath());
        std::vector<Holiday> holidays = France;
        holidays.push_back(holiday("Spain", "Kings", Jan1));
        holidays.push_back(holiday("Spain", "Labour Day", May1));
        writeHolidays(holidays);
        choose("France", {"Spain"});
        cancelAfterPanelValue(c.afterValue);
        runUpdate();
        EXPECT_EQ(summaries(events()), c.expected);
        EXPECT_EQ(int(panelValues.size()), c.valuesSeen);  // no final 100 after a confirmed cancel
        EXPECT_EQ(modMain::wizard().findChild<frmUpdate*>(), nullptr);
        EXPECT_EQ(modMain::state().CurrentStep, 9);
        modMain::reset();
    }
}

TEST_F(UpdateRun, CancelAnsweredNoChangesNothing)
{
    writeHolidays(France);
    choose("France");
    ui::answerNextMessageBox(QMessageBox::No);
    // The timer fires at the run's first yield, when the progress window exists; its click opens
    // the question, which takes the queued No.
    QTimer::singleShot(0, [] { modMain::wizard().findChild<frmUpdate*>()->CancelButton->click(); });
    runUpdate();
    EXPECT_EQ(events().size(), 3u);
    // An empty queue shows that the question really came up; otherwise the three appointments
    // would prove nothing.
    EXPECT_EQ(ui::queuedModalAnswers(), 0);
}

// Between appointments the windows get their events through the same gate as
// while a calendar is awaited: the progress window's Cancel button takes the
// mouse and the keyboard, the wizard's close asks its question (the progress
// window's close has a test of its own), and every other click, key or close
// is dropped.
TEST_F(UpdateRun, BetweenAppointmentsOnlyCancelAndTheWizardsCloseTakeInput)
{
    writeHolidays(France);
    choose("France");
    frmWizard& wizard = modMain::wizard();
    // The filter only counts and lets events pass. It sits on the widgets themselves, so a count
    // of zero means that the input was dropped before it got there.
    struct InputSeen : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            const QEvent::Type t = event->type();
            count += t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::Wheel ? 1 : 0;
            return false;
        }
    } wizardInput;
    // Mouse events go to the viewport of the text box and key events to the box itself, so both
    // are watched.
    wizard.rtbPage->viewport()->installEventFilter(&wizardInput);
    wizard.rtbPage->installEventFilter(&wizardInput);
    ui::MessageBoxSeen byMouse, byKey, byClose;
    // The checks run inside a timer during the run, and a fatal one leaves just that function; the
    // flag tells the test that the end of them was reached.
    bool checked = false;
    QTimer::singleShot(0, &wizard, [&] {
        auto* progress = wizard.findChild<frmUpdate*>();
        ASSERT_NE(progress, nullptr);
        QTest::mouseClick(wizard.rtbPage->viewport(), Qt::LeftButton);
        QTest::keyClick(wizard.rtbPage, Qt::Key_End);

        // The two answers of No come first, as the run has to go on after them; the Yes by
        // keyboard is last because it sets the cancel.
        ui::answerNextMessageBox(QMessageBox::No, &byClose);
        EXPECT_FALSE(wizard.close());
        ui::answerNextMessageBox(QMessageBox::No, &byMouse);
        QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
        EXPECT_FALSE(modMain::state().CancelRequested);
        ui::answerNextMessageBox(QMessageBox::Yes, &byKey);
        QTest::keyClick(progress->CancelButton, Qt::Key_Space);
        checked = true;
    });
    runUpdate();
    ASSERT_TRUE(checked);
    EXPECT_EQ(wizardInput.count, 0) << "input reached the wizard's page";
    EXPECT_EQ(byClose.text, QStringLiteral("Do you want to stop adding the holidays to your calendar?"));
    EXPECT_EQ(byMouse.text, QStringLiteral("Do you want to stop adding the holidays to your calendar?"));
    EXPECT_EQ(byKey.text, QStringLiteral("Do you want to stop adding the holidays to your calendar?"));
    EXPECT_EQ(events().size(), 1u) << "the run stopped after the first appointment";
    EXPECT_TRUE(wizard.isVisible()) << "closing was answered No";
    EXPECT_EQ(modMain::state().CurrentStep, 9);
}

// The progress window closed from its title bar goes out of sight, and the run
// goes on to its end with that same window: no cancel, no second window (which
// would reset CancelRequested), every appointment stored, and the last page.
TEST_F(UpdateRun, ProgressWindowClosedFromItsTitleBarIsNoCancel)
{
    writeHolidays(France);
    // "Nowhere" has no records, so the international pass gives just its 0 and its 100.
    choose("France", {"Nowhere"});
    frmWizard& wizard = modMain::wizard();
    // The pointer turns null when the window is deleted, so the test can tell hidden from
    // unloaded.
    QPointer<frmUpdate> closed;
    bool closeAccepted = false;
    int updatesAfterClose = 0;
    int updatesSeenVisible = 0;
    int windowsSeen = 0;
    QTimer::singleShot(0, &wizard, [&] {
        closed = wizard.findChild<frmUpdate*>();
        ASSERT_NE(closed, nullptr);
        ASSERT_TRUE(closed->isVisible());
        closeAccepted = closed->close();
        QObject::connect(closed, &frmUpdate::pnlUpdateGiven, closed, [&] {
            ++updatesAfterClose;
            updatesSeenVisible += closed->isVisible() ? 1 : 0;
            windowsSeen = std::max(windowsSeen, int(wizard.findChildren<frmUpdate*>().size()));
        });
    });
    runUpdate();
    EXPECT_TRUE(closeAccepted);
    EXPECT_EQ(updatesAfterClose, 6) << "three records, the end of the home pass, the international pass's 0 and 100";
    EXPECT_EQ(updatesSeenVisible, 0);
    EXPECT_EQ(windowsSeen, 1);
    EXPECT_FALSE(modMain::state().CancelRequested);
    EXPECT_EQ(events().size(), 3u);
    EXPECT_TRUE(closed.isNull()) << "unloaded at the end of the run";
    EXPECT_EQ(modMain::state().CurrentStep, 9);
    EXPECT_TRUE(wizard.lblRunReport->isVisible());
    EXPECT_TRUE(runReport().startsWith(QStringLiteral("Calendar file: "))) << runReport().toStdString();
}

TEST_F(UpdateRun, ConnectionFailureShowsTheMessageAndLeavesTheWindowOpen)
{
    writeHolidays(France);
    const QByteArray corrupt("this is no calendar\r\n");
    {
        QFile file(calendarPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
    }
    choose("France", {"Spain"});
    ui::MessageBoxSeen seen;
    ui::answerNextMessageBox(QMessageBox::Ok, &seen);
    runUpdate();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "Error connecting to the calendar. Please ensure it is available and try again!");
    EXPECT_EQ(seen.title, "Error connecting to the calendar");
    EXPECT_TRUE(seen.detailedText.contains(calendarPath())) << seen.detailedText.toStdString();
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    // After a failed connection the wizard moves to its last page, but the progress window stays,
    // unlike at the end of a completed run.
    auto* progress = modMain::wizard().findChild<frmUpdate*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(modMain::state().CurrentStep, 9);
    QFile file(calendarPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is compared byte for byte: an unreadable calendar must not be replaced by a new
    // one.
    EXPECT_EQ(file.readAll(), corrupt);
}

// The address or the file is refused when the run connects: the connection
// message, and neither the calendar nor the configuration's folder changes.
TEST_F(UpdateRun, ACalendarItCannotWriteGivesTheConnectionMessageAndChangesNoFile)
{
    const QString configFolder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor"));
    const struct {
        const char* what;
        QString calendarUrl;
        bool readOnlyFile;
    } cases[] = {
        {"a webcal: subscription", QStringLiteral("webcal://calendar.example.org/holidays.ics"), false},
        {"an ftp: address", QStringLiteral("ftp://files.example.org/calendar.ics"), false},
        {"a read-only calendar file", calendarPath(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeHolidays(France);
        if (c.readOnlyFile) {
            // The file has to exist before its permissions can be taken away, so this case stores
            // one appointment first.
            existingAppointment(home("New Year"), "France", Jan1);
            ASSERT_TRUE(QFile::setPermissions(calendarPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        // writeHolidays points the configuration at the fixture's own calendar. The database path
        // is read back from it so that the rewrite below changes the calendar alone.
        const QString database = QSettings(QDir(configFolder).filePath(QStringLiteral("Tavelor.conf")),
                                           QSettings::IniFormat)
                                     .value(QStringLiteral("DatabasePath"))
                                     .toString();
        fixture::writeConfiguration(database, fixture::Password, c.calendarUrl);
        // The snapshot is taken after the last write of the setup and before the wizard starts, so
        // it also covers what starting the wizard does.
        const QStringList before = testsupport::folderSnapshot(folder.path()) + testsupport::folderSnapshot(configFolder);
        choose("France");
        ui::MessageBoxSeen seen;
        ui::answerNextMessageBox(QMessageBox::Ok, &seen);
        runUpdate();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "Error connecting to the calendar");
        EXPECT_EQ(testsupport::folderSnapshot(folder.path()) + testsupport::folderSnapshot(configFolder), before);
        modMain::reset();
        // Removing works on the read-only file too, since on Unix it takes write permission on the
        // folder, not on the file.
        QFile::remove(calendarPath());
    }
}

// The calendar line of step 8 names what the run then opens: a calendar the
// run refuses is named as one that cannot be used (a file: URL of another
// computer among them), and one it writes to by its kind.
TEST_F(UpdateRun, TheCalendarLineSaysWhatTheRunDoesWithTheCalendar)
{
    const QString configFolder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor"));
    // A file: URL with localhost as its host counts as one of this computer; another host, or a
    // relative path such as file:x.ics, is refused, both with the same reason. calendarPath()
    // begins with a slash, which makes the URL with localhost complete.
    const struct {
        QString calendarUrl;
        QString line;
        const char* refusal;  // empty: the run writes the calendar file
    } cases[] = {
        {QStringLiteral("file://otherhost/x.ics"), QStringLiteral("Calendar that cannot be used: file://otherhost/x.ics"),
         "CalendarUrl is a file: URL that names no file on this computer; write it as file:///full/path/calendar.ics."},
        {QStringLiteral("file:x.ics"), QStringLiteral("Calendar that cannot be used: file:x.ics"),
         "CalendarUrl is a file: URL that names no file on this computer; write it as file:///full/path/calendar.ics."},
        {QStringLiteral("webcal://calendar.example.org/holidays.ics"),
         QStringLiteral("Calendar that cannot be used: webcal://calendar.example.org/holidays.ics"),
         "CalendarUrl is a webcal: address, a subscription that calendar programs only read from; Tavelor cannot "
         "write the holidays there. Set it to the calendar's CalDAV address (http: or https:) or to an iCalendar "
         "file."},
        {QStringLiteral("file://localhost") + calendarPath(), QStringLiteral("Calendar file: ") + calendarPath(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calendarUrl.toStdString());
        writeHolidays(France);
        const QString database = QSettings(QDir(configFolder).filePath(QStringLiteral("Tavelor.conf")),
                                           QSettings::IniFormat)
                                     .value(QStringLiteral("DatabasePath"))
                                     .toString();
        fixture::writeConfiguration(database, fixture::Password, c.calendarUrl);
        choose("France");
        // choose sets the state without showing a page, so step 8 is shown here to have its
        // calendar line filled.
        modMain::ShowStep();
        EXPECT_EQ(modMain::wizard().lblCalendar->toolTip(), c.line);
        ui::MessageBoxSeen seen;
        if (*c.refusal)
            ui::answerNextMessageBox(QMessageBox::Ok, &seen);
        runUpdate();
        // The line may stand first or last in the report. The newline on its other side makes it a
        // whole line, so a longer path that merely begins the same does not match.
        EXPECT_TRUE(runReport().endsWith(QLatin1Char('\n') + c.line) || runReport().startsWith(c.line + QLatin1Char('\n')))
            << runReport().toStdString();
        if (*c.refusal) {
            EXPECT_EQ(seen.title, "Error connecting to the calendar");
            EXPECT_EQ(seen.detailedText, QLatin1String(c.refusal));
            EXPECT_FALSE(QFile::exists(calendarPath()));
        } else {
            EXPECT_EQ(events().size(), France.size());
        }
        modMain::reset();
        QFile::remove(calendarPath());
    }
}

TEST_F(UpdateRun, ProgressLabelsShowThePassAndTheAppointmentBeingWritten)
{
    // A label that guesses its text format would show this as a bold word; the test wants the tags
    // to appear as typed.
    const QString marked = QStringLiteral("<b>D\u00eda</b>");
    writeHolidays({holiday("France", "New Year", Jan1), holiday("France", "Easter Monday", Apr5),
                   holiday("France", "Labour Day", May1), holiday("Spain", "Kings", Jan1),
                   holiday("Chile", marked, Jan1), holiday("Spain", "Labour Day", May1)});
    existingAppointment(home("Easter Monday"), "France", Apr5);
    // The query sorts by description, and "<" comes before "K", so the marked holiday leads the
    // joined text.
    existingAppointment(intl(marked + " : Kings"), "International", Jan1);
    choose("France", {"Spain", "Chile"});
    answerPrompt(2);  // Easter Monday is kept: nothing is written for it
    answerPrompt(2);
    runUpdate();
    const QString intlPass = QStringLiteral("International Public Holiday");
    // Eight entries, one for each panel value: three home records, the end of that pass, the start
    // of the next, two dates and the end. The first caption stays empty during the home pass.
    const std::vector<ProgressLabels> expected{
        {"", home("New Year"), true},           // after each home record
        {"", home("New Year"), true},           // the skipped Easter Monday leaves it
        {"", home("Labour Day"), true},
        {"", home("Labour Day"), true},         // the end of the home pass
        {intlPass, "", true},                   // the start of the international pass
        {intlPass, marked + " : Kings", true},  // after each date, written or not
        {intlPass, "Labour Day", true},
        {intlPass, "Labour Day", true},         // the end of the run
    };
    EXPECT_EQ(labelsAtPanelValues, expected);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1].line, marked + " : Kings (International)");
    EXPECT_TRUE(prompts[1].lineAsWritten);
}

TEST_F(UpdateRun, AnyFailureWhileConnectingShowsTheConnectionMessageAndItsReason)
{
    struct Case {
        const char* what;
        std::function<void()> failure;
        int atStep;  // 0 opening the store, 1 connect, 2 GetNamespace
        const char* reason;
    };
    // The rows differ in the step and in the kind of exception. The last throws an int, which has
    // no what() to quote, so a fixed sentence takes the place of the reason.
    const Case cases[] = {
        {"no store for the setting", [] { throw std::runtime_error("no store for this CalendarUrl"); }, 0,
         "no store for this CalendarUrl"},
        {"a calendar failure", [] { throw calendar::CalendarError("The calendar file is locked."); }, 1,
         "The calendar file is locked."},
        {"out of memory", [] { throw std::bad_alloc(); }, 2, "std::bad_alloc"},
        {"not a standard failure", [] { throw 42; }, 1, "the calendar could not be reached (an unknown failure)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeHolidays(France);
        choose("France", {"Spain"});
        // The run is called directly and not through the button, because the function that opens
        // the store can then be replaced by one that fails.
        UpdateForms forms(modMain::wizard(), modMain::state());
        ui::MessageBoxSeen seen;
        ui::answerNextMessageBox(QMessageBox::Ok, &seen);
        const QString path = calendarPath();
        const QString errors = standardErrorOf([&] {
            update::runCalendarUpdate(forms, modMain::state().runState(), [&]() -> std::unique_ptr<calendar::CalendarStore> {
                // Step 0 fails before a store exists; for steps 1 and 2 the store is made and
                // fails when the run calls it.
                if (c.atStep == 0)
                    c.failure();
                return std::make_unique<FailingStore>(calendar::createCalendarStore(path), c.atStep, c.failure);
            });
        });
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "Error connecting to the calendar");
        EXPECT_EQ(seen.text, "Error connecting to the calendar. Please ensure it is available and try again!");
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_TRUE(errors.contains(QStringLiteral("Tavelor: ") + QLatin1String(c.reason))) << errors.toStdString();
        EXPECT_EQ(seen.detailedText, QLatin1String(c.reason));
        EXPECT_TRUE(events().empty());
        auto* progress = modMain::wizard().findChild<frmUpdate*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());  // the run returned at once, as after any failed connection
        modMain::reset();
        QFile::remove(calendarPath());
    }
}

// The calendar does not confirm everything the run sent (it fell silent, or
// refused a write, at the end): meanwhile the progress window said that it
// waits, with Cancel off; the run still ends on the last page, which says what
// was not confirmed in the calendar's own words, and so does standard error.
TEST_F(UpdateRun, WhatTheCalendarDidNotConfirmAtTheEndIsOnTheLastPage)
{
    writeHolidays(France);
    choose("France");
    const std::string failure =
        "The calendar did not answer within 60 seconds; 2 appointments are not confirmed:\n"
        "  \"Public Holiday : Easter Monday\" (France, 2027-04-05)\n"
        "  \"Public Holiday : Labour Day\" (France, 2027-05-01)";
    UpdateForms forms(modMain::wizard(), modMain::state());
    // Both start with the opposite of what is expected, so the test fails if the calendar is never
    // closed with the window loaded.
    QString saidWhileClosing;
    bool cancelOnWhileClosing = true;
    const QString path = calendarPath();
    update::RunSummary summary;
    const QString errors = standardErrorOf([&] {
        summary = update::runCalendarUpdate(forms, modMain::state().runState(), [&] {
            // Step 3 throws after the file calendar has closed. The failure text names two
            // appointments as unconfirmed, but the file holds all three, as they were stored
            // before the throw.
            return std::make_unique<FailingStore>(calendar::createCalendarStore(path), 3, [&] {
                if (frmUpdate* progress = forms.loadedUpdate()) {
                    saidWhileClosing = progress->given().lblUpdate[2];
                    cancelOnWhileClosing = progress->CancelButton->isEnabled();
                }
                throw calendar::CalendarError(failure);
            });
        });
    });
    EXPECT_EQ(saidWhileClosing, QStringLiteral("Waiting for the calendar to confirm…"));
    EXPECT_FALSE(cancelOnWhileClosing);
    EXPECT_EQ(forms.loadedUpdate(), nullptr) << "unloaded once the calendar was closed";
    EXPECT_EQ(summary.ending, update::RunSummary::Ending::Finished);
    EXPECT_EQ(summary.unconfirmed.toStdString(), failure);
    EXPECT_TRUE(errors.contains(QStringLiteral("Tavelor: ") + QString::fromStdString(failure))) << errors.toStdString();
    EXPECT_EQ(events().size(), 3u);
    const QStringList report = app::runReport(summary, QStringLiteral("the calendar")).split(QLatin1Char('\n'));
    // The first three lines of the report are left out of the comparison. Of the failure, the page
    // shows the first line, and the details carry it in full.
    EXPECT_EQ(report.mid(3).join(QLatin1Char('|')).toStdString(),
              "The calendar did not confirm everything:|"
              "The calendar did not answer within 60 seconds; 2 appointments are not confirmed:");
    EXPECT_EQ(app::runReportDetails(summary).toStdString(), failure);
}

TEST_F(UpdateRun, QuotesApostrophesAndRtfCharactersStayText)
{
    const QString quoted = QStringLiteral("The \"Big\" Day");
    const QString braces = QStringLiteral("Back\\slash {brace} – Fête 元旦 Ημέρα");
    // The apostrophe in the home country has to survive the quoting of the query, and the quotes
    // in the subject that of the calendar search. France is an international country here, so the
    // same description appears on two dates.
    writeHolidays({holiday("Côte d'Ivoire", quoted, Jan1), holiday("Côte d'Ivoire", "Other", May1),
                   holiday("Bosnia's {East}", braces, Jan1), holiday("France", braces, May1)});
    existingAppointment(home(quoted), "Côte d'Ivoire", Jan1);
    choose("Côte d'Ivoire", {"Bosnia's {East}", "France"});
    answerPrompt(2);
    runUpdate();
    ASSERT_EQ(prompts.size(), 1u);  // the quoted subject found its own appointment
    EXPECT_EQ(prompts[0].line, "Public Holiday : " + quoted + " (Côte d'Ivoire)");
    EXPECT_EQ(eventsWithSummary(home(quoted)).size(), 1u);
    EXPECT_EQ(eventsWithSummary(home("Other")).size(), 1u);  // the apostrophe selected the home records
    const auto first = eventsWithSummary(intl(braces));
    ASSERT_EQ(first.size(), 2u);
    for (const Event& e : first) {
        EXPECT_TRUE(e.description.contains(braces)) << e.description.toStdString();
        // The expected piece has a doubled backslash, escaped braces, 96 and ea from code page
        // 1252 for the dash and ê, and decimal code units for the two Chinese characters.
        EXPECT_TRUE(e.rtf.contains("Back\\\\slash \\{brace\\} \\'96 F\\'eate \\u20803?\\u26086?"));
    }
    EXPECT_TRUE(eventsWithSummary(intl(braces))[0].description.contains("Bosnia's {East}")
                || eventsWithSummary(intl(braces))[1].description.contains("Bosnia's {East}"));
}

TEST_F(UpdateRun, DatesKeepTheirDayInEveryLocale)
{
    // March 4 and October 11 stay valid dates when day and month are swapped, so a mix-up shows as
    // a wrong day. The years 1930 and 2070 lie on both sides of 2000 and would be ambiguous with
    // two digits.
    const QDate days[] = {Jan1, QDate(2027, 12, 31), QDate(2027, 2, 28), QDate(1999, 6, 30), QDate(2070, 3, 4),
                          QDate(1930, 10, 11)};
    for (const char* locale : {"en_US", "en_GB", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        QFile::remove(calendarPath());
        std::vector<Holiday> holidays;
        for (const QDate& day : days) {
            // Each holiday is named after its own date, so an event read back carries the day it
            // should have.
            holidays.push_back(holiday("France", day.toString(Qt::ISODate), day));
            holidays.push_back(holiday("Spain", day.toString(Qt::ISODate), day));
        }
        // A run writes one year: one for each year of the days.
        const QList<int> years{1930, 1999, 2027, 2070};
        writeHolidays(holidays, years);
        // This twin has to be found in each locale, so it checks the date in the search as well as
        // the date stored.
        existingAppointment(home("2027-12-31"), "France", QDate(2027, 12, 31));
        for (int year : years) {
            choose("France", {"Spain"});
            chooseYear(year);
            if (year == 2027)
                answerPrompt(2);
            runUpdate();
            modMain::reset();
        }
        EXPECT_EQ(prompts.size(), 1u);
        prompts.clear();
        const std::vector<Event> all = events();
        // Six days, each with a home and an international appointment, make 12; the kept twin
        // stands in for the home one of December 31.
        EXPECT_EQ(all.size(), 2 * std::size(days));
        for (const Event& e : all) {
            const QString description = e.summary.section(QStringLiteral(" : "), 1);
            EXPECT_EQ(e.start, QDate::fromString(description, Qt::ISODate)) << e.summary.toStdString();
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(UpdateRun, MoreRecordsThanASixteenBitCounterHoldsGiveCorrectProgress)
{
    std::vector<Holiday> holidays{holiday("France", "New Year", Jan1)};
    // The number is above 32767, the largest value of a signed 16-bit counter.
    const int total = 33000;
    // 33000 countries over 300 days from January 1 put 110 on each date, and the last day is still
    // in 2027. The same description everywhere gives one heading and one appointment a date.
    for (int i = 0; i < total; ++i)
        holidays.push_back(holiday(QStringLiteral("Country %1").arg(i, 5, 10, QLatin1Char('0')), "Festival",
                                   Jan1.addDays(i % 300)));
    writeHolidays(holidays);
    choose("France", {"Country 00000"}, true);
    runUpdate();
    EXPECT_EQ(events().size(), 301u);
    double previous = 0;
    int doubles = 0;
    // Positions must not fall within a pass; the integer 0 marks the start of the next pass, where
    // they begin again.
    for (const QVariant& v : panelValues) {
        if (isInt(v, 0))
            previous = 0;  // the international pass starts
        if (v.typeId() != QMetaType::Double)
            continue;
        ++doubles;
        EXPECT_GE(v.toDouble(), previous);
        previous = v.toDouble();
    }
    // One home record and 300 dates; the integers at the pass ends are not counted.
    EXPECT_EQ(doubles, 1 + 300);
    EXPECT_NEAR(previous, 100.0, 1e-9);
}

}  // namespace

namespace {

// The file calendar, failing at its third Save as a full disk would.
class FailingThirdSave : public calendar::CalendarStore {
public:
    explicit FailingThirdSave(std::unique_ptr<calendar::CalendarStore> file) : m_file(std::move(file)) {}
    void connect() override { m_file->connect(); }
    void GetNamespace(const QString& type) override { m_file->GetNamespace(type); }
    void GetDefaultFolder(int folderType) override { m_file->GetDefaultFolder(folderType); }
    void requireConnected() const override {}  // the wrapped store checks
    std::optional<calendar::FoundItem> Find(const QString& filter) override { return m_file->Find(filter); }
    void Delete(const calendar::FoundItem& item) override { m_file->Delete(item); }
    void Save(const calendar::AppointmentItem& item) override
    {
        // The count rises before the comparison, so two appointments are stored and the third is
        // refused without reaching the file calendar.
        if (++m_saves == 3)
            throw calendar::CalendarError("The disk is full.");
        m_file->Save(item);
    }
    void close() override { m_file->close(); }

private:
    std::unique_ptr<calendar::CalendarStore> m_file;
    int m_saves = 0;
};

// The file calendar, where one operation fails on the appointment `subject`;
// a replace goes through the store's own replace, which stores the new
// appointment before it removes the original.
class FailingOnSubject : public calendar::CalendarStore {
public:
    enum class Failing { Save, Delete };
    FailingOnSubject(std::unique_ptr<calendar::CalendarStore> file, Failing failing, QString subject)
        : m_file(std::move(file)), m_failing(failing), m_subject(std::move(subject))
    {
    }
    void connect() override { m_file->connect(); }
    void GetNamespace(const QString& type) override { m_file->GetNamespace(type); }
    void GetDefaultFolder(int folderType) override { m_file->GetDefaultFolder(folderType); }
    void requireConnected() const override {}  // the wrapped store checks
    std::optional<calendar::FoundItem> Find(const QString& filter) override { return m_file->Find(filter); }
    void Delete(const calendar::FoundItem& item) override
    {
        // Delete refuses whatever appointment it gets; the subject matters to Save alone.
        if (m_failing == Failing::Delete)
            throw calendar::CalendarError("The server refused the deletion.");
        m_file->Delete(item);
    }
    void Save(const calendar::AppointmentItem& item) override
    {
        if (m_failing == Failing::Save && item.Subject == m_subject)
            throw calendar::CalendarError("The server refused the appointment.");
        m_file->Save(item);
    }
    void close() override { m_file->close(); }

private:
    std::unique_ptr<calendar::CalendarStore> m_file;
    Failing m_failing;
    QString m_subject;
};

// Yes and Yes to All on a holiday whose replacement cannot be stored, or whose
// original cannot then be removed: the calendar keeps the original (and, in
// the second case, the replacement too), never neither, and the message names
// that holiday and says what the calendar now holds.
TEST_F(UpdateRun, AFailedReplaceKeepsTheOriginalAndNamesTheHoliday)
{
    using Failing = FailingOnSubject::Failing;
    struct Case {
        int answer;
        Failing failing;
    };
    for (const Case c : {Case{0, Failing::Save}, Case{1, Failing::Save}, Case{0, Failing::Delete},
                         Case{1, Failing::Delete}}) {
        SCOPED_TRACE(c.answer);
        SCOPED_TRACE(c.failing == Failing::Save ? "save fails" : "delete fails");
        prompts.clear();
        QFile::remove(calendarPath());
        writeHolidays(France);
        existingAppointment(home("New Year"), "France", Jan1);
        // The second twin would be the next to be replaced; under Yes to All the run would go on
        // to it without asking, so its state shows whether the run stopped.
        existingAppointment(home("Easter Monday"), "France", Apr5);
        choose("France");
        answerPrompt(c.answer);
        UpdateForms forms(modMain::wizard(), modMain::state());
        const QString path = calendarPath();
        std::string message;
        try {
            update::runCalendarUpdate(forms, modMain::state().runState(), [&] {
                return std::make_unique<FailingOnSubject>(calendar::createCalendarStore(path), c.failing,
                                                          home("New Year"));
            });
            ADD_FAILURE() << "the run did not report the failed replace";
        } catch (const calendar::ReplaceError& e) {
            message = e.what();
            // The exception tells the two outcomes apart: with a failed deletion the new
            // appointment is already stored, with a failed save it is not.
            EXPECT_EQ(e.replacementStored(), c.failing == Failing::Delete);
        }
        EXPECT_NE(message.find("\"Public Holiday : New Year\" (France, 2027-01-01)"), std::string::npos) << message;
        EXPECT_EQ(message.find("Easter"), std::string::npos) << message;
        const std::vector<Event> newYear = eventsWithSummary(home("New Year"));
        // A failed deletion leaves the original and its replacement, a failed save the original
        // alone.
        ASSERT_EQ(newYear.size(), c.failing == Failing::Delete ? 2u : 1u);
        EXPECT_TRUE(std::any_of(newYear.begin(), newYear.end(), fromEarlierRun));
        // Nothing after the failure was touched.
        const std::vector<Event> easter = eventsWithSummary(home("Easter Monday"));
        ASSERT_EQ(easter.size(), 1u);
        EXPECT_TRUE(fromEarlierRun(easter[0]));
        modMain::reset();
    }
}

TEST_F(UpdateRun, FailureDuringTheRunPropagatesAndKeepsWhatWasSaved)
{
    writeHolidays(France);
    choose("France", {"Spain"});
    UpdateForms forms(modMain::wizard(), modMain::state());
    const QString path = calendarPath();
    // The error of the third Save, Labour Day, comes out of the run to its caller instead of into
    // a message box; a connection failure is handled inside the run.
    EXPECT_THROW(update::runCalendarUpdate(forms, modMain::state().runState(),
                                           [path] {
                                               return std::make_unique<FailingThirdSave>(
                                                   calendar::createCalendarStore(path));
                                           }),
                 calendar::CalendarError);
    EXPECT_EQ(summaries(events()),
              "Public Holiday : Easter Monday @France 2027-04-05\n"
              "Public Holiday : New Year @France 2027-01-01");
    // The calendar was released: another store can open it at once.
    auto again = calendar::createCalendarStore(path);
    EXPECT_NO_THROW(again->connect());
    again->close();
}

}  // namespace
