// Broken and hostile documents: the reader renders what it can and never
// crashes, hangs or lets numbers run away.
#include "platform/rtf/RtfReader.h"
#include "ui/RtfRender.h"
#include "tests/rtf/DocumentRuns.h"
#include "tests/rtf/Invariants.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Builds the long inputs: 100000 copies of "{\b " make 400000 characters and as many nested groups
// as copies.
QString repeated(const char* piece, int times) { return QString::fromLatin1(piece).repeated(times); }

// A damaged document and the plain text that must still come out of it.
struct BrokenCase {
    const char* name;
    QString rtf;
    QString text;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

QList<BrokenCase> brokenCases()
{
    // Kept as a QChar so it can be joined into the text, where a plain C string would end at it.
    const QChar nul(u'\0');
    return {
        {"UnclosedGroups", R"({\rtf1 a{\b b)", "ab"},
        {"ExtraClosingBraces", R"({\rtf1 a}}}}b)", "a"},
        {"ClosingTheOuterGroupEndsTheDocument", R"({\rtf1 a{b}}c})", "ab"},
        {"HexEscapeCutOffAtTheEnd", R"({\rtf1 x\'4)", "x"},
        {"HexEscapeWithOneDigit", R"({\rtf1 x\'4}y)", "x"},
        {"HexEscapeWithoutDigits", R"({\rtf1 x\'zz\'})", "xzz"},
        {"BackslashAtTheEnd", R"({\rtf1 x\)", "x"},
        {"ControlWordAtTheEnd", R"({\rtf1 x\fs)", "x"},
        {"UnicodeOutOfRange", R"({\rtf1 \u70000?\u-40000?\u99999999999999?})", QStringLiteral("\uFFFD\uFFFD\uFFFD")},
        {"UnicodeLoneSurrogates", R"({\rtf1 \u55357?x\u56832?})", QStringLiteral("\uFFFDx\uFFFD")},
        {"UnicodeControlAndReservedCharacters", R"({\rtf1 a\u0?\u10?b\u8233?c\u-560?\u-4?})",
         QStringLiteral("ab\nc\uFFFD\uFFFD")},
        {"NulCharacters", QStringLiteral("{\\rtf1 a") + nul + QStringLiteral("b\\'00c") + nul + QStringLiteral("}"), "abc"},
        {"HugeUnicodeSkipCount", R"({\rtf1 \uc99999999999\u233 abcdefghijklmnopqrstuvwxyz})", QStringLiteral("\u00E9qrstuvwxyz")},
        {"HugeBinaryLength", R"({\rtf1 a\bin99999999999 xyz})", "a"},
        {"NegativeBinaryLength", R"({\rtf1 a\bin-5 xyz})", "axyz"},
        {"HugeNumbersEverywhere",
         R"({\rtf1\ansicpg99999999999\deff99999999999\deftab-99999999999{\fonttbl{\f99999999999 X;}}{\colortbl;\red99999999999\green-9\blue3;})"
         R"(\f-99999999999\cf99999999999\li99999999999\fi-99999999999\tx99999999999 x\par})", "x\n"},
        {"EmptyDocument", R"({\rtf1})", ""},
        {"OnlyTheOpening", R"({\rtf)", ""},
        {"VeryLongControlWord", QStringLiteral("{\\rtf1 a\\") + repeated("b", 100000) + QStringLiteral(" c}"), "ac"},
        {"ManyEmptyHexEscapes", QStringLiteral("{\\rtf1 a") + repeated("\\'", 100000) + QStringLiteral("z}"), "az"},
        {"DeepNestingClosed", QStringLiteral("{\\rtf1 ") + repeated("{", 100000) + "x" + repeated("}", 100000) + "y}", "xy"},
        {"DeepNestingNeverClosed", QStringLiteral("{\\rtf1 ") + repeated("{\\b ", 100000) + "x", "x"},
        {"ManyTabStops", QStringLiteral("{\\rtf1 ") + repeated("\\tx100", 100000) + " x\\par}", "x\n"},
    };
}

class BrokenDocument : public testing::TestWithParam<BrokenCase> {};

// The exact text is checked first, then the rules that hold for arbitrary input, which also takes
// the same source through the HTML and document renderings.
TEST_P(BrokenDocument, ShowsWhatCanBeRead)
{
    EXPECT_EQ(rtf::toPlainText(GetParam().rtf), GetParam().text);
    EXPECT_EQ(invariantViolation(GetParam().rtf), QString());
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Malformed, BrokenDocument, testing::ValuesIn(brokenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the first fragment of the first block, so the RTF passed in must begin with visible text.
double pointSizeOf(const QString& rtf)
{
    QTextDocument document;
    ui::renderRtf(rtf, document);
    return document.firstBlock().begin().fragment().charFormat().fontPointSize();
}

TEST(RtfReaderLimits, FontSizesAreHeldBetweenOneAndTwoHundredPoints)
{
    // \fs counts half-points: 401 would be 200.5 points and is held at 200, while 0 and -5 are
    // raised to 1. Without a number \fs gives the default 12.
    EXPECT_EQ(pointSizeOf(R"({\rtf1\fs999999999999 big})"), 200);
    EXPECT_EQ(pointSizeOf(R"({\rtf1\fs401 big})"), 200);
    EXPECT_EQ(pointSizeOf(R"({\rtf1\fs-5 small})"), 1);
    EXPECT_EQ(pointSizeOf(R"({\rtf1\fs0 small})"), 1);
    EXPECT_EQ(pointSizeOf(R"({\rtf1\fs 12pt})"), 12);
}

// Every one of the 100000 groups switches bold on, and after the last of them closes, y must be
// back to normal weight. Nesting this deep must neither exhaust the stack nor lose track of which
// brace ends which group.
TEST(RtfReaderLimits, FormattingInsideVeryDeepGroupsEndsWithThem)
{
    QTextDocument document;
    ui::renderRtf(QStringLiteral("{\\rtf1 ") + repeated("{\\b ", 100000) + "x" + repeated("}", 100000) + "y}", document);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(runsOf(document), (QList<rtftest::Run>{{0, "x", true, QColor(), 12}, plain(0, "y", 12)}));
}

TEST(RtfReaderLimits, TabStopsPerParagraphAreCapped)
{
    QTextDocument document;
    ui::renderRtf(QStringLiteral("{\\rtf1 ") + repeated("\\tx100", 100000) + " x}", document);
    // The stops all share one position and still count one by one, so 100000 of them end at the
    // cap of 64.
    EXPECT_EQ(document.firstBlock().blockFormat().tabPositions().size(), 64);
}

// Inputs kept in tests/rtf/corpus: broken documents and what the fuzzer found.
TEST(RtfReaderCorpus, EveryKeptInputRendersSoundly)
{
    const QDir corpus(testsupport::sourceDir() + QStringLiteral("/tests/rtf/corpus"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    // An empty or missing folder fails here; otherwise the loop would check nothing and the test
    // would pass.
    ASSERT_FALSE(files.isEmpty()) << corpus.path().toStdString();
    for (const QString& name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // The same bytes are tried under two decodings. Latin-1 maps each byte to the character of
        // that number, while UTF-8 joins sequences and puts U+FFFD for invalid ones, so one file
        // gives two different inputs.
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(invariantViolation(QString::fromLatin1(bytes)), QString()) << name.toStdString() << " as Latin-1";
        EXPECT_EQ(invariantViolation(QString::fromUtf8(bytes)), QString()) << name.toStdString() << " as UTF-8";
    }
}

}  // namespace
