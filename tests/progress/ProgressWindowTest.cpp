// The progress window and its percentage bar: what the bar remembers, the
// window's design, and the Cancel question.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>

#include "ui/ModalSeam.h"
#include "ui/PercentPanel.h"
#include "ui/frmUpdate.h"

namespace {

TEST(PercentPanel, RemembersExactlyTheWholeNumberOrDoubleItWasGiven)
{
    PercentPanel panel;
    QSignalSpy seen(&panel, &PercentPanel::valueSet);
    const double third = 100.0 / 3 * 1;
    panel.setValue(third);
    ASSERT_TRUE(std::holds_alternative<double>(panel.value()));
    EXPECT_EQ(std::bit_cast<quint64>(std::get<double>(panel.value())), std::bit_cast<quint64>(third));
    panel.setValue(100);
    ASSERT_TRUE(std::holds_alternative<int>(panel.value()));
    EXPECT_EQ(std::get<int>(panel.value()), 100);
    panel.setValue(100.00000000000001);
    EXPECT_EQ(std::get<double>(panel.value()), 100.00000000000001);

    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0][0].value<QVariant>().typeId(), QMetaType::Double);
    EXPECT_EQ(seen[1][0].value<QVariant>().typeId(), QMetaType::Int);
}

TEST(PercentPanel, PaintsAnyValueWithoutFailing)
{
    PercentPanel panel;
    panel.resize(385, 25);
    for (double value : {0.0, 33.333333333333336, 100.0, 100.00000000000001, -5.0, 250.0}) {
        panel.setValue(value);
        EXPECT_FALSE(panel.grab().isNull());
    }
}

struct ProgressWindow : ::testing::Test {
    bool cancelRequested = false;
    QWidget owner;
    void TearDown() override { ui::clearModalAnswers(); }
};

TEST_F(ProgressWindow, LoadsWithItsDesignAndResetsTheCancelFlag)
{
    cancelRequested = true;
    auto* window = new frmUpdate(cancelRequested, &owner);
    EXPECT_FALSE(cancelRequested);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Update Calendar"));
    EXPECT_EQ(window->size(), QSize(402, 213));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->lblCaption->text(),
              QStringLiteral("Your calendar is being updated with your selections."));
    EXPECT_EQ(window->lblCaption->pos(), QPoint(8, 24));
    EXPECT_EQ(window->lblUpdate[1]->text(), QString());
    EXPECT_EQ(window->lblUpdate[2]->geometry(), QRect(17, 72, 371, 37));
    EXPECT_EQ(window->pnlUpdate->geometry(), QRect(9, 120, 385, 25));
    EXPECT_EQ(window->CancelButton->geometry(), QRect(161, 168, 81, 25));
    EXPECT_EQ(window->CancelButton->text(), QStringLiteral("Cancel"));
    for (const char* name : {"lblCaption", "lblUpdate(1)", "lblUpdate(2)", "pnlUpdate", "CancelButton"})
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    delete window;
}

TEST_F(ProgressWindow, ShowsCentredOnItsOwnerWithTheFocusOnCancel)
{
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    auto* window = new frmUpdate(cancelRequested, &owner);
    window->showModeless();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->isVisible());
    EXPECT_LE((window->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window->CancelButton; }));
    delete window;
}

TEST_F(ProgressWindow, FirstCaptionSizesItsLabel)
{
    frmUpdate window(cancelRequested, &owner);
    window.setLblUpdate(1, QStringLiteral("International Public Holiday"));
    EXPECT_GT(window.lblUpdate[1]->width(), 3);
    EXPECT_EQ(window.lblUpdate[1]->text(), QStringLiteral("International Public Holiday"));
}

TEST_F(ProgressWindow, CancelAsksAndOnlyYesRaisesTheFlag)
{
    frmUpdate window(cancelRequested, &owner);
    ui::MessageBoxSeen seen;
    ui::answerNextMessageBox(QMessageBox::No, &seen);
    window.CancelButton->click();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, QStringLiteral("Do you want to stop adding the holidays to your calendar?"));
    EXPECT_EQ(seen.title, QStringLiteral("Interrupt Tavelor"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_FALSE(cancelRequested);

    ui::answerNextMessageBox(QMessageBox::Yes);
    window.CancelButton->click();
    EXPECT_TRUE(cancelRequested);
}

// While the holidays are taken out, the question names that, not the adding.
TEST_F(ProgressWindow, CancelDuringARemovalAsksAboutTheRemoval)
{
    frmUpdate window(cancelRequested, &owner);
    window.showRemoval();
    ui::MessageBoxSeen seen;
    ui::answerNextMessageBox(QMessageBox::No, &seen);
    window.CancelButton->click();
    EXPECT_EQ(seen.text, QStringLiteral("Do you want to stop removing the holidays from your calendar?"));
    EXPECT_EQ(seen.title, QStringLiteral("Interrupt Tavelor"));
    EXPECT_FALSE(cancelRequested);
}

TEST_F(ProgressWindow, EscapeDoesNotPressCancel)
{
    owner.show();
    auto* window = new frmUpdate(cancelRequested, &owner);
    window->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window->CancelButton, Qt::Key_Escape);
    EXPECT_EQ(ui::queuedModalAnswers(), 0);  // no question was asked (it would have aborted)
    EXPECT_FALSE(cancelRequested);
    delete window;
}

// The run goes on out of sight with the same window, so a Cancel confirmed
// before is not forgotten (a new window would reset it).
TEST_F(ProgressWindow, ClosingFromTheTitleBarHidesItWithoutCancellingOrUnloading)
{
    for (const bool confirmedBefore : {false, true}) {
        SCOPED_TRACE(confirmedBefore ? "Cancel confirmed before" : "no Cancel");
        QPointer<frmUpdate> window = new frmUpdate(cancelRequested, &owner);
        window->showModeless();
        cancelRequested = confirmedBefore;
        EXPECT_TRUE(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(cancelRequested, confirmedBefore);
        delete window;
    }
}

// The run reports every appointment and yields after each; the window keeps
// pace with the eye, not with the run, and always ends up showing the latest.
TEST_F(ProgressWindow, RepaintsABurstOfChangesSparinglyAndEndsOnTheLatest)
{
    owner.show();
    auto* window = new frmUpdate(cancelRequested, &owner);
    window->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    struct PaintLog : QObject {
        std::vector<int> values;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                values.push_back(std::get<int>(static_cast<PercentPanel*>(watched)->value()));
            return false;
        }
    } painted;
    window->pnlUpdate->installEventFilter(&painted);

    constexpr int Steps = 300;
    for (int i = 1; i <= Steps; ++i) {
        window->setPnlUpdate(i * 100 / Steps);
        window->setLblUpdate(2, QStringLiteral("Holiday %1").arg(i));
        QCoreApplication::processEvents();
    }
    // How sparingly, with a clock the test moves: the next test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painted.values.empty() && painted.values.back() == 100; }, 5000));
    EXPECT_EQ(window->lblUpdate[2]->text(), QStringLiteral("Holiday 300"));
    delete window;
}

// The first change after a quiet interval shows at once. Within the interval
// no later change reaches the controls, however many come and however fast or
// slow the machine is; once it is over, one update shows the latest captions
// and value. Hiding the window shows what it was given last at once.
TEST_F(ProgressWindow, ShowsWhatItIsGivenAtThePaceOfItsClockAndAlwaysTheLast)
{
    qint64 now = 1000;
    owner.show();
    auto* window = new frmUpdate(cancelRequested, &owner, [&now] { return now; });
    window->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QSignalSpy shown(window->pnlUpdate, &PercentPanel::valueSet);
    QSignalSpy given(window, &frmUpdate::pnlUpdateGiven);

    window->setLblUpdate(1, QStringLiteral("Public Holiday"));
    EXPECT_EQ(window->lblUpdate[1]->text(), QStringLiteral("Public Holiday")) << "the first change shows at once";
    EXPECT_GT(window->lblUpdate[1]->width(), 3);
    shown.clear();

    constexpr int Steps = 300;
    for (int i = 1; i <= Steps; ++i) {
        window->setPnlUpdate(100.0 / Steps * i);
        window->setLblUpdate(2, QStringLiteral("Holiday %1").arg(i));
        QCoreApplication::processEvents();
    }
    QTest::qWait(120);  // the window's timer has run out more than once; its clock has not moved
    EXPECT_EQ(shown.size(), 0) << "updates of the bar within the interval";
    EXPECT_EQ(window->lblUpdate[2]->text(), QString());
    EXPECT_EQ(given.size(), Steps) << "every value was given";
    EXPECT_EQ(window->given().lblUpdate[2], QStringLiteral("Holiday 300"));
    EXPECT_EQ(std::get<double>(window->given().pnlUpdate), 100.0 / Steps * Steps);

    now += 50;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() > 0; }, 5000));
    QTest::qWait(120);
    ASSERT_EQ(shown.size(), 1) << "one update once the interval is over";
    EXPECT_EQ(window->pnlUpdate->value(), window->given().pnlUpdate);
    EXPECT_EQ(window->lblUpdate[2]->text(), QStringLiteral("Holiday 300"));
    EXPECT_EQ(window->lblUpdate[1]->text(), QStringLiteral("Public Holiday"));

    // Within the next interval the run ends on a last value; hiding the window shows it.
    window->setPnlUpdate(100);
    window->setLblUpdate(2, QStringLiteral("The last one"));
    EXPECT_EQ(window->lblUpdate[2]->text(), QStringLiteral("Holiday 300"));
    window->hide();
    EXPECT_EQ(window->pnlUpdate->value(), PercentPanel::Value(100));
    EXPECT_EQ(window->lblUpdate[2]->text(), QStringLiteral("The last one"));
    delete window;
}

}  // namespace
