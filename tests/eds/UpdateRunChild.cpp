// An update run in a process of its own, for the tests that end it, or the
// calendar service under it, part way:
//   eds_update_run_child yes|yes-to-all <home country>
//                        [kill-service-at-prompt N <calendar UID> <text> <times> | hold-at-prompt N]
// answers every duplicate prompt Yes (or the first one Yes to All), prints
// "prompt N" once it has answered the Nth, and at the end "done", or the
// run's message after "message: " (exit status 1). With kill-service-at-prompt
// the desktop's calendar service is ended, as a crash would, just before the
// Nth prompt is answered, once the calendar's file holds <text> <times> times:
// what the service confirmed before it died. With hold-at-prompt the Nth
// prompt waits, after printing "holding at prompt N", for a line on standard
// input before it is answered.
#include "ui/ModalSeam.h"
#include "tests/eds/CalendarServiceFile.h"
#include "tests/eds/SessionBus.h"
#include "tests/eds/WizardUpdate.h"
#include "ui/frmDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace {

void killCalendarService()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const char* prefix : {"org.gnome.evolution.dataserver.Calendar", "org.gnome.evolution.dataserver.Subprocess"}) {
        for (qint64 pid : busNameOwners(address, prefix)) {
            if (pid != ::getpid())
                ::kill(pid_t(pid), SIGKILL);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelor"));
    QApplication::setOrganizationName(QStringLiteral("Tavelor"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const bool yesToAll = arguments[1] == QLatin1String("yes-to-all");
    const bool killing = arguments.size() > 7 && arguments[3] == QLatin1String("kill-service-at-prompt");
    const int killAt = killing ? arguments[4].toInt() : 0;
    const int holdAt = arguments.size() > 4 && arguments[3] == QLatin1String("hold-at-prompt") ? arguments[4].toInt() : 0;
    int prompts = 0;
    for (int i = 0; i < 1000; ++i) {
        ui::queueModalAnswer([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                std::printf("box: %s\n", qPrintable(box->text()));
                std::fflush(stdout);
                box->done(QMessageBox::Ok);
                return;
            }
            auto* prompt = qobject_cast<frmDialog*>(&dialog);
            if (!prompt)
                qFatal("An unexpected window: \"%s\"", qPrintable(dialog.windowTitle()));
            ++prompts;
            if (prompts == killAt) {
                if (!desktopclient::waitUntilWritten(arguments[5], arguments[6], arguments[7].toInt()))
                    qFatal("The calendar service did not write what it had confirmed");
                killCalendarService();
            }
            if (prompts == holdAt) {
                std::printf("holding at prompt %d\n", prompts);
                std::fflush(stdout);
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    qFatal("The test went away while the run was held");
            }
            prompt->cmdDuplicate[yesToAll ? 1 : 0]->click();
            std::printf("prompt %d\n", prompts);
            std::fflush(stdout);
        });
    }
    try {
        runWizardUpdate(arguments[2], {});
    } catch (const std::exception& e) {
        // As the program's error report does: the message, then the end, with
        // nothing of the cut-short run torn down.
        std::printf("message: %s\n", e.what());
        std::fflush(stdout);
        std::_Exit(1);
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
