#pragma once

#include "ConflictCopies.h"
#include "FileSystem.h"
#include "NoteList.h"
#include "SaveSteps.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the note file's name stands for now, compared with the file the notes came from.
enum class NoteFileState {
    Unchanged, // the version loaded or last saved
    // Another version, by another program: a reload takes it in, a save keeps it aside first
    Changed,
    Gone, // nothing at its place; a save writes it again
    Unusable, // no regular file at its place (a folder, a pipe) or its folder is gone
    // The name leads elsewhere now (see FileError::Kind::NotTheNoteFile): neither a save nor
    // a reload touches what it leads to
    NotTheNoteFile,
};

// The note file and the list of notes it holds: where it is and which file it is, its loading,
// its saves, and the copies a save or its failure makes beside it or elsewhere. The file's bytes
// stay in one buffer, read in one go, which the list's lines view (see NoteList).
//
// A copy shares the file's bytes and the list's lines with the original: a copy can be saved on
// another thread while the original goes on changing.
//
// The note file is the file that the name led to at load: its symbolic links are followed then,
// once, and never again. Every save writes that file, in that folder; a name that later leads
// elsewhere is never followed (see NoteFileState::NotTheNoteFile).
class NoteFileReader;

class NoteFile
{
public:
    // Replaces the list with the lines of the note file at fileName, which it keeps for saving,
    // and remembers which file that was and where the name's links led. A file of 0 bytes gives
    // one empty normal note, so a loaded list is never empty. On failure the list and its file
    // are left as they were.
    Result<> load(const QString &fileName);

    // Loads the note file again after another program changed it. What stands at the file's
    // place is taken in when it is a regular file of the running user (or of the owner of the
    // file first loaded), reached by the links of the first load; or, when the name leads
    // elsewhere now, when the name itself is a regular file of the running user, which becomes
    // the note file. Anything else is refused with NotTheNoteFile, and nothing is read.
    Result<> reload();

    // Replaces the list with the lines of the regular file open as `file`, read from its start,
    // whatever its name leads to now: a file read for its lines (a kept version), which no
    // save of this list is meant to write. `name` names it in errors.
    Result<> loadOpened(FileDescriptor file, const QString &name);

    // Writes every line followed by CR LF to the note file. It is replaced in one atomic step:
    // the lines go to "<file>.vpagly-save" beside it (or "<file>.vpagly-save-XXXXXX", random
    // letters, when something that is not a killed save's leftover takes that name; a long
    // name is cut short to fit, see fittedName()), made for the note file's owner and readers
    // alone, flushed and renamed over it, so a failure at any point leaves its old content in
    // place. Where no rename can do it, the note file is rewritten in place instead: when it
    // has more than one name (a hard link), when no file can be made beside it (a folder that
    // may not be written), when the file system renames nothing (refusedByFileSystem()), and
    // when a file is mounted on its name (the rename is busy). When another program has
    // replaced or rewritten the note file since it was loaded or last saved, every version it
    // wrote meanwhile is first copied to "<file name>.conflict-<local date>-<time>" beside the
    // name. Nothing is written when the name leads elsewhere now (NotTheNoteFile).
    Result<> save();

    // Writes every line as a save would to a new file in `folder`, named baseName + tag, or
    // with -2, -3, ... after the tag when that is taken; baseName is cut short where the name
    // would be too long. The file and the folders it makes are for the owner alone; `folder`
    // itself must be the program's own, never a link (see openOwnFolder()). The file is
    // flushed to the disk; the note file is not touched.
    // Returns the copy's name, or why it failed: then the error names the file or folder that
    // failed.
    Result<QString> writeToNewFile(const QString &folder, const QString &baseName,
                                   const QString &tag) const;

    // The note file whole, as it was loaded, with any bytes after a NUL that its reading
    // ignored.
    std::string_view loadedFile() const;
    // How many bytes of the loaded file its reading ignored: those from the first NUL on.
    std::size_t bytesIgnoredAtLoad() const;
    // The permission bits of the note file as loaded or last saved.
    std::uint32_t fileMode() const { return knownAccess.mode; }
    // The notes that the file held at load, as the commands have changed them since: what the
    // next save writes.
    const NoteList &notes() const { return list; }
    NoteList &notes() { return list; }

    const QString &fileName() const { return noteFileName; }
    // The file that saves write: the file the name's symbolic links led to at load, or the
    // name itself.
    QString savedFileName() const;

    // A copy of this file was saved, or tried to be: what it found and left on the disk (the
    // note file it wrote, the versions it kept aside) counts for this one too.
    void takeSaveOf(const NoteFile &savedCopy);

    // The copies of other programs' versions that the last save made, the oldest version first.
    const std::vector<ConflictCopy> &conflictCopiesOfLastSave() const { return conflictCopies; }

    NoteFileState noteFileState() const;
    // The note file is no longer the one loaded or last saved: replaced, rewritten, gone, or
    // the name leads elsewhere.
    bool changedOnDisk() const { return noteFileState() != NoteFileState::Unchanged; }

    // Where the note file lives: found at load, kept for every save. A folder is the same
    // folder while its device, inode and owner are: an inode number freed by a deletion may
    // go to the next folder made, but nobody else can make one that the owner owns.
    struct NoteFilePlace
    {
        std::filesystem::path file; // absolute, no link left to follow
        std::uint64_t folderDevice = 0;
        std::uint64_t folderInode = 0;
        std::uint32_t folderOwner = 0;
        std::uint32_t firstOwner = 0; // of the file first loaded
    };

private:
    // Another program's version of the note file, copied aside.
    struct Version
    {
        FileIdentity identity;
        bool incomplete = false; // copied while another program went on writing it in place
    };
    struct Place;

    // What stands at the note file's place now, found without following any link that was not
    // there at load.
    Place locate() const;
    // Sorts out what stands at the place's file, the place's folder being open.
    void examine(Place &found) const;
    // Reads the file `entry` in the open `folder` (which must be `expected` when given) and
    // makes it the list's note file, at `where`.
    Result<> readFrom(int folder, const std::string &entry, const NoteFilePlace &where,
                      const QString &name, const std::optional<FileIdentity> &expected);
    // Reads the open file whole into the list, as the note file at `where`.
    Result<> readAll(NoteFileReader &file, const NoteFilePlace &where, const QString &name);

    Result<> saveNow();
    // The two ways of writing the note file, see save(). saveByRename() sets noTemporary, and
    // writes nothing, when no file can be made beside the note file; where the file system
    // renames nothing, it turns to saveInPlace().
    Result<> saveByRename(Place &place, std::optional<FileError> &noTemporary);
    Result<> saveInPlace(Place &place);
    // Writes every line with CR LF to the open file from where it stands.
    Result<> writeContent(int fd) const;
    // Copies aside every version at the note file's place that is neither the one loaded or
    // last saved nor one kept aside already, and adds those it copies to keptAside. Refuses at
    // once what is no regular file there.
    Result<> keepOtherVersions(const Place &found);
    // After the rename that swapped the new file in: what the swap took out of the note file's
    // place, now at the temporary name, is removed when it is a version kept already, and
    // otherwise kept as a conflict copy.
    void keepSwappedOutVersion(const Place &place, const std::string &temporary);
    bool isKept(const FileIdentity &identity) const;
    // The file is the one loaded or last saved, whatever it holds now.
    bool isKnownFile(const FileIdentity &identity, std::uint32_t owner) const;
    FileError saveError(const QString &reason,
                        FileError::Kind kind = FileError::Kind::SaveFailed) const;
    // The same for a failure below the save: its reason, and the note file's name.
    FileError saveError(FileError error, FileError::Kind kind = FileError::Kind::SaveFailed) const;

    QString noteFileName;
    NoteFilePlace notePlace;
    std::shared_ptr<const char[]> fileBytes; // the note file as loaded
    std::size_t loadedSize = 0; // the bytes of fileBytes read from the file
    std::size_t contentSize = 0; // the part of fileBytes before the first NUL
    NoteList list; // its lines view fileBytes
    std::optional<FileIdentity> knownIdentity;
    FileAccess knownAccess;
    std::vector<ConflictCopy> conflictCopies;
    // Other programs' versions copied aside since the note file was last loaded or saved: a
    // save that failed after copying one leaves it there, and the next try does not copy it
    // again.
    std::vector<Version> keptAside;
};
