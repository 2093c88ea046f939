#include "ui/frmDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "ui/FormLayout.h"
#include "ui/RichTextBox.h"

using namespace ui;

namespace {

struct ButtonDesign {
    const char* caption;
    int left;
};
constexpr std::array<ButtonDesign, 5> buttonDesigns{{
    {"&Yes", 117},
    {"Yes to &All", 1450},
    {"&No", 2783},
    {"No to A&ll", 4116},
    {"Cancel", 5449},
}};

}  // namespace

frmDialog::frmDialog(platform::ModuleState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("frmDialog"));
    setFixedSize(px(6780), px(3150));

    for (int index = 0; index < int(cmdDuplicate.size()); ++index) {
        auto* button = new QPushButton(QString::fromLatin1(buttonDesigns[index].caption), this);
        button->setObjectName(QStringLiteral("cmdDuplicate(%1)").arg(index));
        button->setGeometry(twipsRect(buttonDesigns[index].left, 2595, 1215, 375));
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdDuplicate_Click(index); });
        cmdDuplicate[index] = button;
    }
    for (int index = 1; index < int(cmdDuplicate.size()); ++index)
        setTabOrder(cmdDuplicate[index - 1], cmdDuplicate[index]);

    rtbDuplicate = new RichTextBox(this);
    rtbDuplicate->setObjectName(QStringLiteral("rtbDuplicate"));
    rtbDuplicate->setGeometry(twipsRect(720, 120, 5775, 1815));
    rtbDuplicate->setFocusPolicy(Qt::NoFocus);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 480, 480, 480));
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/question.png")));

    lblSubject = new QLabel(QStringLiteral("..."), this);
    lblSubject->setObjectName(QStringLiteral("lblSubject"));
    lblSubject->setGeometry(twipsRect(503, 2040, 5775, 435));
    lblSubject->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSubject->setLineWidth(1);
    lblSubject->setAlignment(Qt::AlignCenter);
    lblSubject->setWordWrap(true);

    cmdDuplicate[0]->setFocus();
    rtbDuplicate->setTextRTF(m_state.DuplicateNotice);
}

void frmDialog::cmdDuplicate_Click(int index)
{
    m_state.DuplicateAnswer = qint16(index);
    done(QDialog::Accepted);
}

void frmDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        return;
    case Qt::Key_Escape:
        cmdDuplicate[4]->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
