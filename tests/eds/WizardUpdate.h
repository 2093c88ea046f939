// The update run as a user starts it: the program started through Main, the
// home country and the international countries chosen, Update pressed.
#pragma once

#include <QString>
#include <QStringList>

class frmWizard;

// The program started, with these choices, at the step that offers Update.
frmWizard& startWizardAtUpdate(const QString& home, const QStringList& international);

// Returns when the run is over, with the program's state reset for another start.
void runWizardUpdate(const QString& home, const QStringList& international);
