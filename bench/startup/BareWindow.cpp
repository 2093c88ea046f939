// The floor of the start-up benchmark: a bare Qt window of the given size,
// shown as soon as the application exists.
//
//   bare_window WIDTH HEIGHT
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    const QStringList size = QApplication::arguments().mid(1);
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    return QApplication::exec();
}
