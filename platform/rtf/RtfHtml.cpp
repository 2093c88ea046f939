// The HTML that calendars show for a formatted appointment body, written from
// the reader's own model: one <div> per paragraph, bold, italic, underlined and
// struck-out text as tags, colour and size as inline styles, a line break as
// <br>, tabs and spaces kept by white-space:pre-wrap. Nothing else: no style
// sheet, no font names, no layout the text does not use.
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfReader.h"

#include <QHash>
#include <QRegularExpression>

namespace rtf {
namespace {

constexpr int kTwipsPerPoint = 20;

// A size in points as CSS writes it: 9pt, 4.5pt.
QString points(int halfPoints)
{
    return QString::number(halfPoints / 2) + QLatin1String(halfPoints % 2 ? ".5pt" : "pt");
}

// A colour as CSS writes it: #rrggbb.
QString colorName(const Color& color)
{
    QString name = QStringLiteral("#");
    for (int component : {color.red, color.green, color.blue})
        name += QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0'));
    return name;
}

bool isLineBreak(char16_t c) { return c == QChar::LineSeparator; }

// Controls (but the tab) may not stand in HTML text; noncharacters and
// surrogates without their pair become the replacement character.
bool isDropped(char32_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0); }

bool isNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

void appendCharacter(QString& html, char32_t c)
{
    switch (c) {
    case u'&': html += QLatin1String("&amp;"); return;
    case u'<': html += QLatin1String("&lt;"); return;
    case u'>': html += QLatin1String("&gt;"); return;
    case u'"': html += QLatin1String("&quot;"); return;
    case u'\'': html += QLatin1String("&#39;"); return;
    case QChar::LineSeparator: html += QLatin1String("<br>"); return;
    default: break;
    }
    if (isNoncharacter(c) || QChar::isSurrogate(c))
        html += QChar(QChar::ReplacementCharacter);
    else if (QChar::requiresSurrogates(c))
        html += QStringView(QChar::fromUcs4(c));
    else if (!isDropped(c))
        html += QChar(char16_t(c));
}

// Characters that stand in HTML text as they are.
bool isPlain(char16_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return c != u'&' && c != u'<' && c != u'>' && c != u'"' && c != u'\'';
    return c == u'\t' || (c >= 0xA0 && c < 0xD800 && c != QChar::LineSeparator);
}

void appendText(QString& html, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype plainEnd = i;
        while (plainEnd < text.size() && isPlain(text.at(plainEnd).unicode()))
            ++plainEnd;
        if (plainEnd > i) {  // most text: appended at once
            html.append(text.constData() + i, plainEnd - i);
            i = plainEnd - 1;
            continue;
        }
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            appendCharacter(html, QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
            continue;
        }
        appendCharacter(html, c.unicode());
    }
}

// The size most paragraphs are set in; the page states it once, and only
// paragraphs and runs of another size state their own.
int commonHalfPoints(const Document& document)
{
    QHash<int, int> count;
    int best = TextStyle{}.halfPoints;
    int bestCount = 0;
    for (const Paragraph& paragraph : document.paragraphs) {
        const int n = ++count[paragraph.markStyle.halfPoints];
        if (n > bestCount) {
            best = paragraph.markStyle.halfPoints;
            bestCount = n;
        }
    }
    return best;
}

void appendRun(QString& html, const Run& run, int paragraphHalfPoints)
{
    const TextStyle& style = run.style;
    QString css;
    if (style.color)
        css += QLatin1String("color:") + colorName(*style.color);
    if (style.halfPoints != paragraphHalfPoints)
        css += (css.isEmpty() ? QLatin1String("") : QLatin1String(";")) + QLatin1String("font-size:")
               + points(style.halfPoints);
    struct Tag {
        bool on;
        QLatin1String name;
    };
    const Tag tags[] = {{style.bold, QLatin1String("b")},
                        {style.italic, QLatin1String("i")},
                        {style.underline, QLatin1String("u")},
                        {style.strikeOut, QLatin1String("s")}};
    if (!css.isEmpty())
        html += QLatin1String("<span style=\"") + css + QLatin1String("\">");
    for (const Tag& tag : tags) {
        if (tag.on)
            html += QLatin1Char('<') + tag.name + QLatin1Char('>');
    }
    appendText(html, run.text);
    for (auto tag = std::rbegin(tags); tag != std::rend(tags); ++tag) {
        if (tag->on)
            html += QLatin1String("</") + tag->name + QLatin1Char('>');
    }
    if (!css.isEmpty())
        html += QLatin1String("</span>");
}

// An empty paragraph, or the empty line after a closing line break, is one line
// high in the paragraph's own size; in HTML only a <br> of its own gives it that.
bool endsWithEmptyLine(const Paragraph& paragraph)
{
    for (auto run = paragraph.runs.crbegin(); run != paragraph.runs.crend(); ++run) {
        if (!run->text.isEmpty())
            return isLineBreak(run->text.back().unicode());
    }
    return true;
}

void appendParagraph(QString& html, const Paragraph& paragraph, int pageHalfPoints)
{
    const int halfPoints = paragraph.markStyle.halfPoints;
    if (halfPoints == pageHalfPoints)
        html += QLatin1String("<div>");
    else
        html += QLatin1String("<div style=\"font-size:") + points(halfPoints) + QLatin1String("\">");
    for (const Run& run : paragraph.runs)
        appendRun(html, run, halfPoints);
    if (endsWithEmptyLine(paragraph))
        html += QLatin1String("<br>");
    html += QLatin1String("</div>");
}

}  // namespace

QString toHtml(const Document& document)
{
    const int pageHalfPoints = commonHalfPoints(document);
    QString html;
    html.reserve(1024);
    html += QLatin1String("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                          "<body style=\"white-space:pre-wrap;tab-size:")
            + QString::number(document.defaultTabTwips / double(kTwipsPerPoint))
            + QLatin1String("pt;font-size:") + points(pageHalfPoints) + QLatin1String("\">");
    for (qsizetype i = 0; i < document.paragraphs.size(); ++i) {
        const Paragraph& paragraph = document.paragraphs.at(i);
        const bool trailingEmpty = i + 1 == document.paragraphs.size() && !paragraph.ended && paragraph.runs.isEmpty();
        if (!trailingEmpty)  // nothing was written after the last paragraph mark
            appendParagraph(html, paragraph, pageHalfPoints);
    }
    html += QLatin1String("</body></html>");
    return html;
}

namespace {

// Text that is not RTF: one paragraph per line, in the default formatting.
Document plainDocument(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    Document document;
    const QStringList lines = text.split(lineEnd);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Paragraph paragraph;
        if (!lines.at(i).isEmpty())
            paragraph.runs.append(Run{lines.at(i), TextStyle{}});
        paragraph.ended = i + 1 < lines.size();
        document.paragraphs.append(paragraph);
    }
    return document;
}

}  // namespace

QString toHtml(const QString& rtf)
{
    return toHtml(looksLikeRtf(rtf) ? parse(rtf) : plainDocument(rtf));
}

}  // namespace rtf
