/*
 * Recognises RTF by its opening characters and flattens a document to text by joining its runs.
 */
#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfModel.h"

namespace rtf {

bool looksLikeRtf(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString toPlainText(const QString& rtf)
{
    return looksLikeRtf(rtf) ? toPlainText(parse(rtf)) : rtf;
}

QString toPlainText(const Document& document)
{
    QString text;
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const Run& run : paragraph.runs)
            text.append(run.text);
        // An open last paragraph adds no line feed.
        if (paragraph.ended)
            text.append(QLatin1Char('\n'));
    }
    // Line breaks inside paragraphs become line feeds too.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace rtf
