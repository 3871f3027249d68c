#pragma once

// The copies of other programs' versions of the note file that a save keeps beside it:
// "<note file>.conflict-<local date>-<time>", with -2, -3, ... or random letters added when that
// is taken.

#include "FileSystem.h"

#include <QString>

#include <string>

// A version of the note file that another program wrote, kept aside by a save.
struct ConflictCopy
{
    QString fileName;
    // That program went on writing the file in place while it was copied, for longer than the
    // save waits: the copy holds what the file held last, which may be cut short.
    bool mayBeIncomplete = false;

    friend bool operator==(const ConflictCopy &, const ConflictCopy &) = default;
};

// A version of another program, copied aside.
struct CopiedVersion
{
    ConflictCopy copy;
    FileIdentity identity; // of the version the copy holds
};

// Copies the regular file `entry` of the open folder, seen as `seen` a moment ago, to a new
// conflict copy beside the note file's name `noteFileName`, with its permissions and owner. A
// file that another program goes on writing in place is copied again until it stands still, and
// after a few passes the last copy is kept, marked as maybe incomplete. A failure leaves no copy.
Result<CopiedVersion> copyAside(int folder, const std::string &entry, const FileStatus &seen,
                                const QString &noteFileName);

// Renames the file `entry` of the open folder to a conflict copy's name beside the note file's
// name and returns that; fails when no such name could be had.
Result<QString> renameToConflictCopy(int folder, const std::string &entry,
                                     const QString &noteFileName);
