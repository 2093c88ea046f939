/*
 * Carries the update run's calls to the wizard and the progress window, and decides which of their
 * events get through meanwhile. Calls that show progress go through update(), which loads the
 * window when there is none, so such a call after unloadUpdate loads a new one. The event gate is
 * told about each window as it is found or created.
 */
#include "app/UpdateForms.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/ModalSeam.h"
#include "ui/SortedListBox.h"
#include "ui/frmDialog.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

// m_waits takes its hook from m_events, so m_events has to stay declared before it: built first,
// destroyed last. The lambda holds a reference to state.CancelRequested and reads the flag at each
// call, so a cancel made during the run is seen; the state must outlive this object.
UpdateForms::UpdateForms(frmWizard& wizard, modMain::ModuleState& state, update::RunKind kind)
    : m_wizard(wizard), m_state(state), m_kind(kind),
      m_waits(m_events.waitHook(), [&cancelRequested = state.CancelRequested] { return cancelRequested; })
{
    m_events.letCloseTo(&m_wizard);  // closing the wizard during the run asks whether to cancel
    // The wizard owns the progress window, so one may remain from an earlier UpdateForms; it is
    // taken over, and the new gate has to be told about it.
    m_update = m_wizard.findChild<frmUpdate*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_update)
        letInputTo(*m_update);
}

void UpdateForms::letInputTo(frmUpdate& window)
{
    m_events.letInputTo(window.CancelButton);
    m_events.letCloseTo(&window);  // out of sight; the run goes on
}

QString UpdateForms::lblHomeCaption() { return m_wizard.lblHome->text(); }

QStringList UpdateForms::lstDates3Entries()
{
    QStringList entries;
    SortedListBox* list = m_wizard.lstDates[3];
    for (int i = 0; i < list->ListCount(); ++i)
        entries << list->List(i);
    return entries;
}

data::DataSource& UpdateForms::dtaDates() { return *m_wizard.dtaDates; }

void UpdateForms::setWizardWaitCursor() { m_wizard.setCursor(Qt::WaitCursor); }

frmUpdate& UpdateForms::update()
{
    if (!m_update) {
        m_update = new frmUpdate(m_state.CancelRequested, &m_wizard);
        if (m_kind == update::RunKind::Remove)
            m_update->showRemoval();
        letInputTo(*m_update);
    }
    return *m_update;
}

void UpdateForms::setLblUpdate(int index, const QString& caption) { update().setLblUpdate(index, caption); }

void UpdateForms::setPnlUpdate(int percent) { update().setPnlUpdate(percent); }

void UpdateForms::setPnlUpdate(double percent) { update().setPnlUpdate(percent); }

void UpdateForms::showUpdateModeless() { update().showModeless(); }

void UpdateForms::showWaitingForCalendar()
{
    // Does not go through update(): waiting alone must not load a progress window.
    if (m_update)
        m_update->showWaitingForCalendar();
}

// Deleting clears the QPointer, so the next update() creates a new window; with none loaded this
// does nothing.
void UpdateForms::unloadUpdate() { delete m_update.data(); }

std::optional<update::DuplicateAnswer> UpdateForms::promptDuplicate(const QString& caption, const QString& line)
{
    frmDialog prompt(m_state.DuplicateNotice, &update());
    prompt.setWindowTitle(caption);
    prompt.lblSubject->setText(line);
    ui::execModal(prompt);
    return prompt.answer();
}

void UpdateForms::showCriticalMessage(const QString& title, const QString& text, const QString& details)
{
    // Falls back to the wizard instead of loading a progress window just to own the message.
    QWidget* owner = m_update ? static_cast<QWidget*>(m_update.data()) : &m_wizard;
    ui::messageBox(owner, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok, details);
}

void UpdateForms::processEvents() { m_events.processEvents(); }
