#include "ui/RichTextBox.h"

#include "platform/rtf/RtfReader.h"

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) { setReadOnly(true); }

void RichTextBox::setTextRTF(const QString& rtf)
{
    m_rtf = rtf;
    rtf::render(rtf, *document());
}

QString RichTextBox::textRTF() const { return m_rtf; }
