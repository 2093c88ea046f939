// The progress window of the update run: which pass runs, which appointment is
// being written, the percentage done, and a Cancel button that asks before it
// raises CancelRequested. Constructing it is loading it (CancelRequested is
// reset); deleting it is unloading it. Closing it from its title bar only
// hides it: the run goes on out of sight, with the same window and flag.
//
// The run reports every appointment, far faster than anyone reads. The window
// keeps the latest captions and value it was given and shows them at most
// every 50 ms: the first change after a quiet interval at once, and always
// the last one given.
#pragma once

#include <QVariant>
#include <QWidget>
#include <array>

#include "ui/Pacer.h"
#include "ui/PercentPanel.h"

class QLabel;
class QPushButton;
class PercentPanel;

class frmUpdate : public QWidget {
    Q_OBJECT
public:
    // `clock` paces the updates of the captions and the bar; tests give one they move.
    frmUpdate(bool& cancelRequested, QWidget* owner, ui::Pacer::Clock clock = ui::Pacer::steadyMs);

    // Sets a caption of lblUpdate(1) or lblUpdate(2); lblUpdate(1) sizes itself to it.
    void setLblUpdate(int index, const QString& caption);
    // Sets the value of pnlUpdate, exactly as given (an int or a double).
    void setPnlUpdate(PercentPanel::Value percent);

    // What the window was given last, which its controls show within 50 ms.
    struct Given {
        std::array<QString, 3> lblUpdate;  // 1..2
        PercentPanel::Value pnlUpdate = 0;
    };
    const Given& given() const { return m_given; }
    // Shows the window modeless, centred on its owner.
    void showModeless();
    // Says that the holidays are being taken out rather than written.
    void showRemoval();
    // Says that the run has sent everything and waits for the calendar to
    // confirm it; Cancel is off, as nothing is left to stop.
    void showWaitingForCalendar();

    // Asks whether to stop the run that adds the holidays (or, with
    // `removal`, takes them out); true when the user says so. The progress
    // window's Cancel and a close of the wizard during the run ask it alike.
    static bool confirmStop(QWidget* owner, bool removal);

    QLabel* lblCaption = nullptr;
    std::array<QLabel*, 3> lblUpdate{};  // 1..2
    PercentPanel* pnlUpdate = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    // Every value given to pnlUpdate, in order: a QVariant holding an int or a double.
    void pnlUpdateGiven(const QVariant& value);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void CancelButton_Click();
    void centreOnOwner();
    void showGiven();

    bool& m_cancelRequested;
    bool m_removal = false;
    Given m_given;
    ui::Pacer* m_pacer = nullptr;
};
