#include "NewFile.h"

#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void FileDescriptor::reset()
{
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
}

bool FileDescriptor::close()
{
    return fd < 0 || ::close(std::exchange(fd, -1)) == 0;
}

QString reasonOfErrno(int error)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

FileDescriptor createExclusive(int folder, const std::string &entry, std::uint32_t mode)
{
    int fd = -1;
    do {
        fd = ::openat(folder, entry.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                      mode_t(mode));
    } while (fd < 0 && errno == EINTR);
    return FileDescriptor(fd);
}

bool flushToDisk(int fd)
{
    return ::fsync(fd) == 0;
}

std::optional<QString> writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return reasonOfErrno(put < 0 ? errno : EIO);
        bytes.remove_prefix(std::size_t(put));
    }
    return std::nullopt;
}

std::optional<QString> writeWholeNewFile(int folder, const std::string &entry, std::uint32_t mode,
                                         const FileFiller &fill, bool &nameTaken)
{
    nameTaken = false;
    FileDescriptor file = createExclusive(folder, entry, mode);
    if (!file) {
        nameTaken = errno == EEXIST;
        return reasonOfErrno();
    }
    const auto discard = [&](const QString &reason) {
        file.reset();
        ::unlinkat(folder, entry.c_str(), 0);
        return reason;
    };
    if (::fchmod(file.get(), mode_t(mode)) != 0)
        return discard(reasonOfErrno());
    std::optional<QString> fillError;
    try {
        fillError = fill(file.get());
    } catch (const std::bad_alloc &) {
        fillError = QStringLiteral("Not enough memory");
    }
    if (fillError)
        return discard(*fillError);
    if (!flushToDisk(file.get()))
        return discard(QStringLiteral("Cannot flush the file to the disk"));
    if (!file.close())
        return discard(reasonOfErrno());
    return std::nullopt;
}

// Creates the missing folders of `folder`, each readable by the owner only. Returns why not.
std::optional<QString> makePrivateFolder(const std::filesystem::path &folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return std::nullopt;
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto parentError = makePrivateFolder(folder.parent_path()))
            return parentError;
    }
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // Whatever the umask took away, set on the folder just made, never through a link.
        if (const FileDescriptor made(
                    ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            made)
            ::fchmod(made.get(), 0700);
    } else if (errno != EEXIST) {
        return reasonOfErrno();
    }
    if (!std::filesystem::is_directory(folder, error))
        return QStringLiteral("Not a folder");
    return std::nullopt;
}
