/*
 * Each new document is kept as source text and rendered into the box's QTextDocument, then
 * recoloured against the current palette. The recolouring has to follow the rendering, which
 * replaces all content and formats.
 */
#include "ui/RichTextBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "ui/RtfRender.h"
#include "ui/Contrast.h"

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
}

void RichTextBox::setTextRTF(const QString& rtf)
{
    m_rtf = rtf;
    ui::renderRtf(rtf, *document());
    keepTextReadable();
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

QString RichTextBox::textRTF() const { return m_rtf; }

void RichTextBox::keepTextReadable()
{
    const QColor background = palette().color(QPalette::Base);
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    // The runs are gathered first and changed afterwards, because setting a format can split or
    // merge the fragments being iterated. Text without its own foreground already follows the
    // palette and is skipped.
    std::vector<Run> unreadable;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                !ui::readableOn(format.foreground().color(), background))
                unreadable.push_back({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(document());
    for (Run& run : unreadable) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        // setCharFormat replaces the whole format, so the run's own copy, less its colour, keeps
        // font and weight.
        run.format.clearForeground();
        cursor.setCharFormat(run.format);
    }
}
