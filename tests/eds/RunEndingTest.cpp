// The end of an update run into the desktop's calendar, in a private session
// bus that the whole test program shares (the libraries keep their first
// session connection): the progress window stays until the service has
// confirmed the last batch, the first Finish after it went ends the program,
// and Cancel while the service does not answer ends the run at once.
#include "app/modMain.h"
#include "ui/ModalSeam.h"
#include "tests/eds/DesktopCalendarClient.h"
#include "tests/eds/DesktopSession.h"
#include "tests/eds/ManyHolidays.h"
#include "tests/eds/WizardUpdate.h"
#include "tests/support/RunEnding.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new DesktopSession);

// How many of the calendar's events are ManyHome's holidays.
int holidaysAtHome(const QString& calendarUid)
{
    int count = 0;
    for (const auto& event : desktopclient::events(calendarUid))
        count += event.toObject()[QStringLiteral("location")].toString() == ManyHome ? 1 : 0;
    return count;
}

// The last batch goes to the calendar service when the run closes it: the
// progress window stays, saying so, until the service has confirmed it, and a
// Finish clicked the moment the window went is the one that ends the program.
TEST(RunEndingInTheDesktopCalendar, TheFirstFinishAfterTheProgressWindowWentEndsTheProgram)
{
    const QString calendar = desktopclient::addCalendar(QStringLiteral("Finish"));
    QTemporaryDir folder;
    configureManyHolidays(folder.path(), calendar, QStringLiteral("A body."));

    frmWizard& wizard = startWizardAtUpdate(ManyHome, {});
    runending::Seen seen;
    runending::finishAsTheProgressWindowGoes(wizard, seen, 5);
    wizard.cmdFinish->click();
    runending::expectTheFirstFinishEndedTheRun(seen, wizard, modMain::state().CurrentStep);
    modMain::reset();
    EXPECT_EQ(holidaysAtHome(calendar), ManyHolidays);
}

// Cancel while the calendar service does not answer (stopped): the question
// comes while the service is awaited, and after Yes the run ends at once. Part
// way through the run, it does not wait out the service's time limit (a
// minute) for the batch it hands over, and says that the service did not
// confirm it; while connecting, it ends without the connection message.
TEST(RunEndingInTheDesktopCalendar, CancelWhileTheServiceIsStoppedEndsTheRunAtOnce)
{
    const auto freeze = [](int signal) { bus->signalOwnersOf("org.gnome.evolution.dataserver", signal); };
    struct Case {
        const char* when;
        int stopAt;  // the progress value after which the service is stopped; 0: before it connects
    };
    for (const Case c : {Case{"before connecting", 0}, Case{"part way", 12}}) {
        SCOPED_TRACE(c.when);
        const QString calendar = desktopclient::addCalendar(QStringLiteral("Stopped ") + QString::fromUtf8(c.when));
        QTemporaryDir folder;
        configureManyHolidays(folder.path(), calendar, QStringLiteral("A body."));
        frmWizard& wizard = startWizardAtUpdate(ManyHome, {});
        wizard.calendarLabel();  // as the page that offers Update shows it: the run's first yield is its own
        ui::MessageBoxSeen question;
        bool frozen = false;
        bool askedWhileFrozen = false;
        const auto stopAndCancel = [&](frmUpdate* progress) {
            freeze(SIGSTOP);
            frozen = true;
            ui::queueModalAnswer([&](QDialog& dialog) {
                askedWhileFrozen = frozen;
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                ASSERT_NE(box, nullptr);
                question.text = box->text();
                question.shown = true;
                box->button(QMessageBox::Yes)->click();
            });
            QPointer<QPushButton> cancel = progress->CancelButton;
            QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
        };
        QTimer::singleShot(0, &wizard, [&] {
            frmUpdate* progress = wizard.findChild<frmUpdate*>();
            ASSERT_NE(progress, nullptr);
            if (c.stopAt == 0) {
                stopAndCancel(progress);
                return;
            }
            auto values = std::make_shared<int>(0);
            QObject::connect(progress, &frmUpdate::pnlUpdateGiven, progress, [&, progress, values] {
                if (++*values == c.stopAt)
                    stopAndCancel(progress);
            });
        });
        wizard.cmdFinish->click();
        const bool stillFrozen = frozen;
        freeze(SIGCONT);
        frozen = false;
        EXPECT_TRUE(stillFrozen);
        EXPECT_TRUE(question.shown);
        EXPECT_TRUE(askedWhileFrozen);
        EXPECT_EQ(question.text, QStringLiteral("Do you want to stop adding the holidays to your calendar?"));
        EXPECT_TRUE(modMain::state().CancelRequested);
        EXPECT_EQ(modMain::state().CurrentStep, 9);
        const QString report = wizard.lblRunReport->text();
        EXPECT_TRUE(report.startsWith(QStringLiteral("You stopped the update before its end."))) << report.toStdString();
        EXPECT_FALSE(report.contains(QStringLiteral("within"))) << "waited out the time limit: " << report.toStdString();
        if (c.stopAt > 0) {
            EXPECT_TRUE(report.contains(QStringLiteral("The calendar did not confirm everything:"))) << report.toStdString();
            EXPECT_TRUE(report.contains(QStringLiteral("stopped"))) << report.toStdString();
        }
        modMain::reset();
    }
}

}  // namespace
