// The RTF reader's document (platform/rtf) laid out for the windows: fonts,
// colours, tab stops and paragraphs as the text engine takes them.
#pragma once

#include <QString>

class QTextDocument;

namespace ui {

// Replaces the content of `document` with the rendered RTF; text that is not
// RTF is shown as plain text.
void renderRtf(const QString& rtf, QTextDocument& document);

}  // namespace ui
