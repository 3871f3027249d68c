#include "MainWindow.h"
#include "NoteList.h"
#include "SingleInstance.h"
#include "StandardDialogs.h"
#include "StopSignals.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // QApplication takes its own options (-platform and the like) out of the arguments first.
    QApplication application(argc, argv);
    // The window hides to the tray: only "Q", a stop signal or the end of the session end us.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vpagly.png")));
    const QStringList arguments = QApplication::arguments();
    const QString firstArgument = arguments.size() > 1 ? arguments.at(1) : QString();

    SingleInstance instance(NoteFileNameFor(firstArgument));
    if (!instance.claim())
        return EXIT_SUCCESS; // the running copy shows its window instead
    TForm1 form(std::make_unique<StandardDialogs>());
    if (!form.FormCreate(firstArgument))
        return EXIT_FAILURE;
    // From here on a stop must store and save the notes; before, it has nothing to save.
    StopSignals stopSignals;
    QObject::connect(&instance, &SingleInstance::showRequested, &form, &TForm1::RxTrayIcon1Click);
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &form,
                     &TForm1::TerminateApplication);
    form.show();
    return QApplication::exec();
}
