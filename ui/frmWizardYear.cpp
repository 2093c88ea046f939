// The year choice of pages 3 and 4: the years the holiday database holds, one
// drop-down list on each page, both showing the same year. The chosen year is
// the one whose holidays the run writes or removes.
#include "ui/frmWizard.h"

#include <QComboBox>
#include <QSignalBlocker>

void frmWizard::fillYearChoice(const QList<int>& years, int chosen)
{
    for (QComboBox* choice : cboYear) {
        const QSignalBlocker quiet(choice);
        choice->clear();
        for (int year : years)
            choice->addItem(QString::number(year), year);
        choice->setCurrentIndex(choice->findData(chosen));
        choice->adjustSize();
    }
}

int frmWizard::chosenYear() const { return cboYear[0]->currentData().toInt(); }

void frmWizard::cboYear_Click(int index)
{
    const int position = cboYear[index]->currentIndex();
    QComboBox* other = cboYear[1 - index];
    if (other->currentIndex() != position) {
        const QSignalBlocker quiet(other);
        other->setCurrentIndex(position);
    }
    if (position >= 0)
        emit ChooseYear(chosenYear());
}
