#include "FileSystem.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <climits>
#include <new>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template<typename Call>
auto retryOnInterrupt(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

int accessFlags(OpenFor access)
{
    switch (access) {
    case OpenFor::Reading:
        return O_RDONLY;
    case OpenFor::Writing:
        return O_WRONLY;
    case OpenFor::ReadingAndWriting:
        break;
    }
    return O_RDWR;
}

FileStatus statusFrom(const struct stat &info)
{
    FileStatus status;
    status.type = S_ISREG(info.st_mode)   ? FileStatus::Type::Regular
                  : S_ISDIR(info.st_mode) ? FileStatus::Type::Folder
                  : S_ISLNK(info.st_mode) ? FileStatus::Type::Link
                                          : FileStatus::Type::Other;
    status.identity = {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
                       std::int64_t(info.st_size), std::int64_t(info.st_mtim.tv_sec),
                       std::int64_t(info.st_mtim.tv_nsec)};
    status.access = {std::uint32_t(info.st_mode & 07777), std::uint32_t(info.st_uid),
                     std::uint32_t(info.st_gid)};
    status.links = std::uint64_t(info.st_nlink);
    status.changedSeconds = std::int64_t(info.st_ctim.tv_sec);
    status.changedNanoseconds = std::int64_t(info.st_ctim.tv_nsec);
    return status;
}

// The permission bits a new file is made with, so that nobody may open it who may not read a
// file of `access`: its mode, without the group's bits when the new file would start with
// another group than its (the folder's group or ours), until giveAccess() has set both.
mode_t creationMode(const FileAccess &access, const FileStatus &folder)
{
    const gid_t newGroup = (folder.access.mode & S_ISGID) ? gid_t(folder.access.group)
                                                          : ::getegid();
    mode_t mode = mode_t(access.mode) & 0777;
    if (newGroup != gid_t(access.group))
        mode &= ~mode_t(S_IRWXG);
    return mode;
}

// Gives a file made here the owner, group and permissions of `access`, through its descriptor.
// Best effort for the owner: only root may give a file away, and a member of the file's group
// may keep the group; the group's bits are dropped when the group could not be kept, so that
// they never go to a group that could not read the file.
Result<> giveAccess(int fd, const FileAccess &access)
{
    struct stat made
    {
    };
    if (::fstat(fd, &made) != 0)
        return systemFailure();
    // A file system without owners (FAT, NTFS, SMB) refuses both, or does nothing.
    if (made.st_uid != uid_t(access.owner) || made.st_gid != gid_t(access.group)) {
        if (::fchown(fd, uid_t(access.owner), gid_t(access.group)) != 0) [[maybe_unused]]
            const int ignored = ::fchown(fd, uid_t(-1), gid_t(access.group));
        if (::fstat(fd, &made) != 0)
            return systemFailure();
    }
    mode_t mode = mode_t(access.mode) & 07777;
    if (made.st_gid != gid_t(access.group))
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    // After the owner: a change of owner clears the set-user and set-group bits.
    return setModeOfNewFile(fd, mode);
}

} // namespace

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

FileError systemFailure(int error)
{
    return {error == EEXIST ? FileError::Kind::NameTaken : FileError::Kind::Failed, QString(),
            reasonOfErrno(error), error};
}

FileError failure(const QString &reason)
{
    return {FileError::Kind::Failed, QString(), reason};
}

Result<FileDescriptor> createExclusive(int folder, const std::string &entry, std::uint32_t mode,
                                       OpenFor access)
{
    FileDescriptor file(retryOnInterrupt([&] {
        return ::openat(folder, entry.c_str(),
                        accessFlags(access) | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                        mode_t(mode));
    }));
    if (!file)
        return systemFailure();
    return file;
}

bool refusedByFileSystem(int error)
{
    return error == ENOSYS || error == EOPNOTSUPP /* ENOTSUP too */ || error == EPERM;
}

Result<> setModeOfNewFile(int fd, std::uint32_t mode)
{
    // EPERM is the file system's refusal here: the owner of a file may always change its mode.
    if (::fchmod(fd, mode_t(mode)) != 0 && !refusedByFileSystem(errno))
        return systemFailure();
    return {};
}

std::string fittedName(std::string_view base, std::string_view suffix)
{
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

Result<> writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return systemFailure(put < 0 ? errno : EIO);
        bytes.remove_prefix(std::size_t(put));
    }
    return {};
}

bool writeGathered(int fd, std::span<const std::string_view> pieces)
{
    std::array<iovec, MostGatheredPieces> batch;
    while (!pieces.empty()) {
        const std::size_t count = std::min(pieces.size(), batch.size());
        for (std::size_t i = 0; i < count; ++i)
            batch[i] = iovec{const_cast<char *>(pieces[i].data()), pieces[i].size()};
        iovec *next = batch.data();
        for (std::size_t left = count; left > 0;) {
            const ssize_t put = ::writev(fd, next, int(left));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            // A short write: on with the rest of the first piece not written whole.
            std::size_t done = std::size_t(put);
            for (; left > 0 && done >= next->iov_len; ++next, --left)
                done -= next->iov_len;
            if (left > 0) {
                next->iov_base = static_cast<char *>(next->iov_base) + done;
                next->iov_len -= done;
            }
        }
        pieces = pieces.subspan(count);
    }
    return true;
}

Result<> fillAndFlush(int fd, const FileFiller &fill)
{
    Result<> filled;
    try {
        filled = fill(fd);
    } catch (const std::bad_alloc &) {
        filled = failure(QStringLiteral("Not enough memory"));
    }
    if (!filled)
        return filled;
    if (!flushToDisk(fd))
        return failure(QStringLiteral("Cannot flush the file to the disk"));
    return {};
}

Result<> writeWholeNewFile(int folder, const std::string &entry, std::uint32_t mode,
                           const FileFiller &fill)
{
    auto created = createExclusive(folder, entry, mode);
    if (!created)
        return std::move(created).error();
    FileDescriptor file = std::move(created).value();
    const auto discard = [&](FileError error) {
        file.reset();
        ::unlinkat(folder, entry.c_str(), 0);
        return error;
    };
    if (auto set = setModeOfNewFile(file.get(), mode); !set)
        return discard(std::move(set).error());
    if (auto filled = fillAndFlush(file.get(), fill); !filled)
        return discard(std::move(filled).error());
    if (!file.close())
        return discard(systemFailure());
    return {};
}

// Creates the missing folders of `folder`, each readable by the owner only. Returns why not.
Result<> makePrivateFolder(const std::filesystem::path &folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return {};
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto parent = makePrivateFolder(folder.parent_path()); !parent)
            return parent;
    }
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // Whatever the umask took away, set on the folder just made, never through a link.
        if (const FileDescriptor made(
                    ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            made)
            ::fchmod(made.get(), 0700);
    } else if (errno != EEXIST) {
        return systemFailure();
    }
    if (!std::filesystem::is_directory(folder, error))
        return failure(QStringLiteral("Not a folder"));
    return {};
}

Result<FileDescriptor> enterOwnFolder(int parent, const std::string &entry)
{
    const bool made = ::mkdirat(parent, entry.c_str(), 0700) == 0;
    if (!made && errno != EEXIST)
        return systemFailure();
    struct stat seen
    {
    };
    if (::fstatat(parent, entry.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
        return systemFailure();
    if (S_ISLNK(seen.st_mode))
        return failure(QStringLiteral("A symbolic link stands where the folder should be"));
    if (!S_ISDIR(seen.st_mode))
        return failure(QStringLiteral("Not a folder"));
    auto opened = openFolderIn(parent, entry);
    if (!opened)
        return opened;
    FileDescriptor folder = std::move(opened).value();
    struct stat info
    {
    };
    if (::fstat(folder.get(), &info) != 0)
        return systemFailure();
    if (info.st_dev != seen.st_dev || info.st_ino != seen.st_ino)
        return failure(QStringLiteral("The folder changed while it was opened"));
    if (info.st_uid != ::geteuid())
        return failure(QStringLiteral("The folder belongs to another user"));
    // Made here: exactly 0700, whatever the umask took. Found: no more than the owner's bits,
    // never more than the owner had, so that a folder made read-only stays so.
    const mode_t wanted = made ? 0700 : (info.st_mode & 0700);
    if ((info.st_mode & 07777) != wanted) {
        if (auto set = setModeOfNewFile(folder.get(), wanted); !set)
            return std::move(set).error();
    }
    return folder;
}

Result<FileDescriptor> openOwnFolder(const std::filesystem::path &folder)
{
    const std::filesystem::path parentPath = folder.parent_path();
    if (auto made = makePrivateFolder(parentPath); !made)
        return std::move(made).error();
    const FileDescriptor parent(::open(parentPath.empty() ? "." : parentPath.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        return systemFailure();
    return enterOwnFolder(parent.get(), folder.filename().native());
}

bool stoodStill(const FileStatus &before, const FileStatus &after)
{
    return before.identity == after.identity && before.changedSeconds == after.changedSeconds
           && before.changedNanoseconds == after.changedNanoseconds;
}

std::uint32_t runningUser()
{
    return std::uint32_t(::geteuid());
}

Result<FileStatus> lookAt(int folder, const std::string &entry)
{
    struct stat info
    {
    };
    if (::fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return systemFailure();
    return statusFrom(info);
}

std::optional<FileStatus> statusOf(int fd)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return statusFrom(info);
}

std::optional<FileStatus> lookAtPath(const std::filesystem::path &path)
{
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return statusFrom(info);
}

Result<FileDescriptor> openFolder(const std::filesystem::path &folder)
{
    const char *name = folder.empty() ? "." : folder.c_str();
    FileDescriptor opened(
            retryOnInterrupt([&] { return ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!opened)
        return systemFailure();
    return opened;
}

Result<FileDescriptor> openFolderIn(int parent, const std::string &entry)
{
    FileDescriptor folder(retryOnInterrupt([&] {
        return ::openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }));
    if (!folder)
        return systemFailure();
    return folder;
}

std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    // fdopendir() takes over the descriptor it is given: a copy, so that `folder` stays open.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return names;
    DIR *listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return names;
    }
    ::rewinddir(listing);
    while (const dirent *found = ::readdir(listing)) {
        const std::string_view name = found->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

Result<FileDescriptor> openRegular(int folder, const std::string &entry, OpenFor access)
{
    FileDescriptor file(retryOnInterrupt([&] {
        return ::openat(folder, entry.c_str(),
                        accessFlags(access) | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    }));
    if (!file)
        return systemFailure();
    return file;
}

std::int64_t readSome(int fd, char *into, std::size_t most)
{
    return retryOnInterrupt([&] { return ::read(fd, into, most); });
}

bool rewind(int fd)
{
    return ::lseek(fd, 0, SEEK_SET) == 0;
}

std::optional<std::string> contentOf(int fd, std::size_t size)
{
    std::string content(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, content.data() + done, size - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        done += std::size_t(got);
    }
    return content;
}

void putBack(int fd, const std::string &content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::pwrite(fd, content.data() + done, content.size() - done, off_t(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += std::size_t(put);
    }
    [[maybe_unused]] const int cut = ::ftruncate(fd, off_t(content.size()));
    [[maybe_unused]] const int flushed = ::fsync(fd);
}

bool setLength(int fd, std::int64_t size)
{
    return retryOnInterrupt([&] { return ::ftruncate(fd, off_t(size)); }) == 0;
}

Result<> reserveSpace(int fd, std::int64_t oldSize, std::int64_t newSize)
{
    if (newSize <= oldSize)
        return {};
    // Only beyond the old end: there even the C library's emulation only appends zeros.
    int result = 0;
    do {
        result = ::posix_fallocate(fd, off_t(oldSize), off_t(newSize - oldSize));
    } while (result == EINTR);
    if (result == 0 || result == EOPNOTSUPP || result == EINVAL || result == ENODEV)
        return {};
    // Back to the old length, so that what the attempt added does not stay as trailing zeros.
    [[maybe_unused]] const int ignored = ::ftruncate(fd, off_t(oldSize));
    return systemFailure(result);
}

Result<> copyWhole(int source, int copy)
{
    if (!setLength(copy, 0))
        return systemFailure();
    std::array<char, 64 * 1024> chunk;
    off_t offset = 0;
    for (;;) {
        const ssize_t got = retryOnInterrupt(
                [&] { return ::pread(source, chunk.data(), chunk.size(), offset); });
        if (got < 0)
            return systemFailure();
        if (got == 0)
            return {};
        for (ssize_t put = 0; put < got;) {
            const ssize_t now = retryOnInterrupt([&] {
                return ::pwrite(copy, chunk.data() + put, std::size_t(got - put), offset + put);
            });
            if (now <= 0)
                return now < 0 ? systemFailure() : failure(QStringLiteral("Nothing was written"));
            put += now;
        }
        offset += got;
    }
}

bool mayWriteFolder(int folder)
{
    return ::faccessat(folder, ".", W_OK, AT_EACCESS) == 0;
}

// A rename needs no write access to the file itself, so a file the user made read-only must be
// refused here. Root may write anything: for it the mode bits alone say "read-only".
bool mayReplace(int folder, const std::string &entry, const FileStatus &status)
{
    if (::geteuid() != 0)
        return ::faccessat(folder, entry.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) == 0;
    return !markedReadOnly(status.access.mode);
}

bool markedReadOnly(std::uint32_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void flushFolder(int folder)
{
    ::fsync(folder);
}

void removeEntry(int folder, const std::string &entry)
{
    ::unlinkat(folder, entry.c_str(), 0);
}

Result<> renameNoReplace(int fromFolder, const std::string &from, int toFolder,
                         const std::string &to)
{
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) != 0)
        return systemFailure();
    return {};
}

Result<> moveNoReplace(int folder, const std::string &from, const std::string &to)
{
    auto renamed = renameNoReplace(folder, from, folder, to);
    if (renamed || renamed.error().systemError != EINVAL)
        return renamed;
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return systemFailure();
    removeEntry(folder, from);
    return {};
}

std::string randomLetters(int count)
{
    static constexpr std::string_view Letters
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string letters;
    for (int i = 0; i < count; ++i)
        letters += Letters[QRandomGenerator::system()->bounded(int(Letters.size()))];
    return letters;
}

void MadeFile::removeFrom(int folder)
{
    fd.reset();
    const auto now = lookAt(folder, entry);
    if (now && sameFile(now->identity, identity))
        removeEntry(folder, entry);
}

Result<MadeFile> makeNewFile(int folder, const FileStatus &folderStatus, std::string_view base,
                             const std::string &suffix, const FileAccess &access, bool elseRandom)
{
    // Random names tried when the fixed name is taken by something that is not ours to remove.
    constexpr int RandomNameTries = 100;
    constexpr int RandomLetterCount = 6;
    const mode_t mode = creationMode(access, folderStatus);
    std::string entry = fittedName(base, suffix);
    auto created = createExclusive(folder, entry, mode);
    for (int tries = 0; elseRandom && !created && created.error().kind == FileError::Kind::NameTaken
                        && tries < RandomNameTries;
         ++tries) {
        entry = fittedName(base, suffix + '-' + randomLetters(RandomLetterCount));
        created = createExclusive(folder, entry, mode);
    }
    if (!created)
        return std::move(created).error();
    MadeFile made{std::move(created).value(), entry, {}};
    const auto status = statusOf(made.fd.get());
    if (!status) {
        FileError error = systemFailure();
        made.fd.reset();
        ::unlinkat(folder, made.entry.c_str(), 0);
        return error;
    }
    made.identity = status->identity;
    if (auto given = giveAccess(made.fd.get(), access); !given) {
        made.removeFrom(folder);
        return std::move(given).error();
    }
    return made;
}

Swap swapIntoPlace(int folder, const std::string &from, const std::string &to)
{
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE) == 0)
        return Swap::Exchanged;
    if (errno == ENOENT) {
        if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
            return Swap::Moved;
        if (errno == EEXIST)
            return Swap::Taken;
    }
    // A file mounted on the name (a bind mount of a file) can be reached by no rename, only by a
    // rewrite in place.
    if (errno == EBUSY)
        return Swap::Refused;
    // A file system that knows no flags for a rename says EINVAL (FUSE, SMB), or that it
    // cannot: a plain rename then, over whatever stands there.
    if (errno != EINVAL && !refusedByFileSystem(errno))
        return Swap::Failed;
    if (::renameat(folder, from.c_str(), folder, to.c_str()) == 0)
        return Swap::Moved;
    return errno == EBUSY || refusedByFileSystem(errno) ? Swap::Refused : Swap::Failed;
}

FolderLock::~FolderLock()
{
    ::flock(folder, LOCK_UN);
}

bool FolderLock::tryAlone()
{
    return ::flock(folder, LOCK_EX | LOCK_NB) == 0;
}

void FolderLock::share()
{
    [[maybe_unused]] const int held = retryOnInterrupt([&] { return ::flock(folder, LOCK_SH); });
}

bool FolderLock::waitAlone()
{
    return retryOnInterrupt([&] { return ::flock(folder, LOCK_EX); }) == 0;
}
