#pragma once

#include "FileSystem.h"
#include "NoteFile.h"
#include "NoteLines.h"
#include "VersionNames.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's folder in the user's state folder, as the XDG rules name it:
// $XDG_STATE_HOME/vpagly when that is an absolute path, else ~/.local/state/vpagly. Emergency
// copies and the versions folder live there.
QString userStateFolder();

// One kept version: a copy of the note file as it was.
struct KeptVersion
{
    QString fileName; // absolute
    QDateTime keptAt; // UTC, to the second, as its name says
    VersionReason reason;
};

// The earlier versions of one note file, kept where no sync tool that shares the note file's
// folder sees them: <state folder>/versions/<note file's name>-<SHA-256 of its full path>/, whose
// file "note-file" names the note file: a folder that names another is refused. Folders are for
// the user alone (0700); each copy has the note file's permission bits. A copy is named for when
// it was kept, in UTC so that a clock put back never reorders them, and why:
// yyyyMMddTHHmmssZ-<reason>, "-2" and on for more in the same second. It is written under a
// partial name and renamed once whole, so that a version's name never holds a cut copy.
//
// Nothing here ever touches the note file itself.
class NoteVersions
{
public:
    // The versions of the note file `noteFile` (the file that saves write, see
    // NoteFile::savedFileName()), under `stateFolder`.
    explicit NoteVersions(const QString &noteFile, const QString &stateFolder = userStateFolder());

    // The folder of this note file's versions; it may not exist yet.
    const QString &folder() const { return versionsFolder; }

    // Keeps `content` as a version kept at `now` for `why`, with the permission bits `mode`,
    // written and flushed with the same care as a save, unless it equals the newest version kept
    // already. Then drops the versions more than 60 days older than both `now` and the newest
    // other version (a clock set ahead makes no version old at once), and the oldest beyond 200
    // copies or 50 MB (50,000,000 bytes); neither the newest nor the version that holds
    // `content`. Only the user's own regular files count as versions. Returns the version that
    // holds `content`, or why the copy could not be made (the note file's save goes on
    // regardless).
    Result<QString> keep(std::string_view content, VersionReason why, std::uint32_t mode,
                         const QDateTime &now);
    // The same for what the note file holds before `restoring`, one of these versions, is written
    // into it: that version is left out of the pruning, never removed nor counted, so that a
    // failed or cut restore never costs it.
    Result<QString> keepBeforeRestore(std::string_view content, std::uint32_t mode,
                                      const QDateTime &now, const QString &restoring);
    // The same for the bytes that a save of `notes` writes: written and compared line by line,
    // never held whole in memory.
    Result<QString> keep(const NoteList &notes, VersionReason why, std::uint32_t mode,
                         const QDateTime &now);

    // Whether a version was kept before a save on `day` (local time): the first save of a day
    // keeps one only when none is there yet. A version kept for another program's change or a
    // restore holds no file that this program saved, and does not count.
    bool keptBeforeSaveOn(QDate day) const;
    // The reason of the newest version kept, if any.
    std::optional<VersionReason> newestReason() const;

    // Every version kept, the oldest first.
    std::vector<KeptVersion> list() const;

    // Opens `version`, the path of one of these versions, to be read: once, never through a
    // link, a regular file of the user's in this note file's own folder. NotAVersion when it is
    // none of them; LoadFailed when it cannot be read.
    Result<FileDescriptor> open(const QString &version) const;

    // The same for any kept version under `stateFolder`, when no note file is known (a version
    // opened in a window): a regular file of the user's, in a folder of the user's.
    static Result<FileDescriptor> openAny(const QString &version,
                                          const QString &stateFolder = userStateFolder());

    // Whether this note file's versions folder may be used: it is this note file's own or is not
    // there yet. Else why it is refused (a link, another user's folder, another note file's).
    Result<> folderUsable() const;

    // Whether `path` names a kept version of any note file under `stateFolder`: such a file is
    // opened to be read, never written.
    static bool isVersionFile(const QString &path, const QString &stateFolder = userStateFolder());

private:
    // The versions folder, when it is the user's and names this note file; none when it is not
    // there yet; else why it is refused.
    Result<FileDescriptor> openOwnFolder() const;

    QString versionsFolder;
    std::string noteFilePath; // the note file's full path, its links followed
};

// Whether the stored line `newer` holds less than half the text of `older`, their priority marks
// left out: a note cut that much is kept as it was before the save.
bool noteCutToLessThanHalf(std::string_view older, std::string_view newer);

// The first note of `older` that `newer` no longer holds, or holds cut to less than half its
// length: what a user lost between two versions. Empty when nothing was lost that way.
std::optional<std::size_t> firstNoteLost(NoteLines older, NoteLines newer);
