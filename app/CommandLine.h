#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line.
struct CommandLine
{
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Run;
    QString noteFileName; // Run: the note file, DefaultNoteFile when none is named
    bool hidden = false; // Run: start in the tray (or minimised where there is none)
    QString error; // Refuse: what is wrong, for standard error
};

// Reads the program's own arguments, the program's name first. Qt's own options (-platform and
// the like) must have been taken out already, except to look for --help and --version.
CommandLine parseCommandLine(const QStringList &arguments);

QString usageText();
QString versionText();
