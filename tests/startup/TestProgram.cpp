// The program as the child-process tests run it: the same program, with every
// modal window answered at once (TestAnswers.h). Besides, it writes
// "[window] <name>: <title>" to standard error when one of its windows is shown, and a
// line "close <name>" on standard input closes that window as its title bar's
// close box does.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

#include "app/Program.h"
#include "tests/startup/TestAnswers.h"

namespace {

class WindowReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            std::fprintf(stderr, "[window] %s: %s\n", qPrintable(widget->objectName()),
                         qPrintable(widget->windowTitle()));
            std::fflush(stderr);
        }
        return false;
    }
};

void closeWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            window->close();
    }
}

// Runs as soon as the application object exists, before Main.
void instrument()
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        char line[256];
        const ssize_t size = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (size <= 0) {
            notifier->setEnabled(false);
            return;
        }
        const QString command = QString::fromLocal8Bit(line, int(size)).trimmed();
        if (command.startsWith(QLatin1String("close ")))
            closeWindow(command.mid(6));
    });
    qApp->installEventFilter(new WindowReporter);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(instrument)

int main(int argc, char** argv)
{
    testanswers::install();
    return app::runProgram(argc, argv, calendar::directAccess());
}
