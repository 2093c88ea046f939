/*
 * Renders one input as plain text, as a QTextDocument and as HTML, and reports the first rule that
 * fails. Input not recognised as RTF must come back unchanged as plain text, and its check ends
 * there. For RTF, invariantViolation goes on to the characters, the agreement of both texts and
 * the font sizes.
 */
#include "tests/rtf/Invariants.h"

#include "platform/rtf/RtfReader.h"
#include "ui/RtfRender.h"

#include <QTextBlock>
#include <QTextDocument>

namespace rtftest {
namespace {

QString badCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is stepped over whole, so a surrogate that reaches the checks below is
        // unpaired.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 && u != u'\t' && u != u'\n';
        const bool reserved = c.isSurrogate() || (u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFC || u == 0x2029;
        if (control || reserved)
            return QStringLiteral("character U+%1 at %2").arg(u, 4, 16, QLatin1Char('0')).arg(i);
    }
    return {};
}

QString badFormats(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment with no point size set reads as 0 and is reported too.
            const qreal points = it.fragment().charFormat().fontPointSize();
            if (points < 1 || points > 200)
                return QStringLiteral("font size %1").arg(points);
        }
    }
    return {};
}

}  // namespace

QString invariantViolation(const QString& input)
{
    const QString plain = rtf::toPlainText(input);
    QTextDocument document;
    ui::renderRtf(input, document);
    if (rtf::toHtml(input).isEmpty())
        return QStringLiteral("empty HTML");
    if (!rtf::looksLikeRtf(input))
        return plain == input ? QString() : QStringLiteral("text that is not RTF changed");
    if (const QString bad = badCharacter(plain); !bad.isEmpty())
        return QStringLiteral("plain text holds ") + bad;
    // QTextDocument::toPlainText gives no-break spaces as ordinary ones, so the reader's text gets
    // the same change before comparing.
    if (document.toPlainText() != QString(plain).replace(QChar::Nbsp, QLatin1Char(' ')))
        return QStringLiteral("document and plain text differ");
    return badFormats(document);
}

}  // namespace rtftest
