#include "AppIcon.h"
#include "CommandLine.h"
#include "MainWindow.h"
#include "MemoryTuning.h"
#include "NoteList.h"
#include "SingleInstance.h"
#include "StandardDialogs.h"
#include "StopSignals.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

MainWindow *windowToSaveAtExit = nullptr;

// The X11 platform plugin ends the process with exit() when the display server dies, so the
// event loop never returns: the notes are stored and saved on that way out too.
void saveAtUnexpectedExit()
{
    if (windowToSaveAtExit)
        windowToSaveAtExit->saveWithoutDisplay();
}

// --help and --version are answered before QApplication connects to a display, which a terminal
// may not have. Returns the exit status when the program should end here.
std::optional<int> answerWithoutDisplay(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (parseCommandLine(arguments).action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(qPrintable(usageText()), stdout);
        return EXIT_SUCCESS;
    case CommandLine::Action::ShowVersion:
        std::fputs(qPrintable(versionText()), stdout);
        return EXIT_SUCCESS;
    default:
        return std::nullopt;
    }
}

constexpr int UsageError = 2;

} // namespace

int main(int argc, char *argv[])
{
    tuneMemoryAllocator();
    if (const auto status = answerWithoutDisplay(argc, argv))
        return *status;
    // QApplication takes its own options (-platform and the like) out of the arguments first.
    QApplication application(argc, argv);
    const CommandLine commandLine = parseCommandLine(QApplication::arguments());
    if (commandLine.action == CommandLine::Action::Refuse) {
        std::fprintf(stderr, "vpagly: %s\nTry 'vpagly --help'.\n", qPrintable(commandLine.error));
        return UsageError;
    }
    // The window hides to the tray: only "Q", a stop signal or the end of the session end us.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(appIcon());
    // On Wayland the window is matched to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vpagly.VPagly"));
    const QString &noteFileName = commandLine.noteFileName;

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
    if (commandLine.hidden)
        window.startInTray();
    else
        window.show();
    QApplication::exec();
    windowToSaveAtExit = nullptr;
    // A script or a session log can tell that the last changes were lost.
    return window.saveBeforeExit() ? EXIT_SUCCESS : EXIT_FAILURE;
}
