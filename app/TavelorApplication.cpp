/*
 * Puts a catch around the delivery of every event, so that an exception leaving a handler ends in
 * the error report instead of passing into Qt's event loop.
 */
#include "app/TavelorApplication.h"

#include <QWidget>
#include <QCoreApplication>
#include <exception>

#include "platform/ErrorReport.h"
#include "ui/FatalErrorWindow.h"

namespace app {

void endWithReport(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    platform::reportFatalError(text, ui::showFatalError);
}

bool TavelorApplication::notify(QObject* receiver, QEvent* event)
{
    // Neither catch returns a value: endWithReport is [[noreturn]].
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        endWithReport(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        endWithReport(QCoreApplication::translate("app", "Tavelor met an unexpected failure."));
    }
}

}  // namespace app
