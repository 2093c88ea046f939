// The country lists of the wizard: the home country on page 3, the
// international countries on page 4. lstDates(1) and lstDates(2) always hold
// the same countries in the same order, so a position in one names the same
// country in the other.
#include "ui/frmWizard.h"

#include <QLabel>
#include <QPushButton>

#include "ui/SortedListBox.h"

void frmWizard::MoveHome()
{
    SortedListBox* available = lstDates[1];
    const int selected = available->ListIndex();
    if (selected < 0)
        return;
    if (!lblHome->text().isEmpty()) {
        lstDates[1]->AddItem(lblHome->text());
        lstDates[2]->AddItem(lblHome->text());
    }
    const int position = available->ListIndex();
    lblHome->setText(available->List(position));
    lstDates[2]->RemoveItem(position);
    available->RemoveItem(position);
    cmdNext->setEnabled(true);
    if (available->ListIndex() >= 0) {
        cmdHome->setEnabled(true);
        cmdHome->setFocus();
        return;
    }
    cmdHome->setEnabled(false);
    cmdNext->setFocus();
}

void frmWizard::AddInternational()
{
    SortedListBox* available = lstDates[2];
    const int position = available->ListIndex();
    if (position < 0)
        return;
    lstDates[3]->AddItem(available->List(position));
    lstDates[1]->RemoveItem(position);
    available->RemoveItem(position);
    if (available->ListCount() == 0) {
        cmdAdd[0]->setEnabled(false);
        cmdAdd[1]->setEnabled(false);
    } else if (available->ListIndex() < 0) {
        cmdAdd[1]->setEnabled(false);
    }
}

void frmWizard::RemoveInternational()
{
    SortedListBox* chosen = lstDates[3];
    const int position = chosen->ListIndex();
    if (position < 0)
        return;
    const QString country = chosen->List(position);
    lstDates[1]->AddItem(country);
    lstDates[2]->AddItem(country);
    chosen->RemoveItem(chosen->ListIndex());
    m_state.SelectAllInternational = false;
    if (chosen->ListCount() == 0) {
        cmdRemove[0]->setEnabled(false);
        cmdRemove[1]->setEnabled(false);
    } else if (chosen->ListIndex() < 0) {
        cmdRemove[0]->setEnabled(false);
    }
}

void frmWizard::selectAll()
{
    for (int position = 0; position < lstDates[2]->ListCount(); ++position)
        lstDates[3]->AddItem(lstDates[2]->List(position));
    lstDates[1]->Clear();
    lstDates[2]->Clear();
    m_state.SelectAllInternational = true;
    cmdAdd[0]->setEnabled(false);
    cmdAdd[1]->setEnabled(false);
    cmdNext->setFocus();
}

void frmWizard::removeAll()
{
    for (int position = 0; position < lstDates[3]->ListCount(); ++position) {
        lstDates[1]->AddItem(lstDates[3]->List(position));
        lstDates[2]->AddItem(lstDates[3]->List(position));
    }
    lstDates[3]->Clear();
    m_state.SelectAllInternational = false;
    cmdRemove[0]->setEnabled(false);
    cmdRemove[1]->setEnabled(false);
    cmdNext->setFocus();
}

void frmWizard::cmdHome_Click() { MoveHome(); }

void frmWizard::cmdAdd_Click(int index)
{
    if (index == 0)
        selectAll();
    else
        AddInternational();
}

void frmWizard::cmdRemove_Click(int index)
{
    if (index == 0)
        RemoveInternational();
    else
        removeAll();
}

void frmWizard::lstDates_Click(int index)
{
    SortedListBox* clicked = lstDates[index];
    const bool hasSelection = clicked->ListIndex() >= 0;
    if (index == 1) {
        cmdHome->setEnabled(hasSelection);
        return;
    }
    if (index == 2) {
        if (clicked->ListCount() > 0)
            cmdAdd[0]->setEnabled(true);
        if (hasSelection) {
            cmdAdd[1]->setEnabled(true);
            cmdRemove[0]->setEnabled(false);
            cmdRemove[1]->setEnabled(false);
            return;
        }
    } else {
        if (clicked->ListCount() > 0)
            cmdRemove[1]->setEnabled(true);
        if (hasSelection) {
            cmdAdd[0]->setEnabled(false);
            cmdAdd[1]->setEnabled(false);
            cmdRemove[0]->setEnabled(true);
            return;
        }
    }
    cmdAdd[0]->setEnabled(false);
    cmdAdd[1]->setEnabled(false);
    cmdRemove[0]->setEnabled(false);
    cmdRemove[1]->setEnabled(false);
}

void frmWizard::lstDates_DblClick(int index)
{
    if (lstDates[index]->ListIndex() < 0)
        return;
    if (index == 1)
        MoveHome();
    else if (index == 2)
        AddInternational();
    else
        RemoveInternational();
}
