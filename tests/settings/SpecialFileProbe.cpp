// Reads the configuration ("settings") or presses System Info ("registry")
// and prints what the user is told: the error's text, or the message box's
// text and its details, one per line.
#include "platform/ModalSeam.h"
#include "platform/Settings.h"
#include "ui/SysInfo.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "settings") == 0) {
        try {
            platform::loadSettings();
            std::puts("read");
        } catch (const std::exception& failure) {
            std::puts(failure.what());
        }
        return 0;
    }
    platform::MessageBoxSeen seen;
    platform::answerNextMessageBox(QMessageBox::Ok, &seen);
    StartSysInfo();
    std::printf("%s\n%s\n", seen.text.toUtf8().constData(), seen.detailedText.toUtf8().constData());
    return 0;
}
