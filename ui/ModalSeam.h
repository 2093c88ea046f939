// Every modal window of the program (message boxes, the duplicate prompt, the
// About box) is shown through here, so that tests can answer it without a
// person and without timers racing the dialog.
#pragma once

#include <QMessageBox>
#include <functional>

class QDialog;

namespace ui {

// Shows `dialog` modally and returns its result: dialog.exec(), unless a test
// queued an answer, which is then given the dialog (set up, not shown) and must
// close it, for instance by clicking one of its buttons.
int execModal(QDialog& dialog);

// Shows a message box with exactly this icon, title, text, buttons and default
// button, and returns the button pressed. A `detailedText` (the precise reason
// behind a fixed text) is there behind the box's "Show Details..." button.
QMessageBox::StandardButton messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                       const QString& text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                       const QString& detailedText = QString());

// ---- Test seam ----

using ModalAnswer = std::function<void(QDialog&)>;

// Answers the next modal window with `answer`; answers are used in order.
void queueModalAnswer(ModalAnswer answer);
void clearModalAnswers();
int queuedModalAnswers();

// In tests a modal window that nobody answered would wait forever; with this
// set it ends the test program with a message naming the window instead.
void setUnansweredModalsFail(bool fail);

// What a message box showed, as recorded by answerNextMessageBox.
struct MessageBoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString detailedText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool shown = false;
};

// Answers the next modal window, which must be a message box, by pressing
// `button`; records what it showed into `seen` when given.
void answerNextMessageBox(QMessageBox::StandardButton button, MessageBoxSeen* seen = nullptr);

}  // namespace ui
