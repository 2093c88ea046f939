#include "app/Program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/CommandLine.h"
#include "app/DataYears.h"
#include "app/DisplayStart.h"
#include "app/TavelorApplication.h"
#include "app/Translations.h"
#include "app/modMain.h"
#include "platform/Language.h"
#include "ui/Controls.h"
#include "ui/frmWizard.h"

namespace app {

int runProgram(int argc, char** argv, const calendar::CalendarAccess& calendars)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = readCommandLine(arguments);
    if (!commandLine.run)
        return commandLine.exitStatus;
    modMain::useCalendars(calendars);
    // Qt takes the first thread that uses it for its main thread: this one,
    // before the database's thread starts.
    QThread::currentThread();
    // The loader reads the tables while Qt starts and the wizard is built.
    const modMain::DatabaseStart databaseStart = modMain::StartReadingDatabase();
    std::optional<DisplayStartWatch> displayStart(std::in_place, QFileInfo(arguments.value(0)).fileName());
    TavelorApplication application(argc, argv);
    displayStart.reset();
    frmWizard::startDecodingPictures();
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    QApplication::setWindowIcon(ui::programIcon());
    try {
        useLanguage(platform::chooseLanguage(translatedLanguages()));
        modMain::Main(databaseStart, commandLine.year, commandLine.calendar);
    } catch (const YearNotHeld& e) {
        // A mistake on the command line, found once the database is read: said
        // where the other mistakes are, before any window shows.
        const QString program = QFileInfo(arguments.value(0)).fileName();
        std::fputs((program + QStringLiteral(": ") + QString::fromStdString(e.what()) + QLatin1Char('\n'))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        std::fflush(stderr);
        modMain::reset();
        return CommandLineMistake;
    } catch (const std::exception& e) {
        endWithReport(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        endWithReport(QCoreApplication::translate("app", "Tavelor met an unexpected failure."));
    }
    const int status = QApplication::exec();
    modMain::reset();  // the windows go before the application object
    return status;
}

}  // namespace app
