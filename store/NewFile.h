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

// Flushes the open file to the disk.
[[nodiscard]] bool flushToDisk(int fd);

// Writes `bytes` whole to `fd`, however many writes that takes. Returns why not.
[[nodiscard]] std::optional<QString> writeAll(int fd, std::string_view bytes);

// Creates the missing folders of `folder`, each readable by the owner only. Returns why not.
[[nodiscard]] std::optional<QString> makePrivateFolder(const std::filesystem::path &folder);

// Fills an open new file; returns why it could not.
using FileFiller = std::function<std::optional<QString>(int fd)>;

// Makes `entry` in the open folder with exactly the permission bits `mode`, whatever the umask
// took away, never over an existing name nor through a link; has `fill` write it, and flushes it
// to the disk; the caller flushes the folder. Returns why not, leaving no file; `nameTaken` tells
// a name taken from the rest.
[[nodiscard]] std::optional<QString> writeWholeNewFile(int folder, const std::string &entry,
                                                       std::uint32_t mode, const FileFiller &fill,
                                                       bool &nameTaken);
