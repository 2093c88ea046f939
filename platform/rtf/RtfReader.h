// Our reader of the RTF documents the program shows and writes: code page,
// font and colour tables, bold, sizes, colours, tab stops, paragraphs, line
// breaks, \'hh and \uN characters; unknown control words and {\* ...}
// destinations are skipped. Malformed input renders what it can, never crashes.
// Text that is not RTF is taken as plain text by both outputs. It needs Qt
// Core only; ui/RtfRender.h lays its documents out for the windows.
#pragma once

#include <QString>

namespace rtf {

struct Document;  // RtfModel.h: what parse() makes of a document; both outputs below take one

// True when the text is an RTF document (starts with "{\rtf").
bool looksLikeRtf(const QString& text);

// The document's text: paragraphs end with a line feed, \line gives a line
// feed and \tab a tab. Text that is not RTF comes back unchanged.
QString toPlainText(const QString& rtf);
QString toPlainText(const Document& document);

// A lean HTML rendering of the document for calendars: its paragraphs, line
// breaks, tabs, and the text's weight, slant, underline, colour and size; text
// that is not RTF becomes one paragraph per line. Every character of the text
// is escaped, so no text can become markup.
QString toHtml(const QString& rtf);
QString toHtml(const Document& document);

}  // namespace rtf
