// The least a Qt Widgets program does to show a window of the main window's size: the floor
// for the program's own start-up.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(330, 173);
    window.show();
    return QApplication::exec();
}
