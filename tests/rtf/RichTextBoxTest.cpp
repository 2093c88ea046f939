// The rich-text box shows the document set through TextRTF, keeps that document
// exactly, and cannot be edited by the user.
#include "ui/RichTextBox.h"

#include "tests/rtf/DocumentRuns.h"
#include "tests/rtf/Documents.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

TEST(RichTextBox, ShowsThePageHeaderAndKeepsItsRtfExactly)
{
    RichTextBox box;
    box.setTextRTF(kResource101);
    // Compared character for character with the input, so RTF written anew from the document would
    // not do.
    EXPECT_EQ(box.textRTF(), kResource101);
    // Qualified because inside a TEST body a bare Run finds the member function of testing::Test.
    const QList<rtftest::Run> runs = runsOf(*box.document());
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_EQ(runs.first(), boldTeal(0, "Home Public Holidays", 11));
    // Heading, text, 5-point gap, second text, and the empty block after the last \par.
    EXPECT_EQ(box.document()->blockCount(), 5);
}

TEST(RichTextBox, ANewDocumentReplacesTheOldOneAndPlainTextShowsAsItIs)
{
    RichTextBox box;
    box.setTextRTF(twoHolidayBody());
    // It holds a brace and a control word but does not open with {\rtf, so it must show literally.
    const QString plainText = QStringLiteral("Public holiday, added to your calendar.\n{\\b not rtf}");
    box.setTextRTF(plainText);
    EXPECT_EQ(box.textRTF(), plainText);
    EXPECT_EQ(box.toPlainText(), plainText);
    box.setTextRTF(QString());
    EXPECT_EQ(box.toPlainText(), QString());
}

TEST(RichTextBox, IgnoresTyping)
{
    RichTextBox box;
    box.setTextRTF(kResource102);
    box.show();
    // Delete is sent as well as letters, since removing text is an edit too. Both the shown text
    // and the stored source must survive.
    QTest::keyClicks(&box, QStringLiteral("typed"));
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.document()->firstBlock().text(), QStringLiteral("International Public Holidays"));
    EXPECT_EQ(box.textRTF(), kResource102);
}

}  // namespace
