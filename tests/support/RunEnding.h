// The end of an update run as the user meets it: Cancel pressed and answered
// No part way, the progress window saying that the calendar is yet to confirm
// (with Cancel off), and Finish pressed as soon as the progress window has
// gone. The wizard's EndProgram only counts, so that the test lives on.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/TestSupport.h"
#include "ui/ModalSeam.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

namespace runending {

struct Seen {
    int endings = 0;                // Finish reached EndProgram
    ui::MessageBoxSeen cancelQuestion;
    QString labelWhenCancelWentOff;  // what the progress window said when its Cancel was disabled
    int cancelTurnedOff = 0;
    QElapsedTimer sinceCancelWentOff;  // from the last write handed to the calendar...
    qint64 waitedForTheCalendarMs = -1;  // ...to the progress window's end: a figure to print, not to test
};

// Notes what the progress window says when its Cancel button is disabled.
class CancelWatch : public QObject {
public:
    CancelWatch(frmUpdate& progress, Seen& seen) : QObject(&progress), m_progress(progress), m_seen(seen)
    {
        progress.CancelButton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled()) {
            ++m_seen.cancelTurnedOff;
            m_seen.labelWhenCancelWentOff = m_progress.given().lblUpdate[2];
            m_seen.sinceCancelWentOff.start();
        }
        return false;
    }

private:
    frmUpdate& m_progress;
    Seen& m_seen;
};

// Calls `shown` with the progress window once the run has shown it, looking
// whenever events are processed (the wizard may wait on the calendar service
// before the run starts, to name the calendar).
inline void whenTheProgressWindowShows(frmWizard& wizard, std::function<void(frmUpdate*)> shown)
{
    auto* look = new QTimer(&wizard);
    look->setInterval(5);
    QObject::connect(look, &QTimer::timeout, look, [&wizard, look, shown = std::move(shown)] {
        frmUpdate* progress = wizard.findChild<frmUpdate*>();
        if (!progress || !progress->isVisible())
            return;
        look->deleteLater();
        look->stop();
        shown(progress);
    });
    look->start();
}

// Call before pressing Update: at the `cancelAt`th progress value Cancel is
// pressed and answered No; the moment the progress window is unloaded, a
// click on Finish is posted, as a user clicks it when the window goes.
inline void finishAsTheProgressWindowGoes(frmWizard& wizard, Seen& seen, int cancelAt)
{
    testsupport::takeOver(wizard, &frmWizard::EndProgram, [&seen] { ++seen.endings; });
    whenTheProgressWindowShows(wizard, [&wizard, &seen, cancelAt](frmUpdate* progress) {
        new CancelWatch(*progress, seen);
        auto values = std::make_shared<int>(0);
        QObject::connect(progress, &frmUpdate::pnlUpdateGiven, progress, [progress, values, cancelAt, &seen] {
            if (++*values != cancelAt)
                return;
            ui::answerNextMessageBox(QMessageBox::No, &seen.cancelQuestion);
            QPointer<QPushButton> cancel = progress->CancelButton;
            QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
        });
        QObject::connect(progress, &QObject::destroyed, &wizard, [&wizard, &seen] {
            if (seen.sinceCancelWentOff.isValid())
                seen.waitedForTheCalendarMs = seen.sinceCancelWentOff.elapsed();
            QPointer<QPushButton> finish = wizard.cmdFinish;
            QTimer::singleShot(0, finish, [finish] { QTest::mouseClick(finish, Qt::LeftButton); });
        });
    });
}

// Waits until the posted Finish has been handled, however the run went, and
// prints how long the progress window waited for the calendar.
inline bool finishReached(const Seen& seen)
{
    const bool reached = QTest::qWaitFor([&seen] { return seen.endings > 0; }, 10000);
    std::printf("the calendar confirmed the last writes %lld ms after they were sent\n",
                static_cast<long long>(seen.waitedForTheCalendarMs));
    return reached;
}

// What every run ended that way must show: the posted Finish reached the
// program, after Cancel was asked and answered No, and the progress window
// waited for the calendar with its Cancel off; step 9 shows, with everything
// confirmed.
inline void expectTheFirstFinishEndedTheRun(const Seen& seen, frmWizard& wizard, int currentStep)
{
    EXPECT_TRUE(finishReached(seen)) << "the click was lost";
    EXPECT_EQ(seen.endings, 1);
    EXPECT_TRUE(seen.cancelQuestion.shown);
    EXPECT_EQ(seen.cancelTurnedOff, 1);
    EXPECT_EQ(seen.labelWhenCancelWentOff, QStringLiteral("Waiting for the calendar to confirm…"));
    EXPECT_EQ(currentStep, 9);
    EXPECT_FALSE(wizard.lblRunReport->text().contains(QStringLiteral("did not confirm")))
        << wizard.lblRunReport->text().toStdString();
}

}  // namespace runending
