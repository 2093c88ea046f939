// A read-only rich-text box that shows an RTF document set through TextRTF.
#pragma once

#include <QTextEdit>

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    void setTextRTF(const QString& rtf);
    QString textRTF() const;  // exactly the document last set

private:
    QString m_rtf;
};
