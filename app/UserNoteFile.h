#pragma once

#include "Result.h"

#include <QString>

// The note file of a start from the desktop's menu that names no file: one per user, in the XDG
// data folder, so that the menu opens the same notes wherever the desktop started it.

// FOLDER/vpagly/notes.dat, FOLDER being xdgDataHome or, when that is empty or not an absolute
// path (which the XDG base directory rules say to ignore), home/.local/share.
QString userNoteFilePath(const QString &xdgDataHome, const QString &home);
// The same for this process: $XDG_DATA_HOME and the home folder.
QString userNoteFilePath();

// What ensureUserNoteFile() found or did.
enum class UserNoteFile { Existed, Created };

// Makes sure the note file at `path` exists: its folder and any missing parent with mode 0700,
// then, the first time, the file holding one empty note (mode 0600). A name that exists is left
// as it is, whatever it is: loading it tells what is wrong with it. On failure the error's reason
// says what could not be made, and why.
Result<UserNoteFile> ensureUserNoteFile(const QString &path);
