// A read-only rich-text box that shows an RTF document set through TextRTF.
// The document's colours are kept where they read on the box's background;
// text in a colour that does not (black on a dark theme) takes the theme's
// text colour.
#pragma once

#include <QTextEdit>

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    void setTextRTF(const QString& rtf);
    QString textRTF() const;  // exactly the document last set

private:
    void keepTextReadable();

    QString m_rtf;
};
