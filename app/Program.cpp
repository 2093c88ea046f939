#include "app/Program.h"

#include <QIcon>
#include <exception>

#include "app/TavelorApplication.h"
#include "app/modMain.h"

namespace app {

int runProgram(int argc, char** argv)
{
    TavelorApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    try {
        modMain::Main();
    } catch (const std::exception& e) {
        endWithReport(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        endWithReport(QStringLiteral("Tavelor met an unexpected failure."));
    }
    const int status = QApplication::exec();
    modMain::reset();  // the windows go before the application object
    return status;
}

}  // namespace app
