#pragma once

#include "LargeBlockAllocator.h"
#include "NoteLines.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QFile;

inline constexpr char AppName[] = "VPagly";
inline constexpr char DefaultNoteFile[] = "VPagly.dat";

// Why the note file could not be read or written. The store shows nothing; the window turns
// this into the user's words.
struct NoteFileError
{
    enum class Kind {
        LoadFailed, // missing, not a regular file, no access, or a read error
        // The new content could not be put in place. The old file is untouched, unless a rewrite
        // in place (see NoteList::save()) failed part-way through its writes.
        SaveFailed,
        // Another program changed the note file and its version could not be copied aside, so
        // it was not replaced
        ConflictCopyFailed,
    };
    Kind kind;
    QString fileName;
    QString reason; // the system's explanation, for diagnostics
};

// The moments of a save, in the order they happen. A save by rename goes through
// TemporaryFileOpened to FolderFlushed; a rewrite in place through NoteFileOpened, HalfWritten,
// Written and Flushed.
enum class SaveStep {
    TemporaryFileOpened,
    HalfWritten,
    Written,
    Flushed, // the file written is on the disk and closed
    Renamed, // the note file holds the new content
    FolderFlushed,
    NoteFileOpened, // in place: the note file itself is open for writing
};

// For tests that stop a save at each of its moments: `hook` is called at every step of every
// save in this process; nullptr (the default) turns it off.
void setSaveStepHookForTesting(void (*hook)(SaveStep));

// Where a copy of the notes went that was written for want of a save, and why it could not be
// written: then fileName is the file or folder that failed.
struct EmergencyCopy
{
    QString fileName;
    std::optional<NoteFileError> error;
};

// A note file in memory: its bytes, and the views of its lines and of the list's own lines.
using NoteFileBuffer = std::vector<char, LargeBlockAllocator<char>>;
using NoteLineViews = std::vector<std::string_view, LargeBlockAllocator<std::string_view>>;

// The ordered list of stored note lines and the file they live in. The file's bytes stay in one
// buffer, read in one go, and a line is a view into it until it is replaced; a replaced or new
// line lives in storage of its own. No line is ever copied to be loaded, shown or saved.
//
// A copy shares the file's bytes and the lines of its own with the original, none of which ever
// changes once made: a copy can be saved on another thread while the original goes on changing.
class NoteList
{
public:
    // Replaces the list with the lines of the note file at fileName, which it keeps for saving,
    // and remembers which file that was. A file of 0 bytes gives one empty normal note, so a
    // loaded list is never empty. On failure the list and its file are left as they were.
    std::optional<NoteFileError> load(const QString &fileName);

    // Writes every line followed by CR LF. The note file (the final target of a symbolic link)
    // is replaced in one atomic step: the lines go to "<file>.vpagly-save" beside it, which is
    // flushed and renamed over it, so a failure at any point leaves its old content in place.
    // Where no rename can do it, the note file is rewritten in place instead: when it has more
    // than one name (a hard link), and when the temporary file cannot be made (a folder that
    // may not be written, a name blocked). When another program has replaced or rewritten the
    // note file since it was loaded or last saved, its version is first copied to
    // "<file name>.conflict-<local date>-<time>" beside it.
    std::optional<NoteFileError> save();

    // Writes every line as a save would to a new file in `folder`, named baseName, or
    // baseName-2, -3, ... when that is taken; the file and the folders it makes are for the
    // owner alone. The file is flushed to the disk; the note file is not touched.
    [[nodiscard]] EmergencyCopy writeToNewFile(const QString &folder,
                                               const QString &baseName) const;

    const QString &fileName() const { return noteFileName; }

    // A copy of this list was saved: the note file now is what that copy wrote.
    void takeSaveOf(const NoteList &savedCopy);

    // The copy of another program's version that the last save made, or empty.
    const QString &conflictCopyOfLastSave() const { return conflictCopy; }

    // The note file is no longer the one loaded or last saved: replaced, rewritten or gone.
    bool changedOnDisk() const;

    std::size_t count() const { return lineViews.size(); }
    // Valid until the list is changed or loaded again, like the views of lines().
    std::string_view line(std::size_t index) const { return lineViews[index]; }
    NoteLines lines() const { return lineViews; }

    void replace(std::size_t index, std::string line);
    void appendNewNote();
    void remove(std::size_t index);

    // What tells one version of the note file from another: the file a symbolic link leads to,
    // its size and its modification time to the nanosecond.
    struct FileIdentity
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;

        friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
    };

private:
    // Keeps `line` as a line of the list's own and gives its view.
    std::string_view adopt(std::string line);
    // Frees the storage of a line that is no longer in the list, if it is one of its own.
    void release(std::string_view line);

    std::string_view fileContent() const;

    // The two ways of writing the note file, see save(). saveByRename() sets noTemporary, and
    // writes nothing, when the temporary file cannot be made.
    std::optional<NoteFileError> saveByRename(const std::filesystem::path &target,
                                              std::optional<std::filesystem::perms> mode,
                                              std::optional<QString> &noTemporary);
    std::optional<NoteFileError> saveInPlace(const std::filesystem::path &target);
    // Writes every line with CR LF to the open file from where it stands. Returns why not.
    std::optional<QString> writeContent(QFile &file) const;
    // Copies another program's version of the note file aside, when `current` says there is
    // one. Returns why that failed.
    std::optional<QString> keepOtherVersion(const std::filesystem::path &target,
                                            const std::optional<FileIdentity> &current);
    std::size_t savedSize() const;
    NoteFileError saveError(const QString &reason,
                            NoteFileError::Kind kind = NoteFileError::Kind::SaveFailed) const;

    QString noteFileName;
    std::shared_ptr<const NoteFileBuffer> fileBytes; // the note file as loaded
    std::size_t contentSize = 0; // the part of fileBytes before the first NUL
    NoteLineViews lineViews; // into fileBytes or into ownLines
    // Lines that are not the loaded file's, by the address of their bytes; each std::string
    // stays where it is, so its view stays valid.
    std::unordered_map<const char *, std::shared_ptr<const std::string>> ownLines;
    std::optional<FileIdentity> knownIdentity;
    QString conflictCopy;
};

// The note file: the first command-line argument, or DefaultNoteFile when it is empty.
QString noteFileNameFor(const QString &firstArgument);

// "New Note " + (count + 1) + NormalMark: the line that the "N" command appends.
std::string newNoteLine(std::size_t count);
