/*
 * Makes new files and private folders through open descriptors and turns failures into text from
 * errno, which has to be read before another system call can change it. A new file is created
 * exclusively, given its mode, filled, flushed and closed, and a reported failure after its
 * creation removes the entry again. For a folder, the missing parents are made by path first; the
 * last part is then made or found relative to the open parent and checked before its descriptor is
 * handed out. Where a function returns an optional, an empty one means success.
 */
#include "NewFile.h"

#include <climits>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void FileDescriptor::reset()
{
    // The member becomes -1 before the close, so a later reset or the destructor cannot close a
    // number that has since gone to another file.
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
}

bool FileDescriptor::close()
{
    // With nothing open this succeeds. The number is given up even when closing fails, so it is
    // not tried twice.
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
    // On failure errno is still that of openat(), and writeWholeNewFile() reads it to recognise a
    // taken name.
    return FileDescriptor(fd);
}

bool refusedByFileSystem(int error)
{
    return error == ENOSYS || error == EOPNOTSUPP /* ENOTSUP too */ || error == EPERM;
}

std::optional<QString> setModeOfNewFile(int fd, std::uint32_t mode)
{
    // EPERM is the file system's refusal here: the owner of a file may always change its mode.
    if (::fchmod(fd, mode_t(mode)) != 0 && !refusedByFileSystem(errno))
        return reasonOfErrno();
    return std::nullopt;
}

std::string fittedName(std::string_view base, std::string_view suffix)
{
    // A 12-byte suffix leaves 243 of Linux's 255 bytes. The comparison keeps the unsigned
    // subtraction from wrapping when the suffix is longer.
    const std::size_t room = NAME_MAX > suffix.size() ? NAME_MAX - suffix.size() : 0;
    if (base.size() > room) {
        base = base.substr(0, room);
        // The last character's first byte: continuation bytes are 10xxxxxx. When the bytes its
        // first one announces are not all left, it goes whole.
        std::size_t start = base.size();
        while (start > 0 && (static_cast<unsigned char>(base[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0) {
            const auto first = static_cast<unsigned char>(base[start - 1]);
            const std::size_t length = first >= 0xF0   ? 4
                                       : first >= 0xE0 ? 3
                                       : first >= 0xC0 ? 2
                                                       : 1;
            // Say 243 bytes remain, ending in E2 82: start stops at 242, the first byte is at 241
            // and announces 3 bytes, and 241 + 3 exceeds 243, so the base shrinks to 241.
            if (start - 1 + length > base.size())
                base = base.substr(0, start - 1);
        }
    }
    std::string name(base);
    name += suffix;
    return name;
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
        // A write that puts nothing sets no errno, so it is reported as EIO instead of being
        // repeated for ever.
        if (put <= 0)
            return reasonOfErrno(put < 0 ? errno : EIO);
        bytes.remove_prefix(std::size_t(put));
    }
    return std::nullopt;
}

std::optional<QString> fillAndFlush(int fd, const FileFiller &fill)
{
    std::optional<QString> fillError;
    try {
        fillError = fill(fd);
    } catch (const std::bad_alloc &) {
        fillError = QStringLiteral("Not enough memory");
    }
    if (fillError)
        return fillError;
    if (!flushToDisk(fd))
        return QStringLiteral("Cannot flush the file to the disk");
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
    // The reason is already text when this runs, so closing and unlinking may change errno without
    // harm.
    const auto discard = [&](const QString &reason) {
        file.reset();
        ::unlinkat(folder, entry.c_str(), 0);
        return reason;
    };
    // The umask has already cut the mode at creation: 0664 under umask 022 arrives as 0644 and is
    // put back here.
    if (auto why = setModeOfNewFile(file.get(), mode))
        return discard(*why);
    if (auto why = fillAndFlush(file.get(), fill))
        return discard(*why);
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
    // Climbs until a folder exists, then makes the missing ones on the way back. The root is its
    // own parent, which would otherwise recurse without end.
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
    // After EEXIST the name may be a folder that another process just made, or something else
    // entirely.
    if (!std::filesystem::is_directory(folder, error))
        return QStringLiteral("Not a folder");
    return std::nullopt;
}

FolderOrError enterOwnFolder(int parent, const std::string &entry)
{
    const bool made = ::mkdirat(parent, entry.c_str(), 0700) == 0;
    if (!made && errno != EEXIST)
        return reasonOfErrno();
    struct stat seen
    {
    };
    if (::fstatat(parent, entry.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
        return reasonOfErrno();
    if (S_ISLNK(seen.st_mode))
        return QStringLiteral("A symbolic link stands where the folder should be");
    if (!S_ISDIR(seen.st_mode))
        return QStringLiteral("Not a folder");
    FileDescriptor folder(
            ::openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info
    {
    };
    if (!folder || ::fstat(folder.get(), &info) != 0)
        return reasonOfErrno();
    // The same device and inode prove that what was opened is what was looked at, not something
    // swapped in between.
    if (info.st_dev != seen.st_dev || info.st_ino != seen.st_ino)
        return QStringLiteral("The folder changed while it was opened");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("The folder belongs to another user");
    // Made here: exactly 0700, whatever the umask took. Found: no more than the owner's bits,
    // never more than the owner had, so that a folder made read-only stays so.
    const mode_t wanted = made ? 0700 : (info.st_mode & 0700);
    // A found folder of 0755 becomes 0700 and one of 0555 becomes 0500, while 0500 is left alone.
    // The mask 07777 also has set-ID and sticky bits cleared.
    if ((info.st_mode & 07777) != wanted) {
        if (auto why = setModeOfNewFile(folder.get(), wanted))
            return *why;
    }
    return folder;
}

FolderOrError openOwnFolder(const std::filesystem::path &folder)
{
    const std::filesystem::path parentPath = folder.parent_path();
    if (auto error = makePrivateFolder(parentPath))
        return *error;
    const FileDescriptor parent(::open(parentPath.empty() ? "." : parentPath.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        return reasonOfErrno();
    // The parent's descriptor closes on return; the folder's own stays valid without it.
    return enterOwnFolder(parent.get(), folder.filename().native());
}
