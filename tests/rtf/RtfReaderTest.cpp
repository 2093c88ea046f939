// The reader against the documents the program uses: every run of text with its
// weight, colour and size, the paragraph settings, and the plain text that the
// calendar stores (tests/rtf/RtfHtmlTest.cpp checks the HTML).
#include "platform/rtf/RtfReader.h"
#include "ui/RtfRender.h"
#include "tests/rtf/DocumentRuns.h"
#include "tests/rtf/Documents.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// The form a \line takes in a rendered block: it stays within the run, where \par would start a
// new block.
const QChar kLine = QChar::LineSeparator;

// The runs hold their own copies of text and format values, so they outlive the local document.
QList<Run> rendered(const QString& rtf)
{
    QTextDocument document;
    ui::renderRtf(rtf, document);
    return runsOf(document);
}

// An RTF source and the full list of runs it must render to, including empty paragraphs.
struct RenderCase {
    const char* name;
    QString rtf;
    QList<Run> runs;
};

// Shows the case by name in test output, in place of GoogleTest's dump of the object's bytes.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

// A closing \par leaves an empty last block that takes the size in force at that point: 9 points
// after the first page header, 5 after the second. Runs that are teal but not bold are written out
// in full, as the shorthands cover plain and bold teal text only.
QList<RenderCase> renderCases()
{
    // In the colour table case entry 0 is given as red, so text without \cf and text after \cf0
    // are both red, and \cf7, beyond the table, falls back to the default colour. The group's
    // bold, blue and 20 points end with its brace. After that, c and d have equal formats and join
    // into the single run "cd", although a \cf0 stands between them.
    return {
        {"HomePageHeader", kResource101,
         {boldTeal(0, "Home Public Holidays", 11),
          plain(1, "Choose your Home country from the list displayed and select by pressing Home. ", 9),
          plain(2, "", 5),
          plain(3, "To change a selection, repeat, and the new country will replace the original selection, "
                   "returning it to the displayed list.", 9),
          plain(4, "", 9)}},
        {"InternationalPageHeader", kResource102,
         {boldTeal(0, "International Public Holidays", 11),
          plain(1, "Choose one or more countries from the list displayed to update your Outlook Calendar with "
                   "their Public and Religious holiday dates.", 9),
          plain(2, "", 5)}},
        {"InternationalBody", twoHolidayBody(),
         {boldTeal(0, "New Year's Day", 9), plain(1, "\tFrance", 9), plain(2, "\tGermany", 9),
          boldTeal(3, "Epiphany", 9), plain(4, "\tSpain", 9), plain(5, "", 9), plain(6, "", 9),
          plain(7, "Created by ", 9), {7, "Tavelor", false, kTeal, 9},
          plain(7, QStringLiteral(" from Example Works, supplied by") + kLine, 9),
          {7, "Example Sponso", false, kTeal, 9}, {7, "rs", false, kTeal, 7}, {7, ",", false, kTeal, 9},
          plain(7, " free calendars", 9), plain(8, "", 5),
          plain(9, QStringLiteral("More applications from Example Works at www.example.com") + kLine, 9),
          plain(10, "We recommend Example Sponso", 9), plain(10, "rs", 7), plain(10, " at www.example.org", 9),
          plain(11, "", 9), plain(12, "", 9)}},
        {"MarketingPageWithQuotesBoldWordsAndTabs",
         QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}{\colortbl ;\red0\green128\blue128;})"
                        R"(\pard\cf1\b\fs22 How it works\cf0\b0\par\fs18 \b Home:\b0  the subject \'93Public Holiday\'94\line 1.\tab Read\par})"),
         {boldTeal(0, "How it works", 11), {1, "Home:", true, QColor(), 9},
          plain(1, QStringLiteral(" the subject \u201CPublic Holiday\u201D") + kLine + "1.\tRead", 9), plain(2, "", 9)}},
        {"ColourTableWithExplicitFirstEntryAndGroupScopedFormatting",
         QStringLiteral(R"({\rtf1{\colortbl\red255\green0\blue0;\red0\green0\blue255;}\fs20 a{\b\cf1\fs40 b}c\cf0 d\cf7 e})"),
         {{0, "a", false, QColor(255, 0, 0), 10}, {0, "b", true, QColor(0, 0, 255), 20},
          {0, "cd", false, QColor(255, 0, 0), 10}, plain(0, "e", 10)}},
        {"PlainResetsCharacterFormatting",
         QStringLiteral(R"({\rtf1{\colortbl;\red0\green128\blue128;}\b\cf1\fs30 x\plain y})"),
         {boldTeal(0, "x", 15), plain(0, "y", 12)}},
    };
}

class RenderedRuns : public testing::TestWithParam<RenderCase> {};

// Whole lists are compared, so a missing, extra, split or merged run fails just as a wrong format
// does.
TEST_P(RenderedRuns, MatchTheDocumentsTextWeightColourAndSize)
{
    EXPECT_EQ(rendered(GetParam().rtf), GetParam().runs);
}

// Names the tests after their cases, which must therefore have unique names of letters and digits.
INSTANTIATE_TEST_SUITE_P(Documents, RenderedRuns, testing::ValuesIn(renderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, HeadingParagraphsCarryTheirTabStopAndCountryParagraphsTheDefaultOnes)
{
    QTextDocument document;
    ui::renderRtf(twoHolidayBody(), document);
    // Block 0 is a heading with its own \tx568, and block 1 is the first country below it.
    const QList<QTextOption::Tab> heading = document.findBlockByNumber(0).blockFormat().tabPositions();
    ASSERT_EQ(heading.size(), 1);
    // Positions are in pixels at 96 to the inch. An inch has 1440 twips, so 15 twips make a pixel
    // and 568 come to about 37.87.
    EXPECT_DOUBLE_EQ(heading.first().position, 568 / 15.0);
    // The \pard that opens a country paragraph must clear the heading's stop; if it leaked
    // through, this list would hold one entry.
    EXPECT_TRUE(document.findBlockByNumber(1).blockFormat().tabPositions().isEmpty());
    // The default distance is set on the document as a whole: 720 twips, half an inch, make 48
    // pixels.
    EXPECT_DOUBLE_EQ(document.defaultTextOption().tabStopDistance(), 720 / 15.0);
}

TEST(RtfReader, PageHeadersKeepTheirRightIndentAndUseTheFontTablesArial)
{
    QTextDocument document;
    ui::renderRtf(kResource101, document);
    const QTextBlock heading = document.firstBlock();
    // \ri68 is in twips as well, so the margin is about 4.53 pixels.
    EXPECT_DOUBLE_EQ(heading.blockFormat().rightMargin(), 68 / 15.0);
    EXPECT_EQ(heading.begin().fragment().charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
    // The hint comes from \fswiss in the font table, and picks a similar font where the named one
    // is not installed.
    EXPECT_EQ(heading.begin().fragment().charFormat().fontStyleHint(), QFont::SansSerif);
}

// One source and its text. Both PlainText tests run over the same table, so a new case checks the
// plain text and the rendered document together.
struct TextCase {
    const char* name;
    QString rtf;
    QString text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Paragraph ends and \line both come out as a newline, and a closing \par leaves one at the end.
// Hex escapes are decoded by the font's charset if it has one, else by the declared code page,
// else by 1252. With charset 238 the byte b9 is U+0105, and in the font without a charset it is
// U+00B9. In code page 932 two escapes in a row form one character.
QList<TextCase> textCases()
{
    return {
        {"HomePageHeader", kResource101,
         "Home Public Holidays\nChoose your Home country from the list displayed and select by pressing Home. \n\n"
         "To change a selection, repeat, and the new country will replace the original selection, returning it to "
         "the displayed list.\n"},
        {"InternationalBody", twoHolidayBody(),
         "New Year's Day\n\tFrance\n\tGermany\nEpiphany\n\tSpain\n\n\nCreated by Tavelor from Example Works, "
         "supplied by\nExample Sponsors, free calendars\n\nMore applications from Example Works at "
         "www.example.com\n\nWe recommend Example Sponsors at www.example.org\n\n"},
        {"LastParagraphWithoutParHasNoLineEnd", R"({\rtf1 a\par b})", "a\nb"},
        {"HexEscapeByCodePage1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93q\'94})",
         QStringLiteral("caf\u00E9 \u20AC \u201Cq\u201D")},
        {"HexEscapeWithoutCodePageIs1252", R"({\rtf1 \'e9\'9c})", QStringLiteral("\u00E9\u0153")},
        {"HexEscapeByDeclaredCodePage", R"({\rtf1\ansi\ansicpg1251 \'e9\'c0})", QStringLiteral("\u0439\u0410")},
        {"HexEscapeByUnknownCodePageFallsBackTo1252", R"({\rtf1\ansi\ansicpg4242 \'e9\'80})", QStringLiteral("\u00E9\u20AC")},
        {"HexEscapesOfADoubleByteCodePage", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'93\'fa})", QStringLiteral("\u3042\u65E5")},
        {"HexEscapeByTheFontsCharset",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f1\'b9\f0\'b9})",
         QStringLiteral("\u0105\u00B9")},
        {"UnicodeSkipsOneFallbackCharacter", R"({\rtf1 \u8364? 5 \u233 e})", QStringLiteral("\u20AC 5 \u00E9")},
        {"UnicodeSkipCountFollowsUc", R"({\rtf1 \uc2\u8364 EU!{\uc0\u233 x}\u233\'e9\'e9y})",
         QStringLiteral("\u20AC!\u00E9x\u00E9y")},
        {"UnicodeFallbackEndsAtGroupBoundary", R"({\rtf1\uc3 {\u8364 a}b})", QStringLiteral("\u20ACb")},
        {"NegativeUnicodeCountsFrom65536", R"({\rtf1 \u-3913?\u-10179?\u-8704?})",
         QStringLiteral("\uF0B7\U0001F600")},
        {"EscapedBackslashAndBraces", R"({\rtf1 a\\b\{c\}})", R"(a\b{c})"},
        {"SpecialCharacters", R"({\rtf1 a\~b\emdash c\endash d\bullet\lquote x\rquote\_})",
         QStringLiteral("a\u00A0b\u2014c\u2013d\u2022\u2018x\u2019\u2011")},
        {"IgnorableAndUnknownDestinationsAreSkipped",
         R"({\rtf1{\*\generator Riched20 10.0.19041;}{\*\unknowndest hidden {nested} text}\unknownword42 shown})", "shown"},
        {"FontAndColourTablesShowNothing",
         R"({\rtf1{\fonttbl{\f0\froman Times New Roman;}{\f1 Arial;}}{\colortbl;\red1\green2\blue3;}x})", "x"},
        {"InfoStylesheetAndPictureShowNothing",
         R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\pict\wmetafile8 0a0b}x})", "x"},
        {"HiddenTextIsNotShown", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
        {"FieldShowsItsResultOnly",
         R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}})", "link"},
        {"BinaryDataIsSkipped", R"({\rtf1 a{\*\blob\bin5 }}}}}b}c})", "ac"},
        {"SourceLineEndsAreIgnoredAndEscapedOnesEndParagraphs", "{\\rtf1 a\r\nb\\\nc}", "ab\nc"},
        {"TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b)", "a"},
        {"TextThatIsNotRtfStaysAsItIs", "Plain {\\b text}\nwith lines", "Plain {\\b text}\nwith lines"},
        {"NonAsciiCharactersInTheSourceStand", QStringLiteral("{\\rtf1 R\u00E9union \u65E5\u672C}"),
         QStringLiteral("R\u00E9union \u65E5\u672C")},
    };
}

class PlainText : public testing::TestWithParam<TextCase> {};

TEST_P(PlainText, IsTheDocumentsTextWithLineEndsAndTabs)
{
    // Exact comparison, so a no-break space must still be U+00A0 here, unlike in the document's
    // text below.
    EXPECT_EQ(rtf::toPlainText(GetParam().rtf), GetParam().text);
}

TEST_P(PlainText, IsWhatTheRenderedDocumentShows)
{
    QTextDocument document;
    ui::renderRtf(GetParam().rtf, document);
    // QTextDocument::toPlainText turns paragraph and line separators into newlines and no-break
    // spaces into ordinary ones. The table already has newlines, so only the spaces need
    // converting.
    EXPECT_EQ(document.toPlainText(), QString(GetParam().text).replace(QChar::Nbsp, QLatin1Char(' ')));
}

// One instantiation covers both tests above, each run once for every case.
INSTANTIATE_TEST_SUITE_P(Documents, PlainText, testing::ValuesIn(textCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, RecognisesRtfByItsOpeningOnly)
{
    EXPECT_TRUE(rtf::looksLikeRtf(QStringLiteral("{\\rtf1\\ansi x}")));
    EXPECT_TRUE(rtf::looksLikeRtf(QStringLiteral("{\\rtf")));
    // The opening must be the very first characters, so a single leading space makes it ordinary
    // text. The version number is not needed, as the bare opening above shows.
    EXPECT_FALSE(rtf::looksLikeRtf(QStringLiteral(" {\\rtf1 x}")));
    EXPECT_FALSE(rtf::looksLikeRtf(QStringLiteral("{\\rt x}")));
    EXPECT_FALSE(rtf::looksLikeRtf(QString()));
}

TEST(RtfReader, TextThatIsNotRtfRendersAsOnePlainParagraphPerLineWhateverItsLineEnds)
{
    QTextDocument document;
    // The \r\n must count as one line end: taken as two it would give three blocks. The braces and
    // the control word stay visible, because the text does not open as RTF.
    ui::renderRtf(QStringLiteral("Public holiday.\r\nHoliday data: {\\b x}"), document);
    EXPECT_EQ(document.blockCount(), 2);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Public holiday.\nHoliday data: {\\b x}"));
}

TEST(RtfReader, RenderingReplacesWhatTheDocumentHeld)
{
    QTextDocument document;
    ui::renderRtf(kResource101, document);
    // The second document sets no format of its own, so a heading's bold, teal or 11 points left
    // over from the first would show in its run.
    ui::renderRtf(QStringLiteral(R"({\rtf1 only})"), document);
    EXPECT_EQ(runsOf(document), QList<rtftest::Run>{plain(0, "only", 12)});
}

}  // namespace

namespace {

// The Description texts of holidays/Marketing.csv (ID:Long,Description:Memo; quoted, quotes doubled).
QStringList marketingTexts()
{
    // Cuts the texts straight out of the file with a pattern, without a general CSV reader. It
    // relies on each record starting on a new line with a number, a comma and a quoted text.
    QFile file(testsupport::sourceDir() + QStringLiteral("/holidays/Marketing.csv"));
    // A file that cannot be opened gives an empty list, which the caller's minimum count turns
    // into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString csv = QString::fromUtf8(file.readAll());
    QStringList texts;
    // The leading \n keeps the header line out, as nothing comes before it. Inside the quotes a
    // character other than a quote, or a doubled quote, continues the text, so it may span lines
    // and ends at the first single quote.
    static const QRegularExpression record(QStringLiteral(R"re(\n\d+,"((?:[^"]|"")*)")re"));
    // The iterator moves on in the loop body through next(), so the loop header has no step.
    // Doubled quotes are undone here: a ""b"" becomes a "b".
    for (auto match = record.globalMatch(csv); match.hasNext();)
        texts.append(match.next().captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")));
    return texts;
}

TEST(RtfReader, EveryShippedPageTextShowsATealHeadingAndNoRtfSyntax)
{
    const QStringList texts = marketingTexts();
    // Guards against a file or pattern that yields too little, with which the loop would pass
    // after checking few texts or none.
    ASSERT_GE(texts.size(), 9);
    for (const QString& text : texts) {
        // Texts in the file may also be plain, and those have no teal heading to look for.
        if (!rtf::looksLikeRtf(text))
            continue;
        const QString plainText = rtf::toPlainText(text);
        // Backslashes, braces, table names or the font name in the plain text would mean that
        // syntax or a skipped table had leaked into what is shown.
        EXPECT_FALSE(plainText.contains(QRegularExpression(QStringLiteral(R"([\\{}]|fonttbl|colortbl|Arial)"))))
            << plainText.toStdString();
        const QList<rtftest::Run> runs = rendered(text);
        // Must stop on an empty list, because first() below needs an element.
        ASSERT_FALSE(runs.isEmpty());
        // The heading is the first run: bold, in the teal of the colour table, and 11 points from
        // \fs22.
        EXPECT_TRUE(runs.first().bold && runs.first().color == kTeal && runs.first().points == 11)
            << plainText.toStdString();
    }
}

}  // namespace
