// Writes one setting into a settings file, as the calendar chooser does, so
// that a test can run the writer as another user or stop it part way:
//   setting_write_probe <file> <key> <value>
// Exits with 0 when it was written, else prints the message and exits with 1.
#include "platform/SettingsFile.h"

#include <QString>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    try {
        platform::writeSettingToFile(QString::fromLocal8Bit(argv[1]), QString::fromUtf8(argv[2]),
                                     QString::fromUtf8(argv[3]));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
