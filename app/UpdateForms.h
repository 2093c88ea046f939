// The update run's view of the program's windows: the wizard's choices, the
// progress window frmUpdate (loaded at its first use, shown modeless, owned by
// the wizard), the duplicate prompt frmDialog (owned by frmUpdate), and the
// events the windows get meanwhile: for as long as the run's forms exist, one
// gate processes them between appointments and while the calendar is awaited,
// with input only for the progress window's Cancel button, and a close only
// for the wizard (which asks whether to cancel) and the progress window (which
// hides it).
#pragma once

#include <QPointer>

#include "app/ModuleState.h"
#include "platform/WaitYield.h"
#include "ui/RunEventGate.h"
#include "ui/frmUpdate.h"
#include "update/RunSummary.h"
#include "update/UpdateWindows.h"

class frmWizard;

class UpdateForms : public update::UpdateWindows {
public:
    UpdateForms(frmWizard& wizard, modMain::ModuleState& state, update::RunKind kind = update::RunKind::Update);

    QString lblHomeCaption() override;
    QStringList lstDates3Entries() override;
    data::DataSource& dtaDates() override;
    void setWizardWaitCursor() override;

    void setLblUpdate(int index, const QString& caption) override;
    void setPnlUpdate(int percent) override;
    void setPnlUpdate(double percent) override;
    void showUpdateModeless() override;
    void showWaitingForCalendar() override;
    void unloadUpdate() override;

    std::optional<update::DuplicateAnswer> promptDuplicate(const QString& caption, const QString& line) override;
    void showCriticalMessage(const QString& title, const QString& text, const QString& details) override;
    void processEvents() override;

    // The progress window as it is now: null when it is not loaded.
    frmUpdate* loadedUpdate() const { return m_update; }

private:
    frmUpdate& update();
    void letInputTo(frmUpdate& window);

    frmWizard& m_wizard;
    modMain::ModuleState& m_state;
    update::RunKind m_kind;
    QPointer<frmUpdate> m_update;
    ui::RunEventGate m_events;
    platform::LentWaitHook m_waits;  // the gate, to the calendar's waits, for as long as the forms exist
};
