#include "MainWindow.h"
#include "StandardDialogs.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // QApplication takes its own options (-platform and the like) out of the arguments first.
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();

    TForm1 form(std::make_unique<StandardDialogs>());
    if (!form.FormCreate(arguments.size() > 1 ? arguments.at(1) : QString()))
        return EXIT_FAILURE;
    form.show();
    return QApplication::exec();
}
