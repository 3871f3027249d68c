#pragma once

// The moments of a save, each one's place told by its comment. A save by rename goes through
// TemporaryFileOpened to FolderFlushed; a rewrite in place through NoteFileOpened, HalfWritten,
// Written and Flushed. ConflictCopied comes only when another program's version is copied aside.
enum class SaveStep {
    TemporaryFileOpened,
    HalfWritten,
    Written,
    Flushed, // the file written is on the disk and closed
    Renamed, // the note file holds the new content
    FolderFlushed,
    NoteFileOpened, // in place: the note file itself is open for writing
    // A pass of copying another program's version aside has ended; the next look tells whether
    // that version stood still meanwhile.
    ConflictCopied,
    // The note file was looked at for the last time before the rename: what it held then is the
    // version loaded or last saved, or has been copied aside.
    ReadyToRename,
};

// For tests that stop a save at each of its moments: `hook` is called at every step of every
// save in this process; nullptr (the default) turns it off.
void setSaveStepHookForTesting(void (*hook)(SaveStep));

// A save has come to `step`.
void reachedSaveStep(SaveStep step);
