// Tavelor: adds public holidays to the user's calendar.
#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "app/TestAnswers.h"
#include "app/modMain.h"
#include "platform/ErrorReport.h"

namespace {

// A failure that nothing handles ends the program through the error report,
// with no window of the program left on the screen.
[[noreturn]] void endWithReport(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    platform::reportFatalError(text);
}

class TavelorApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            endWithReport(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            endWithReport(QStringLiteral("Tavelor met an unexpected failure."));
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    TavelorApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    app::installTestAnswers();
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
