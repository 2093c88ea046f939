// The duplicate prompt: its design, the answer each button stores, and the
// keys and the title-bar close.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/ModalSeam.h"
#include "ui/RichTextBox.h"
#include "ui/frmDialog.h"

namespace {

// Checks the duplicate prompt's layout and the answer it holds once it has closed. Each test
// builds its own prompt from the shared notice and owner, closes it by button, title bar or key,
// and then reads the stored answer. Clicks and the title-bar close are queued before the modal
// call, while the key tests run the dialog's real event loop. A button's index is what ties its
// caption, position and answer together.
struct DuplicatePrompt : ::testing::Test {
    const QString notice = QStringLiteral("{\\rtf1\\ansi An appointment like this exists.\\par}");
    QWidget owner;
};

TEST_F(DuplicatePrompt, LoadsWithItsControlsAndTheNotice)
{
    frmDialog prompt(notice, &owner);
    EXPECT_EQ(prompt.size(), QSize(452, 210));
    EXPECT_EQ(prompt.rtbDuplicate->textRTF(), notice);
    EXPECT_EQ(prompt.rtbDuplicate->geometry(), QRect(48, 8, 385, 121));
    EXPECT_EQ(prompt.Image1->geometry(), QRect(8, 32, 32, 32));
    EXPECT_EQ(prompt.lblSubject->text(), QStringLiteral("..."));
    EXPECT_EQ(prompt.lblSubject->geometry(), QRect(34, 136, 385, 29));
    EXPECT_TRUE(prompt.lblSubject->wordWrap());
    EXPECT_EQ(prompt.lblSubject->alignment(), Qt::AlignCenter);
    EXPECT_EQ(prompt.lblSubject->frameShape(), QFrame::Box);
    const QStringList captions{"&Yes", "Yes to &All", "&No", "No to A&ll", "Cancel"};
    // Each button is 81 wide with a gap of 7 or 8 to the next. The last ends at 363 + 81 = 444,
    // which leaves 8 free in the window's width of 452, the same as on the left.
    const QList<int> lefts{8, 97, 186, 274, 363};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompt.cmdDuplicate[i]->text(), captions[i]);
        EXPECT_EQ(prompt.cmdDuplicate[i]->geometry(), QRect(lefts[i], 173, 81, 25));
        EXPECT_FALSE(prompt.cmdDuplicate[i]->isDefault());
        EXPECT_EQ(prompt.cmdDuplicate[i]->objectName(), QStringLiteral("cmdDuplicate(%1)").arg(i));
        // The first button has no predecessor here; from the second on, Tab must move in index
        // order.
        if (i > 0) {
            EXPECT_EQ(prompt.cmdDuplicate[i - 1]->nextInFocusChain(), prompt.cmdDuplicate[i]);
        }
    }
    // The mask holds both flags, so either one alone makes this fail.
    EXPECT_FALSE(prompt.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(DuplicatePrompt, EachButtonClosesThePromptWithItsAnswer)
{
    using enum update::DuplicateAnswer;
    const update::DuplicateAnswer answers[] = {Yes, YesToAll, No, NoToAll, Cancel};  // the buttons' order
    for (int index = 0; index < 5; ++index) {
        // A new prompt for every button, so an answer from the previous round cannot carry over.
        frmDialog prompt(notice, &owner);
        // Has to be queued before execModal, which returns only after the prompt is done.
        ui::queueModalAnswer([index](QDialog& dialog) {
            static_cast<frmDialog&>(dialog).cmdDuplicate[index]->click();
        });
        ui::execModal(prompt);
        EXPECT_EQ(prompt.answer(), answers[index]);
        EXPECT_FALSE(prompt.isVisible());
    }
}

TEST_F(DuplicatePrompt, TitleBarCloseGivesNoAnswer)
{
    frmDialog prompt(notice, &owner);
    ui::queueModalAnswer([](QDialog& dialog) { dialog.close(); });
    ui::execModal(prompt);
    // An empty answer is distinct from Cancel, so a caller can tell the two apart.
    EXPECT_EQ(prompt.answer(), std::nullopt);
}

// Shows the prompt for real (not through the seam) and presses `key` on the
// button that has the focus, or on `focus` after moving the focus there.
std::optional<update::DuplicateAnswer> answerByKey(const QString& notice, QWidget& owner, Qt::Key key, int focus = -1)
{
    frmDialog prompt(notice, &owner);
    // Set before exec, which blocks; the zero timer fires once the dialog's event loop runs.
    QTimer::singleShot(0, &prompt, [&prompt, key, focus] {
        // The default of -1 leaves the focus where the prompt itself put it.
        if (focus >= 0)
            prompt.cmdDuplicate[focus]->setFocus();
        // Without a focused child the key goes to the prompt itself.
        QTest::keyClick(prompt.focusWidget() ? prompt.focusWidget() : &prompt, key);
    });
    // The prompt is the timer's context object, so its destruction on return drops a timer that is
    // still pending.
    QTimer::singleShot(5000, &prompt, [&prompt] { prompt.reject(); });  // never hang the suite
    prompt.exec();
    return prompt.answer();
}

TEST_F(DuplicatePrompt, EnterPressesTheFocusedButtonYesAtFirstAndEscPressesCancel)
{
    owner.show();
    using enum update::DuplicateAnswer;
    EXPECT_EQ(answerByKey(notice, owner, Qt::Key_Return), Yes);
    // Key_Enter is the keypad's key, Key_Return the main one; both have to work.
    EXPECT_EQ(answerByKey(notice, owner, Qt::Key_Enter), Yes);
    EXPECT_EQ(answerByKey(notice, owner, Qt::Key_Return, 3), NoToAll);
    EXPECT_EQ(answerByKey(notice, owner, Qt::Key_Escape), Cancel);
    // Focus is on Yes to All here, yet Esc must still give Cancel and not the focused button's
    // answer.
    EXPECT_EQ(answerByKey(notice, owner, Qt::Key_Escape, 1), Cancel);
}

}  // namespace
