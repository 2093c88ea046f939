// Moving through the nine steps with the button bar: what each click enables,
// disables and focuses, the licence choice, Update, Finish, Cancel and Escape.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/wizard/StartedWizard.h"
#include "ui/SortedListBox.h"
#include "ui/frmAbout.h"

namespace {

// The wizard after a click: the step, the bar ("CBNFA", see probe::bar), the
// caption of cmdFinish, the visible page, the shown Marketing record and the
// focus ("" where the program does not set it).
struct Expected {
    // Text for the failure trace; it takes no part in the comparison.
    const char* action;
    int step;
    // A letter stands for an enabled button and a dash for a disabled one: "CB-FA" means that all
    // but Next can be pressed.
    const char* bar;
    // Compared even while cmdFinish is off, because the caption is kept from step to step.
    const char* finishCaption;
    int page;
    int record;
    const char* focus;
};

class Navigation : public StartedWizard {
protected:
    // A real mouse click also gives the button the focus, which QPushButton::click() does not. The
    // expected focus in the tests depends on this difference.
    void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Option 0 is Agree, option 1 is Disagree.
    void choose(int option) { QTest::mouseClick(wizard().optAgree[option], Qt::LeftButton); }
    void next() { press(wizard().cmdNext); }
    void back() { press(wizard().cmdBack); }
    void chooseHomeCountry()
    {
        probe::clickEntry(wizard(), 1, 0);
        wizard().cmdHome->click();
        // clickEntry shows page 3 for the click; put the step's page back.
        modMain::ShowStep();
    }

    void expect(const Expected& e)
    {
        SCOPED_TRACE(e.action);
        EXPECT_EQ(step(), e.step);
        EXPECT_EQ(probe::bar(wizard()), e.bar);
        EXPECT_EQ(wizard().cmdFinish->text(), e.finishCaption);
        EXPECT_EQ(probe::visiblePages(wizard()), QList<int>({e.page}));
        EXPECT_EQ(shownRecord(), e.record);
        // An empty string skips the check of the focus.
        if (*e.focus) {
            EXPECT_EQ(probe::focus(wizard()), e.focus);
            // The application's focus widget belongs to the active window, so it is compared only
            // while the wizard is that window.
            if (QApplication::activeWindow() == &wizard()) {
                EXPECT_EQ(QApplication::focusWidget(), wizard().focusWidget());
            }
        }
    }

    // A state that a confirmation answered No must leave as it was.
    struct Whole {
        int step;
        QString bar, caption, focus;
        QList<int> pages;
        bool agree, disagree;
        bool operator==(const Whole&) const = default;
    };
    Whole whole()
    {
        return {step(), probe::bar(wizard()), wizard().cmdFinish->text(), probe::focus(wizard()),
                probe::visiblePages(wizard()), wizard().optAgree[0]->isChecked(), wizard().optAgree[1]->isChecked()};
    }
};

const char* const Update = "&Update";
const char* const Finish = "&Finish";

TEST_F(Navigation, StartsAtStepOneWithOnlyNextAndAboutEnabled)
{
    expect({"start", 1, "--N-A", Update, 1, 1, ""});
    QTest::keyClick(&wizard(), Qt::Key_Escape);  // no confirmation may open
    expect({"escape", 1, "--N-A", Update, 1, 1, ""});
}

TEST_F(Navigation, ForwardWithAgreeReachesStepNineThroughUpdate)
{
    next();
    expect({"1 to 2", 2, "-BN-A", Update, 1, 2, ""});
    next();
    expect({"2 to 3", 3, "-BN-A", Update, 1, 3, ""});
    next();
    expect({"3 to 4", 4, "-BN-A", Update, 1, 4, ""});
    next();
    // At step 5 Next goes off until the licence is accepted, and the focus moves to Cancel.
    expect({"4 to 5, no choice", 5, "CB--A", Update, 2, 10, "cmdCancel"});
    choose(0);
    expect({"Agree", 5, "CBN-A", Update, 2, 10, "cmdNext"});
    next();
    expect({"5 to 6, no home country", 6, "CB--A", Update, 3, 10, "cmdBack"});
    // Step 6 holds Next back in the same way until there is a home country.
    chooseHomeCountry();
    expect({"home chosen", 6, "CBN-A", Update, 3, 10, "cmdNext"});
    next();
    expect({"6 to 7", 7, "CBN-A", Update, 4, 10, ""});
    next();
    expect({"7 to 8", 8, "CB-FA", Update, 1, 5, "cmdFinish"});
    // The same button serves twice: here it runs the update and leads to step 9, where its caption
    // becomes Finish and the next press ends the program.
    press(wizard().cmdFinish);
    EXPECT_EQ(updateRuns, 1);
    expect({"Update", 9, "---FA", Finish, 1, 6, "cmdFinish"});
    EXPECT_EQ(wizard().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Navigation, StepFiveFollowsTheLicenceChoiceMadeBeforeGoingBack)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(1);
    expect({"Disagree", 5, "CB-FA", Finish, 2, 10, "cmdFinish"});
    back();
    // Going back turns the button off but leaves the caption that Disagree gave it. Only Agree
    // sets it to Update again.
    expect({"5 to 4", 4, "CBN-A", Finish, 1, 4, ""});
    next();
    expect({"4 to 5, Disagree", 5, "CB-FA", Finish, 2, 10, "cmdFinish"});
    choose(0);
    expect({"Agree after Disagree", 5, "CBN-A", Update, 2, 10, "cmdNext"});
    // Leaving step 5 and returning must take the buttons from the stored choice, without a new
    // click on an option.
    back();
    next();
    expect({"4 to 5, Agree", 5, "CBN-A", Update, 2, 10, "cmdNext"});
}

TEST_F(Navigation, BackUndoesEachStepAndKeepsCancelOnceStepFiveWasSeen)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(0);
    next();
    chooseHomeCountry();
    next();
    next();
    expect({"at 8", 8, "CB-FA", Update, 1, 5, "cmdFinish"});
    back();
    // Steps 7 and 6 leave the text of step 8 current on the hidden page 1.
    expect({"8 to 7", 7, "CBN-A", Update, 4, 5, ""});
    back();
    // The home country is still chosen, so step 6 offers Next and focuses it although it was
    // reached with Back.
    expect({"7 to 6", 6, "CBN-A", Update, 3, 5, "cmdNext"});
    back();
    expect({"6 to 5: the focus stays on the clicked Back", 5, "CBN-A", Update, 2, 10, "cmdBack"});
    back();
    expect({"5 to 4", 4, "CBN-A", Update, 1, 4, ""});
    back();
    expect({"4 to 3", 3, "CBN-A", Update, 1, 3, ""});
    back();
    expect({"3 to 2", 2, "CBN-A", Update, 1, 2, ""});
    back();
    // Differs from the bar at the start, "--N-A": Cancel was turned on at step 5 and is not turned
    // off on the way back.
    expect({"2 to 1", 1, "C-N-A", Update, 1, 1, ""});
}

TEST_F(Navigation, NextFromFiveWithAHomeCountryChosenOffersNextAndFocusesIt)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(0);
    next();
    chooseHomeCountry();
    // Pressed with the mouse, so Back has the focus at step 5 and the move to Next below must come
    // from the program.
    back();
    expect({"6 to 5", 5, "CBN-A", Update, 2, 10, "cmdBack"});
    wizard().cmdNext->click();  // as a key would: the click itself moves no focus
    expect({"5 to 6, home chosen", 6, "CBN-A", Update, 3, 10, "cmdNext"});
}

TEST_F(Navigation, BackFromSixRestoresTheButtonsOfEachLicenceChoiceWithoutMovingTheFocus)
{
    struct Case {
        int option;  // -1: none
        const char* bar;
    };
    const Case cases[] = {{0, "CBN-A"}, {1, "CB-FA"}, {-1, "CB--A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        frmWizard& w = wizard();
        // Qt does not let code uncheck the checked button of an exclusive group, so the exclusion
        // is lifted while the options are set. Without that, the case with neither option checked
        // could not be reached after the others.
        w.optAgree[0]->setAutoExclusive(false);
        w.optAgree[1]->setAutoExclusive(false);
        w.optAgree[0]->setChecked(c.option == 0);
        w.optAgree[1]->setChecked(c.option == 1);
        w.optAgree[0]->setAutoExclusive(true);
        w.optAgree[1]->setAutoExclusive(true);
        // Step 6 is set directly instead of walked to, so the buttons that Back needs are put in
        // place by hand.
        modMain::state().CurrentStep = 6;
        // Turned off so that the C in the expected bar shows that going back to step 5 enables
        // Cancel.
        w.cmdCancel->setEnabled(false);
        w.cmdBack->setEnabled(true);
        // About is not a button that the steps focus, so any move of the focus by the program
        // would show.
        w.cmdAbout->setFocus();
        w.cmdBack->click();
        EXPECT_EQ(step(), 5);
        EXPECT_EQ(probe::bar(w), c.bar);
        EXPECT_EQ(probe::focus(w), "cmdAbout");
    }
}

TEST_F(Navigation, DisagreeThenFinishAsksAndNoLeavesEverythingAsItWas)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(1);
    const Whole before = whole();
    ui::MessageBoxSeen seen;
    // Queued before the press, because the box opens inside it and the press returns only after
    // the answer.
    ui::answerNextMessageBox(QMessageBox::No, &seen);
    press(wizard().cmdFinish);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Cancel Tavelor");
    EXPECT_EQ(seen.text, "You have not yet updated your calendar, do you wish to Cancel processing?");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(updateRuns, 0);
    // The focus is compared too: Disagree had already moved it to cmdFinish, so the mouse click
    // changes nothing.
    EXPECT_EQ(whole(), before);
}

TEST_F(Navigation, CancelAndEscapeAskFromStepFiveToEight)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(0);
    for (int target = 5; target <= 8; ++target) {
        SCOPED_TRACE(target);
        // Next is off at step 6 without a home country, and the loop could not go on to step 7.
        if (target == 6)
            chooseHomeCountry();
        const Whole before = whole();
        ui::MessageBoxSeen byButton;
        ui::answerNextMessageBox(QMessageBox::No, &byButton);
        press(wizard().cmdCancel);
        EXPECT_TRUE(byButton.shown);
        ui::MessageBoxSeen byEscape;
        ui::answerNextMessageBox(QMessageBox::No, &byEscape);
        // Sent to the control that has the focus, as a real key would be; after the mouse click
        // that is Cancel.
        QTest::keyClick(wizard().focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(byEscape.shown);
        EXPECT_EQ(byEscape.title, "Cancel Tavelor");
        // The mouse gave the focus to Cancel; everything else stays.
        Whole after = whole();
        after.focus = before.focus;
        EXPECT_EQ(after, before);
        if (target < 8)
            next();
    }
}

TEST_F(Navigation, WhileTheUpdateRunsNoButtonOfTheBarResponds)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(0);
    next();
    chooseHomeCountry();
    next();
    next();
    frmWizard& w = wizard();
    // Shows at the end that the checks inside the run were reached; otherwise the test could pass
    // without making them.
    bool checked = false;
    // Takes the place of the calendar run. It is called inside the press of Update below, so the
    // checks see the wizard in the middle of a run.
    testsupport::takeOver(w, &frmWizard::RunCalendarUpdate, [&] {
        // Set here so that the arrow expected after the run proves that the wizard restores the
        // cursor.
        w.setCursor(Qt::WaitCursor);
        // The frame around the buttons is disabled, not each button, so their own states survive
        // the run and need no restoring.
        EXPECT_FALSE(w.frmeControls->isEnabled());
        EXPECT_TRUE(w.updateRunning());
        EXPECT_EQ(probe::bar(w), "CB-FA");  // their own states are kept
        for (QPushButton* button : {w.cmdCancel, w.cmdBack, w.cmdNext, w.cmdFinish, w.cmdAbout})
            QTest::mouseClick(button, Qt::LeftButton);  // an answerless dialog would fail the test
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(step(), 8);
        checked = true;
    });
    press(w.cmdFinish);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(w.frmeControls->isEnabled());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(step(), 9);
    EXPECT_EQ(probe::bar(w), "---FA");
    EXPECT_EQ(probe::focus(w), "cmdFinish");
}

TEST_F(Navigation, FinishAtStepNineEndsWithoutAQuestionAndEscapeDoesNothing)
{
    for (int i = 0; i < 4; ++i)
        next();
    choose(0);
    next();
    chooseHomeCountry();
    next();
    next();
    press(wizard().cmdFinish);
    ASSERT_EQ(step(), 9);
    // Escape asks from step 5 to step 8 only; a question here would have no queued answer.
    QTest::keyClick(&wizard(), Qt::Key_Escape);
    EXPECT_EQ(programEnds, 0);
    press(wizard().cmdFinish);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(updateRuns, 1);  // the run happens once
}

TEST_F(Navigation, ClosingOutsideTheRunEndsWithoutAQuestion)
{
    EXPECT_TRUE(wizard().close());
    EXPECT_FALSE(wizard().isVisible());
}

TEST_F(Navigation, ClosingDuringTheRunAsksAndClosesOnlyAfterTheRunOnYes)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool cancelRequested;
        bool closedAfterRun;
    };
    // Each case prepares the wizard anew, since the first leaves it at step 9 and a Yes leaves it
    // closed.
    for (const Case& c : {Case{QMessageBox::No, false, false}, Case{QMessageBox::Yes, true, true}}) {
        SCOPED_TRACE(c.answer == QMessageBox::Yes ? "Yes" : "No");
        modMain::state().CancelRequested = false;
        modMain::state().CurrentStep = 8;
        frmWizard& w = wizard();
        w.show();
        // The last case ended with the caption Finish. With that caption the click would end the
        // program instead of starting a run.
        w.cmdFinish->setText(Update);
        w.cmdFinish->setEnabled(true);
        ui::MessageBoxSeen seen;
        bool stillShownInRun = false;
        testsupport::takeOver(w, &frmWizard::RunCalendarUpdate, [&] {
            ui::answerNextMessageBox(c.answer, &seen);
            // close() is refused in both cases. Yes only sets CancelRequested and lets the window
            // close after the run, so the window is never closed while the run still uses it.
            EXPECT_FALSE(w.close());
            stillShownInRun = w.isVisible();
            EXPECT_EQ(modMain::state().CancelRequested, c.cancelRequested);
        });
        w.cmdFinish->click();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "Interrupt Tavelor");
        EXPECT_EQ(seen.text, "Do you want to stop adding the holidays to your calendar?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.defaultButton, QMessageBox::No);
        EXPECT_TRUE(stillShownInRun);
        // After No the window is still open when the run ends; after Yes it has closed by itself.
        EXPECT_EQ(w.isVisible(), !c.closedAfterRun);
        EXPECT_EQ(step(), 9);
    }
}

TEST_F(Navigation, AboutShowsTheAboutBoxModally)
{
    QString shown;
    // Queued before the press, which returns only when the dialog is closed. The title is recorded
    // only for an frmAbout, so another dialog would leave `shown` empty and fail the test, while
    // reject() closes whichever dialog came.
    ui::queueModalAnswer([&](QDialog& dialog) {
        if (qobject_cast<frmAbout*>(&dialog))
            shown = dialog.windowTitle();
        dialog.reject();
    });
    press(wizard().cmdAbout);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(step(), 1);
}

}  // namespace
