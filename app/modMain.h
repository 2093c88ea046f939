// modMain: the program's entry (Main), the step display (ShowStep), the cancel
// question (ConfirmCancel), the update run's entry (RunCalendarUpdate), and the
// one module state with the wizard window it drives.
#pragma once

#include "platform/ModuleState.h"

class frmWizard;

namespace modMain {

platform::ModuleState& state();
// The wizard window; created (hidden) at its first use.
frmWizard& wizard();

void Main();
void ShowStep();
void ConfirmCancel();
void RunCalendarUpdate();

// Tests: destroys the wizard and empties the module state.
void reset();

}  // namespace modMain
