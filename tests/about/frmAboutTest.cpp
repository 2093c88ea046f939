// The About box over a real holiday database: what Load shows, where the
// controls lie, and which keys press which button.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "data/DataSource.h"
#include "data/jet/JetWriter.h"
#include "ui/ModalSeam.h"
#include "platform/Version.h"
#include "ui/Controls.h"
#include "ui/RichTextBox.h"
#include "ui/frmAbout.h"

namespace {

const QString Password = QStringLiteral("abc1234");
const QString Sponsor = QStringLiteral("{\\rtf1\\ansi Brought to you by the sponsor.\\par}");
const QString Licence = QStringLiteral("{\\rtf1\\ansi The licence.\\par}");

// A holiday database whose Master table has one record with this Version.
std::unique_ptr<data::DataSource> openMaster(const QString& file, jet::ColumnType versionType, const QVariant& version)
{
    jet::Table master{QStringLiteral("Master"),
                      {{QStringLiteral("Caption"), jet::ColumnType::Text, 100},
                       {QStringLiteral("Year"), jet::ColumnType::Text, 10},
                       {QStringLiteral("Version"), versionType, 50}},
                      {{QStringLiteral("Public Holidays 2027"), QStringLiteral("2027"), version}}};
    jet::writeDatabase(file, {master}, jet::DatabaseOptions{Password});
    auto dtaMaster = std::make_unique<data::DataSource>();
    dtaMaster->setDatabaseName(file);
    dtaMaster->setConnect(QStringLiteral(";pwd=") + Password);
    dtaMaster->setRecordSource(QStringLiteral("SELECT * FROM Master"));
    dtaMaster->setReadOnly(true);
    dtaMaster->setRecordsetType(data::DataSource::dbOpenSnapshot);
    dtaMaster->Refresh();
    return dtaMaster;
}

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        wizardLicense.setTextRTF(Licence);
        dtaMaster = openMaster(dir.filePath(QStringLiteral("dates.hdx")), jet::ColumnType::Text, QStringLiteral("3.2"));
    }
    void TearDown() override { ui::clearModalAnswers(); }

    QTemporaryDir dir;
    RichTextBox wizardLicense;
    std::unique_ptr<data::DataSource> dtaMaster;
};

template <typename W>
W* control(QWidget& box, const char* name)
{
    W* widget = box.findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QRect twips(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

}  // namespace

TEST_F(AboutBox, LoadShowsTitleVersionsSponsorAndLicence)
{
    frmAbout box(Sponsor, wizardLicense, *dtaMaster);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Tavelor"));
    EXPECT_EQ(control<QLabel>(box, "lblTitle")->text(), QStringLiteral("Tavelor"));
    EXPECT_EQ(control<QLabel>(box, "lblVersion(0)")->text(), QStringLiteral("Version 1.0.6"));
    EXPECT_EQ(control<QLabel>(box, "lblVersion(0)")->text(),
              QStringLiteral("Version %1.%2.%3")
                  .arg(platform::VersionMajor)
                  .arg(platform::VersionMinor)
                  .arg(platform::VersionRevision));
    EXPECT_EQ(control<QLabel>(box, "lblVersion(1)")->text(), QStringLiteral("Database Version 3.2"));
    EXPECT_EQ(control<RichTextBox>(box, "rtbSponsor")->textRTF(), Sponsor);
    EXPECT_EQ(control<RichTextBox>(box, "rtbLicense")->textRTF(), Licence);
    EXPECT_TRUE(control<QLabel>(box, "lblTitle")->font().bold());
    EXPECT_EQ(control<QPushButton>(box, "cmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QPushButton>(box, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));
}

TEST_F(AboutBox, ShowsTheDataVersionAsTextAndNothingForNull)
{
    struct Case {
        const char* what;
        jet::ColumnType type;
        QVariant version;
        QString label;
    };
    const Case cases[] = {
        {"a text", jet::ColumnType::Text, QStringLiteral("2027.1 <b>beta</b>"),
         QStringLiteral("Database Version 2027.1 <b>beta</b>")},
        {"a whole number", jet::ColumnType::Long, 7, QStringLiteral("Database Version 7")},
        {"a fraction", jet::ColumnType::Double, 3.5, QStringLiteral("Database Version 3.5")},
        {"null text", jet::ColumnType::Text, QVariant(), QStringLiteral("Database Version ")},
        {"null number", jet::ColumnType::Long, QVariant(), QStringLiteral("Database Version ")},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto master = openMaster(dir.filePath(QStringLiteral("case%1.hdx").arg(++run)), c.type, c.version);
        frmAbout box(Sponsor, wizardLicense, *master);
        QLabel* label = control<QLabel>(box, "lblVersion(1)");
        EXPECT_EQ(label->text(), c.label);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(AboutBox, EachShowingCopiesTheLicenceTheWizardHoldsThen)
{
    const QString changed = QStringLiteral("{\\rtf1\\ansi A changed licence.\\par}");
    QStringList shown;
    auto showBox = [&] {
        ui::queueModalAnswer([&](QDialog& dialog) {
            shown << dialog.findChild<RichTextBox*>(QStringLiteral("rtbLicense"))->textRTF();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        frmAbout box(Sponsor, wizardLicense, *dtaMaster);
        return ui::execModal(box);
    };
    EXPECT_EQ(showBox(), int(QDialog::Accepted));
    wizardLicense.setTextRTF(changed);
    EXPECT_EQ(showBox(), int(QDialog::Accepted));
    EXPECT_EQ(shown, QStringList({Licence, changed}));
}

TEST_F(AboutBox, IsAFixedDialogWithItsControlsInPlace)
{
    frmAbout box(Sponsor, wizardLicense, *dtaMaster);
    EXPECT_EQ(box.size(), QSize(385, 431));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);

    struct Place {
        const char* name;
        QRect where;
    };
    const Place places[] = {
        {"imgLogo", twips(120, 120, 4410, 975)},
        {"rtbSponsor", twips(120, 1200, 5535, 1335)},
        {"lblVersion(0)", twips(1170, 3360, 3885, 225)},
        {"lblVersion(1)", twips(1170, 3600, 3885, 225)},
        {"rtbLicense", twips(120, 3840, 5535, 2055)},
        {"cmdOK", twips(3000, 6000, 1260, 345)},
        {"cmdSysInfo", twips(4380, 6000, 1245, 345)},
        {"picIcon", twips(240, 3120, 480, 480)},
        {"Line1(1)", QRect(6, 195, 371, 1)},
        {"Line1(0)", QRect(7, 196, 370, 2)},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* widget = control<QWidget>(box, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.where);
    }
    EXPECT_EQ(control<QWidget>(box, "lblTitle")->pos(), QPoint(70, 208));
    EXPECT_EQ(control<QWidget>(box, "Line1(1)")->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(control<QWidget>(box, "Line1(0)")->palette().color(QPalette::Window), QColor(Qt::white));
    if (!QPixmap(QStringLiteral(":/pictures/icon-32.png")).isNull()) {
        EXPECT_EQ(control<QLabel>(box, "picIcon")->pixmap().size(), QSize(32, 32));
    }
    if (!QPixmap(QStringLiteral(":/pictures/logo.png")).isNull()) {
        EXPECT_FALSE(control<QLabel>(box, "imgLogo")->pixmap().isNull());
    }
}

// The room a button's caption has inside its bevel, and the width the caption needs.
static std::pair<int, int> roomAndNeed(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    return {room, button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&')))};
}

// System Info shows its whole caption inside its bevel, and keeps its size:
// the box speaks the wizard's font, whatever the desktop's font is.
TEST_F(AboutBox, SystemInfoShowsItsWholeCaptionWhateverTheDesktopsFont)
{
    const QFont desktop = QApplication::font();
    for (const QFont& font : {desktop, QFont(QStringLiteral("DejaVu Sans"), 14)}) {
        SCOPED_TRACE(font.toString().toStdString());
        QApplication::setFont(font);
        frmAbout box(Sponsor, wizardLicense, *dtaMaster);
        auto* button = control<QPushButton>(box, "cmdSysInfo");
        const auto [room, needed] = roomAndNeed(*button);
        EXPECT_LE(needed, room);
        EXPECT_EQ(button->geometry(), twips(4380, 6000, 1245, 345));
    }
    QApplication::setFont(desktop);
}

// A font wider than the one a button was made for: the button grows to the
// left by what its caption misses, and no more; one that fits keeps its size.
TEST(ButtonCaption, GrowsToTheLeftOnlyByWhatIsMissing)
{
    QWidget window;
    const struct {
        const char* family;
        bool grows;
    } fonts[] = {{"Nimbus Sans", false}, {"DejaVu Sans Mono", true}};
    for (const auto& [family, grows] : fonts) {
        SCOPED_TRACE(family);
        QPushButton button(QStringLiteral("&System Info..."), &window);
        QFont font{QString::fromLatin1(family)};
        font.setPointSizeF(8.25);
        button.setFont(font);
        const QRect place(292, 400, 83, 23);
        button.setGeometry(place);
        const auto [room, needed] = roomAndNeed(button);
        EXPECT_EQ(needed > room, grows);
        ui::growToShowCaption(button);
        EXPECT_EQ(button.geometry().right(), place.right());
        EXPECT_EQ(button.width(), place.width() + std::max(0, needed - room));
        EXPECT_LE(needed, roomAndNeed(button).first);
    }
}

TEST_F(AboutBox, IsCentredOnTheScreen)
{
    frmAbout box(Sponsor, wizardLicense, *dtaMaster);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box.geometry().center() - centre).manhattanLength(), 2);
}

TEST_F(AboutBox, EscapeAndEnterPressOkUnlessAnotherButtonHasTheFocus)
{
    struct Case {
        const char* what;
        const char* focus;
        Qt::Key key;
        const char* pressed;
    };
    const Case cases[] = {
        {"Escape on the licence", "rtbLicense", Qt::Key_Escape, "cmdOK"},
        {"Escape on System Info", "cmdSysInfo", Qt::Key_Escape, "cmdOK"},
        {"Enter on the licence", "rtbLicense", Qt::Key_Return, "cmdOK"},
        {"Enter on the sponsor text", "rtbSponsor", Qt::Key_Enter, "cmdOK"},
        {"Enter on OK", "cmdOK", Qt::Key_Return, "cmdOK"},
        {"Enter on System Info", "cmdSysInfo", Qt::Key_Return, "cmdSysInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmAbout box(Sponsor, wizardLicense, *dtaMaster);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QWidget* focus = control<QWidget>(box, c.focus);
        focus->setFocus();
        QSignalSpy ok(control<QPushButton>(box, "cmdOK"), &QPushButton::clicked);
        QSignalSpy sysInfo(control<QPushButton>(box, "cmdSysInfo"), &QPushButton::clicked);
        ui::MessageBoxSeen message;
        ui::answerNextMessageBox(QMessageBox::Ok, &message);  // System Info finds no registry
        QTest::keyClick(focus, c.key);
        ui::clearModalAnswers();
        const bool okPressed = QLatin1String(c.pressed) == QLatin1String("cmdOK");
        EXPECT_EQ(ok.count(), okPressed ? 1 : 0);
        EXPECT_EQ(sysInfo.count(), okPressed ? 0 : 1);
        EXPECT_EQ(box.isVisible(), !okPressed);
        EXPECT_EQ(message.shown, !okPressed);
        if (!okPressed) {
            EXPECT_EQ(message.text, QStringLiteral("System Information Is Unavailable At This Time"));
        }
    }
}
