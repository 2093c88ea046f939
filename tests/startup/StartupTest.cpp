// Main over a real holiday database: what the wizard shows after start-up, and
// the failures that stop it.
#include <QTest>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/DataYears.h"
#include "app/StringTable.h"
#include "app/modMain.h"
#include "data/DataSource.h"
#include "ui/ModalSeam.h"
#include "tests/support/TestSupport.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/wizard/WizardProbe.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace {

// The file comes from the source tree, not from the program. Latin-1 maps each byte to one
// character, so a comparison with the wizard's RTF is exact to the byte. A file that cannot be
// opened fails the test but still returns an empty string.
QString resourceFile(const QString& name)
{
    QFile file(QDir(testsupport::sourceDir()).filePath(QStringLiteral("resources/strings/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(file.readAll());
}

// Main works on state that modMain keeps for the whole process, so every test that runs it must
// end with a reset, or the next test would start from the wizard and year left behind.
class Startup : public ::testing::Test {
protected:
    // Removed with the fixture object, which happens after TearDown, so the database file is still
    // there while modMain is being reset.
    QTemporaryDir folder;

    // The configuration has to be on disk before Main runs, since Main finds the database through
    // it. Main gets no year here; a test that asks for one makes these calls itself.
    void start(const fixture::Contents& contents)
    {
        fixture::writeConfiguration(fixture::writeDatabase(folder.path(), contents));
        modMain::useCalendars(calendar::directAccess());
        modMain::Main();
    }
    void TearDown() override { modMain::reset(); }
    frmWizard& wizard() { return modMain::wizard(); }
    // ASSERT_TRUE needs a function returning void, and its failure leaves only this function:
    // after a timeout the calling test goes on with its own checks. Waiting with qWaitFor also
    // runs the event loop, without which the lists would never fill.
    static void waitForCountryLists()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return modMain::state().CountryListsFilled; }, 30'000));
    }
};

TEST_F(Startup, ShowsTheFirstPageWithEveryTextInItsPlace)
{
    start(fixture::standardContents());
    const modMain::ModuleState& state = modMain::state();
    frmWizard& w = wizard();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(state.CurrentStep, 1);
    EXPECT_EQ(w.windowTitle(), fixture::Caption);  // the Master record of 2027, the year nearest to today
    EXPECT_EQ(w.rtbPage->textRTF(), fixture::marketingText(1));
    EXPECT_EQ(probe::visiblePages(w), QList<int>({1}));
    EXPECT_EQ(probe::bar(w), "--N-A");
    EXPECT_EQ(state.AppointmentBody, fixture::marketingText(7));
    EXPECT_EQ(state.SponsorText, fixture::marketingText(2));
    EXPECT_EQ(w.rtbLicense->textRTF(), fixture::marketingText(10));
    EXPECT_EQ(state.DuplicateNotice, fixture::marketingText(11));
    EXPECT_EQ(state.DataYear, "2027");
    EXPECT_EQ(w.cboYear[0]->currentText(), "2027");
    EXPECT_EQ(w.cboYear[1]->currentText(), "2027");
    EXPECT_EQ(w.rtbHeader[1]->textRTF(), resourceFile("101.rtf"));
    EXPECT_EQ(w.rtbHeader[2]->textRTF(), resourceFile("102.rtf"));
    EXPECT_FALSE(state.SelectAllInternational);
}

// The wizard shows before the holidays are read; the lists fill once they are,
// from the event loop.
TEST_F(Startup, BothCountryListsHoldEveryCountryOnceInTheSameOrder)
{
    start(fixture::standardContents());
    waitForCountryLists();
    frmWizard& w = wizard();
    QStringList expected = fixture::countries();
    // Sorting with the list box's own comparison makes this a check that no country is lost,
    // doubled or out of place by that rule; whether the rule suits a language is not tested here.
    std::sort(expected.begin(), expected.end(), SortedListBox::sortsBefore);
    EXPECT_EQ(probe::entries(*w.lstDates[1]), expected);
    EXPECT_EQ(probe::entries(*w.lstDates[2]), expected);
    EXPECT_EQ(w.lstDates[3]->ListCount(), 0);
    EXPECT_TRUE(w.lblHome->text().isEmpty());
    EXPECT_EQ(w.lstDates[1]->ListIndex(), -1);
}

// The filled flag must be set even when there is no row to read, or the wait would time out.
// Without the wait the counts would prove nothing, because the lists are empty before the filling
// too.
TEST_F(Startup, AnEmptyDatesTableGivesEmptyLists)
{
    fixture::Contents contents = fixture::standardContents();
    contents.dates.clear();
    start(contents);
    waitForCountryLists();
    EXPECT_EQ(wizard().lstDates[1]->ListCount(), 0);
    EXPECT_EQ(wizard().lstDates[2]->ListCount(), 0);
    EXPECT_EQ(wizard().rtbPage->textRTF(), fixture::marketingText(1));
}

// A database of several years, one Master record each, in no order, one year
// twice (its first record counts).
fixture::Contents threeYears()
{
    // Only the Master table is replaced, the other tables stay as in the standard contents. The
    // columns are caption, year and version.
    fixture::Contents contents = fixture::standardContents();
    contents.master = {{QStringLiteral("Holidays 2029"), 2029, QStringLiteral("2029.1")},
                       {QStringLiteral("Holidays 2027"), 2027, QStringLiteral("2027.1")},
                       {QStringLiteral("Holidays 2028"), 2028, QStringLiteral("2028.1")},
                       {QStringLiteral("Holidays 2028 again"), 2028, QStringLiteral("2028.2")}};
    return contents;
}

QStringList offered(const QComboBox& choice)
{
    QStringList years;
    for (int i = 0; i < choice.count(); ++i)
        years << choice.itemText(i);
    return years;
}

// Both pages offer the database's years and show the chosen one; choosing on
// either page changes both, DataYear, the caption and the Master record the
// About box reads the data's version from.
TEST_F(Startup, TheYearChoiceOffersTheDatabasesYearsAndTheChosenYearsCaption)
{
    // The steps of start() are repeated here because Main must be given 2029.
    fixture::writeConfiguration(fixture::writeDatabase(folder.path(), threeYears()));
    modMain::useCalendars(calendar::directAccess());
    modMain::Main(2029);
    frmWizard& w = wizard();
    for (const QComboBox* choice : w.cboYear)
        EXPECT_EQ(offered(*choice), QStringList({"2027", "2028", "2029"}));
    struct Step {
        int page;  // the page whose year choice is used
        int year;
        const char* caption;
        const char* version;
    };
    // The first step picks the year that is already shown, so it changes nothing and checks what
    // Main(2029) set up. The later steps alternate between the pages, so each box is seen both
    // leading and following.
    const Step steps[] = {
        {0, 2029, "Holidays 2029", "2029.1"},  // --year
        {1, 2028, "Holidays 2028", "2028.1"},
        {0, 2027, "Holidays 2027", "2027.1"},
        {1, 2029, "Holidays 2029", "2029.1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.year);
        // findText gives -1 for a year that is not offered, which clears the box and makes the
        // next comparison fail.
        w.cboYear[s.page]->setCurrentIndex(w.cboYear[s.page]->findText(QString::number(s.year)));
        EXPECT_EQ(w.cboYear[0]->currentText(), QString::number(s.year));
        EXPECT_EQ(w.cboYear[1]->currentText(), QString::number(s.year));
        EXPECT_EQ(modMain::state().DataYear, QString::number(s.year));
        EXPECT_EQ(w.windowTitle(), QLatin1String(s.caption));
        // For 2028 this must be 2028.1 from the first record, not 2028.2 from the repeated one.
        EXPECT_EQ(w.dtaMaster->Fields(QStringLiteral("Version")).toString(), QLatin1String(s.version));
    }
}

// Without --year the wizard opens on the year the day suggests, among those held.
TEST_F(Startup, WithoutAYearAskedForTheWizardOpensOnTheYearOfToday)
{
    start(threeYears());
    // The expected year is worked out from the current date by the program's own rule, so the test
    // holds in any year; nullopt stands for no year asked for.
    const int expected = app::firstOfferedYear({2027, 2028, 2029}, QDate::currentDate(), std::nullopt);
    EXPECT_EQ(wizard().cboYear[0]->currentText(), QString::number(expected));
    EXPECT_EQ(wizard().cboYear[1]->currentText(), QString::number(expected));
    EXPECT_EQ(wizard().windowTitle(), QStringLiteral("Holidays %1").arg(expected));
}

TEST_F(Startup, AYearTheDatabaseDoesNotHoldStopsMainBeforeTheWizardShows)
{
    fixture::writeConfiguration(fixture::writeDatabase(folder.path(), threeYears()));
    modMain::useCalendars(calendar::directAccess());
    try {
        modMain::Main(2030);
        ADD_FAILURE() << "Main took a year the database does not hold";
    } catch (const app::YearNotHeld& e) {
        // The years are named sorted and once each, although the table holds them as 2029, 2027,
        // 2028, 2028.
        EXPECT_STREQ(e.what(), "The holiday database does not hold the year 2030; it holds 2027, 2028, 2029.");
    }
    EXPECT_FALSE(wizard().isVisible());
}

TEST_F(Startup, TheStringTableHoldsTheTwoPageHeaders)
{
    EXPECT_TRUE(app::LoadResString(101).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(app::LoadResString(101).contains("Home Public Holidays"));
    EXPECT_TRUE(app::LoadResString(102).endsWith("dates.\\fs10\\par}"));
    EXPECT_THROW(app::LoadResString(103), std::runtime_error);
}

// Each failure stops Main with a message that says what is wrong.
struct Failure {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. The path it gets is
    // an ending added to the written file's path: ".missing" turns dates.hdx into
    // dates.hdx.missing.
    void (*spoil)(fixture::Contents&, QString& password, QString& path);
    const char* message;  // a part of the message
};

// An invalid QVariant stands for a null field. Column 0 of Master is the caption and 1 the year;
// column 1 of Marketing is the text.
void setNull(jet::Row& row, int column) { row[size_t(column)] = QVariant(); }

// Marketing rows are picked by position, not by record number: index 7 is record 10, index 5 is
// record 6, and the last row is record 11. The full stop in "Marketing text 1." keeps it from
// matching a message about record 10 or 11.
const Failure Failures[] = {
    {"missing file", [](fixture::Contents&, QString&, QString& path) { path += ".missing"; }, "dates.hdx.missing"},
    {"wrong password", [](fixture::Contents&, QString& password, QString&) { password = "wrong12"; },
     "Not a valid password."},
    {"null caption", [](fixture::Contents& c, QString&, QString&) { setNull(c.master[0], 0); }, "Caption"},
    {"null year", [](fixture::Contents& c, QString&, QString&) { setNull(c.master[0], 1); }, "Year"},
    {"empty Master", [](fixture::Contents& c, QString&, QString&) { c.master.clear(); }, "Master"},
    // Any Master record can be chosen: each needs its year and caption.
    {"null year of the second year", [](fixture::Contents& c, QString&, QString&) { setNull(c.master[1], 1); },
     "the Year of its Master table is empty"},
    {"null caption of the second year", [](fixture::Contents& c, QString&, QString&) { setNull(c.master[1], 0); },
     "the Caption of its Master table is empty"},
    {"null licence", [](fixture::Contents& c, QString&, QString&) { setNull(c.marketing[7], 1); },
     "Marketing text 10"},
    {"missing record 11", [](fixture::Contents& c, QString&, QString&) { c.marketing.pop_back(); },
     "Marketing text 11"},
    // The pages of the steps: records 1 to 6 (the fixture holds them in that order first).
    {"missing page record 1", [](fixture::Contents& c, QString&, QString&) { c.marketing.erase(c.marketing.begin()); },
     "Marketing text 1."},
    {"missing page record 4",
     [](fixture::Contents& c, QString&, QString&) { c.marketing.erase(c.marketing.begin() + 3); },
     "Marketing text 4."},
    {"null page record 6", [](fixture::Contents& c, QString&, QString&) { setNull(c.marketing[5], 1); },
     "Marketing text 6 is empty"},
};

TEST_F(Startup, EachFailureStopsMainWithAMessage)
{
    for (const Failure& failure : Failures) {
        SCOPED_TRACE(failure.name);
        fixture::Contents contents = fixture::standardContents();
        QString password = fixture::Password;
        QString path;
        // Must come before the database is written, as it changes the contents that go into the
        // file.
        failure.spoil(contents, password, path);
        const QString written = fixture::writeDatabase(folder.path(), contents);
        fixture::writeConfiguration(written + path, password);
        try {
            modMain::useCalendars(calendar::directAccess());
            modMain::Main();
            ADD_FAILURE() << "Main did not fail";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(QLatin1String(failure.message))) << e.what();
        }
        // TearDown runs only once, after the whole loop, so each round clears the state itself
        // before the next Main.
        modMain::reset();
    }
}

// With an empty path there is no file name to report, so the message has to name the setting that
// is needed.
TEST_F(Startup, NoConfiguredDatabaseStopsMainWithAMessage)
{
    fixture::writeConfiguration(QString(), QString());
    try {
        modMain::useCalendars(calendar::directAccess());
        modMain::Main();
        ADD_FAILURE() << "Main did not fail";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains("DatabasePath")) << e.what();
    }
}

}  // namespace
