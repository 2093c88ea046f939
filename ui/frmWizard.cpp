#include "ui/frmWizard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>

#include "data/DataSource.h"
#include "ui/ModalSeam.h"
#include "ui/Contrast.h"
#include "ui/Controls.h"
#include "ui/FormLayout.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"
#include "ui/frmUpdate.h"

using namespace ui;

namespace {

QFrame* frame(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = named(new QFrame(parent), name);
    box->setFrameStyle(QFrame::NoFrame);
    box->setGeometry(place);
    return box;
}

// A label at (left, top), sized to its text when it first shows: Qt gives a
// widget that was never resized the size of adjustSize() then. The labels are
// on the country pages, hidden at start; measuring them now would load the
// bold font before the window could show, and nothing on the first page uses it.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, bool bold)
{
    auto* l = named(new QLabel(caption, parent), name);
    if (bold)
        l->setFont(programFont(true));
    l->move(px(left), px(top));
    return l;
}

// A value shown after its caption, at its own place unless a longer caption in
// another language reaches it; then a space's width after the caption. A value
// taller than its caption's line (a drop-down list) is centred on that line.
// The place is found when the value first shows: the captions are bold, and
// measuring one before would load the bold font before the first page, which
// has none, could show.
class PlaceAfter : public QObject {
public:
    PlaceAfter(QWidget& value, const QLabel& caption) : QObject(&value), m_value(value), m_caption(caption)
    {
        value.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const QSize caption = m_caption.sizeHint();
            const int captionEnd =
                m_caption.x() + caption.width() + m_caption.fontMetrics().horizontalAdvance(QLatin1Char(' '));
            const int top = m_value.height() > caption.height()
                                ? m_caption.y() - (m_value.height() - caption.height()) / 2
                                : m_value.y();
            m_value.move(std::max(captionEnd, m_value.x()), top);
            m_value.removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget& m_value;
    const QLabel& m_caption;
};

void placeAfter(QWidget& value, const QLabel& caption) { new PlaceAfter(value, caption); }

// The year choice at the place of the year (left, top), sized to the years it
// holds when they are filled in; the caption's access key leads to it.
QComboBox* yearChoice(QWidget* parent, int index, QLabel& caption, int left, int top)
{
    auto* choice = named(new QComboBox(parent), indexed("cboYear", index));
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choice->move(px(left), px(top));
    caption.setBuddy(choice);
    placeAfter(*choice, caption);
    return choice;
}

RichTextBox* richText(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = named(new RichTextBox(parent), name);
    box->setGeometry(place);
    return box;
}

// The page headers are short fixed texts, shown whole without a frame or
// scroll bars: the box's full height is theirs.
void asPageHeader(RichTextBox& box)
{
    box.setFrameShape(QFrame::NoFrame);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.document()->setDocumentMargin(1);
}

SortedListBox* list(QWidget* parent, int index, const QRect& place)
{
    auto* l = named(new SortedListBox(parent), indexed("lstDates", index));
    l->setGeometry(place);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

}  // namespace

frmWizard::frmWizard(const ui::WizardState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("..."));
    setWindowIcon(programIcon());
    setFont(programFont(false));
    resize(px(8580), px(6060));

    dtaDates = named(new data::DataSource(this), QStringLiteral("dtaDates"));
    dtaMaster = named(new data::DataSource(this), QStringLiteral("dtaMaster"));
    dtaMarketing = named(new data::DataSource(this), QStringLiteral("dtaMarketing"));

    buildPages();
    buildButtonBar();
    // At the start only Next and About can be pressed.
    for (QPushButton* idle : {cmdHome, cmdAdd[0], cmdAdd[1], cmdRemove[0], cmdRemove[1], cmdCancel, cmdBack, cmdFinish})
        idle->setEnabled(false);
    connectHandlers();
}

frmWizard::~frmWizard() = default;

void frmWizard::startDecodingPictures()
{
    ui::startDecodingPictures(ProgramIconPictures + QStringList{SideBarPicture, logoPicture()});
}

void frmWizard::buildPages()
{
    imgSideBar = picture(this, QStringLiteral("imgSideBar"), SideBarPicture,
                         twipsRect(0, 1200, 1845, 4725));
    imgLogo = picture(this, QStringLiteral("imgLogo"), logoPicture(),
                      twipsRect(1920, 120, 4410, 975));
    for (int page = 1; page <= 4; ++page) {
        frmePage[page] = frame(this, indexed("frmePage", page), twipsRect(1920, 1200, 6615, 4200));
        frmePage[page]->setVisible(page == 1);
    }
    buildPage1and2();
    buildCalendarControls();
    buildPage3();
    buildPage4();
}

void frmWizard::buildPage1and2()
{
    rtbPage = richText(frmePage[1], QStringLiteral("rtbPage"), twipsRect(0, 0, 6495, 4200));
    rtbLicense = richText(frmePage[2], QStringLiteral("rtbLicense"), twipsRect(0, 0, 6495, 3500));
    const QString captions[2] = {
        tr("I &Agree and accept the licence agreement described above"),
        tr("I &Disagree and do not accept the licence agreement described above"),
    };
    for (int index = 0; index < 2; ++index) {
        optAgree[index] = named(new QRadioButton(captions[index], frmePage[2]), indexed("optAgree", index));
        optAgree[index]->setGeometry(twipsRect(240, 3600 + 300 * index, 6255, 255));
    }
}

void frmWizard::buildPage3()
{
    QWidget* page = frmePage[3];
    rtbHeader[1] = richText(page, indexed("rtbHeader", 1), twipsRect(0, 120, 6495, 1275));
    asPageHeader(*rtbHeader[1]);
    lblCaption[4] = label(page, indexed("lblCaption", 4), tr("&Year:"), 0, 1560, true);
    cboYear[1] = yearChoice(page, 1, *lblCaption[4], 600, 1560);
    lblCaption[5] = label(page, indexed("lblCaption", 5), tr("Countries &Available:"), 0, 1920, true);
    lstDates[1] = list(page, 1, twipsRect(0, 2160, 2415, 2010));
    lblCaption[5]->setBuddy(lstDates[1]);
    cmdHome = button(page, QStringLiteral("cmdHome"), tr("&Home >>"),
                     twipsRect(2640, 2160, 1215, 375));
    lblCaption[0] = label(page, indexed("lblCaption", 0), tr("Home Country:"), 4080, 1920, true);
    lblHome = plainLabel(page, QStringLiteral("lblHome"), twipsRect(4080, 2160, 2415, 375));
    lblHome->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblHome->setLineWidth(1);
    lblHome->setAutoFillBackground(true);
    // A box in the highlight-text colour, as long as the window's text reads on
    // it; where it does not (light text on a dark theme), the theme's own
    // colours for a box of text.
    QPalette palette = lblHome->palette();
    const QColor box = palette.color(QPalette::HighlightedText);
    if (readableOn(palette.color(QPalette::WindowText), box)) {
        palette.setColor(QPalette::Window, box);
    } else {
        palette.setColor(QPalette::Window, palette.color(QPalette::Base));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    }
    lblHome->setPalette(palette);
}

void frmWizard::buildPage4()
{
    QWidget* page = frmePage[4];
    rtbHeader[2] = richText(page, indexed("rtbHeader", 2), twipsRect(0, 120, 6495, 1275));
    asPageHeader(*rtbHeader[2]);
    lblCaption[1] = label(page, indexed("lblCaption", 1), tr("&Year:"), 0, 1560, true);
    cboYear[0] = yearChoice(page, 0, *lblCaption[1], 600, 1560);
    lblCaption[2] = label(page, indexed("lblCaption", 2), tr("Countries &Available:"), 0, 1920, true);
    lstDates[2] = list(page, 2, twipsRect(0, 2160, 2415, 2010));
    lblCaption[2]->setBuddy(lstDates[2]);
    cmdAdd[0] = button(page, indexed("cmdAdd", 0), tr("Se&lect All >>"),
                       twipsRect(2640, 2160, 1215, 375));
    cmdAdd[1] = button(page, indexed("cmdAdd", 1), tr("A&dd >>"), twipsRect(2640, 2700, 1215, 375));
    cmdRemove[0] = button(page, indexed("cmdRemove", 0), tr("<< &Remove"),
                          twipsRect(2640, 3255, 1215, 375));
    cmdRemove[1] = button(page, indexed("cmdRemove", 1), tr("<< Re&move All"),
                          twipsRect(2640, 3795, 1215, 375));
    lblCaption[3] = label(page, indexed("lblCaption", 3), tr("&International Countries:"), 4080, 1920,
                          true);
    lstDates[3] = list(page, 3, twipsRect(4080, 2160, 2415, 2010));
    lblCaption[3]->setBuddy(lstDates[3]);
}

void frmWizard::buildButtonBar()
{
    frmeControls = frame(this, QStringLiteral("frmeControls"), twipsRect(1920, 5520, 6615, 375));
    cmdCancel = button(frmeControls, QStringLiteral("cmdCancel"), tr("Cancel"),
                       twipsRect(0, 0, 1155, 350));
    cmdBack = button(frmeControls, QStringLiteral("cmdBack"), tr("<< &Back"),
                     twipsRect(1350, 0, 1155, 350));
    cmdNext = button(frmeControls, QStringLiteral("cmdNext"), tr("&Next >>"),
                     twipsRect(2700, 0, 1155, 350));
    cmdFinish = button(frmeControls, QStringLiteral("cmdFinish"), tr("&Update"),
                       twipsRect(4050, 0, 1155, 350));
    cmdAbout = button(frmeControls, QStringLiteral("cmdAbout"), tr("About"),
                      twipsRect(5400, 0, 1155, 350));
}

void frmWizard::connectHandlers()
{
    connect(dtaMarketing, &data::DataSource::currentRecordChanged, this, &frmWizard::showBoundRecord);

    connect(cmdNext, &QPushButton::clicked, this, &frmWizard::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmWizard::cmdBack_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmWizard::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWizard::cmdCancel_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &frmWizard::cmdAbout_Click);
    connect(cmdHome, &QPushButton::clicked, this, &frmWizard::cmdHome_Click);
    connect(cmdCalendar, &QPushButton::clicked, this, &frmWizard::cmdCalendar_Click);
    connect(cmdTakeOut, &QPushButton::clicked, this, &frmWizard::cmdTakeOut_Click);
    for (int index = 0; index < 2; ++index) {
        connect(optAgree[index], &QRadioButton::clicked, this, [this, index] { optAgree_Click(index); });
        connect(cmdAdd[index], &QPushButton::clicked, this, [this, index] { cmdAdd_Click(index); });
        connect(cmdRemove[index], &QPushButton::clicked, this, [this, index] { cmdRemove_Click(index); });
    }
    for (int index = 0; index < 2; ++index) {
        connect(cboYear[index], &QComboBox::currentIndexChanged, this, [this, index] { cboYear_Click(index); });
    }
    for (int index = 1; index <= 3; ++index) {
        connect(lstDates[index], &SortedListBox::Click, this, [this, index] { lstDates_Click(index); });
        connect(lstDates[index], &SortedListBox::DblClick, this, [this, index] { lstDates_DblClick(index); });
    }

    // Escape presses the cancel button, and only while it can be pressed.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("escapeCancels"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmdCancel->isEnabled())
            cmdCancel->click();
    });
}

// rtbPage is bound to dtaMarketing: it shows the Description of the current record.
void frmWizard::showBoundRecord()
{
    if (dtaMarketing->isEOF() || dtaMarketing->isBOF()) {
        rtbPage->setTextRTF(QString());
        return;
    }
    rtbPage->setTextRTF(dtaMarketing->Fields(QStringLiteral("Description")).toString());
}

void frmWizard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (QScreen* screen = this->screen()) {
        QRect place = frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void frmWizard::closeEvent(QCloseEvent* event)
{
    if (!m_updateRunning) {
        event->accept();
        return;
    }
    // The update run is writing appointments: it must stop at a safe point
    // first, so the close waits for it, if the user confirms the interruption.
    event->ignore();
    if (!frmUpdate::confirmStop(this, m_removalRunning))
        return;
    m_state.CancelRequested = true;
    m_closeAfterUpdate = true;
}
