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

#include "platform/ModalSeam.h"
#include "ui/PercentPanel.h"
#include "ui/RepaintLimit.h"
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
    void TearDown() override { platform::clearModalAnswers(); }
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
    platform::MessageBoxSeen seen;
    platform::answerNextMessageBox(QMessageBox::No, &seen);
    window.CancelButton->click();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, QStringLiteral("Do you wish to cancel the Tavelor?"));
    EXPECT_EQ(seen.title, QStringLiteral("Interrupt Tavelor"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_FALSE(cancelRequested);

    platform::answerNextMessageBox(QMessageBox::Yes);
    window.CancelButton->click();
    EXPECT_TRUE(cancelRequested);
}

TEST_F(ProgressWindow, EscapeDoesNotPressCancel)
{
    owner.show();
    auto* window = new frmUpdate(cancelRequested, &owner);
    window->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window->CancelButton, Qt::Key_Escape);
    EXPECT_EQ(platform::queuedModalAnswers(), 0);  // no question was asked (it would have aborted)
    EXPECT_FALSE(cancelRequested);
    delete window;
}

TEST_F(ProgressWindow, ClosingFromTheTitleBarUnloadsItWithoutCancelling)
{
    QPointer<frmUpdate> window = new frmUpdate(cancelRequested, &owner);
    window->showModeless();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(cancelRequested);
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
    window->pnlUpdate->setValue(0);
    QCoreApplication::processEvents();
    window->pnlUpdate->installEventFilter(&painted);

    constexpr int Steps = 300;
    for (int i = 1; i <= Steps; ++i) {
        window->pnlUpdate->setValue(i * 100 / Steps);
        window->setLblUpdate(2, QStringLiteral("Holiday %1").arg(i));
        QCoreApplication::processEvents();
    }
    // How sparingly, with a clock the test moves: RepaintLimit below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painted.values.empty() && painted.values.back() == 100; }, 1000));
    delete window;
}

// Within the interval no repaint that the window asks for goes through,
// however many it asks for and however fast or slow the machine is; once the
// interval is over, one repaint shows the latest state.
TEST(RepaintLimit, HoldsBackRepaintsWithinTheIntervalThenPaintsTheLatestOnce)
{
    qint64 now = 1000;
    QWidget window;
    window.resize(200, 50);
    auto* label = new QLabel(QStringLiteral("0"), &window);
    label->resize(200, 50);
    new ui::RepaintLimit(&window, 50, [&now] { return now; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct PaintLog : QObject {
        std::vector<QString> texts;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                texts.push_back(static_cast<QLabel*>(watched)->text());
            return false;
        }
    } painted;
    label->installEventFilter(&painted);
    // A repaint after the interval goes through and starts the next one.
    now += 50;
    label->setText(QStringLiteral("first"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painted.texts.empty(); }, 5000));
    painted.texts.clear();

    for (int i = 1; i <= 300; ++i) {
        label->setText(QString::number(i));
        QCoreApplication::processEvents();
    }
    QTest::qWait(100);  // the held-back repaint's timer has run out; the clock has not moved
    EXPECT_TRUE(painted.texts.empty()) << painted.texts.size() << " repaints within the interval";

    now += 50;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painted.texts.empty(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(painted.texts, std::vector<QString>{QStringLiteral("300")});
}

}  // namespace
