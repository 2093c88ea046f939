#include "tests/startup/TestAnswers.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "ui/ModalSeam.h"

namespace testanswers {

namespace {

void report(const QString& title, const QString& text, const QString& look = QString())
{
    std::fprintf(stderr, "[modal] %s: %s%s\n", qPrintable(title), qPrintable(text), qPrintable(look));
    std::fflush(stderr);
}

// " [critical; OK]": the icon and the buttons of a message box, in their order.
QString lookOf(const QMessageBox& box)
{
    static const char* const icons[] = {"no icon", "information", "warning", "critical", "question"};
    QStringList buttons;
    for (QAbstractButton* button : box.buttons())
        buttons << button->text().remove(QLatin1Char('&'));
    return QStringLiteral(" [%1; %2]").arg(QLatin1String(icons[box.icon()]), buttons.join(QLatin1String(", ")));
}

void answerWithDefault(QDialog& dialog)
{
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) {
        report(dialog.windowTitle(), QString());
        dialog.reject();
        return;
    }
    report(box->windowTitle(), box->text(), lookOf(*box));
    if (!box->detailedText().isEmpty()) {
        std::fprintf(stderr, "[details] %s\n", qPrintable(box->detailedText()));
        std::fflush(stderr);
    }
    QAbstractButton* answer = box->defaultButton();
    if (!answer)
        answer = box->button(QMessageBox::Ok);
    if (!answer)
        answer = box->escapeButton();
    if (answer)
        answer->click();
    else
        box->reject();
}

void answerNext()
{
    ui::queueModalAnswer([](QDialog& dialog) {
        answerNext();
        answerWithDefault(dialog);
    });
}

}  // namespace

void install() { answerNext(); }

}  // namespace testanswers
