// The sorted list box: one order for every list, the selection through
// inserts and removals, and the Click and DblClick a user's actions give.
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/wizard/WizardProbe.h"
#include "ui/SortedListBox.h"

namespace {

// The lists compare like an English-speaking user's system does.
class EnglishLocale : public ::testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};
// Initialising this variable registers the environment before the tests run. GoogleTest then owns
// the object and calls its SetUp before the first test.
const auto* const englishLocale = ::testing::AddGlobalTestEnvironment(new EnglishLocale);

// Adds the texts one at a time to whatever the list already holds and returns all its entries in
// list order.
QStringList filled(SortedListBox& list, const QStringList& texts)
{
    for (const QString& text : texts)
        list.AddItem(text);
    return probe::entries(list);
}

// A list that is really on screen, for the tests that send mouse clicks and keys: item rectangles
// need a laid-out list, and a click needs a place to land.
struct ShownList {
    SortedListBox list;
    ShownList(const QStringList& texts)
    {
        list.resize(200, 300);
        filled(list, texts);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QPoint at(int row) { return list.visualItemRect(list.item(row)).center(); }
    // Near the bottom of the 300 pixels given to the list, below the three rows of the test that
    // clicks here.
    QPoint empty() { return QPoint(100, 290); }
};

}  // namespace

TEST(SortedListBox, EntriesTakeTheirPlaceInTheLocaleOrderWhateverTheOrderOfAdding)
{
    const QStringList unsorted = {"Cuba", "canada", "Åland Islands", "Costa Rica", "Brazil", "Côte d'Ivoire",
                                  "Australia"};
    const QStringList ascending = {"Åland Islands", "Australia", "Brazil", "canada", "Costa Rica",
                                   "Côte d'Ivoire", "Cuba"};
    SortedListBox forward;
    SortedListBox backward;
    // The same texts added from last to first must give the same list, so the order cannot depend
    // on the order of adding.
    const QStringList reversed(unsorted.crbegin(), unsorted.crend());
    EXPECT_EQ(filled(forward, unsorted), ascending);
    EXPECT_EQ(filled(backward, reversed), ascending);
}

TEST(SortedListBox, TextsThatDifferOnlyInCaseKeepOneOrderInEveryList)
{
    SortedListBox a;
    SortedListBox b;
    filled(a, {"niger", "Niger", "Nigeria"});
    filled(b, {"Nigeria", "Niger", "niger"});
    // The two lists are compared with each other, not with a fixed order: which of "niger" and
    // "Niger" comes first is left open, as long as it is the same in both.
    EXPECT_EQ(probe::entries(a), probe::entries(b));
    // Case must not outweigh length: either spelling of the shorter word comes before either
    // spelling of the longer one.
    EXPECT_TRUE(SortedListBox::sortsBefore("Niger", "nigeria"));
    EXPECT_TRUE(SortedListBox::sortsBefore("niger", "Nigeria"));
}

TEST(SortedListBox, TextsAddedTogetherTakeThePlacesTheyTakeOneByOne)
{
    struct Case {
        const char* what;
        QStringList before;
        QStringList added;
    };
    const Case cases[] = {
        {"into an empty list", {}, {"Cuba", "canada", "Åland Islands", "Côte d'Ivoire", "Costa Rica", "Australia"}},
        {"texts that differ only in case", {}, {"Nigeria", "niger", "Niger", "NIGER"}},
        {"into a list that has entries", {"Brazil", "niger"}, {"Niger", "Åland Islands", "Zambia"}},
        {"nothing", {"Brazil"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortedListBox oneByOne;
        SortedListBox together;
        // Adding one by one gives the expected order; AddItems must match it, also among entries
        // that were there before.
        filled(oneByOne, c.before + c.added);
        filled(together, c.before);
        together.AddItems(c.added);
        EXPECT_EQ(probe::entries(together), probe::entries(oneByOne));
    }
}

TEST(SortedListBox, InsertingKeepsTheSelectionOnItsEntry)
{
    SortedListBox list;
    filled(list, {"France", "Japan"});
    list.setCurrentRow(1);  // Japan
    list.AddItem("Brazil");
    list.AddItem("Zambia");
    // Brazil goes in before France and pushes Japan from row 1 to row 2; Zambia goes in after it
    // and moves nothing.
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.List(list.ListIndex()), "Japan");
}

TEST(SortedListBox, RemovingTheSelectedEntryLeavesNoSelectionAndNoCurrentEntry)
{
    ShownList shown({"Brazil", "France", "Japan", "Zambia"});
    SortedListBox& list = shown.list;
    list.setFocus();
    // A real click makes the entry both selected and current, so the checks below cover both
    // states.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, shown.at(1));
    ASSERT_EQ(list.ListIndex(), 1);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentItem(), nullptr);
    // Space must not select the neighbour that Qt would have made current.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(SortedListBox, RemovingAnotherEntryKeepsTheSelectionOnItsEntry)
{
    SortedListBox list;
    filled(list, {"Brazil", "France", "Japan"});
    list.setCurrentRow(2);
    // Japan moves up from row 2 to row 1 here, and to row 0 once France, by then the first entry,
    // is removed as well.
    list.RemoveItem(0);
    EXPECT_EQ(list.List(list.ListIndex()), "Japan");
    list.RemoveItem(1 - 1);  // France
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.List(0), "Japan");
}

TEST(SortedListBox, ClearEmptiesTheList)
{
    SortedListBox list;
    filled(list, {"Brazil", "France"});
    // Clearing starts with an entry selected, so the -1 below shows that the selection went with
    // the entries.
    list.setCurrentRow(0);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(SortedListBox, AMouseClickOnAnEntryOrAnEmptyPartGivesOneClick)
{
    ShownList shown({"Brazil", "France", "Japan"});
    QSignalSpy clicks(&shown.list, &SortedListBox::Click);
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, Qt::NoModifier, shown.at(2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(shown.list.ListIndex(), 2);
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, Qt::NoModifier, shown.empty());
    // The click on the empty part is counted too, although it hits no entry.
    EXPECT_EQ(clicks.count(), 2);
}

TEST(SortedListBox, KeysThatMoveOrConfirmTheSelectionGiveAClick)
{
    ShownList shown({"Brazil", "France", "Japan"});
    SortedListBox& list = shown.list;
    list.setFocus();
    QSignalSpy clicks(&list, &SortedListBox::Click);
    // Nothing is current yet, so the first Down lands on row 0 instead of moving past it.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.ListIndex(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 1);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.ListIndex(), 2);
    QTest::keyClick(&list, Qt::Key_Space);
    // Down, Down, End and Space make four. Space moves nothing, since row 2 is already selected,
    // but it still confirms the selection and so counts.
    EXPECT_EQ(clicks.count(), 4);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks.count(), 5);
}

TEST(SortedListBox, ADoubleClickGivesOneDblClickAfterTheClick)
{
    ShownList shown({"Brazil", "France", "Japan"});
    QSignalSpy clicks(&shown.list, &SortedListBox::Click);
    QSignalSpy doubleClicks(&shown.list, &SortedListBox::DblClick);
    QTest::mouseDClick(shown.list.viewport(), Qt::LeftButton, Qt::NoModifier, shown.at(1));
    EXPECT_EQ(doubleClicks.count(), 1);
    // Only a minimum is checked, since the presses and releases of a double click may give more
    // than one Click.
    EXPECT_GE(clicks.count(), 1);
    EXPECT_EQ(shown.list.ListIndex(), 1);
}

TEST(SortedListBox, AnEntryRemovedByTheDblClickHandlerGivesNoLaterClick)
{
    ShownList shown({"Brazil", "France", "Japan"});
    SortedListBox& list = shown.list;
    // The entry goes away while the double click is still being handled, so what follows meets a
    // changed list.
    QObject::connect(&list, &SortedListBox::DblClick, &list, [&] { list.RemoveItem(list.ListIndex()); });
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, shown.at(1));
    // The spy starts after the double click, so it counts only what the release below causes.
    QSignalSpy clicks(&list, &SortedListBox::Click);
    // Japan has moved up to row 1, under the mouse; a release there must not count as a click on
    // it.
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, shown.at(1));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(probe::entries(list), QStringList({"Brazil", "Japan"}));
}
