#include "ui/frmAbout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "data/DataSource.h"
#include "platform/Version.h"
#include "ui/Contrast.h"
#include "ui/Controls.h"
#include "ui/FormLayout.h"
#include "ui/RichTextBox.h"
#include "ui/SysInfo.h"

using namespace ui;

namespace {

// One line of the etched separator: a strip of one colour.
QFrame* line(QWidget* parent, int index, const QRect& strip, const QColor& colour)
{
    auto* l = named(new QFrame(parent), indexed("Line1", index));
    l->setFrameStyle(QFrame::NoFrame);
    l->setGeometry(strip);
    l->setAutoFillBackground(true);
    QPalette palette = l->palette();
    palette.setColor(QPalette::Window, colour);
    l->setPalette(palette);
    return l;
}

}  // namespace

frmAbout::frmAbout(const QString& sponsorText, const RichTextBox& wizardLicense,
                   const data::DataSource& dtaMaster, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(px(5775), px(6465));
    setFont(programFont(false));  // the wizard's font, which the sizes of the controls are made for
    setWindowIcon(programIcon());
    createControls();
    Load(sponsorText, wizardLicense, dtaMaster);
    centreOnScreen();
}

void frmAbout::createControls()
{
    imgLogo = picture(this, QStringLiteral("imgLogo"), logoPicture(),
                      twipsRect(120, 120, 4410, 975));

    rtbSponsor = named(new RichTextBox(this), QStringLiteral("rtbSponsor"));
    rtbSponsor->setGeometry(twipsRect(120, 1200, 5535, 1335));

    // An etched line, grey over white: the white line lies one twip-step lower
    // and is 2 pixels high. On a dark window the theme's shadow and light
    // colours etch it instead, so that it neither glares nor vanishes.
    const QPalette theme = palette();
    const QColor window = theme.color(QPalette::Window);
    const bool lightWindow = contrastRatio(window, Qt::black) >= contrastRatio(window, Qt::white);
    Line1[1] = line(this, 1, QRect(px(90), px(2925), px(5654 - 90), 1),
                    lightWindow ? QColor(0x80, 0x80, 0x80) : theme.color(QPalette::Shadow));
    Line1[0] = line(this, 0, QRect(px(105), px(2940), px(5654 - 105), 2),
                    lightWindow ? QColor(Qt::white) : theme.color(QPalette::Light));

    // The icon picture is drawn large; it is shown at the icon size of the box.
    picIcon = named(new QLabel(this), QStringLiteral("picIcon"));
    picIcon->setGeometry(twipsRect(240, 3120, 480, 480));
    const QPixmap icon = programIcon().pixmap(picIcon->size(), picIcon->devicePixelRatioF());
    if (!icon.isNull())
        picIcon->setPixmap(icon);

    lblTitle = plainLabel(this, QStringLiteral("lblTitle"), twipsRect(1050, 3120, 0, 0));
    lblTitle->setFont(programFont(true));
    // Black, where it reads on the window; else the theme's text colour.
    QPalette title = lblTitle->palette();
    title.setColor(QPalette::WindowText, textColourOn(title.color(QPalette::Window), Qt::black,
                                                      title.color(QPalette::WindowText)));
    lblTitle->setPalette(title);

    lblVersion[0] = plainLabel(this, indexed("lblVersion", 0), twipsRect(1170, 3360, 3885, 225));
    lblVersion[1] = plainLabel(this, indexed("lblVersion", 1), twipsRect(1170, 3600, 3885, 225));

    rtbLicense = named(new RichTextBox(this), QStringLiteral("rtbLicense"));
    rtbLicense->setGeometry(twipsRect(120, 3840, 5535, 2055));

    cmdOK = button(this, QStringLiteral("cmdOK"), tr("OK"), twipsRect(3000, 6000, 1260, 345));
    cmdOK->setDefault(true);
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo = button(this, QStringLiteral("cmdSysInfo"), tr("&System Info..."),
                        twipsRect(4380, 6000, 1245, 345));
    growToShowCaption(*cmdSysInfo);  // in case the font or the language is wider than the one it was made for
    // A caption that grew pushes OK to the left, the same distance away.
    const int gap = twipsRect(0, 0, 120, 0).width();
    if (cmdOK->x() + cmdOK->width() + gap > cmdSysInfo->x())
        cmdOK->move(cmdSysInfo->x() - gap - cmdOK->width(), cmdOK->y());
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(this); });
}

void frmAbout::Load(const QString& sponsorText, const RichTextBox& wizardLicense,
                    const data::DataSource& dtaMaster)
{
    setWindowTitle(tr("About %1").arg(QString::fromLatin1(platform::ApplicationTitle)));
    rtbSponsor->setTextRTF(sponsorText);
    rtbLicense->setTextRTF(wizardLicense.textRTF());
    lblVersion[0]->setText(tr("Version %1.%2.%3")
                               .arg(platform::VersionMajor)
                               .arg(platform::VersionMinor)
                               .arg(platform::VersionRevision));
    const QVariant dataVersion = dtaMaster.Fields(QStringLiteral("Version"));
    lblVersion[1]->setText(tr("Database Version %1").arg(dataVersion.isNull() ? QString() : dataVersion.toString()));
    lblTitle->setText(QString::fromLatin1(platform::ApplicationTitle));
    lblTitle->adjustSize();  // sized to its text
}

void frmAbout::centreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
}

// Escape presses OK; the window has nothing to cancel.
void frmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
