// The least a Qt Widgets program does to show a window of the main window's size: the floor
// for the program's own start-up. With the argument "text" the window shows one short label, so
// the program also pays for loading the fonts, as every program that shows text does.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(330, 173);
    if (QApplication::arguments().value(1) == QLatin1String("text"))
        new QLabel(QStringLiteral("1/1"), &window);
    window.show();
    return QApplication::exec();
}
