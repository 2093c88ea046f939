// The floors of the start-up benchmark: a bare Qt window of the given size,
// shown as soon as the application exists; with "text", the same window
// holding one line of text, so that it pays for the fonts as every window
// that shows words does.
//
//   bare_window WIDTH HEIGHT [text]
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    const QStringList arguments = QApplication::arguments().mid(1);
    window.resize(arguments.value(0).toInt(), arguments.value(1).toInt());
    if (arguments.value(2) == QLatin1String("text")) {
        auto* line = new QLabel(QStringLiteral("Public holidays in your calendar"), &window);
        line->adjustSize();
    }
    window.show();
    return QApplication::exec();
}
