#pragma once

// The store's one way to the file system, shared by the note file's load and save, its emergency
// and conflict copies and its kept versions: on Linux, through open folders, never following a
// link. Another system replaces this file and FileSystem.cpp.

#include "Result.h"

#include <QString>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An open file or folder, closed when the object goes.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd(fd) { }
    FileDescriptor(FileDescriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) { }
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }
    void reset();
    // Closes the file and says whether that went well: a file system may report a failed write
    // only here.
    [[nodiscard]] bool close();

private:
    int fd = -1;
};

// The system's words for `error`.
QString reasonOfErrno(int error = errno);
// The failure that the system's `error` tells: NameTaken for EEXIST, else Failed; the caller
// names the file.
FileError systemFailure(int error = errno);
// A failure that the system did not name; the caller names the file.
FileError failure(const QString &reason);

enum class OpenFor { Reading, Writing, ReadingAndWriting };

// A new file `entry` in the open folder, made here with `mode` less the umask: never an existing
// file, never through a symbolic link, a dangling one included: NameTaken when anything has
// that name.
Result<FileDescriptor> createExclusive(int folder, const std::string &entry, std::uint32_t mode,
                                       OpenFor access = OpenFor::Writing);

// The file system cannot do what was asked of it, for any file or user (FAT, exFAT, NTFS, SMB,
// sshfs): a chmod or chown refused with ENOSYS, EOPNOTSUPP or EPERM, a rename refused alike.
// What such a file system cannot do is skipped or done another way, never a failed save; any
// other error still fails.
bool refusedByFileSystem(int error);

// Sets the permission bits of a file made here, through its descriptor. A file system without
// permissions (see refusedByFileSystem()) gives every file the mode of its mount, the note
// file's too: nothing to set there.
Result<> setModeOfNewFile(int fd, std::uint32_t mode);

// `base` followed by `suffix`, with `base` cut short (never inside a UTF-8 character) so that the
// whole stays within the longest name a folder entry may have: the suffix, which tells what the
// file is, stays whole.
std::string fittedName(std::string_view base, std::string_view suffix);

// Flushes the open file to the disk.
[[nodiscard]] bool flushToDisk(int fd);

// Writes `bytes` whole to `fd`, however many writes that takes.
Result<> writeAll(int fd, std::string_view bytes);

// The most pieces that one gathered write takes.
constexpr std::size_t MostGatheredPieces = 1024; // IOV_MAX on Linux

// Writes `pieces` whole to `fd` in order, as few system calls as the system allows: up to
// MostGatheredPieces each. False on failure; then errno says why.
[[nodiscard]] bool writeGathered(int fd, std::span<const std::string_view> pieces);

// Creates the missing folders of `folder`, each readable by the owner only.
Result<> makePrivateFolder(const std::filesystem::path &folder);

// Opens the folder `entry` of the open folder `parent`, made here for the owner alone when it
// is missing. Only a folder of the user's own is gone into, never a link: a folder that another
// user could write, or a link that another user could point anywhere, would let them read what
// the program keeps there or make it write elsewhere. A folder of ours that others may read is
// made ours alone again.
Result<FileDescriptor> enterOwnFolder(int parent, const std::string &entry);

// Opens `folder`, the program's own folder in the user's folders: its parent, made when missing,
// is the user's, links and all; `folder` itself is entered as enterOwnFolder() does.
Result<FileDescriptor> openOwnFolder(const std::filesystem::path &folder);

// Fills an open new file.
using FileFiller = std::function<Result<>(int fd)>;

// Fills the open file with `fill` and flushes it to the disk; running out of memory is a
// reason like any other.
Result<> fillAndFlush(int fd, const FileFiller &fill);

// Makes `entry` in the open folder with exactly the permission bits `mode`, whatever the umask
// took away, never over an existing name nor through a link; has `fill` write it, and flushes it
// to the disk; the caller flushes the folder. On failure (NameTaken for a name taken) it leaves
// no file.
Result<> writeWholeNewFile(int folder, const std::string &entry, std::uint32_t mode,
                           const FileFiller &fill);

// What tells one version of a file from another: the file, its size and its modification time
// to the nanosecond.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The same file, whatever it holds now.
inline bool sameFile(const FileIdentity &a, const FileIdentity &b)
{
    return a.device == b.device && a.inode == b.inode;
}

// Who may read and write a file: what a file written for it is given.
struct FileAccess
{
    std::uint32_t mode = 0600; // the permission bits
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// What a name or an open file holds, as the system tells it.
struct FileStatus
{
    enum class Type { Regular, Folder, Link, Other };
    Type type = Type::Other;
    FileIdentity identity;
    FileAccess access; // mode holds the set-user, set-group and sticky bits too
    std::uint64_t links = 0; // its names
    // When the file last changed, content or status: no program can set this.
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool isRegular() const { return type == Type::Regular; }
    bool isLink() const { return type == Type::Link; }
};

// Nothing changed the file between the two looks.
bool stoodStill(const FileStatus &before, const FileStatus &after);

// The user that the program runs as, who owns what it makes.
std::uint32_t runningUser();

// What the name `entry` of the open folder holds, its symbolic link itself if it is one; else the
// system's error (ENOENT: nothing there).
Result<FileStatus> lookAt(int folder, const std::string &entry);
// The same for an open file; nothing, with errno saying why, on failure.
std::optional<FileStatus> statusOf(int fd);
// The same for a path, its last part not followed when it is a link.
std::optional<FileStatus> lookAtPath(const std::filesystem::path &path);

// Opens a folder to work in; "." when `folder` is empty. The error's system error number says
// why not: ENOENT for nothing there.
Result<FileDescriptor> openFolder(const std::filesystem::path &folder);
// Opens the folder `entry` of the open folder, never through a link. The error's system error
// number says why not: ELOOP for a link, ENOENT for nothing there.
Result<FileDescriptor> openFolderIn(int parent, const std::string &entry);
// The names in the open folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> namesIn(int folder);

// Opens a file that must be a regular one, without following a link and without waiting: a pipe
// opens at once (or, for writing without a reader, fails at once) instead of blocking, and the
// caller refuses it by its status. The error's system error number says why not: ELOOP for a
// link, ENXIO for a pipe that nobody reads, ENOENT for nothing there.
Result<FileDescriptor> openRegular(int folder, const std::string &entry, OpenFor access);

// Reads up to `most` bytes from where the file stands: the bytes read, 0 at its end, -1 on an
// error (errno says which).
std::int64_t readSome(int fd, char *into, std::size_t most);
// Goes back to the file's start. False on failure.
[[nodiscard]] bool rewind(int fd);
// The whole content of an open file of `size` bytes, read from its start; nothing on a read
// error.
std::optional<std::string> contentOf(int fd, std::size_t size);
// Writes `content` over the file from its start and cuts the file there; best effort.
void putBack(int fd, const std::string &content);
// Gives the file exactly `size` bytes, cutting off what an older, longer content left.
[[nodiscard]] bool setLength(int fd, std::int64_t size);
// Makes room for a file's new content before any of its old bytes are written over, so that a
// full disk or a file size limit fails while the file is still whole: then there is no room. A
// file system that cannot reserve space is written without.
Result<> reserveSpace(int fd, std::int64_t oldSize, std::int64_t newSize);
// Copies the whole of `source` into `copy` from their starts, whatever was in the copy before.
Result<> copyWhole(int source, int copy);

// Whether the running user may write the open folder.
bool mayWriteFolder(int folder);
// Whether the running user may replace the file `entry` of the open folder, seen as `status`.
bool mayReplace(int folder, const std::string &entry, const FileStatus &status);
// A file that nobody may write is marked read-only: root, whom the system lets write anything,
// leaves it as it is too.
bool markedReadOnly(std::uint32_t mode);
// Flushes the open folder's entries to the disk; best effort.
void flushFolder(int folder);
// Removes `entry` from the open folder; best effort.
void removeEntry(int folder, const std::string &entry);
// Renames `from` in the open folder `fromFolder` to `to` in `toFolder`, never over an existing
// name: NameTaken when `to` is taken.
Result<> renameNoReplace(int fromFolder, const std::string &from, int toFolder,
                         const std::string &to);
// The same within one folder, and where the file system knows no such rename, a second name is
// made and the first removed.
Result<> moveNoReplace(int folder, const std::string &from, const std::string &to);

// Random letters for a name that must not clash with another's.
std::string randomLetters(int count);

// A file that this program made in an open folder.
struct MadeFile
{
    FileDescriptor fd;
    std::string entry;
    FileIdentity identity; // as made: what tells it from anything that takes its name later

    // Removes the file, but only while its name still holds the file made here: what another
    // program or user put there since is theirs.
    void removeFrom(int folder);
};

// Makes the file `base` + `suffix` in the open folder, seen as `folderStatus` (see fittedName()),
// for the owner and group of `access` and with its permissions; nobody may open it meanwhile who
// may not read a file of `access`. When that name is taken and `elseRandom`, the name with "-"
// and random letters after the suffix instead. NameTaken when every name tried is taken.
Result<MadeFile> makeNewFile(int folder, const FileStatus &folderStatus, std::string_view base,
                             const std::string &suffix, const FileAccess &access, bool elseRandom);

// How a new file got into another's place.
enum class Swap {
    Exchanged, // the two names swapped: what was in the place is at the new file's name now
    Moved, // renamed: the place was empty, or the file system cannot swap
    Taken, // the place was empty when looked at, and something took it since
    Refused, // the file system renames nothing over that file (see refusedByFileSystem())
    Failed, // errno says why
};

// Puts `from` of the open folder at `to`: swapped rather than renamed over, so that whatever
// another program put there lands at `from` instead of being lost.
Swap swapIntoPlace(int folder, const std::string &from, const std::string &to);

// A lock on an open folder, shared or alone, for the programs that write in it; let go when the
// object goes. Where the file system has no locks, nobody gets it alone.
class FolderLock
{
public:
    explicit FolderLock(int folder) : folder(folder) { }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();

    // Takes the lock alone when nobody holds it.
    [[nodiscard]] bool tryAlone();
    // Holds it shared, waiting while somebody holds it alone.
    void share();
    // Takes it alone, waiting while anybody holds it. False where the file system has no locks.
    [[nodiscard]] bool waitAlone();

private:
    int folder;
};
