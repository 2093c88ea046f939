// The keyboard in the running program: real key presses (RealKeys.h) on the
// wizard started through Main, its message boxes, the About box, the
// duplicate prompt and the progress window. Enter and Space press the button
// that has the focus, the access keys press their buttons or focus their
// lists, and Escape asks before the wizard is left.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "tests/wizard/RealKeys.h"
#include "tests/wizard/StartedWizard.h"
#include "ui/SortedListBox.h"
#include "ui/frmDialog.h"
#include "ui/frmUpdate.h"

namespace {

class Keyboard : public StartedWizard {
protected:
    void SetUp() override
    {
        // The windows wait for real keys here, not for answers queued by the test.
        ui::setUnansweredModalsFail(false);
        // Runs after the setting above, so that it already holds while the base class starts the
        // wizard.
        StartedWizard::SetUp();
    }
    void TearDown() override
    {
        // The base class cleans up first. The setting is then restored because it is global and
        // would otherwise carry over into later tests.
        StartedWizard::TearDown();
        ui::setUnansweredModalsFail(true);
    }

    // The wizard once `condition` holds and no modal window is open.
    std::function<QWidget*()> when(std::function<bool()> condition)
    {
        // A null result means "not yet". The modal window is tested first, so `condition` is not
        // evaluated while a box is open. `condition` itself is copied, but whatever it captures by
        // reference must outlive the script.
        return [this, condition]() -> QWidget* {
            if (QApplication::activeModalWidget() || !condition())
                return nullptr;
            return &wizard();
        };
    }
    // The wizard at `step` with the focus on the control named `focus`.
    std::function<QWidget*()> at(int stepNumber, const char* focus)
    {
        // Keeps the pointer `focus`, not a copy of the text. A string literal is fine; other text
        // must live as long as the script that uses the function.
        return when([this, stepNumber, focus] { return step() == stepNumber && probe::focus(wizard()) == focus; });
    }
    static std::function<QWidget*()> modal(const QString& title, const QString& focus = QString())
    {
        // Title and focus are copied into the function, so temporary strings may be passed.
        return [title, focus] { return modalWindow(title, focus); };
    }
    // Walks to step 6 with Agree, and chooses a home country there.
    void reachStepSixWithAHomeCountry()
    {
        frmWizard& w = wizard();
        // Four presses lead from step 1 to step 5, where Next stays off until Agree is chosen.
        for (int i = 0; i < 4; ++i)
            w.cmdNext->click();
        w.optAgree[0]->click();
        w.cmdNext->click();
        w.lstDates[1]->setCurrentRow(0);
        // setCurrentRow is not a mouse click, so the click handler is run by hand before Home is
        // pressed.
        w.lstDates_Click(1);
        w.cmdHome->click();
        // A failed assertion leaves only this helper; the calling test still goes on.
        ASSERT_EQ(step(), 6);
    }
};

TEST_F(Keyboard, EnterAndSpacePressTheButtonThatHasTheFocus)
{
    // The program sets no focus at step 1, so the test has to choose where the first Return goes.
    wizard().cmdNext->setFocus();
    // Each entry names a state, gives the function that recognizes it, and lists the keys to send
    // once it is reached. The last entry has no keys and only waits for the result of the ones
    // before. Shift+Tab moves from Next to Back, so the Return after it leads from step 4 back to
    // 3.
    KeyScript keys({
        {"step 1, Next focused", at(1, "cmdNext"), {"Return"}},
        {"step 2", at(2, "cmdNext"), {"space"}},
        {"step 3", at(3, "cmdNext"), {"KP_Enter"}},
        {"step 4", at(4, "cmdNext"), {"shift+Tab"}},
        {"step 4, Back focused", at(4, "cmdBack"), {"Return"}},
        {"step 3 again", at(3, "cmdBack"), {}},
    });
    EXPECT_EQ(keys.finish(), "");
}

TEST_F(Keyboard, AccessKeysPressTheirButtonsAndFocusTheirLists)
{
    frmWizard& w = wizard();
    // Tests the buttons and the number of chosen countries together, since the same button pattern
    // can occur with different lists: "----" fits both an empty and a full choice.
    auto page4 = [&w](const char* buttons, int chosen) {
        return [&w, buttons, chosen] {
            return probe::page4Buttons(w) == QLatin1String(buttons) && w.lstDates[3]->ListCount() == chosen;
        };
    };
    // Counted before a home country is chosen. With 10 countries, Select All would leave 9 chosen
    // because one is home, and removing one would leave 8.
    const int countries = w.lstDates[2]->ListCount();
    // Some access keys change meaning with the page: Alt+A is Agree at step 5 but focuses the
    // available countries at steps 6 and 7, and Alt+D is Disagree at step 5 but Add at step 7.
    // Each state must therefore be reached before its key is sent. The last entry waits for the
    // fixture's count of program ends, as the program does not really end here.
    KeyScript keys({
        {"step 1", when([&] { return step() == 1; }), {"alt+n"}},
        {"step 2", when([&] { return step() == 2; }), {"alt+b"}},
        // An access key presses its button after a moment, as a click does: one at a time.
        {"step 1 again", when([&] { return step() == 1; }), {"alt+n"}},
        {"step 2 again", when([&] { return step() == 2; }), {"alt+n"}},
        {"step 3", when([&] { return step() == 3; }), {"alt+n"}},
        {"step 4", when([&] { return step() == 4; }), {"alt+n"}},
        {"step 5, no licence choice", at(5, "cmdCancel"), {"alt+d"}},
        {"Disagree: Finish offered", when([&] { return w.optAgree[1]->isChecked() && w.cmdFinish->text() == "&Finish"; }),
         {"alt+a"}},
        {"Agree: Next focused", at(5, "cmdNext"), {"alt+n"}},
        {"step 6, no home country", at(6, "cmdBack"), {"alt+a"}},
        {"the available countries focused", at(6, "lstDates(1)"), {"Down"}},
        {"a country selected", when([&] { return w.cmdHome->isEnabled(); }), {"alt+h"}},
        {"a home country, Next focused", at(6, "cmdNext"), {"alt+n"}},
        {"step 7", when([&] { return step() == 7; }), {"alt+a"}},
        {"the available countries focused", at(7, "lstDates(2)"), {"Down"}},
        {"Select All and Add offered", when(page4("SA--", 0)), {"alt+d"}},
        {"one country added", when(page4("S---", 1)), {"alt+l"}},
        {"every country chosen", when(page4("----", countries - 1)), {"alt+i"}},
        {"the chosen countries focused", at(7, "lstDates(3)"), {"Down"}},
        {"Remove offered", when(page4("--RM", countries - 1)), {"alt+r"}},
        {"one country removed", when(page4("---M", countries - 2)), {"alt+m"}},
        {"every country removed, Next focused", at(7, "cmdNext"), {"alt+n"}},
        {"step 8, Update focused", at(8, "cmdFinish"), {"alt+u"}},
        {"step 9 after the update", at(9, "cmdFinish"), {"alt+f"}},
        {"the end", [&]() -> QWidget* { return programEnds == 1 ? &w : nullptr; }, {}},
    });
    EXPECT_EQ(keys.finish(), "");
    EXPECT_EQ(updateRuns, 1);
}

// The year choice: Alt+Y on either country page, the arrow keys choose the
// year, and the other page shows the same (the database holds 1999 and 2027).
TEST_F(Keyboard, AltYReachesTheYearChoiceOfEitherPageAndTheArrowsChooseTheYear)
{
    // Page 3 shows cboYear(1) and page 4 shows cboYear(0), and `shows` demands the same year in
    // both, whichever page is in front.
    frmWizard& w = wizard();
    reachStepSixWithAHomeCountry();
    // The later year is preselected, so Up has to lead to 1999 and Down back to 2027.
    ASSERT_EQ(w.cboYear[1]->currentText(), "2027");
    auto shows = [&w](const char* year) {
        return [&w, year] { return w.cboYear[0]->currentText() == year && w.cboYear[1]->currentText() == year; };
    };
    KeyScript keys({
        {"step 6", when([&] { return step() == 6; }), {"alt+y"}},
        {"the year choice of page 3", at(6, "cboYear(1)"), {"Up"}},
        {"the earlier year", when(shows("1999")), {"alt+n"}},
        {"step 7", when([&] { return step() == 7; }), {"alt+y"}},
        {"the year choice of page 4", at(7, "cboYear(0)"), {"Down"}},
        {"the later year on both pages", when(shows("2027")), {}},
    });
    EXPECT_EQ(keys.finish(), "");
}

TEST_F(Keyboard, EscapeInACountryListAsksAndEnterOnNoStays)
{
    struct Case {
        int step;
        int list;
        const char* access;  // the key that focuses the list
    };
    // Ordered by step, because the loop only ever moves forward. Two cases share step 7, which
    // works since answering No leaves the wizard where it was.
    const Case cases[] = {{6, 1, "alt+a"}, {7, 2, "alt+a"}, {7, 3, "alt+i"}};
    reachStepSixWithAHomeCountry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        if (step() < c.step)
            wizard().cmdNext->click();
        const QString list = QStringLiteral("lstDates(%1)").arg(c.list);
        // Holds the text that at() points to, so it is declared before the script and lives until
        // the end of the loop body.
        const QByteArray focus = list.toLatin1();
        KeyScript keys({
            {"the wizard", when([&] { return step() == c.step; }), {c.access}},
            {"the list focused", at(c.step, focus.constData()), {"Escape"}},
            {"the question, No focused", modal("Cancel Tavelor", "&No"), {"Return"}},
            {"the list focused again", at(c.step, focus.constData()), {}},
        });
        EXPECT_EQ(keys.finish(), "");
        EXPECT_EQ(programEnds, 0);
    }
}

TEST_F(Keyboard, TheAboutBoxAndItsMessagePressTheFocusedButton)
{
    const QString about = QStringLiteral("About Tavelor");
    const QString unavailable = QStringLiteral("Tavelor");  // "System Information Is Unavailable At This Time"
    wizard().cmdAbout->setFocus();
    // Covers both ways to the message: Alt+S presses System Info without moving the focus from OK,
    // while Tab followed by Return presses it with the focus. After each message the focus must be
    // back on the button that had it.
    KeyScript keys({
        {"About focused", at(1, "cmdAbout"), {"space"}},
        {"the About box, OK focused", modal(about, "cmdOK"), {"Return"}},
        {"the box closed", at(1, "cmdAbout"), {"Return"}},
        {"the About box again", modal(about, "cmdOK"), {"alt+s"}},
        {"the message", modal(unavailable, "OK"), {"Return"}},
        {"the About box, OK still focused", modal(about, "cmdOK"), {"Tab"}},
        {"System Info focused", modal(about, "cmdSysInfo"), {"Return"}},
        {"the message again", modal(unavailable, "OK"), {"space"}},
        {"System Info still focused", modal(about, "cmdSysInfo"), {"Escape"}},
        {"the box closed", at(1, "cmdAbout"), {}},
    });
    EXPECT_EQ(keys.finish(), "");
}

TEST_F(Keyboard, TheDuplicatePromptTakesEnterTabAccessKeysAndEscape)
{
    struct Case {
        QStringList keys;
        update::DuplicateAnswer answer;
    };
    using enum update::DuplicateAnswer;
    // The focus starts on Yes, so one Tab reaches Yes to All and two reach No. The access keys
    // press their button from any position, and Escape gives Cancel.
    const Case cases[] = {
        {{"Return"}, Yes}, {{"Tab", "Return"}, YesToAll}, {{"Tab", "Tab", "space"}, No},
        {{"alt+l"}, NoToAll},  {{"alt+n"}, No},         {{"Escape"}, Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(' ').toStdString());
        // A new prompt for each case, so neither the focus nor the answer of the last one carries
        // over.
        frmDialog prompt(modMain::state().DuplicateNotice, &wizard());
        prompt.setWindowTitle(QStringLiteral("Duplicate Public Holiday"));
        // Created before the prompt opens: execModal returns only when the prompt is closed, and
        // it is the script's keys that close it.
        KeyScript keys({{"the prompt, Yes focused", modal(prompt.windowTitle(), "cmdDuplicate(0)"), c.keys}});
        ui::execModal(prompt);
        EXPECT_EQ(keys.finish(), "");
        EXPECT_EQ(prompt.answer(), c.answer);
    }
}

TEST_F(Keyboard, TheProgressWindowsCancelTakesEnterAndItsQuestionTheAccessKeys)
{
    frmUpdate progress(modMain::state().CancelRequested, &wizard());
    // Shown modeless so that control returns here and the script can be set up.
    progress.showModeless();
    progress.activateWindow();
    const modMain::ModuleState& state = modMain::state();
    // Cancel has the focus both before and after the request, so the focus alone cannot tell the
    // states apart; the flag is compared as well. It is read through a reference and shows the
    // current value at each call.
    auto ready = [&](bool cancelRequested) {
        return [&progress, &state, cancelRequested]() -> QWidget* {
            QWidget* there = focusedIn(progress.CancelButton);
            return there && state.CancelRequested == cancelRequested ? there : nullptr;
        };
    };
    // Return on the focused No must leave the flag false. Only the second question, answered with
    // Alt+Y, sets it.
    KeyScript keys({
        {"Cancel focused", ready(false), {"Return"}},
        {"the question, No focused", modal("Interrupt Tavelor", "&No"), {"Return"}},
        {"no cancel yet", ready(false), {"space"}},
        {"the question again", modal("Interrupt Tavelor", "&No"), {"alt+y"}},
        {"the cancel requested", ready(true), {}},
    });
    EXPECT_EQ(keys.finish(), "");
}

}  // namespace
