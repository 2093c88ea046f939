// A child program for the tests of ending the program: it builds the wizard,
// writes "pending" to standard output without flushing, and takes one way out
// named by its argument. Reaching the end of main means the program went on.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

#include "app/modMain.h"
#include "ui/ModalSeam.h"
#include "ui/frmWizard.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString way = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    modMain::useCalendars(calendar::directAccess());
    frmWizard& wizard = modMain::wizard();
    wizard.show();
    std::printf("pending");
    if (way == QLatin1String("cancel-yes")) {
        ui::answerNextMessageBox(QMessageBox::Yes);
        wizard.cmdCancel->setEnabled(true);
        wizard.cmdCancel->click();
    } else if (way == QLatin1String("disagree-finish-yes")) {
        ui::answerNextMessageBox(QMessageBox::Yes);
        wizard.optAgree[1]->setChecked(true);
        wizard.cmdFinish->setText(QStringLiteral("&Finish"));
        wizard.cmdFinish->setEnabled(true);
        wizard.cmdFinish->click();
    } else if (way == QLatin1String("finish")) {
        wizard.cmdFinish->setText(QStringLiteral("&Finish"));
        wizard.cmdFinish->setEnabled(true);
        wizard.cmdFinish->click();
    }
    std::printf(" went on\n");
    modMain::reset();
    return 3;
}
