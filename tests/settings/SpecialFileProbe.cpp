// Reads the configuration ("settings"), opens the holiday database as start-up
// does for a desktop language ("database <dates.hdx> <language>"), or presses
// System Info ("registry"), and prints what the user is told: the error's
// text, or the message box's text and its details, one per line.
#include "data/Database.h"
#include "platform/Language.h"
#include "ui/ModalSeam.h"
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
    if (argc == 4 && std::strcmp(argv[1], "database") == 0) {
        try {
            const QString path = platform::databaseInLanguage(QString::fromLocal8Bit(argv[2]),
                                                              {QString::fromLocal8Bit(argv[3])});
            data::startOpeningDatabase(path, QString());
            data::openDatabase(path, QString());
            std::puts("read");
        } catch (const std::exception& failure) {
            std::puts(failure.what());
        }
        return 0;
    }
    ui::MessageBoxSeen seen;
    ui::answerNextMessageBox(QMessageBox::Ok, &seen);
    StartSysInfo();
    std::printf("%s\n%s\n", seen.text.toUtf8().constData(), seen.detailedText.toUtf8().constData());
    return 0;
}
