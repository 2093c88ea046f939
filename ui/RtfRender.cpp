/*
 * Turns the parsed RTF model into formats of Qt's text engine and writes them into a
 * QTextDocument. renderRtf empties the target and either parses the text and passes the model to
 * fill, or inserts it as plain text. For each paragraph, fill builds a block format and a
 * character format, then inserts the runs with their own formats. The small converters above it
 * hold no state.
 */
#include "ui/RtfRender.h"

#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfReader.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace ui {
namespace {

using namespace rtf;


// Twips are 1/1440 inch; the text engine lays out in pixels at 96 dpi.
qreal pixels(int twips) { return twips / 15.0; }

QFont::StyleHint styleHint(FontKind kind)
{
    switch (kind) {
    case FontKind::Roman: return QFont::Serif;
    case FontKind::Swiss: return QFont::SansSerif;
    case FontKind::Modern: return QFont::Monospace;
    case FontKind::Script: return QFont::Cursive;
    case FontKind::Decor: return QFont::Decorative;
    case FontKind::Any: break;
    }
    return QFont::AnyStyle;
}

QTextCharFormat charFormat(const TextStyle& style)
{
    QTextCharFormat format;
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strikeOut);
    format.setFontPointSize(style.halfPoints / 2.0);
    // Without a colour the foreground property stays unset, so the text follows the palette of the
    // widget that shows it.
    if (style.color)
        format.setForeground(QColor(style.color->red, style.color->green, style.color->blue));
    if (!style.fontFamily.isEmpty()) {
        format.setFontFamilies(QStringList{style.fontFamily});
        format.setFontStyleHint(styleHint(style.fontKind));
    }
    return format;
}

QTextOption::Tab tab(const TabStop& stop)
{
    switch (stop.kind) {
    case TabKind::Center: return {pixels(stop.twips), QTextOption::CenterTab};
    case TabKind::Right: return {pixels(stop.twips), QTextOption::RightTab};
    case TabKind::Decimal: return {pixels(stop.twips), QTextOption::DelimiterTab, QLatin1Char('.')};
    case TabKind::Left: break;
    }
    return {pixels(stop.twips), QTextOption::LeftTab};
}

Qt::Alignment alignment(Alignment value)
{
    switch (value) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat blockFormat(const ParagraphStyle& style)
{
    QTextBlockFormat format;
    format.setLeftMargin(pixels(qMax(0, style.leftIndentTwips)));
    format.setRightMargin(pixels(qMax(0, style.rightIndentTwips)));
    // Unlike the margins, this may be negative, which gives a hanging indent: a left indent of 720
    // twips with -360 here becomes 48 and -24 pixels, so the first line starts at 24.
    format.setTextIndent(pixels(style.firstLineIndentTwips));
    format.setTopMargin(pixels(qMax(0, style.spaceBeforeTwips)));
    format.setBottomMargin(pixels(qMax(0, style.spaceAfterTwips)));
    format.setAlignment(alignment(style.alignment));
    QList<QTextOption::Tab> tabs;
    for (const TabStop& stop : style.tabs)
        tabs.append(tab(stop));
    // Tab positions are put in ascending order whatever order the model lists them in; stops at
    // the same position keep their relative order.
    std::stable_sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    format.setTabPositions(tabs);
    return format;
}

void setDefaultTab(QTextDocument& document, int twips)
{
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(pixels(twips));
    document.setDefaultTextOption(option);
}

void fill(QTextDocument& document, const Document& parsed)
{
    // This distance applies where a paragraph has no tab stop of its own left; 720 twips become 48
    // pixels.
    setDefaultTab(document, parsed.defaultTabTwips);
    QTextCursor cursor(&document);
    bool first = true;
    for (const Paragraph& paragraph : parsed.paragraphs) {
        const QTextBlockFormat block = blockFormat(paragraph.style);
        const QTextCharFormat mark = charFormat(paragraph.markStyle);
        // A cleared document still holds one empty block. The first paragraph takes that block
        // over, since inserting another would leave a blank line at the top.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(block, mark);
        }
        for (const Run& run : paragraph.runs)
            cursor.insertText(run.text, charFormat(run.style));
    }
}

}  // namespace

void renderRtf(const QString& rtf, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    // In plain text, CRLF pairs are replaced before lone carriage returns; the other way round,
    // each pair would become two line breaks.
    if (rtf::looksLikeRtf(rtf))
        fill(document, rtf::parse(rtf));
    else
        document.setPlainText(QString(rtf).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'));
    // Recording was off during the rebuild, so it adds no undo steps; the caller's setting is put
    // back here.
    document.setUndoRedoEnabled(undo);
}

}  // namespace ui
