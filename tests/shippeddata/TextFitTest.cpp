// The shipped texts in the boxes of the running program, at their real sizes:
// the wizard started through Main on the shipped database of each language
// with a translation of its pages, its pages and page headers, the About box's
// sponsor text and the duplicate prompt's notice.
// Every text must show whole, without scrolling, in the fonts the scripts
// install.
#include <QApplication>
#include <QFontInfo>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "app/modMain.h"
#include "tests/shippeddata/ShippedData.h"
#include "tests/support/HolidayDatabase.h"
#include "ui/RichTextBox.h"
#include "ui/frmAbout.h"
#include "ui/frmDialog.h"
#include "ui/frmWizard.h"

namespace {

// Pixels of text below the visible part of the box; 0 when it shows whole.
// The empty paragraph after a text's last paragraph mark shows nothing.
int overflow(const RichTextBox& box)
{
    const QTextDocument& document = *box.document();
    QTextBlock last = document.lastBlock();
    while (last.isValid() && last.text().isEmpty() && last != document.firstBlock())
        last = last.previous();
    const int textBottom = qCeil(document.documentLayout()->blockBoundingRect(last).bottom());
    return std::max(0, textBottom - box.viewport()->height());
}

// The language of the database: English (dates.hdx), or dates.<language>.hdx.
class ShippedTexts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const QString language = QLatin1String(GetParam());
        fixture::writeConfiguration(language == QLatin1String("en") ? shipped::databasePath()
                                                                    : shipped::databasePath(language),
                                    shipped::password());
        modMain::Main();
    }
    void TearDown() override { modMain::reset(); }

    frmWizard& wizard() { return modMain::wizard(); }
    void showStep(int step)
    {
        modMain::state().CurrentStep = qint16(step);
        modMain::ShowStep();
        QApplication::processEvents();
    }
};

// The pages ask for Arial; fontconfig must give the metric-compatible free font
// (fonts-liberation2), or the texts are laid out wider than they were written for.
TEST(ShippedFonts, ArialIsTheMetricCompatibleLiberationSans)
{
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

TEST_P(ShippedTexts, EveryPageAndBothPageHeadersShowWhole)
{
    struct Box {
        int step;
        RichTextBox* box;
    };
    const Box boxes[] = {
        {1, wizard().rtbPage},      {2, wizard().rtbPage},      {3, wizard().rtbPage},
        {4, wizard().rtbPage},      {6, wizard().rtbHeader[1]}, {7, wizard().rtbHeader[2]},
        {8, wizard().rtbPage},      {9, wizard().rtbPage},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(testing::Message() << "step " << b.step << ", " << b.box->objectName().toStdString());
        showStep(b.step);
        ASSERT_TRUE(b.box->isVisible());
        EXPECT_EQ(overflow(*b.box), 0) << "the last " << overflow(*b.box) << " px are cut off";
    }
}

TEST_P(ShippedTexts, TheSponsorTextAndTheDuplicateNoticeShowWhole)
{
    frmAbout about(modMain::state(), *wizard().rtbLicense, *wizard().dtaMaster);
    about.show();
    frmDialog prompt(modMain::state(), &wizard());
    prompt.show();
    QApplication::processEvents();
    for (const RichTextBox* box : {about.rtbSponsor, prompt.rtbDuplicate}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->document()->isEmpty());
        EXPECT_EQ(overflow(*box), 0) << "the last " << overflow(*box) << " px are cut off";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTexts, ::testing::Values("en", "de", "fr", "es"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
