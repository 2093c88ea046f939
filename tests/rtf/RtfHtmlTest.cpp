// The HTML rendering that calendars show, read by an independent parser that
// builds the page as a browser does (tests/rtf/html_runs.py, html5lib in strict
// mode): every document must parse without a single error, show the same
// paragraphs, runs, weights, colours and sizes as the RTF it came from, and use
// no markup beyond that.
#include "platform/rtf/RtfReader.h"
#include "tests/rtf/Documents.h"
#include "tests/support/TestSupport.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {

// A \line stays inside its paragraph as U+2028, so it is part of a run's text and does not raise
// the block number.
const QChar kLine = QChar::LineSeparator;
// These two lists are the whole markup allowed. An element or property outside them fails the
// test, so new markup in the HTML needs an entry here.
const QStringList kLeanElements{"html", "head", "meta", "body", "div", "span", "b", "i", "u", "s", "br"};
const QStringList kLeanProperties{"white-space", "tab-size", "font-size", "color"};
const QColor kTeal{0, 128, 128};

// One stretch of equally formatted text as the page shows it. An empty paragraph counts as a run
// with empty text, which keeps its size in the comparison.
struct HtmlRun {
    int block = 0;
    QString text;
    bool bold = false;
    QColor color;        // invalid: the page's default colour
    double points = 0;
    // Compared as a string, so several marks must stand in the order i, u, s, in which runsOf
    // appends them.
    QString marks = {};  // "i", "u", "s" for italic, underlined, struck out

    bool operator==(const HtmlRun&) const = default;
};

void PrintTo(const HtmlRun& run, std::ostream* os)
{
    *os << "{block " << run.block << ", \"" << run.text.toStdString() << "\", " << (run.bold ? "bold" : "normal")
        << ", " << (run.color.isValid() ? run.color.name().toStdString() : "default") << ", " << run.points
        << "pt, marks \"" << run.marks.toStdString() << "\"}";
}

HtmlRun plain(int block, const QString& text, double points) { return {block, text, false, QColor(), points}; }
HtmlRun teal(int block, const QString& text, double points) { return {block, text, false, kTeal, points}; }
HtmlRun boldTeal(int block, const QString& text, double points) { return {block, text, true, kTeal, points}; }

// The name identifies the case in failure messages, the input goes through rtf::toHtml, and the
// runs are what the parser must find in the result.
struct HtmlCase {
    const char* name;
    QString input;
    QList<HtmlRun> runs;
};

// The HTML leaves out the empty paragraph after a closing \par. The page header therefore ends at
// block 3 here, while the same source rendered into a QTextDocument has an empty block 4. A
// document without text gives no runs.
QList<HtmlCase> cases()
{
    return {
        {"InternationalBody", rtftest::twoHolidayBody(),
         {boldTeal(0, "New Year's Day", 9), plain(1, "\tFrance", 9), plain(2, "\tGermany", 9),
          boldTeal(3, "Epiphany", 9), plain(4, "\tSpain", 9), plain(5, "", 9), plain(6, "", 9),
          plain(7, "Created by ", 9), teal(7, "Tavelor", 9),
          plain(7, QStringLiteral(" from Example Works, supplied by") + kLine, 9), teal(7, "Example Sponso", 9),
          teal(7, "rs", 7), teal(7, ",", 9), plain(7, " free calendars", 9), plain(8, "", 5),
          plain(9, QStringLiteral("More applications from Example Works at www.example.com") + kLine, 9),
          plain(10, "We recommend Example Sponso", 9), plain(10, "rs", 7), plain(10, " at www.example.org", 9),
          plain(11, "", 9)}},
        {"PageHeader", rtftest::kResource101,
         {boldTeal(0, "Home Public Holidays", 11),
          plain(1, "Choose your Home country from the list displayed and select by pressing Home. ", 9),
          plain(2, "", 5),
          plain(3, "To change a selection, repeat, and the new country will replace the original selection, "
                   "returning it to the displayed list.", 9)}},
        {"MarkupInTheTextStaysText",
         QStringLiteral(R"({\rtf1 <b>Tom &amp; "Jerry's"</b> </div><script>x</script> a&b<c\par})"),
         {plain(0, R"(<b>Tom &amp; "Jerry's"</b> </div><script>x</script> a&b<c)", 12)}},
        {"SpacesTabsAndLineBreaksKeepTheirPlaces",
         QStringLiteral(R"({\rtf1\fs20  two  spaces\tab\tab tabs\line next\line\par\line\par alone\line last})"),
         {plain(0, QStringLiteral(" two  spaces\t\ttabs") + kLine + "next" + kLine, 10),
          plain(1, QString(kLine), 10), plain(2, QStringLiteral("alone") + kLine + "last", 10)}},
        {"WeightSlantUnderlineStrikeColourAndSize",
         QStringLiteral(R"({\rtf1{\colortbl;\red255\green0\blue0;}\fs20 a{\i b}{\ul c}{\strike d}{\cf1\b\fs41 e}\b\i f\par})"),
         {plain(0, "a", 10), {0, "b", false, QColor(), 10, "i"}, {0, "c", false, QColor(), 10, "u"},
          {0, "d", false, QColor(), 10, "s"}, {0, "e", true, QColor(255, 0, 0), 20.5}, {0, "f", true, QColor(), 10, "i"}}},
        {"CharactersBeyondAscii", QStringLiteral(R"({\rtf1 caf\'e9 \u8364? \u-10179?\u-8704? \u-2? x\~y\par})"),
         {plain(0, QStringLiteral("caf\u00E9 \u20AC \U0001F600 \uFFFD x\u00A0y"), 12)}},
        {"TextThatIsNotRtfIsOneParagraphPerLine",
         QStringLiteral("a < b & \"c\" {\\b d}\r\nsecond\n\nfourth\rfifth"),
         {plain(0, "a < b & \"c\" {\\b d}", 12), plain(1, "second", 12), plain(2, "", 12), plain(3, "fourth", 12),
          plain(4, "fifth", 12)}},
        {"ControlsAndBrokenCharactersInPlainText",
         QStringLiteral("a") + QChar(1) + QChar(0) + QStringLiteral("b") + QChar(0xD800) + QStringLiteral("c")
             + QChar(0xFFFF) + QChar(0x85) + QStringLiteral("d"),
         {plain(0, QStringLiteral("ab\uFFFDc\uFFFDd"), 12)}},
        {"EmptyDocument", QStringLiteral(R"({\rtf1})"), {}},
    };
}

// What the independent parser reads from each document, in order.
QJsonArray readByHtml5lib(const QStringList& documents)
{
    // One process handles the whole batch: a JSON array of documents goes in through standard
    // input, and an array of pages in the same order comes back on standard output.
    QProcess python;
    python.start(testsupport::pythonProgram(), {testsupport::sourceDir() + QStringLiteral("/tests/rtf/html_runs.py")});
    python.write(QJsonDocument(QJsonArray::fromStringList(documents)).toJson(QJsonDocument::Compact));
    // Closes the script's input once the pending data is written, so that a read up to the end of
    // input can finish.
    python.closeWriteChannel();
    // No event loop runs here, so this call also moves the data through the pipes. It waits at
    // most 60 seconds for the whole batch.
    python.waitForFinished(60000);
    // EXPECT is used since ASSERT needs a function returning void. Output that is not JSON turns
    // into an empty array below, which the size check in the test rejects.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

QList<HtmlRun> runsOf(const QJsonObject& page)
{
    QList<HtmlRun> runs;
    const QJsonArray blocks = page.value(QStringLiteral("blocks")).toArray();
    // The position in the array is the block number, so a paragraph missing from the page shifts
    // the numbers of those after it and shows up as a difference.
    for (int block = 0; block < blocks.size(); ++block) {
        for (const QJsonValue& value : blocks.at(block).toArray()) {
            const QJsonObject run = value.toObject();
            HtmlRun read{block, run["text"].toString(), run["bold"].toBool(), QColor(), run["points"].toDouble()};
            // A JSON null means the page sets no colour, and the run keeps the invalid QColor that
            // plain() expects.
            if (!run["color"].isNull())
                read.color = QColor(run["color"].toString());
            // The array's order fixes the order of letters in marks: italic and underlined text
            // reads "iu".
            const std::pair<const char*, char> marks[] = {{"italic", 'i'}, {"underline", 'u'}, {"strike", 's'}};
            for (const auto& [name, letter] : marks) {
                if (run[QLatin1String(name)].toBool())
                    read.marks += QLatin1Char(letter);
            }
            runs.append(read);
        }
    }
    return runs;
}

TEST(RtfHtml, AnIndependentParserReadsTheSameRunsWithoutAParseError)
{
    // All documents are converted first and parsed in one go, so index i means the same case in
    // table, documents and pages.
    const QList<HtmlCase> table = cases();
    QStringList documents;
    for (const HtmlCase& c : table)
        documents.append(rtf::toHtml(c.input));
    const QJsonArray pages = readByHtml5lib(documents);
    // Stops here on a mismatch, because the loop below indexes pages by the table's size.
    ASSERT_EQ(pages.size(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        // Adds the case name to each failure message from this pass of the loop.
        SCOPED_TRACE(table.at(i).name);
        const QJsonObject page = pages.at(i).toObject();
        // A parse error ends the test at once, since its page has no runs worth comparing. The
        // message carries the HTML that caused it.
        ASSERT_FALSE(page.contains(QStringLiteral("error")))
            << page["error"].toString().toStdString() << "\n" << documents.at(i).toStdString();
        // Tabs and runs of spaces are laid out as written, a tab as far as the RTF default tab stop.
        EXPECT_EQ(page["whiteSpace"].toString(), QStringLiteral("pre-wrap"));
        // The default tab stop is 720 twips, and at 20 twips to a point that is 36 points.
        EXPECT_EQ(page["tabSize"].toString(), QStringLiteral("36pt"));
        EXPECT_EQ(runsOf(page), table.at(i).runs) << documents.at(i).toStdString();
        // Nothing but what the text uses: no style sheet, no fonts, no margins, no layout of its own.
        const QStringList elements = page["elements"].toVariant().toStringList();
        const QStringList properties = page["properties"].toVariant().toStringList();
        // Checked name by name, so a failure says which element is not allowed.
        for (const QString& element : elements)
            EXPECT_TRUE(kLeanElements.contains(element)) << element.toStdString();
        for (const QString& property : properties)
            EXPECT_TRUE(kLeanProperties.contains(property)) << property.toStdString();
    }
}

}  // namespace
