// What each of the nine steps shows: the one table of the wizard's pages,
// texts and the controls beside them, and the texts the pages are given.
#include "ui/frmWizard.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "data/DataSource.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"

namespace {

struct StepView {
    int marketingId;        // the Marketing record the page's text shows (0: the text stays)
    int show;               // the page to show (0: the pages stay)
    int hide[2];            // the pages to hide (0: none)
    bool countryLists;      // the page shows the country lists, which must be filled
    bool calendarControls;  // the calendar line, Calendar... and Remove Holidays...
    bool runReport;         // what the run did, when there is something to say
    bool runEnded;          // Back and Cancel are off: the run has ended
};

constexpr StepView StepViews[10] = {
    {0, 0, {0, 0}, false, false, false, false},   // no step 0
    {1, 1, {2, 0}, false, false, false, false},   // 1 to 4: the introductory texts
    {2, 1, {2, 0}, false, false, false, false},
    {3, 1, {2, 0}, false, false, false, false},
    {4, 1, {2, 0}, false, false, false, false},
    {10, 2, {1, 3}, false, false, false, false},  // 5: the licence agreement
    {0, 3, {2, 4}, true, false, false, false},    // 6: the home country
    {0, 4, {1, 3}, true, false, false, false},    // 7: the international countries
    {5, 1, {4, 0}, false, true, false, false},    // 8: the page that offers Update
    {6, 0, {0, 0}, false, false, true, true},     // 9: the last page
};

}  // namespace

void frmWizard::showStep(int step)
{
    if (step < 1 || step > 9)
        return;
    const StepView& row = StepViews[step];
    if (row.countryLists)
        emit FillCountryLists();
    if (row.marketingId != 0)
        dtaMarketing->FindFirst(QStringLiteral("ID = ") + QString::number(row.marketingId));
    if (row.runEnded) {
        cmdBack->setEnabled(false);
        cmdCancel->setEnabled(false);
    }
    if (row.show != 0)
        frmePage[row.show]->setVisible(true);
    for (int page : row.hide) {
        if (page != 0)
            frmePage[page]->setVisible(false);
    }
    if (row.calendarControls)
        showCalendarLine();
    for (QWidget* control : std::initializer_list<QWidget*>{lblCalendar, cmdCalendar, cmdTakeOut})
        control->setVisible(row.calendarControls);
    lblRunReport->setVisible(row.runReport && !lblRunReport->text().isEmpty());
}

void frmWizard::setLicenceText(const QString& rtf) { rtbLicense->setTextRTF(rtf); }

void frmWizard::setListHeaders(const QString& homeRtf, const QString& internationalRtf)
{
    rtbHeader[1]->setTextRTF(homeRtf);
    rtbHeader[2]->setTextRTF(internationalRtf);
}

void frmWizard::setCountries(const QStringList& countries)
{
    lstDates[1]->AddItems(countries);
    lstDates[2]->AddItems(countries);
}
