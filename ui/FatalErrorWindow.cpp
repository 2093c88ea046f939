#include "ui/FatalErrorWindow.h"

#include <QApplication>

#include "platform/Version.h"
#include "ui/ModalSeam.h"

namespace ui {

void showFatalError(const QString& text, const QString& details)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    messageBox(nullptr, QMessageBox::Critical, QString::fromUtf8(platform::ApplicationTitle), text, QMessageBox::Ok,
               QMessageBox::NoButton, details);
}

}  // namespace ui
