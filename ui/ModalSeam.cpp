#include "ui/ModalSeam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <deque>

namespace ui {

namespace {
std::deque<ModalAnswer>& answers()
{
    static std::deque<ModalAnswer> queue;
    return queue;
}
bool unansweredFail = false;
}  // namespace

int execModal(QDialog& dialog)
{
    if (!answers().empty()) {
        ModalAnswer answer = std::move(answers().front());
        answers().pop_front();
        answer(dialog);
        return dialog.result();
    }
    if (unansweredFail)
        qFatal("A modal window opened that the test did not answer: \"%s\"",
               qPrintable(dialog.windowTitle()));
    return dialog.exec();
}

QMessageBox::StandardButton messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                       const QString& text, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton, const QString& detailedText)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (!detailedText.isEmpty())
        box.setDetailedText(detailedText);
    execModal(box);
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return QMessageBox::NoButton;
    return box.standardButton(clicked);
}

void queueModalAnswer(ModalAnswer answer) { answers().push_back(std::move(answer)); }

void clearModalAnswers() { answers().clear(); }

int queuedModalAnswers() { return int(answers().size()); }

void setUnansweredModalsFail(bool fail) { unansweredFail = fail; }

void answerNextMessageBox(QMessageBox::StandardButton button, MessageBoxSeen* seen)
{
    queueModalAnswer([button, seen](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box)
            qFatal("Expected a message box, got \"%s\"", qPrintable(dialog.windowTitle()));
        if (seen) {
            seen->icon = box->icon();
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->detailedText = box->detailedText();
            seen->buttons = box->standardButtons();
            QPushButton* def = box->defaultButton();
            seen->defaultButton = def ? box->standardButton(def) : QMessageBox::NoButton;
            seen->shown = true;
        }
        QAbstractButton* target = box->button(button);
        if (!target)
            qFatal("The message box \"%s\" has no such button", qPrintable(box->windowTitle()));
        target->click();
    });
}

}  // namespace ui
