#pragma once

#include <QDateTime>
#include <QString>

// What a command that ends at once prints, and the exit status it ends with.
struct CommandResult
{
    int status = 0; // EXIT_SUCCESS, EXIT_FAILURE or UsageError (see CommandLine.h)
    QString output; // for standard output
    QString errors; // for standard error, each line starting with the program's name
};

// --versions: the kept versions of the note file `noteFile`, one line each, the oldest first,
// looked for in the versions folder under `stateFolder` (see NoteVersions). A note file that
// cannot be read fails, after the versions kept of its name are listed all the same.
[[nodiscard]] CommandResult listVersions(const QString &noteFile, const QString &stateFolder);

// --restore: makes `version`, a version kept of the note file `noteFile`, the note file again
// with the store's atomic save, after keeping what the note file holds as a version dated `now`.
// Anything else given as `version` is refused with UsageError; when that version of the present
// content cannot be kept, or a file cannot be read or written, it fails and the note file is
// left as it was.
[[nodiscard]] CommandResult restoreVersion(const QString &version, const QString &noteFile,
                                           const QString &stateFolder, const QDateTime &now);
