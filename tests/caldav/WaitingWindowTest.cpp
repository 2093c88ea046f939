// While the calendar server is slow, the windows keep painting and timers run,
// the progress window's Cancel asks its question (by mouse and by keyboard) and
// its answer takes effect, and no other control does anything.
#include "calendar/caldav/CalDavStore.h"
#include "ui/ModalSeam.h"
#include "tests/support/CalendarItems.h"
#include "tests/caldav/MisbehavingProxy.h"
#include "tests/caldav/RadicaleServer.h"
#include "platform/WaitYield.h"
#include "ui/RunEventGate.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : type(type) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type;
};

// The fields of the module state the wizard and the progress window share.
struct WindowsState {
    qint16 CurrentStep = 0;
    bool SelectAllInternational = false;
    bool CancelRequested = false;
    QString SponsorText;
    QString CalendarUrl;

    ui::WizardState wizard() { return {CurrentStep, SelectAllInternational, CancelRequested, SponsorText, CalendarUrl}; }
};

TEST(WaitingForTheServer, WindowsPaintAndOnlyTheProgressWindowsCancelResponds)
{
    RadicaleServer server;
    ASSERT_TRUE(server.start());
    MisbehavingProxy proxy(server.root());
    ASSERT_TRUE(proxy.start());
    const QUrl calendar = server.newCalendar();
    calendar::CalDavStore store(proxy.through(calendar));
    store.connect();

    WindowsState state;
    frmWizard wizard(state.wizard());
    int stepsShown = 0;
    QObject::connect(&wizard, &frmWizard::ShowStep, [&stepsShown] { ++stepsShown; });
    state.CurrentStep = 1;
    wizard.cmdNext->setEnabled(true);
    wizard.show();
    const QPointer<frmUpdate> progress = new frmUpdate(state.CancelRequested, &wizard);
    progress->showModeless();
    EventCounter paints(progress->lblUpdate[2], QEvent::Paint);

    QStringList seen;
    QTimer::singleShot(200, [&] {
        seen << QStringLiteral("timer");
        if (progress)
            progress->setLblUpdate(2, QStringLiteral("Still waiting for the server"));
    });
    ui::MessageBoxSeen byKey;
    QTimer::singleShot(400, [&] {
        QTest::mouseClick(wizard.cmdNext, Qt::LeftButton);
        QTest::keyClick(wizard.cmdNext, Qt::Key_Space);
        progress->close();
        seen << QStringLiteral("step %1, progress %2").arg(state.CurrentStep).arg(progress && progress->isVisible() ? "shown" : "gone");
        ui::answerNextMessageBox(QMessageBox::No, &byKey);
        if (progress)
            QTest::keyClick(progress->CancelButton, Qt::Key_Space);
        seen << (byKey.shown ? byKey.text : QStringLiteral("the key asked nothing"));
    });
    QTimer::singleShot(700, [&] {
        QTimer::singleShot(300, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seen << (box ? box->text() : QStringLiteral("no question"));
            if (box)
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        if (progress)
            QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
        seen << QStringLiteral("answered");
    });

    ui::setUnansweredModalsFail(false);
    proxy.setRules({QJsonObject{{"method", "PUT"}, {"trickle", 2.5}}});
    paints.count = 0;
    {
        ui::RunEventGate gate;
        const platform::LentWaitHook lent(gate.waitHook());
        gate.letInputTo(progress->CancelButton);
        store.Save(storecases::appointment(QStringLiteral("Public Holiday : Slow"), QStringLiteral("Germany")));
        store.waitForAnswers();
    }
    ui::setUnansweredModalsFail(true);

    const QStringList expected{QStringLiteral("timer"), QStringLiteral("step 1, progress shown"),
                               QStringLiteral("Do you want to stop adding the holidays to your calendar?"),
                               QStringLiteral("Do you want to stop adding the holidays to your calendar?"), QStringLiteral("answered")};
    EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
    EXPECT_GT(paints.count, 0) << "the progress window was painted during the wait";
    EXPECT_TRUE(state.CancelRequested) << "the answer Yes took effect";
    EXPECT_EQ(stepsShown, 0) << "the wizard's Next did nothing";
    EXPECT_EQ(server.objects(calendar).size(), 1) << "the slow save still arrived";
}

// The user reads the Cancel question for three times as long as the server
// may stay silent, while the server answers every request within half a
// second; the answer No lets the work go on as if nothing had happened.
TEST(WaitingForTheServer, TheCancelQuestionHeldOpenDoesNotCountAgainstTheServer)
{
    RadicaleServer server;
    ASSERT_TRUE(server.start());
    MisbehavingProxy proxy(server.root());
    ASSERT_TRUE(proxy.start());
    const QUrl calendar = server.newCalendar();
    calendar::HttpLimits limits;
    limits.silenceLimitMs = 1000;
    calendar::CalDavStore store(proxy.through(calendar), limits);
    store.connect();

    WindowsState state;
    frmWizard wizard(state.wizard());
    wizard.show();
    const QPointer<frmUpdate> progress = new frmUpdate(state.CancelRequested, &wizard);
    progress->showModeless();

    bool asked = false;
    QTimer::singleShot(100, [&] {
        QTimer::singleShot(3000, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            asked = box != nullptr;
            if (box)
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        if (progress)
            QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
    });

    ui::setUnansweredModalsFail(false);
    proxy.setRules({QJsonObject{{"trickle", 0.5}}});
    QString failure;
    {
        ui::RunEventGate gate;
        const platform::LentWaitHook lent(gate.waitHook());
        gate.letInputTo(progress->CancelButton);
        try {
            for (int i = 0; i < 3; ++i) {
                const QString subject = QStringLiteral("Public Holiday : %1").arg(i);
                if (!store.Find(storecases::filter(subject, QStringLiteral("Germany"))))
                    store.Save(storecases::appointment(subject, QStringLiteral("Germany")));
            }
            store.waitForAnswers();
        } catch (const calendar::CalendarError& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    ui::setUnansweredModalsFail(true);
    if (progress)
        progress->close();

    EXPECT_TRUE(asked) << "the question was open during the wait";
    EXPECT_EQ(failure.toStdString(), "");
    EXPECT_FALSE(state.CancelRequested);
    EXPECT_EQ(server.objects(calendar).size(), 3) << "every appointment stored";
}

}  // namespace
