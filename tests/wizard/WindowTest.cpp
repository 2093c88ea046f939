// The wizard window as it is built: every control with its name, parent,
// place, caption and state at start, and the window's own size and buttons.
#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "app/ModuleState.h"
#include "tests/support/TestSupport.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace {

struct Control {
    const char* name;
    const char* parent;
    int left, top, width, height;  // twips; width 0: sized to its text
    const char* caption;           // nullptr: not a captioned control
    bool visible;                  // to the window
    bool enabled;
};

const Control Controls[] = {
    {"imgSideBar", "frmWizard", 0, 1200, 1845, 4725, nullptr, true, true},
    {"imgLogo", "frmWizard", 1920, 120, 4410, 975, nullptr, true, true},
    {"frmePage(1)", "frmWizard", 1920, 1200, 6615, 4200, nullptr, true, true},
    {"rtbPage", "frmePage(1)", 0, 0, 6495, 4200, nullptr, true, true},
    {"frmePage(2)", "frmWizard", 1920, 1200, 6615, 4200, nullptr, false, true},
    {"rtbLicense", "frmePage(2)", 0, 0, 6495, 3500, nullptr, false, true},
    {"optAgree(0)", "frmePage(2)", 240, 3600, 6255, 255,
     "I &Agree and accept the licence agreement described above", false, true},
    {"optAgree(1)", "frmePage(2)", 240, 3900, 6255, 255,
     "I &Disagree and do not accept the licence agreement described above", false, true},
    {"frmePage(3)", "frmWizard", 1920, 1200, 6615, 4200, nullptr, false, true},
    {"rtbHeader(1)", "frmePage(3)", 0, 120, 6495, 1275, nullptr, false, true},
    {"lblCaption(4)", "frmePage(3)", 0, 1560, 0, 0, "&Year:", false, true},
    {"cboYear(1)", "frmePage(3)", 600, 1560, 0, 0, nullptr, false, true},
    {"lblCaption(5)", "frmePage(3)", 0, 1920, 0, 0, "Countries &Available:", false, true},
    {"lstDates(1)", "frmePage(3)", 0, 2160, 2415, 2010, nullptr, false, true},
    {"cmdHome", "frmePage(3)", 2640, 2160, 1215, 375, "&Home >>", false, false},
    {"lblCaption(0)", "frmePage(3)", 4080, 1920, 0, 0, "Home Country:", false, true},
    {"lblHome", "frmePage(3)", 4080, 2160, 2415, 375, "", false, true},
    {"frmePage(4)", "frmWizard", 1920, 1200, 6615, 4200, nullptr, false, true},
    {"rtbHeader(2)", "frmePage(4)", 0, 120, 6495, 1275, nullptr, false, true},
    {"lblCaption(1)", "frmePage(4)", 0, 1560, 0, 0, "&Year:", false, true},
    {"cboYear(0)", "frmePage(4)", 600, 1560, 0, 0, nullptr, false, true},
    {"lblCaption(2)", "frmePage(4)", 0, 1920, 0, 0, "Countries &Available:", false, true},
    {"lstDates(2)", "frmePage(4)", 0, 2160, 2415, 2010, nullptr, false, true},
    {"cmdAdd(0)", "frmePage(4)", 2640, 2160, 1215, 375, "Se&lect All >>", false, false},
    {"cmdAdd(1)", "frmePage(4)", 2640, 2700, 1215, 375, "A&dd >>", false, false},
    {"cmdRemove(0)", "frmePage(4)", 2640, 3255, 1215, 375, "<< &Remove", false, false},
    {"cmdRemove(1)", "frmePage(4)", 2640, 3795, 1215, 375, "<< Re&move All", false, false},
    {"lblCaption(3)", "frmePage(4)", 4080, 1920, 0, 0, "&International Countries:", false, true},
    {"lstDates(3)", "frmePage(4)", 4080, 2160, 2415, 2010, nullptr, false, true},
    {"frmeControls", "frmWizard", 1920, 5520, 6615, 375, nullptr, true, true},
    {"cmdCancel", "frmeControls", 0, 0, 1155, 350, "Cancel", true, false},
    {"cmdBack", "frmeControls", 1350, 0, 1155, 350, "<< &Back", true, false},
    {"cmdNext", "frmeControls", 2700, 0, 1155, 350, "&Next >>", true, true},
    {"cmdFinish", "frmeControls", 4050, 0, 1155, 350, "&Update", true, false},
    {"cmdAbout", "frmeControls", 5400, 0, 1155, 350, "About", true, true},
};

int px(int twips) { return qRound(twips / 15.0); }

QString captionOf(const QWidget* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return QString();
}

class WizardWindow : public ::testing::Test {
protected:
    modMain::ModuleState state;
    frmWizard window{state.wizardState()};
};

TEST_F(WizardWindow, EveryControlHasItsNameParentPlaceCaptionAndStartState)
{
    for (const Control& c : Controls) {
        SCOPED_TRACE(c.name);
        auto* widget = window.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(c.parent));
        EXPECT_EQ(widget->pos(), QPoint(px(c.left), px(c.top)));
        if (c.width != 0) {
            EXPECT_EQ(widget->size(), QSize(px(c.width), px(c.height)));
        }
        if (c.caption) {
            EXPECT_EQ(captionOf(widget), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(widget->isVisibleTo(&window), c.visible);
        EXPECT_EQ(widget->isEnabled(), c.enabled);
    }
}

TEST_F(WizardWindow, TheMembersAreTheNamedControls)
{
    EXPECT_EQ(window.lstDates[1]->objectName(), "lstDates(1)");
    EXPECT_EQ(window.lstDates[3]->objectName(), "lstDates(3)");
    EXPECT_EQ(window.frmePage[4]->objectName(), "frmePage(4)");
    EXPECT_EQ(window.rtbHeader[2]->objectName(), "rtbHeader(2)");
    EXPECT_EQ(window.cboYear[0]->objectName(), "cboYear(0)");
    EXPECT_EQ(window.lblCaption[4]->buddy(), window.cboYear[1]);
    EXPECT_EQ(window.lblCaption[1]->buddy(), window.cboYear[0]);
    EXPECT_EQ(window.cmdRemove[1]->objectName(), "cmdRemove(1)");
    EXPECT_EQ(window.lblCaption[3]->buddy(), window.lstDates[3]);
    for (int index = 1; index <= 3; ++index)
        EXPECT_EQ(window.lstDates[index]->ListCount(), 0);
    EXPECT_FALSE(window.optAgree[0]->isChecked());
    EXPECT_FALSE(window.optAgree[1]->isChecked());
    EXPECT_EQ(window.windowTitle(), "...");
}

TEST_F(WizardWindow, TheWindowIsSizableWithAMinimizeButtonAndNoMaximizeButton)
{
    EXPECT_EQ(window.size(), QSize(572, 404));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
}

TEST_F(WizardWindow, BoldLabelsAreSizedToTheirTextAndTheHomeLabelIsFramed)
{
    // The labels take their size when their page shows.
    window.show();
    window.frmePage[3]->show();
    window.frmePage[4]->show();
    for (int index = 0; index <= 5; ++index) {
        const QLabel* label = window.lblCaption[index];
        EXPECT_TRUE(label->font().bold());
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);
        EXPECT_EQ(label->font().families().value(0), "MS Sans Serif");
        EXPECT_EQ(label->size(), label->sizeHint());
        EXPECT_FALSE(label->autoFillBackground());
    }
    EXPECT_FALSE(window.cboYear[0]->font().bold());
    EXPECT_EQ(window.lblHome->frameShape(), QFrame::Box);
    EXPECT_EQ(window.lblHome->lineWidth(), 1);
    EXPECT_TRUE(window.lblHome->autoFillBackground());
    EXPECT_EQ(window.lblHome->palette().color(QPalette::Window),
              window.palette().color(QPalette::HighlightedText));
}

// The year is a number the year choice shows as such; the country is text.
TEST_F(WizardWindow, TheCountryFromTheDatabaseShowsAsWritten)
{
    const QString marked = QStringLiteral("<b>Bold</b> & <i>co</i>");
    window.lstDates[1]->AddItem(marked);
    window.lstDates[2]->AddItem(marked);
    window.lstDates[1]->setCurrentRow(0);
    window.MoveHome();
    EXPECT_EQ(window.lblHome->text(), marked);
    EXPECT_TRUE(testsupport::showsTextAsWritten(*window.lblHome));
}

}  // namespace
