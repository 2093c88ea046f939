#include "ui/RichTextBox.h"

#include "platform/rtf/RtfReader.h"

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
}

void RichTextBox::setTextRTF(const QString& rtf)
{
    m_rtf = rtf;
    rtf::render(rtf, *document());
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

QString RichTextBox::textRTF() const { return m_rtf; }
