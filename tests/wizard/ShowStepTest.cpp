// ShowStep: the page and the Marketing text of every step, and nothing but the
// pending events for a step outside 1 to 9.
#include <QPushButton>

#include "tests/wizard/StartedWizard.h"

namespace {

class ShowStepTest : public StartedWizard {
protected:
    // Sets the step directly, without the wizard's buttons, so a test can show steps in any order
    // and even values outside the range.
    void show(int stepNumber)
    {
        modMain::state().CurrentStep = qint16(stepNumber);
        modMain::ShowStep();
    }
};

TEST_F(ShowStepTest, EveryStepShowsItsPageAndTextWithOnePageVisible)
{
    struct Row {
        int step, page, record;
    };
    // Steps 6 and 7 leave the Marketing record where step 5 put it.
    const Row forward[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3},  {4, 1, 4}, {5, 2, 10},
                           {6, 3, 10}, {7, 4, 10}, {8, 1, 5}, {9, 1, 6}};
    for (const Row& row : forward) {
        SCOPED_TRACE(row.step);
        show(row.step);
        EXPECT_EQ(probe::visiblePages(wizard()), QList<int>({row.page}));
        EXPECT_EQ(shownRecord(), row.record);
    }
    // The loop ended on step 9, so these two checks describe the buttons of that step.
    EXPECT_FALSE(wizard().cmdBack->isEnabled());
    EXPECT_FALSE(wizard().cmdCancel->isEnabled());
    // On the way back steps 7 and 6 keep record 5 from step 8, where on the way forward they kept
    // 10 from step 5.
    const Row backward[] = {{8, 1, 5}, {7, 4, 5}, {6, 3, 5}, {5, 2, 10}, {4, 1, 4},
                            {3, 1, 3}, {2, 1, 2}, {1, 1, 1}};
    for (const Row& row : backward) {
        SCOPED_TRACE(row.step);
        show(row.step);
        EXPECT_EQ(probe::visiblePages(wizard()), QList<int>({row.page}));
        EXPECT_EQ(shownRecord(), row.record);
    }
}

TEST_F(ShowStepTest, TheLicenceRecordBecomesCurrentOnAHiddenPage)
{
    show(2);
    show(3);
    show(4);
    show(5);
    // The record is read from the text of rtbPage, so it can be checked while its page is hidden.
    EXPECT_FALSE(wizard().frmePage[1]->isVisible());
    EXPECT_EQ(shownRecord(), 10);
    show(4);
    EXPECT_TRUE(wizard().frmePage[1]->isVisible());
    EXPECT_EQ(shownRecord(), 4);
}

TEST_F(ShowStepTest, AStepOutsideOneToNineOnlyProcessesThePendingEvents)
{
    show(2);
    // 0 and 10 lie just outside the range; 32767 is the largest value a qint16 holds.
    for (int outside : {0, 10, -1, 32767}) {
        SCOPED_TRACE(outside);
        const QString bar = probe::bar(wizard());
        bool delivered = false;
        // A queued call runs only when events are processed, so `delivered` can turn true only if
        // ShowStep processes them before it returns.
        QMetaObject::invokeMethod(qApp, [&] { delivered = true; }, Qt::QueuedConnection);
        show(outside);
        EXPECT_TRUE(delivered);
        EXPECT_EQ(probe::visiblePages(wizard()), QList<int>({1}));
        EXPECT_EQ(shownRecord(), 2);
        EXPECT_EQ(probe::bar(wizard()), bar);
    }
}

}  // namespace
