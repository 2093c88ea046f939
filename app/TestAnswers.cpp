/*
 * Keeps an answer queued for the next modal dialog, each answer queuing its successor, and writes
 * what it answered to standard error.
 */
#include "app/TestAnswers.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/ModalSeam.h"

namespace app {

namespace {

void report(const QString& title, const QString& text)
{
    std::fprintf(stderr, "[modal] %s: %s\n", qPrintable(title), qPrintable(text));
    std::fflush(stderr);
}

void answerWithDefault(QDialog& dialog)
{
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) {
        report(dialog.windowTitle(), QString());
        dialog.reject();
        return;
    }
    report(box->windowTitle(), box->text());
    QAbstractButton* answer = box->defaultButton();
    if (!answer)
        answer = box->button(QMessageBox::Ok);
    // With neither a default button nor OK, the escape button is clicked; reject() is the last
    // resort.
    if (!answer)
        answer = box->escapeButton();
    if (answer)
        answer->click();
    else
        box->reject();
}

void answerNext()
{
    platform::queueModalAnswer([](QDialog& dialog) {
        // Queued before this dialog is answered, so that a modal window opened by the click finds
        // an answer waiting.
        answerNext();
        answerWithDefault(dialog);
    });
}

}  // namespace

void installTestAnswers()
{
    if (qEnvironmentVariable("TAVELOR_TEST_ANSWER_MODALS") == QLatin1String("1"))
        answerNext();
}

}  // namespace app
