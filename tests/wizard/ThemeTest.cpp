// The windows read in any theme: in a light, a dark and a high-contrast
// palette, the home country's box, the About box's title and the texts of the
// RTF boxes (whose documents set colours of their own) stand out from their
// backgrounds, while a document's colour that does read is kept.
#include <QApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "app/modMain.h"
#include "tests/support/HolidayDatabase.h"
#include "ui/Contrast.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"
#include "ui/frmAbout.h"
#include "ui/frmWizard.h"

namespace {

QPalette theme(const QColor& window, const QColor& text, const QColor& base, const QColor& highlight,
               const QColor& highlightedText)
{
    QPalette palette(window);  // the 3D colours are derived from the window colour
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

// A page that names its colours: black, navy, teal, white and yellow.
const QString ColouredPage = QStringLiteral(
    "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue128;"
    "\\red255\\green255\\blue255;\\red255\\green255\\blue0;}"
    "\\cf1 Black \\cf2 Navy \\cf3 Teal \\cf4 White \\cf5 Yellow \\cf0 Plain\\par}");

struct Shown {
    QString text;
    QColor colour;  // as drawn: the document's, else the box's text colour
    QColor background;
};

std::vector<Shown> textsOf(const RichTextBox& box)
{
    std::vector<Shown> shown;
    const QColor base = box.palette().color(QPalette::Base);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                      ? format.foreground().color()
                                      : box.palette().color(QPalette::Text);
            shown.push_back({it.fragment().text().trimmed(), colour, base});
        }
    }
    return shown;
}

QColor colourOf(const std::vector<Shown>& texts, const QString& text)
{
    for (const Shown& s : texts) {
        if (s.text.contains(text))
            return s.colour;
    }
    return {};
}

class Themes : public ::testing::Test {
protected:
    void TearDown() override
    {
        modMain::reset();
        QApplication::setPalette(original);
    }
    const QPalette original = QApplication::palette();
};

TEST_F(Themes, EveryTextReadsOnItsBackgroundAndReadableDocumentColoursStay)
{
    const struct {
        const char* name;
        QPalette palette;
        QString word;    // a word of the coloured page
        QColor shownIn;  // its colour there: the document's where it reads, else the theme's text
    } themes[] = {
        {"light", theme(QColor(0xef, 0xef, 0xef), Qt::black, Qt::white, QColor(0x30, 0x8c, 0xc6), Qt::white),
         QStringLiteral("Teal"), QColor(0, 128, 128)},
        {"dark", theme(QColor(0x35, 0x35, 0x35), QColor(0xfc, 0xfc, 0xfc), QColor(0x2a, 0x2a, 0x2a),
                       QColor(0x3d, 0xae, 0xe9), QColor(0xfc, 0xfc, 0xfc)),
         QStringLiteral("Yellow"), QColor(Qt::yellow)},
        {"high contrast", theme(Qt::black, Qt::white, Qt::black, Qt::cyan, Qt::white), QStringLiteral("Navy"),
         QColor(Qt::white)},
    };
    fixture::StandardDatabase database;
    for (const auto& t : themes) {
        SCOPED_TRACE(t.name);
        QApplication::setPalette(t.palette);
        modMain::useCalendars(calendar::directAccess());
        modMain::Main();
        modMain::FillCountryLists();  // as when step 6 first shows
        frmWizard& wizard = modMain::wizard();
        wizard.lstDates[1]->setCurrentRow(0);
        wizard.MoveHome();
        ASSERT_FALSE(wizard.lblHome->text().isEmpty());
        wizard.rtbPage->setTextRTF(ColouredPage);
        frmAbout about(modMain::state().SponsorText, *wizard.rtbLicense, *wizard.dtaMaster);

        const QPalette home = wizard.lblHome->palette();
        EXPECT_GE(ui::contrastRatio(home.color(QPalette::WindowText), home.color(QPalette::Window)),
                  ui::ReadableContrast);
        const QLabel* title = about.findChild<QLabel*>(QStringLiteral("lblTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_GE(ui::contrastRatio(title->palette().color(QPalette::WindowText),
                                    about.palette().color(QPalette::Window)),
                  ui::ReadableContrast);

        QList<RichTextBox*> boxes = wizard.findChildren<RichTextBox*>();
        boxes += about.findChildren<RichTextBox*>();
        ASSERT_GE(boxes.size(), 6);
        for (const RichTextBox* box : boxes) {
            for (const Shown& s : textsOf(*box)) {
                EXPECT_GE(ui::contrastRatio(s.colour, s.background), ui::ReadableContrast)
                    << box->objectName().toStdString() << ": \"" << s.text.toStdString() << "\" in "
                    << s.colour.name().toStdString() << " on " << s.background.name().toStdString();
            }
        }
        EXPECT_EQ(colourOf(textsOf(*wizard.rtbPage), t.word), t.shownIn);
        modMain::reset();
    }
}

}  // namespace
