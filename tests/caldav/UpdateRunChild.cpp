// The update run in a process of its own, for the tests that make it fail or
// kill it: writes the holiday database and the configuration naming the
// calendar, starts the wizard, chooses France at home and Spain and Japan
// abroad, presses Update, and answers every duplicate prompt with Yes or Yes
// to All. A failure that ends the run is written to standard error as
// "failed: <text>", with exit status 1.
//   caldav_update_child <calendar-url> <folder> yes|all
#include "app/modMain.h"
#include "platform/ModalSeam.h"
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

void writeDatabaseAndConfiguration(const QString& folder, const QString& calendar)
{
    fixture::Contents contents;
    const auto add = [&](const char* country, const char* description, QDate day) {
        contents.dates.push_back({QString::fromUtf8(country), QString::fromUtf8(description), QDateTime(day, QTime(0, 0))});
    };
    add("France", "New Year", QDate(2027, 1, 1));
    add("France", "Labour Day", QDate(2027, 5, 1));
    add("Spain", "New Year", QDate(2027, 1, 1));
    add("Japan", "New Year", QDate(2027, 1, 1));
    add("Japan", "Golden Week", QDate(2027, 5, 3));
    contents.master.push_back({fixture::Caption, 2027, QStringLiteral("2027.1")});
    for (int id : {1, 2, 3, 4, 5, 6, 7, 10, 11})
        contents.marketing.push_back({id, fixture::marketingText(id)});
    fixture::writeConfiguration(fixture::writeDatabase(folder, contents), fixture::Password, calendar);
}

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
    writeDatabaseAndConfiguration(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[1]));
    const int button = QByteArray(argv[3]) == "all" ? 1 : 0;
    for (int i = 0; i < 50; ++i) {
        platform::queueModalAnswer([button](QDialog& dialog) {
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
