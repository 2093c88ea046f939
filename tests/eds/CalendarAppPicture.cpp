// Writes the holidays of a typical run into the desktop's default calendar:
// the program as configured (the shipped database), Germany at home, Austria
// and Switzerland abroad. calendar-app-picture.sh runs it in a private session
// and then shows that calendar in a calendar app for the README's picture.
#include "tests/eds/WizardUpdate.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    runWizardUpdate(QStringLiteral("Germany"), {QStringLiteral("Austria"), QStringLiteral("Switzerland")});
    return 0;
}
