#include "tests/eds/WizardUpdate.h"

#include "app/modMain.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

#include <QLabel>
#include <QPushButton>

frmWizard& startWizardAtUpdate(const QString& home, const QStringList& international)
{
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(home);
    for (const QString& country : international)
        wizard.lstDates[3]->AddItem(country);
    modMain::state().CurrentStep = 8;
    wizard.cmdFinish->setText(QStringLiteral("&Update"));
    wizard.cmdFinish->setEnabled(true);
    return wizard;
}

void runWizardUpdate(const QString& home, const QStringList& international)
{
    startWizardAtUpdate(home, international).cmdFinish->click();
    modMain::reset();
}
