#include "AppIcon.h"
#include "CodePageChoice.h"
#include "CommandLine.h"
#include "FileName.h"
#include "MainWindow.h"
#include "NoteKeeper.h"
#include "SingleInstance.h"
#include "StandardDialogs.h"
#include "StopSignals.h"
#include "Translations.h"
#include "UserNoteFile.h"
#include "VersionCommands.h"

#include <QApplication>
#include <QDateTime>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

NoteKeeper *keeperToSaveAtExit = nullptr;

// The X11 platform plugin ends the process with exit(1) when the display server dies, so the
// event loop never returns: the notes are stored and saved on that way out too, and the exit
// status then tells whether that worked, as after a normal end. Only _exit() can set it from
// here (exit() again is undefined). What exit() would still do after this handler is not
// needed: the save has flushed the note file to disk itself, stdio is flushed below, and the
// static objects left to destroy belong to a display connection that is gone.
void saveAtUnexpectedExit()
{
    if (!keeperToSaveAtExit)
        return;
    const bool saved = keeperToSaveAtExit->saveWithoutDisplay();
    std::fflush(nullptr);
    _exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

// The note file named, or the user's own; a command that ends at once never makes it.
QString noteFilePath(const CommandLine &commandLine)
{
    return commandLine.userNoteFile ? userNoteFilePath() : commandLine.noteFileName;
}

// Prints what the command says, names and all as the system gave them, and gives its status:
// a failure when standard output could not take it.
int printed(const CommandResult &result)
{
    std::fputs(nativeFileName(result.output).constData(), stdout);
    std::fputs(nativeFileName(result.errors).constData(), stderr);
    // A listing that went nowhere (a full disk, a closed output) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(
                stderr, "vpagly: %s: %s\n",
                qPrintable(QCoreApplication::translate("main", "cannot write to standard output")),
                std::strerror(errno));
        return EXIT_FAILURE;
    }
    return result.status;
}

// --help, --version, the kept versions and a mistake are answered without QApplication, which
// connects to a display that a terminal may not have. Returns the exit status when the program
// should end here.
std::optional<int> answerWithoutDisplay(const CommandLine &commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        return printed({EXIT_SUCCESS, usageText(), {}});
    case CommandLine::Action::ShowVersion:
        return printed({EXIT_SUCCESS, versionText(), {}});
    case CommandLine::Action::ListVersions:
        return printed(listVersions(noteFilePath(commandLine), userStateFolder()));
    case CommandLine::Action::RestoreVersion:
        return printed(restoreVersion(commandLine.versionFileName, noteFilePath(commandLine),
                                      userStateFolder(), QDateTime::currentDateTime()));
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "vpagly: %s\n%s\n", qPrintable(commandLine.error),
                     qPrintable(QCoreApplication::translate("main", "Try 'vpagly --help'.")));
        return UsageError;
    case CommandLine::Action::Run:
        break;
    }
    return std::nullopt;
}

// The code page the command line, the user's settings or the locale choose, in that order.
CodePageChoice chosenCodePage(const CommandLine &commandLine)
{
    return chooseCodePage(commandLine.codePageName, userSettingsFile(), characterLocaleName());
}

// The note file's code page for the whole program, chosen before anything reads a note; an
// answer that reads none needs none, and a mistake in the settings cannot stop it. Returns the
// exit status when the program should end here.
std::optional<int> setCodePage(const CommandLine &commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
    case CommandLine::Action::Refuse:
        return std::nullopt;
    case CommandLine::Action::ListVersions:
    case CommandLine::Action::RestoreVersion:
    case CommandLine::Action::Run:
        break;
    }
    const CodePageChoice choice = chosenCodePage(commandLine);
    if (!choice.codePage) {
        std::fprintf(stderr, "vpagly: %s\n", qPrintable(choice.error));
        return UsageError;
    }
    CodePage::setActive(*choice.codePage);
    return std::nullopt;
}

// The note file to open: the one named, or the user's own, made the first time. When that cannot
// be made, standard error says why, and loading it then fails as for any missing file.
QString noteFileFor(const CommandLine &commandLine)
{
    const QString path = noteFilePath(commandLine);
    if (!commandLine.userNoteFile)
        return path;
    const Result<UserNoteFile> made = ensureUserNoteFile(path);
    if (!made)
        std::fprintf(stderr, "vpagly: %s\n", qPrintable(made.error().reason));
    return path;
}

QByteArrayList argumentsOf(int argc, char *argv[])
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArrayList arguments = argumentsOf(argc, argv);
    const CommandLine commandLine = parseCommandLine(arguments);
    // Whatever ends at once, a mistake in the code page's setting too, is answered without
    // QApplication, in the user's language: that needs an application object without a display.
    const std::optional<CodePage> codePage = commandLine.action == CommandLine::Action::Run
                                                     ? chosenCodePage(commandLine).codePage
                                                     : std::nullopt;
    if (!codePage) {
        int coreArgc = 1;
        QByteArray name = arguments.value(0, QByteArrayLiteral("vpagly"));
        char *coreArgv[] = {name.data(), nullptr};
        const QCoreApplication core(coreArgc, coreArgv);
        const Translations translations(QLocale::system());
        // Parsed again with the translations in: a mistake is told in the user's language.
        const CommandLine translated = parseCommandLine(arguments);
        if (const auto status = setCodePage(translated))
            return *status;
        return answerWithoutDisplay(translated).value_or(EXIT_SUCCESS);
    }
    CodePage::setActive(*codePage);
    // QApplication sees only the program's name and Qt's own options: it would take "-reverse"
    // or "-platform" for its own anywhere, even as a file name after "--". It keeps argc and
    // argv for its lifetime, and may take entries out of them.
    QByteArrayList qtArguments{arguments.value(0, QByteArrayLiteral("vpagly"))};
    qtArguments << commandLine.qtArguments;
    std::vector<char *> qtArgv;
    for (QByteArray &argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArguments.size());
    QApplication application(qtArgc, qtArgv.data());
    // The window hides to the tray: only "Q", a stop signal or the end of the session end us.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(appIcon());
    // On Wayland the window is matched to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vpagly.VPagly"));
    // Before the first window: Hebrew and Arabic also turn the layout around.
    const Translations translations(QLocale::system());
    const QString noteFileName = noteFileFor(commandLine);

    SingleInstance instance(noteFileName);
    switch (instance.claim()) {
    case SingleInstance::Claim::Running:
        break;
    case SingleInstance::Claim::HandedOver:
        return EXIT_SUCCESS; // the running copy shows its window instead
    case SingleInstance::Claim::Refused:
        // Better not to start than to run beside another copy on the same file unseen.
        std::fprintf(stderr, "vpagly: %s\n", qPrintable(instance.errorString()));
        return EXIT_FAILURE;
    }
    // The keeper outlives the window: the last save comes after the window is gone from view.
    NoteKeeper keeper;
    MainWindow window(keeper, std::make_unique<StandardDialogs>());
    // A kept version, or a file that cannot be written, opens to be read and copied from.
    if (!window.openNotes(noteFileName))
        return EXIT_FAILURE;
    // From here on a stop must store and save the notes; before, it has nothing to save.
    StopSignals stopSignals;
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &MainWindow::showFromTray);
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &window, &MainWindow::quit);
    keeperToSaveAtExit = &keeper;
    // A handler given to atexit() runs after every static object made since is gone. Qt makes
    // the ones that format a date on first use, which may come later (the first kept version),
    // and without them the emergency copy's and the versions' names lose their time: made now,
    // they outlive the handler.
    std::ignore = fileTimeStamp(QDateTime::currentDateTime());
    std::atexit(saveAtUnexpectedExit);
    if (commandLine.hidden)
        window.startInTray();
    else
        window.show();
    QApplication::exec();
    // A start from now on runs, and finds the notes as saved here: its watch takes in this save
    // when it lands after its load.
    instance.letGo();
    keeperToSaveAtExit = nullptr;
    // A script or a session log can tell that the last changes were lost.
    return keeper.saveBeforeExit() ? EXIT_SUCCESS : EXIT_FAILURE;
}
