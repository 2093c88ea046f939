// Tavelor: adds public holidays to the user's calendar.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
