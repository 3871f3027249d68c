#pragma once

// The store's careful making of files, shared by the note file's save, its emergency copies and
// its kept versions: on Linux, through open folders, never following a link.

#include <QString>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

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
    // Hands the open file over to whatever closes it next.
    [[nodiscard]] int release() { return std::exchange(fd, -1); }
    // Closes the file and says whether that went well: a file system may report a failed write
    // only here.
    [[nodiscard]] bool close();

private:
    int fd = -1;
};

// The system's words for `error`.
QString reasonOfErrno(int error = errno);

// A new file `entry` in the open folder, made here with `mode` less the umask: never an existing
// file, never through a symbolic link, a dangling one included.
FileDescriptor createExclusive(int folder, const std::string &entry, std::uint32_t mode);

// The file system cannot do what was asked of it, for any file or user (FAT, exFAT, NTFS, SMB,
// sshfs): a chmod or chown refused with ENOSYS, EOPNOTSUPP or EPERM, a rename refused alike.
// What such a file system cannot do is skipped or done another way, never a failed save; any
// other error still fails.
bool refusedByFileSystem(int error);

// Sets the permission bits of a file made here, through its descriptor. A file system without
// permissions (see refusedByFileSystem()) gives every file the mode of its mount, the note
// file's too: nothing to set there. Returns why not.
[[nodiscard]] std::optional<QString> setModeOfNewFile(int fd, std::uint32_t mode);

// `base` followed by `suffix`, with `base` cut short (never inside a UTF-8 character) so that the
// whole stays within the longest name a folder entry may have: the suffix, which tells what the
// file is, stays whole.
std::string fittedName(std::string_view base, std::string_view suffix);

// Flushes the open file to the disk.
[[nodiscard]] bool flushToDisk(int fd);

// Writes `bytes` whole to `fd`, however many writes that takes. Returns why not.
[[nodiscard]] std::optional<QString> writeAll(int fd, std::string_view bytes);

// Creates the missing folders of `folder`, each readable by the owner only. Returns why not.
[[nodiscard]] std::optional<QString> makePrivateFolder(const std::filesystem::path &folder);

using FolderOrError = std::variant<FileDescriptor, QString>;

// Opens the folder `entry` of the open folder `parent`, made here for the owner alone when it
// is missing. Only a folder of the user's own is gone into, never a link: a folder that another
// user could write, or a link that another user could point anywhere, would let them read what
// the program keeps there or make it write elsewhere. A folder of ours that others may read is
// made ours alone again.
FolderOrError enterOwnFolder(int parent, const std::string &entry);

// Opens `folder`, the program's own folder in the user's folders: its parent, made when missing,
// is the user's, links and all; `folder` itself is entered as enterOwnFolder() does.
FolderOrError openOwnFolder(const std::filesystem::path &folder);

// Fills an open new file; returns why it could not.
using FileFiller = std::function<std::optional<QString>(int fd)>;

// Fills the open file with `fill` and flushes it to the disk; running out of memory is a
// reason like any other. Returns why not.
[[nodiscard]] std::optional<QString> fillAndFlush(int fd, const FileFiller &fill);

// Makes `entry` in the open folder with exactly the permission bits `mode`, whatever the umask
// took away, never over an existing name nor through a link; has `fill` write it, and flushes it
// to the disk; the caller flushes the folder. Returns why not, leaving no file; `nameTaken` tells
// a name taken from the rest.
[[nodiscard]] std::optional<QString> writeWholeNewFile(int folder, const std::string &entry,
                                                       std::uint32_t mode, const FileFiller &fill,
                                                       bool &nameTaken);
