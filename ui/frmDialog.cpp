/*
 * Asks what to do about a duplicate and keeps the clicked button's answer. The constructor builds
 * the five buttons from one table and ties each to its answer; cmdDuplicate_Click stores that
 * answer and closes the window. Escape is routed through the Cancel button, so it leaves an answer
 * too.
 */
#include "ui/frmDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/FormLayout.h"
#include "ui/RichTextBox.h"

using namespace ui;

namespace {

using update::DuplicateAnswer;

struct ButtonDesign {
    const char* caption;
    int left;
    DuplicateAnswer answer;
};
// The rows must follow the numeric order of DuplicateAnswer, because keyPressEvent uses the Cancel
// value as an index into the buttons. Each left edge is 1333 twips after the last (117, 1450,
// 2783), which leaves 118 between buttons 1215 wide.
constexpr std::array<ButtonDesign, 5> buttonDesigns{{
    {QT_TRANSLATE_NOOP("frmDialog", "&Yes"), 117, DuplicateAnswer::Yes},
    {QT_TRANSLATE_NOOP("frmDialog", "Yes to &All"), 1450, DuplicateAnswer::YesToAll},
    {QT_TRANSLATE_NOOP("frmDialog", "&No"), 2783, DuplicateAnswer::No},
    {QT_TRANSLATE_NOOP("frmDialog", "No to A&ll"), 4116, DuplicateAnswer::NoToAll},
    {QT_TRANSLATE_NOOP("frmDialog", "Cancel"), 5449, DuplicateAnswer::Cancel},
}};

}  // namespace

frmDialog::frmDialog(const QString& duplicateNotice, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDialog"));
    setFixedSize(px(6780), px(3150));

    for (int index = 0; index < int(cmdDuplicate.size()); ++index) {
        QPushButton* b = button(this, indexed("cmdDuplicate", index),
                                tr(buttonDesigns[index].caption),
                                twipsRect(buttonDesigns[index].left, 2595, 1215, 375));
        const DuplicateAnswer answer = buttonDesigns[index].answer;
        connect(b, &QPushButton::clicked, this, [this, answer] { cmdDuplicate_Click(answer); });
        cmdDuplicate[index] = b;
    }
    for (int index = 1; index < int(cmdDuplicate.size()); ++index)
        setTabOrder(cmdDuplicate[index - 1], cmdDuplicate[index]);

    rtbDuplicate = named(new RichTextBox(this), QStringLiteral("rtbDuplicate"));
    rtbDuplicate->setGeometry(twipsRect(720, 120, 5775, 1815));
    // Keeps the notice out of the tab order, so the keyboard stays with the answers.
    rtbDuplicate->setFocusPolicy(Qt::NoFocus);

    Image1 = named(new QLabel(this), QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 480, 480, 480));
    Image1->setPixmap(resourcePicture(QStringLiteral(":/pictures/question.png")));

    lblSubject = plainLabel(this, QStringLiteral("lblSubject"), twipsRect(503, 2040, 5775, 435));
    lblSubject->setText(QStringLiteral("..."));
    lblSubject->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSubject->setLineWidth(1);
    lblSubject->setAlignment(Qt::AlignCenter);
    lblSubject->setWordWrap(true);

    cmdDuplicate[0]->setFocus();
    rtbDuplicate->setTextRTF(duplicateNotice);
}

void frmDialog::cmdDuplicate_Click(DuplicateAnswer answer)
{
    // Stored before done ends the dialog. The result code is Accepted even for Cancel, so a caller
    // has to read answer() to tell the buttons apart.
    m_answer = answer;
    done(QDialog::Accepted);
}

void frmDialog::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored, but Escape with Shift, Ctrl or Alt goes on to QDialog.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // QDialog's own handling of Escape would reject the prompt and leave no answer.
        cmdDuplicate[int(DuplicateAnswer::Cancel)]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
