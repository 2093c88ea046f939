// The wizard's calendar controls: at step 8 the line that names the calendar
// the run writes to, the choice of another (remembered in the user's
// Tavelor.conf) and the removal of what the choices would write; at step 9
// what the run did.
#include "ui/frmWizard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <exception>

#include "calendar/CalendarAddress.h"
#include "ui/ModalSeam.h"
#include "platform/Settings.h"
#include "ui/Controls.h"
#include "ui/FormLayout.h"
#include "ui/RichTextBox.h"

#include <algorithm>
#include "ui/frmCalendar.h"

using namespace ui;

namespace {

// Where the closing page's report of the run lies when it has three lines or fewer.
QRect runReportPlace() { return twipsRect(0, 3480, 6495, 720); }

}  // namespace

void frmWizard::buildCalendarControls()
{
    QWidget* page = frmePage[1];
    lblCalendar = plainLabel(page, QStringLiteral("lblCalendar"), twipsRect(0, 3480, 6495, 300));
    cmdCalendar = button(page, QStringLiteral("cmdCalendar"), tr("&Calendar..."), twipsRect(2700, 3825, 1155, 375));
    cmdTakeOut = button(page, QStringLiteral("cmdTakeOut"), tr("Remove &Holidays..."),
                        twipsRect(4050, 3825, 2445, 375));
    lblRunReport = plainLabel(page, QStringLiteral("lblRunReport"), runReportPlace());
    lblRunReport->setWordWrap(true);
    lblRunReport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The calendar line and the report lie over the page's text box: their
    // text starts where the box's own does, inside its frame.
    const int inset = rtbPage->frameWidth() + int(rtbPage->document()->documentMargin());
    for (QLabel* line : {lblCalendar, lblRunReport})
        line->setContentsMargins(inset, 0, inset, 0);
    for (QWidget* control : std::initializer_list<QWidget*>{lblCalendar, cmdCalendar, cmdTakeOut, lblRunReport})
        control->setVisible(false);
}

QString frmWizard::calendarUrl() const { return m_state.CalendarUrl; }

const calendar::DesktopCalendarChoice& frmWizard::desktopChoice(const QString& wanted)
{
    if (!m_desktopChoice || m_desktopChoice->first != wanted) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_desktopChoice.emplace(wanted, FindDesktopCalendar ? FindDesktopCalendar(wanted) : calendar::DesktopCalendarChoice());
        QApplication::restoreOverrideCursor();
    }
    return m_desktopChoice->second;
}

QString frmWizard::calendarLabel()
{
    using Kind = calendar::CalendarAddress::Kind;
    const calendar::CalendarAddress address = calendar::CalendarAddress::parse(calendarUrl());
    // Only the desktop's calendars need the calendar service to be asked.
    if (address.kind() == Kind::Default || address.kind() == Kind::Desktop)
        return frmCalendar::label(address.text(), desktopChoice(address.desktopName()));
    return frmCalendar::label(address.text(), calendar::DesktopCalendarChoice());
}

void frmWizard::showCalendarLine()
{
    const QString line = calendarLabel();
    // A long address or path is shortened in its middle; the tip shows it whole.
    lblCalendar->setText(lblCalendar->fontMetrics().elidedText(line, Qt::ElideMiddle, lblCalendar->contentsRect().width()));
    lblCalendar->setToolTip(line);
}

void frmWizard::setRunReport(const QString& text, const QString& details)
{
    lblRunReport->setText(text);
    lblRunReport->setToolTip(details);
    // A report of more lines than its place holds grows upward, over the
    // empty end of the closing text, so that none of its lines is cut off.
    const QRect place = runReportPlace();
    const int needed = std::max(place.height(), lblRunReport->heightForWidth(place.width()));
    lblRunReport->setGeometry(place.x(), place.y() + place.height() - needed, place.width(), needed);
}

void frmWizard::cmdCalendar_Click()
{
    // The whole list only here: it opens every calendar to learn which take new events.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const calendar::DesktopCalendars desktop = ListDesktopCalendars ? ListDesktopCalendars() : calendar::DesktopCalendars();
    QApplication::restoreOverrideCursor();
    frmCalendar chooser(desktop, calendarUrl(), this);
    if (ui::execModal(chooser) != QDialog::Accepted)
        return;
    m_state.CalendarUrl = chooser.chosenUrl();
    m_desktopChoice.reset();  // calendars may have come or gone since
    showCalendarLine();
    try {
        platform::saveUserSetting(QStringLiteral("CalendarUrl"), m_state.CalendarUrl);
    } catch (const std::exception& e) {
        ui::messageBox(this, QMessageBox::Warning, chooser.windowTitle(),
                             tr("Tavelor writes to the chosen calendar this time, but cannot remember the choice: %1")
                                 .arg(QString::fromLocal8Bit(e.what())),
                             QMessageBox::Ok, QMessageBox::Ok);
    }
}

void frmWizard::cmdTakeOut_Click()
{
    const QString question =
        tr("Remove the %1 holidays of the selected countries from this calendar?").arg(chosenYear());
    const auto answer =
        ui::messageBox(this, QMessageBox::Question, tr("Remove Holidays"),
                             question + QStringLiteral("\n\n") + calendarLabel(), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No);
    if (answer == QMessageBox::Yes)
        takeRunPath(true);
}
