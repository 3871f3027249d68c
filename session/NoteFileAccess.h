#pragma once

#include "NoteVersions.h"

#include <QString>

// How a start opens a note file: to be worked on, or only to be read and copied from.
enum class NoteFileAccess {
    ReadWrite,
    // The read-only window: nothing can be changed, nothing is ever saved or kept as a version.
    ReadOnly,
};

// ReadOnly for a kept version of any note file under `stateFolder` (the note file it came from
// may be open in another copy meanwhile), and for a file that this user may not write: on a
// read-only medium or mount, or refused by its modes. The file system is asked, not the name
// guessed from. A file that cannot be found opens as usual: its load says what is wrong.
[[nodiscard]] NoteFileAccess noteFileAccess(const QString &fileName,
                                            const QString &stateFolder = userStateFolder());
