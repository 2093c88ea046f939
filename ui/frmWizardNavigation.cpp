// The button bar of the wizard: Next, Back, Update/Finish, Cancel, About and
// the licence choice.
#include "ui/frmWizard.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/ModalSeam.h"
#include "ui/RichTextBox.h"
#include "ui/frmAbout.h"

namespace {

QString UpdateCaption() { return frmWizard::tr("&Update"); }
QString FinishCaption() { return frmWizard::tr("&Finish"); }

// Ends the wait for the update run even when the run throws.
class UpdateRunning {
public:
    explicit UpdateRunning(bool& flag) : m_flag(flag) { m_flag = true; }
    ~UpdateRunning() { m_flag = false; }

private:
    bool& m_flag;
};

}  // namespace

frmWizard::Licence frmWizard::licenceChoice() const
{
    if (optAgree[0]->isChecked())
        return Licence::Agree;
    if (optAgree[1]->isChecked())
        return Licence::Disagree;
    return Licence::None;
}

void frmWizard::cmdNext_Click()
{
    const int from = m_state.CurrentStep;
    m_state.CurrentStep = qint16(from + 1);
    switch (from) {
    case 1:
        cmdBack->setEnabled(true);
        break;
    case 4:
        cmdCancel->setEnabled(true);
        switch (licenceChoice()) {
        case Licence::Agree:
            cmdNext->setEnabled(true);
            cmdNext->setFocus();
            cmdFinish->setEnabled(false);
            break;
        case Licence::Disagree:
            cmdNext->setEnabled(false);
            cmdFinish->setEnabled(true);
            cmdFinish->setFocus();
            break;
        case Licence::None:
            cmdNext->setEnabled(false);
            cmdFinish->setEnabled(false);
            cmdCancel->setFocus();
            break;
        }
        break;
    case 5:
        if (!lblHome->text().isEmpty()) {
            cmdNext->setEnabled(true);
            cmdNext->setFocus();
        } else {
            cmdNext->setEnabled(false);
            cmdBack->setFocus();
        }
        cmdFinish->setEnabled(false);
        break;
    case 7:
        cmdNext->setEnabled(false);
        cmdFinish->setEnabled(true);
        cmdFinish->setFocus();
        break;
    default:
        break;
    }
    emit ShowStep();
}

void frmWizard::cmdBack_Click()
{
    const int from = m_state.CurrentStep;
    m_state.CurrentStep = qint16(from - 1);
    switch (from) {
    case 2:
        cmdBack->setEnabled(false);
        break;
    case 5:
        cmdNext->setEnabled(true);
        cmdFinish->setEnabled(false);
        break;
    case 6: {
        const Licence choice = licenceChoice();
        cmdNext->setEnabled(choice == Licence::Agree);
        cmdFinish->setEnabled(choice == Licence::Disagree);
        cmdCancel->setEnabled(true);
        break;
    }
    case 7:
        cmdFinish->setEnabled(false);
        cmdNext->setEnabled(true);
        cmdNext->setFocus();
        break;
    case 8:
        cmdNext->setEnabled(true);
        cmdFinish->setEnabled(false);
        break;
    default:
        break;
    }
    emit ShowStep();
}

void frmWizard::optAgree_Click(int index)
{
    if (index == 0) {
        cmdFinish->setText(UpdateCaption());
        cmdNext->setEnabled(true);
        cmdNext->setFocus();
        cmdFinish->setEnabled(false);
        return;
    }
    cmdFinish->setText(FinishCaption());
    cmdNext->setEnabled(false);
    cmdFinish->setEnabled(true);
    cmdFinish->setFocus();
}

void frmWizard::cmdFinish_Click()
{
    if (cmdFinish->text() != FinishCaption()) {
        takeUpdatePath();
        return;
    }
    if (optAgree[1]->isChecked()) {
        emit ConfirmCancel();
        return;
    }
    emit EndProgram();
}

void frmWizard::takeUpdatePath() { takeRunPath(false); }

// The path of Update and of the removal: the run, then step 9.
void frmWizard::takeRunPath(bool removal)
{
    m_removalRunning = removal;
    frmeControls->setEnabled(false);
    for (QPushButton* beside : {cmdCalendar, cmdTakeOut})
        beside->setEnabled(false);
    {
        UpdateRunning running(m_updateRunning);
        if (removal)
            emit RunCalendarRemoval();
        else
            emit RunCalendarUpdate();
    }
    for (QPushButton* beside : {cmdCalendar, cmdTakeOut})
        beside->setEnabled(true);
    unsetCursor();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    frmeControls->setEnabled(true);
    cmdFinish->setText(FinishCaption());
    // The progress window has just gone; the first key after it, which
    // ShowStep may already handle, goes to Finish.
    cmdFinish->setFocus();
    m_state.CurrentStep = qint16(m_state.CurrentStep + 1);
    emit ShowStep();
    if (m_closeAfterUpdate)
        close();
}

void frmWizard::cmdCancel_Click() { emit ConfirmCancel(); }

void frmWizard::cmdAbout_Click()
{
    frmAbout box(m_state.SponsorText, *rtbLicense, *dtaMaster, this);
    ui::execModal(box);
}
