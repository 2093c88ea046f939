// Takes the pictures of the wizard for the documentation: starts the program as
// configured (the shipped database), walks to steps 1, 5, 6 and 7 as a user
// would, and saves each step's window as wizard-step-N.png in the folder given.
// Run it on a display, e.g. under xvfb-run.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

#include "app/modMain.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

namespace {

void save(frmWizard& wizard, const QDir& folder, int step)
{
    QTest::qWait(300);
    const QString file = folder.filePath(QStringLiteral("wizard-step-%1.png").arg(step));
    if (!wizard.grab().save(file))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
}

void select(SortedListBox& list, const QString& country)
{
    const auto found = list.findItems(country, Qt::MatchExactly);
    QListWidgetItem* item = found.isEmpty() ? list.item(0) : found.first();
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(item).center());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    if (!QTest::qWaitForWindowExposed(&wizard))
        return 1;
    save(wizard, folder, 1);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(wizard.cmdNext, Qt::LeftButton);
    QTest::mouseClick(wizard.optAgree[0], Qt::LeftButton);
    save(wizard, folder, 5);
    QTest::mouseClick(wizard.cmdNext, Qt::LeftButton);
    select(*wizard.lstDates[1], QStringLiteral("Germany"));
    QTest::mouseClick(wizard.cmdHome, Qt::LeftButton);
    select(*wizard.lstDates[1], QStringLiteral("France"));
    save(wizard, folder, 6);
    QTest::mouseClick(wizard.cmdNext, Qt::LeftButton);
    select(*wizard.lstDates[2], QStringLiteral("France"));
    QTest::mouseClick(wizard.cmdAdd[1], Qt::LeftButton);
    select(*wizard.lstDates[2], QStringLiteral("Japan"));
    QTest::mouseClick(wizard.cmdAdd[1], Qt::LeftButton);
    select(*wizard.lstDates[3], QStringLiteral("Japan"));
    save(wizard, folder, 7);
    modMain::reset();
    return 0;
}
