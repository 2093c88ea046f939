// The country lists of pages 3 and 4: Home, Add, Remove, Select All, Remove
// All, clicks and double clicks, driven with the mouse on a shown wizard.
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ModuleState.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/wizard/WizardProbe.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace {

using probe::entries;

// Everything the lists and their buttons hold.
struct ListsState {
    // Entries of lstDates(1), lstDates(2) and lstDates(3) in row order, so a country that lands in
    // another row counts as a change of state.
    QStringList available1, available2, chosen;
    // ListIndex of each list, which is -1 where no entry is selected.
    int selected1, selected2, selected3;
    QString home;
    bool selectAll;
    bool homeButton;
    bool next;
    // One character for each button in the order Select All, Add, Remove, Remove All, with a dash
    // for a button that is off: "SA--" offers Select All and Add, "---M" offers Remove All alone.
    QString page4;
    bool operator==(const ListsState&) const = default;
};

// GoogleTest finds it by argument lookup when a comparison fails. The second available list, the
// selections and the flags are not printed, so two states that print alike may still differ.
void PrintTo(const ListsState& s, std::ostream* os)
{
    *os << "home=" << s.home.toStdString() << " chosen=" << s.chosen.join(',').toStdString()
        << " available=" << s.available1.join(',').toStdString() << " page4=" << s.page4.toStdString();
}

class CountryLists : public ::testing::Test {
protected:
    // Declared before the window because the window is built on it; members are destroyed in
    // reverse order, so the state also outlives the window.
    modMain::ModuleState state;
    frmWizard window{state.wizardState()};

    void SetUp() override
    {
        // Both available lists start with the same countries, the chosen list starts empty, and no
        // home country is set.
        for (const QString& country : fixture::countries()) {
            window.lstDates[1]->AddItem(country);
            window.lstDates[2]->AddItem(country);
        }
        probe::showActive(window);
    }

    SortedListBox& list(int index) { return *window.lstDates[index]; }

    int rowOf(int index, const QString& country)
    {
        // An absent country gives -1. The expectation records the failure but does not stop the
        // test, so the caller goes on with row -1.
        const int row = entries(list(index)).indexOf(country);
        EXPECT_GE(row, 0) << country.toStdString() << " is not in lstDates(" << index << ")";
        return row;
    }
    void click(int index, const QString& country) { probe::clickEntry(window, index, rowOf(index, country)); }
    void doubleClick(int index, const QString& country)
    {
        probe::doubleClickEntry(window, index, rowOf(index, country));
    }
    void ctrlClickSelected(int index)
    {
        // A Ctrl+click on the selected entry takes its selection away. An entry must be selected
        // beforehand, since item(-1) is null and has no place to click.
        SortedListBox& box = list(index);
        const QPoint at = box.visualItemRect(box.item(box.ListIndex())).center();
        QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    }
    void home(const QString& country)
    {
        // The click on the entry comes first because it enables Home, and click() on a disabled
        // button does nothing.
        click(1, country);
        window.cmdHome->click();
    }
    void add(const QString& country)
    {
        click(2, country);
        window.cmdAdd[1]->click();
    }

    ListsState snapshot() const
    {
        // The values are matched to the fields of ListsState by position, so a new or moved field
        // must change in both places.
        return {entries(*window.lstDates[1]),
                entries(*window.lstDates[2]),
                entries(*window.lstDates[3]),
                window.lstDates[1]->ListIndex(),
                window.lstDates[2]->ListIndex(),
                window.lstDates[3]->ListIndex(),
                window.lblHome->text(),
                state.SelectAllInternational,
                window.cmdHome->isEnabled(),
                window.cmdNext->isEnabled(),
                probe::page4Buttons(window)};
    }

    // The expected content of a list: the fixture's countries in sorted order without those in
    // `left`. Names in `left` that the fixture lacks have no effect.
    QStringList allBut(const QStringList& left)
    {
        QStringList rest;
        for (const QString& country : sorted(fixture::countries())) {
            if (!left.contains(country))
                rest << country;
        }
        return rest;
    }

    static QStringList sorted(QStringList texts)
    {
        // Uses the list box's own ordering, so an expected list can be compared with the entries
        // row by row.
        std::sort(texts.begin(), texts.end(), SortedListBox::sortsBefore);
        return texts;
    }
};

TEST_F(CountryLists, TheFirstHomeCountryLeavesBothListsAndMovesTheFocusToNext)
{
    window.cmdNext->setEnabled(false);  // as at step 6 before a home country is chosen
    click(1, "France");
    EXPECT_TRUE(window.cmdHome->isEnabled());
    window.cmdHome->click();
    EXPECT_EQ(window.lblHome->text(), "France");
    EXPECT_EQ(entries(list(1)), allBut({"France"}));
    EXPECT_EQ(entries(list(2)), allBut({"France"}));
    EXPECT_TRUE(window.cmdNext->isEnabled());
    EXPECT_FALSE(window.cmdHome->isEnabled());
    EXPECT_EQ(probe::focus(window), "cmdNext");
}

TEST_F(CountryLists, AnotherHomeCountryReturnsThePreviousOneToItsSortedPlace)
{
    home("France");
    // France is home at this point. Choosing Japan must put France back into both lists, which is
    // why allBut({"Japan"}) includes it.
    home("Japan");
    EXPECT_EQ(window.lblHome->text(), "Japan");
    EXPECT_EQ(entries(list(1)), allBut({"Japan"}));
    EXPECT_EQ(entries(list(2)), allBut({"Japan"}));
}

TEST_F(CountryLists, ADoubleClickOnAnAvailableCountryMakesItTheHomeCountry)
{
    doubleClick(1, "Cuba");
    EXPECT_EQ(window.lblHome->text(), "Cuba");
    EXPECT_EQ(entries(list(2)), allBut({"Cuba"}));
    EXPECT_FALSE(window.cmdHome->isEnabled());
}

TEST_F(CountryLists, ADoubleClickAddsOneCountryAndKeepsSelectAllOnOffer)
{
    doubleClick(2, "Brazil");
    EXPECT_EQ(entries(list(3)), QStringList({"Brazil"}));
    // A chosen country leaves the home-country list too, so it cannot be picked as the home
    // country as well.
    EXPECT_EQ(entries(list(1)), allBut({"Brazil"}));
    EXPECT_EQ(probe::page4Buttons(window), "S---");  // the list has entries but no selection
}

TEST_F(CountryLists, ADoubleClickOnAChosenCountryRemovesIt)
{
    home("France");
    // The click turns on Select All; without it the button could still be disabled and its click()
    // would do nothing.
    click(2, "Cuba");
    window.cmdAdd[0]->click();  // Select All
    doubleClick(3, "Japan");
    EXPECT_EQ(entries(list(3)), allBut({"France", "Japan"}));
    EXPECT_EQ(entries(list(1)), QStringList({"Japan"}));
    EXPECT_EQ(entries(list(2)), QStringList({"Japan"}));
    // Once one country has been taken out, the chosen list no longer holds every country, so the
    // flag must fall.
    EXPECT_FALSE(state.SelectAllInternational);
}

TEST_F(CountryLists, AddingTheLastAvailableCountryWithdrawsSelectAllAndAdd)
{
    home("France");
    // A copy taken before the loop, because each add removes an entry from the list being walked.
    const QStringList rest = entries(list(2));
    for (const QString& country : rest)
        add(country);
    EXPECT_EQ(list(2).ListCount(), 0);
    EXPECT_EQ(entries(list(3)), allBut({"France"}));
    EXPECT_EQ(probe::page4Buttons(window), "----");
    // Every available country is chosen here, yet one by one; the flag records the use of Select
    // All, not a full list.
    EXPECT_FALSE(state.SelectAllInternational);
}

TEST_F(CountryLists, SelectAllTakesEveryCountryButTheHomeCountry)
{
    home("Germany");
    // Two countries are chosen before Select All, so the comparison below also shows that they are
    // not entered a second time.
    add("Zambia");
    add("Cuba");
    click(2, "Japan");
    window.cmdAdd[0]->click();
    EXPECT_EQ(entries(list(3)), allBut({"Germany"}));
    EXPECT_EQ(list(1).ListCount(), 0);
    EXPECT_EQ(list(2).ListCount(), 0);
    EXPECT_TRUE(state.SelectAllInternational);
    EXPECT_EQ(probe::page4Buttons(window), "----");
    EXPECT_EQ(probe::focus(window), "cmdNext");
}

TEST_F(CountryLists, RemovingACountryAfterSelectAllMakesItAvailableOnBothPages)
{
    home("Germany");
    click(2, "Japan");
    window.cmdAdd[0]->click();
    click(3, "Ireland");
    EXPECT_EQ(probe::page4Buttons(window), "--RM");
    window.cmdRemove[0]->click();
    EXPECT_FALSE(state.SelectAllInternational);
    // Select All had emptied both available lists, so the removed country is their only entry.
    EXPECT_EQ(entries(list(1)), QStringList({"Ireland"}));
    EXPECT_EQ(entries(list(2)), QStringList({"Ireland"}));
    EXPECT_EQ(entries(list(3)), allBut({"Germany", "Ireland"}));
    EXPECT_EQ(probe::page4Buttons(window), "---M");  // entries left, none selected
}

TEST_F(CountryLists, RemoveAllReturnsEveryChosenCountry)
{
    home("Germany");
    add("Zambia");
    add("Australia");
    // A click in the chosen list is what offers Remove and Remove All.
    click(3, "Zambia");
    window.cmdRemove[1]->click();
    EXPECT_EQ(list(3).ListCount(), 0);
    EXPECT_EQ(entries(list(1)), allBut({"Germany"}));
    EXPECT_EQ(entries(list(2)), allBut({"Germany"}));
    EXPECT_FALSE(state.SelectAllInternational);
    // The available list is full again, but no button is offered until the next click in a list.
    EXPECT_EQ(probe::page4Buttons(window), "----");
    EXPECT_EQ(probe::focus(window), "cmdNext");
}

TEST_F(CountryLists, APage4ClickOffersOneDirectionOnly)
{
    // Gives the chosen list an entry, so that both lists of page 4 can be clicked in turn.
    add("Brazil");
    click(2, "Cuba");
    EXPECT_EQ(probe::page4Buttons(window), "SA--");
    click(3, "Brazil");
    EXPECT_EQ(probe::page4Buttons(window), "--RM");
    click(2, "Cuba");
    EXPECT_EQ(probe::page4Buttons(window), "SA--");
}

TEST_F(CountryLists, AClickThatLeavesNoSelectionWithdrawsTheButtons)
{
    click(2, "Cuba");
    ASSERT_EQ(probe::page4Buttons(window), "SA--");
    probe::clickEntry(window, 3, -1);  // the empty chosen list
    EXPECT_EQ(probe::page4Buttons(window), "----");

    click(1, "Cuba");
    ASSERT_TRUE(window.cmdHome->isEnabled());
    // Deselecting is a click as well, and it must turn Home off just as selecting turned it on.
    ctrlClickSelected(1);
    EXPECT_EQ(list(1).ListIndex(), -1);
    EXPECT_FALSE(window.cmdHome->isEnabled());
}

TEST_F(CountryLists, HomeAddRemoveAndDoubleClicksDoNothingWithoutASelection)
{
    // Leaves entries in the lists with none selected: each Ctrl+click undoes the click before it.
    home("France");
    add("Cuba");
    click(3, "Cuba");
    ctrlClickSelected(3);
    click(2, "Japan");
    ctrlClickSelected(2);
    const ListsState before = snapshot();
    // Called directly because the buttons are off without a selection, and their click() would
    // never reach the handlers.
    window.MoveHome();
    window.AddInternational();
    window.RemoveInternational();
    for (int index = 1; index <= 3; ++index)
        window.lstDates_DblClick(index);
    EXPECT_EQ(snapshot(), before);
}

// Random sequences of what a user can do on pages 3 and 4 keep the three
// invariants of the lists and the rules of the page 4 buttons.
TEST_F(CountryLists, RandomSequencesKeepTheInvariants)
{
    // The fixed seed gives the same sequences in each run, so a failure can be repeated.
    QRandomGenerator random(20270101);
    const QStringList all = sorted(fixture::countries());
    for (int sequence = 0; sequence < 300; ++sequence) {
        // Each sequence starts from a new state and a new wizard; the state comes first because
        // the wizard refers to it.
        modMain::ModuleState sequenceState;
        frmWizard w(sequenceState.wizardState());
        for (const QString& country : all) {
            w.lstDates[1]->AddItem(country);
            w.lstDates[2]->AddItem(country);
        }
        w.show();
        QString trail;
        for (int step = 0; step < 30; ++step) {
            // Draws 0 to 7. Values 5 and 6 both mean a single click, which makes clicks twice as
            // likely as any other action.
            const int action = random.bounded(8);
            const int index = 1 + random.bounded(3);
            SortedListBox& box = *w.lstDates[index];
            const int count = box.ListCount();
            // -1 means a click beside the entries: the only choice for an empty list, and
            // otherwise taken one time in eight. The test for an empty list comes first, so
            // bounded() is not asked for a row out of none.
            const int row = count == 0 || random.bounded(8) == 0 ? -1 : random.bounded(count);
            // Kept for the failure text: " 5:2:3" is a click on row 3 of lstDates(2). Actions 0 to
            // 4 press a button and ignore the list and row.
            trail += QStringLiteral(" %1:%2:%3").arg(action).arg(index).arg(row);
            switch (action) {
            // The buttons are pressed whether enabled or not, since click() on a disabled one
            // changes nothing.
            case 0: w.cmdHome->click(); break;
            case 1: w.cmdAdd[1]->click(); break;
            case 2: w.cmdRemove[0]->click(); break;
            case 3: w.cmdAdd[0]->click(); break;
            case 4: w.cmdRemove[1]->click(); break;
            case 5:
            case 6:
                // A click beside the entries needs free space below them, so row -1 is used only
                // while the list has fewer than five.
                if (row >= 0 || count < 5)
                    probe::clickEntry(w, index, row);
                break;
            case 7:
                if (row >= 0 || count < 5)
                    probe::doubleClickEntry(w, index, row);
                break;
            }
            const QStringList a1 = entries(*w.lstDates[1]);
            const QStringList a2 = entries(*w.lstDates[2]);
            const QStringList chosen = entries(*w.lstDates[3]);
            const QString home = w.lblHome->text();
            SCOPED_TRACE(("sequence " + QString::number(sequence) + trail).toStdString());
            ASSERT_EQ(a1, a2);
            ASSERT_EQ(a1, sorted(a1));
            ASSERT_EQ(chosen, sorted(chosen));
            QStringList everywhere = a1 + chosen;
            if (!home.isEmpty())
                everywhere << home;
            // Each country is in exactly one place: available, chosen or home. A lost country
            // makes the joined list too short, and one held twice makes it too long.
            ASSERT_EQ(sorted(everywhere), all);
            // Checked in one direction only, because adding the countries singly can fill the
            // chosen list while the flag stays false.
            if (sequenceState.SelectAllInternational) {
                ASSERT_TRUE(a1.isEmpty());
                QStringList expected = all;
                // With no home country yet, the empty text matches no entry and all countries must
                // be chosen.
                expected.removeOne(home);
                ASSERT_EQ(chosen, expected);
                ASSERT_FALSE(w.cmdAdd[0]->isEnabled() || w.cmdAdd[1]->isEnabled());
            }
            const bool adding = w.cmdAdd[0]->isEnabled() || w.cmdAdd[1]->isEnabled();
            const bool removing = w.cmdRemove[0]->isEnabled() || w.cmdRemove[1]->isEnabled();
            // The two pairs of buttons exclude each other: nothing may be offered for adding while
            // something is offered for removing.
            ASSERT_FALSE(adding && removing);
            if (removing) {
                ASSERT_FALSE(chosen.isEmpty());
            }
        }
    }
}

}  // namespace
