// The year of the data chosen in the real window: the wizard walked through
// from step 1, the year chosen with its access key and the arrow keys, the
// countries with the mouse, then Update or Remove into the calendar file.
// The run writes and removes the holidays of the chosen year only; an
// appointment of another year is neither touched nor taken for a twin.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "app/modMain.h"
#include "tests/update/UpdateRunFixture.h"
#include "tests/wizard/WizardProbe.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace {

const QList<int> Years{2027, 2028, 2029};

// The same holidays in three years, and one of the home country that only 2028 has.
const std::vector<Holiday> Holidays{
    holiday("France", "New Year", {2027, 1, 1}),   holiday("France", "New Year", {2028, 1, 1}),
    holiday("France", "New Year", {2029, 1, 1}),   holiday("France", "Leap Day", {2028, 2, 29}),
    holiday("Spain", "New Year", {2027, 1, 1}),    holiday("Spain", "New Year", {2028, 1, 1}),
    holiday("Spain", "New Year", {2029, 1, 1}),    holiday("Japan", "Golden Week", {2028, 5, 3}),
};

QString home(const QString& description) { return QStringLiteral("Public Holiday : ") + description; }

int rowOf(const SortedListBox& list, const QString& country)
{
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.List(row) == country)
            return row;
    }
    ADD_FAILURE() << country.toStdString() << " is not in " << list.objectName().toStdString();
    return -1;
}

// Every event as "summary @location yyyy-MM-dd", sorted.
QStringList lines(const std::vector<Event>& events)
{
    QStringList all;
    for (const Event& e : events)
        all << QStringLiteral("%1 @%2 %3").arg(e.summary, e.location, e.start.toString(Qt::ISODate));
    all.sort();
    return all;
}

class YearChoice : public UpdateRun {
protected:
    // Starts the program and goes to step 8 the way a user does, choosing
    // `year` on the home-country page.
    void chooseInTheWindow(int year, const QString& homeCountry, const QStringList& international)
    {
        modMain::useCalendars(calendar::directAccess());
        modMain::Main();
        frmWizard& w = modMain::wizard();
        probe::showActive(w);
        for (int step = 1; step <= 4; ++step)
            w.cmdNext->click();
        w.optAgree[0]->click();
        w.cmdNext->click();
        ASSERT_EQ(modMain::state().CurrentStep, 6);

        QTest::keyClick(&w, Qt::Key_Y, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.cboYear[1]) << "Alt+Y leads to the year choice";
        for (int tries = 0; tries < 10 && w.cboYear[1]->currentText().toInt() != year; ++tries)
            QTest::keyClick(w.cboYear[1], w.cboYear[1]->currentText().toInt() < year ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(w.cboYear[1]->currentText(), QString::number(year));

        probe::clickEntry(w, 1, rowOf(*w.lstDates[1], homeCountry));
        w.cmdHome->click();
        w.cmdNext->click();
        ASSERT_EQ(modMain::state().CurrentStep, 7);
        EXPECT_EQ(w.cboYear[0]->currentText(), QString::number(year)) << "both pages show one year";
        for (const QString& country : international) {
            probe::clickEntry(w, 2, rowOf(*w.lstDates[2], country));
            w.cmdAdd[1]->click();
        }
        w.cmdNext->click();
        ASSERT_EQ(modMain::state().CurrentStep, 8);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavelor Public Holidays %1").arg(year));
    }
};

TEST_F(YearChoice, UpdateWritesTheChosenYearsHolidaysAndLeavesAnotherYearsAlone)
{
    writeHolidays(Holidays, Years);
    // Written by a run for 2027; 2028 must neither replace it nor ask about it.
    existingAppointment(home("New Year"), "France", {2027, 1, 1});
    chooseInTheWindow(2028, "France", {"Spain", "Japan"});
    runUpdate();

    ASSERT_EQ(modMain::state().CurrentStep, 9);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(lines(events()), QStringList({
                                   "International Public Holiday : Golden Week @International 2028-05-03",
                                   "International Public Holiday : New Year @International 2028-01-01",
                                   "Public Holiday : Leap Day @France 2028-02-29",
                                   "Public Holiday : New Year @France 2027-01-01",
                                   "Public Holiday : New Year @France 2028-01-01",
                               }));
    const std::vector<Event> earlier = eventsWithSummary(home("New Year"));
    EXPECT_EQ(std::count_if(earlier.begin(), earlier.end(),
                            [](const Event& e) { return e.description == "from an earlier run 0"; }),
              1);
    EXPECT_EQ(runReport().section('\n', 1), "Year: 2028\n4 appointments written.");
}

TEST_F(YearChoice, RemoveTakesOutTheChosenYearsHolidaysOnly)
{
    writeHolidays(Holidays, Years);
    for (int year : {2027, 2028}) {
        chooseInTheWindow(year, "France", {"Spain"});
        runUpdate();
        modMain::reset();
    }
    const QStringList both = lines(events());
    ASSERT_EQ(both.size(), 5);  // New Year at home and abroad in both years, and Leap Day

    chooseInTheWindow(2028, "France", {"Spain"});
    runRemoval();
    EXPECT_EQ(lines(events()), QStringList({"International Public Holiday : New Year @International 2027-01-01",
                                            "Public Holiday : New Year @France 2027-01-01"}));
    EXPECT_EQ(runReport().section('\n', 1), "Year: 2028\n3 appointments were removed.");
}

}  // namespace
