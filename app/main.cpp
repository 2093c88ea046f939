// Tavelor: adds public holidays to the user's calendar.
#include <QIcon>
#include <exception>

#include "app/TavelorApplication.h"
#include "app/TestAnswers.h"
#include "app/modMain.h"

int main(int argc, char** argv)
{
    app::TavelorApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    app::installTestAnswers();
    try {
        modMain::Main();
    } catch (const std::exception& e) {
        app::endWithReport(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        app::endWithReport(QStringLiteral("Tavelor met an unexpected failure."));
    }
    const int status = QApplication::exec();
    modMain::reset();  // the windows go before the application object
    return status;
}
