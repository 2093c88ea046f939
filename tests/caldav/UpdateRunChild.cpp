// The update run in a process of its own, for the tests that make it fail or
// kill it: writes the holiday database and the configuration naming the
// calendar, starts the wizard, chooses France at home and Spain and Japan
// abroad, presses Update, and answers every duplicate prompt with Yes or Yes
// to All. A failure that ends the run is written to standard error as
// "failed: <text>", with exit status 1.
//   caldav_update_child <calendar-url> <folder> yes|all
#include "app/modMain.h"
#include "ui/ModalSeam.h"
#include "tests/caldav/ServerRunDatabase.h"
#include "tests/support/HolidayDatabase.h"
#include "ui/SortedListBox.h"
#include "ui/frmDialog.h"
#include "ui/frmWizard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <exception>

namespace {

void runTheProgram()
{
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(QStringLiteral("France"));
    wizard.lstDates[3]->AddItem(QStringLiteral("Spain"));
    wizard.lstDates[3]->AddItem(QStringLiteral("Japan"));
    modMain::state().CurrentStep = 8;
    wizard.cmdFinish->setText(QStringLiteral("&Update"));
    wizard.cmdFinish->setEnabled(true);
    wizard.cmdFinish->click();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    if (argc != 4)
        return 2;
    writeServerRunDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[1]));
    const int button = QByteArray(argv[3]) == "all" ? 1 : 0;
    for (int i = 0; i < 50; ++i) {
        ui::queueModalAnswer([button](QDialog& dialog) {
            if (auto* prompt = qobject_cast<frmDialog*>(&dialog))
                prompt->cmdDuplicate[size_t(button)]->click();
            else
                dialog.reject();
        });
    }
    int status = 0;
    try {
        runTheProgram();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 1;
    }
    modMain::reset();  // the windows go before the application object
    return status;
}
