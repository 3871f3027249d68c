#include "MainWindow.h"
#include "MemoryTuning.h"
#include "NoteList.h"
#include "SingleInstance.h"
#include "StandardDialogs.h"
#include "StopSignals.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>

namespace {

MainWindow *windowToSaveAtExit = nullptr;

// The X11 platform plugin ends the process with exit() when the display server dies, so the
// event loop never returns: the notes are stored and saved on that way out too.
void saveAtUnexpectedExit()
{
    if (windowToSaveAtExit)
        windowToSaveAtExit->saveWithoutDisplay();
}

} // namespace

int main(int argc, char *argv[])
{
    tuneMemoryAllocator();
    // QApplication takes its own options (-platform and the like) out of the arguments first.
    QApplication application(argc, argv);
    // The window hides to the tray: only "Q", a stop signal or the end of the session end us.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vpagly.png")));
    const QStringList arguments = QApplication::arguments();
    const QString noteFileName = noteFileNameFor(arguments.size() > 1 ? arguments.at(1)
                                                                      : QString());

    SingleInstance instance(noteFileName);
    if (!instance.claim())
        return EXIT_SUCCESS; // the running copy shows its window instead
    MainWindow window(std::make_unique<StandardDialogs>());
    if (!window.loadNotes(noteFileName))
        return EXIT_FAILURE;
    // From here on a stop must store and save the notes; before, it has nothing to save.
    StopSignals stopSignals;
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &MainWindow::showFromTray);
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &window, &MainWindow::quit);
    windowToSaveAtExit = &window;
    std::atexit(saveAtUnexpectedExit);
    window.show();
    QApplication::exec();
    windowToSaveAtExit = nullptr;
    // A script or a session log can tell that the last changes were lost.
    return window.saveBeforeExit() ? EXIT_SUCCESS : EXIT_FAILURE;
}
