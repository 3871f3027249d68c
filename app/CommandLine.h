#pragma once

#include <QByteArrayList>
#include <QString>

// The note file when none is named: in the current folder.
inline constexpr char DefaultNoteFile[] = "VPagly.dat";

// The exit status for a mistake on the command line.
inline constexpr int UsageError = 2;

// What the user asked for on the command line.
struct CommandLine
{
    enum class Action {
        Run,
        ShowHelp,
        ShowVersion,
        ListVersions, // --versions: the kept versions of the note file
        RestoreVersion, // --restore VERSION: that version made the note file again
        Refuse,
    };

    Action action = Action::Run;
    // Run, ListVersions, RestoreVersion: the note file named, else DefaultNoteFile; empty when
    // userNoteFile is set
    QString noteFileName;
    // Started from the desktop's menu with no file named: the user's own note file in the XDG
    // data folder (see UserNoteFile.h), which a Run makes on the first start
    bool userNoteFile = false;
    QString versionFileName; // RestoreVersion: the kept version to restore
    bool hidden = false; // Run: start in the tray (or minimised where there is none)
    // Run, ListVersions, RestoreVersion: the note file's code page as --code-page named it (one
    // that CodePage::named() knows), else empty
    QString codePageName;
    QString error; // Refuse: what is wrong, for standard error
    // Run: Qt's own options found before "--" (-platform offscreen, -reverse, -session ID...),
    // each with its value, in the order given: all that QApplication may see after the
    // program's name.
    QByteArrayList qtArguments;
};

// Reads the arguments as the system gave them (main's argv), the program's name first. Qt's own
// options before "--" are set apart for QApplication; after "--" every argument is a file name.
// Names are decoded with fileNameFromNative(), so that a name that is not UTF-8 still opens.
CommandLine parseCommandLine(const QByteArrayList &arguments);

QString usageText();
QString versionText();
