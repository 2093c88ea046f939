/*
 * Builds a small fixed-size progress window and feeds it through a buffer. The setters store the
 * newest caption or percentage in m_given and notify the pacer, whose callback, showGiven, copies
 * the whole buffer to the controls. Cancelling stops nothing by itself: it only sets the caller's
 * bool, which is held by reference and so must outlive the window.
 */
#include "ui/frmUpdate.h"

#include <QLabel>
#include <QPushButton>

#include "ui/ModalSeam.h"
#include "ui/Controls.h"
#include "ui/FormLayout.h"
#include "ui/PercentPanel.h"

using namespace ui;

namespace {

// The run reports every appointment; the window shows the latest at this pace.
constexpr int ShowIntervalMs = 50;

}  // namespace

frmUpdate::frmUpdate(bool& cancelRequested, QWidget* owner, Pacer::Clock clock)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_cancelRequested(cancelRequested)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(tr("Update Calendar"));
    setFixedSize(px(6030), px(3195));

    CancelButton = button(this, QStringLiteral("CancelButton"), tr("Cancel"),
                          twipsRect(2408, 2520, 1215, 375));
    connect(CancelButton, &QPushButton::clicked, this, &frmUpdate::CancelButton_Click);

    lblCaption = named(new QLabel(this), QStringLiteral("lblCaption"));
    lblCaption->setGeometry(twipsRect(120, 360, 4455, 195));
    lblCaption->setText(tr("Your calendar is being updated with your selections."));
    lblCaption->adjustSize();
    // The run shows holiday descriptions here, as they stand.
    lblUpdate[1] = plainLabel(this, indexed("lblUpdate", 1), twipsRect(135, 720, 45, 195));
    lblUpdate[2] = plainLabel(this, indexed("lblUpdate", 2), twipsRect(255, 1080, 5565, 555));
    lblUpdate[2]->setWordWrap(true);
    lblUpdate[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pnlUpdate = named(new PercentPanel(this), QStringLiteral("pnlUpdate"));
    pnlUpdate->setGeometry(twipsRect(128, 1800, 5775, 375));

    CancelButton->setFocus();
    m_cancelRequested = false;
    // Comes after the controls because the callback writes to them; the setters and hideEvent need
    // the pacer in turn.
    m_pacer = new Pacer(ShowIntervalMs, [this] { showGiven(); }, std::move(clock), this);
}

void frmUpdate::setLblUpdate(int index, const QString& caption)
{
    // at() throws std::out_of_range for an index outside 0..2; slot 0 is stored but not shown.
    m_given.lblUpdate.at(index) = caption;
    m_pacer->changed();
}

void frmUpdate::setPnlUpdate(PercentPanel::Value percent)
{
    m_given.pnlUpdate = percent;
    m_pacer->changed();
    // Sent on each call, without waiting for the pacer, so listeners also get values the bar
    // skips.
    emit pnlUpdateGiven(std::visit([](auto value) { return QVariant(value); }, percent));
}

void frmUpdate::showGiven()
{
    lblUpdate[1]->setText(m_given.lblUpdate[1]);
    // The label starts only 45 twips wide, so without this its text would be cut off; the second
    // label keeps its size and wraps.
    lblUpdate[1]->adjustSize();
    lblUpdate[2]->setText(m_given.lblUpdate[2]);
    std::visit([this](auto percent) { pnlUpdate->setValue(percent); }, m_given.pnlUpdate);
}

void frmUpdate::hideEvent(QHideEvent* event)
{
    m_pacer->applyPending();  // whoever looks at the window next sees the latest
    QWidget::hideEvent(event);
}

void frmUpdate::showRemoval()
{
    // Also selects the question that Cancel asks from now on.
    m_removal = true;
    setWindowTitle(tr("Remove Holidays"));
    lblCaption->setText(tr("The holidays of your selections are being removed from your calendar."));
    lblCaption->adjustSize();
}

void frmUpdate::showWaitingForCalendar()
{
    // The text goes through the pacer and may appear slightly later than the button is disabled.
    setLblUpdate(2, tr("Waiting for the calendar to confirm…"));
    CancelButton->setEnabled(false);
}

void frmUpdate::showModeless()
{
    centreOnOwner();
    show();
    centreOnOwner();  // again, now that the frame's size is known
    CancelButton->setFocus();
}

void frmUpdate::centreOnOwner()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    // move() places the frame, title bar included, so frame sizes are used: a 400x200 frame over
    // an 800x600 owner at (100, 100) lands at (300, 300).
    QRect frame(QPoint(), frameGeometry().size());
    frame.moveCenter(owner->frameGeometry().center());
    move(frame.topLeft());
}

bool frmUpdate::confirmStop(QWidget* owner, bool removal)
{
    const QString question = removal ? tr("Do you want to stop removing the holidays from your calendar?")
                                     : tr("Do you want to stop adding the holidays to your calendar?");
    // No is the default button, and an answer other than Yes lets the run go on.
    return ui::messageBox(owner, QMessageBox::Question, tr("Interrupt Tavelor"), question,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void frmUpdate::CancelButton_Click()
{
    if (confirmStop(this, m_removal))
        m_cancelRequested = true;
}
