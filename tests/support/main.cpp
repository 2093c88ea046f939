// The main of every test program: a QApplication (offscreen unless a display is
// chosen), and a modal seam that fails the test instead of waiting for a person
// when a dialog opens that the test did not answer.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/ModalSeam.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    ui::setUnansweredModalsFail(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
