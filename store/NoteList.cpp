#include "NoteList.h"

#include "FileName.h"
#include "LineCutter.h"
#include "NewFile.h"
#include "NoteFormat.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

// The note file is written through the calls that work on an open folder and never follow a
// link (openat, renameat2 with O_NOFOLLOW and O_EXCL): the program runs on Linux.
#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FileIdentity = NoteList::FileIdentity;
using FileAccess = NoteList::FileAccess;

void (*saveStepHook)(SaveStep) = nullptr;

void reached(SaveStep step)
{
    if (saveStepHook) [[unlikely]]
        saveStepHook(step);
}

constexpr std::string_view LineEnd = "\r\n";

// The fixed name of a save's new file, after the note file's name. Sync tools are told to
// ignore "*.vpagly-save*", which the random names below match too.
constexpr char TemporarySuffix[] = ".vpagly-save";
// Random names tried when a fixed name is taken by something that is not ours to remove.
constexpr int RandomNameTries = 100;
constexpr int RandomLetters = 6;
// Versions of another program that one save copies aside before it gives up for this time.
constexpr int MostOtherVersions = 4;
// A file that another program writes in place is copied again until nothing changed it for this
// long around a copy, at most MostCopyPasses times.
constexpr auto SettleTime = std::chrono::milliseconds(100);
constexpr int MostCopyPasses = 5;

NoteFileError loadError(const QString &fileName, const QString &reason)
{
    return {NoteFileError::Kind::LoadFailed, fileName, reason};
}

QString reasonOf(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

template<typename Call>
auto retryOnInterrupt(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

FileIdentity identityOf(const struct stat &info)
{
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
            std::int64_t(info.st_mtim.tv_sec), std::int64_t(info.st_mtim.tv_nsec)};
}

FileAccess accessOf(const struct stat &info)
{
    return {std::uint32_t(info.st_mode & 07777), std::uint32_t(info.st_uid),
            std::uint32_t(info.st_gid)};
}

bool sameFile(const FileIdentity &a, const FileIdentity &b)
{
    return a.device == b.device && a.inode == b.inode;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a name holds, its symbolic link itself if it is one. False with errno when nothing.
bool lookAt(int folder, const std::string &entry, struct stat &info)
{
    return ::fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

FileDescriptor openFolder(const fs::path &folder)
{
    const char *name = folder.empty() ? "." : folder.c_str();
    return FileDescriptor(
            retryOnInterrupt([&] { return ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
}

// Opens a file that must be a regular one, without following a link and without waiting: a pipe
// opens at once (or, for writing without a reader, fails at once) instead of blocking, and the
// caller refuses it by its fstat.
FileDescriptor openRegular(int folder, const std::string &entry, int access)
{
    return FileDescriptor(retryOnInterrupt([&] {
        return ::openat(folder, entry.c_str(),
                        access | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    }));
}

std::string randomLetters()
{
    static constexpr std::string_view Letters
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string letters;
    for (int i = 0; i < RandomLetters; ++i)
        letters += Letters[QRandomGenerator::system()->bounded(int(Letters.size()))];
    return letters;
}

// The permission bits a new file is made with, so that nobody may open it who may not read the
// note file: its mode, without the group's bits when the new file would start with another
// group than the note file's (the folder's group or ours), until giveAccess() has set both.
mode_t creationMode(const FileAccess &access, const struct stat &folderInfo)
{
    const gid_t newGroup = (folderInfo.st_mode & S_ISGID) ? folderInfo.st_gid : ::getegid();
    mode_t mode = mode_t(access.mode) & 0777;
    if (newGroup != gid_t(access.group))
        mode &= ~mode_t(S_IRWXG);
    return mode;
}

// Gives a file made here the note file's owner, group and permissions, through its descriptor.
// Best effort for the owner: only root may give a file away, and a member of the file's group
// may keep the group; the group's bits are dropped when the group could not be kept, so that
// they never go to a group that could not read the note file.
std::optional<QString> giveAccess(int fd, const FileAccess &access)
{
    struct stat made
    {
    };
    if (::fstat(fd, &made) != 0)
        return reasonOfErrno();
    // A file system without owners (FAT, NTFS, SMB) refuses both, or does nothing.
    if (made.st_uid != uid_t(access.owner) || made.st_gid != gid_t(access.group)) {
        if (::fchown(fd, uid_t(access.owner), gid_t(access.group)) != 0) [[maybe_unused]]
            const int ignored = ::fchown(fd, uid_t(-1), gid_t(access.group));
        if (::fstat(fd, &made) != 0)
            return reasonOfErrno();
    }
    mode_t mode = mode_t(access.mode) & 07777;
    if (made.st_gid != gid_t(access.group))
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    // After the owner: a change of owner clears the set-user and set-group bits.
    return setModeOfNewFile(fd, mode);
}

// A file that this program made in an open folder.
struct NewFile
{
    FileDescriptor fd;
    std::string entry;
    struct stat info
    {
    }; // as made: what tells it from anything that takes its name later

    // Removes the file, but only while its name still holds the file made here: what another
    // program or user put there since is theirs.
    void removeFrom(int folder)
    {
        fd.reset();
        struct stat now
        {
        };
        if (lookAt(folder, entry, now) && sameFile(now, info))
            ::unlinkat(folder, entry.c_str(), 0);
    }
};

// Makes the file `base` + `suffix` in the folder (see fittedName()), for the owner and group of
// `access` and with its permissions. When that name is taken and `elseRandom`, the name with "-"
// and random letters after the suffix instead. Returns why not; errno too.
std::variant<NewFile, QString> makeNewFile(int folder, const struct stat &folderInfo,
                                           std::string_view base, const std::string &suffix,
                                           const FileAccess &access, bool elseRandom)
{
    const mode_t mode = creationMode(access, folderInfo);
    const std::string entry = fittedName(base, suffix);
    NewFile made{createExclusive(folder, entry, mode), entry};
    for (int tries = 0; elseRandom && !made.fd && errno == EEXIST && tries < RandomNameTries;
         ++tries) {
        made.entry = fittedName(base, suffix + '-' + randomLetters());
        made.fd = createExclusive(folder, made.entry, mode);
    }
    if (!made.fd) {
        const int error = errno;
        QString reason = reasonOfErrno(error);
        errno = error; // for a caller that tells a taken name from other failures
        return reason;
    }
    if (::fstat(made.fd.get(), &made.info) != 0) {
        const QString reason = reasonOfErrno();
        made.fd.reset();
        ::unlinkat(folder, made.entry.c_str(), 0);
        return reason;
    }
    if (auto why = giveAccess(made.fd.get(), access)) {
        made.removeFrom(folder);
        return *why;
    }
    return made;
}

// The names of conflict copies in the folder of the note file's name:
// "<note file>.conflict-<local date>-<time>", then with -2, -3, ... added, then with random
// letters, so that names others took never stop a copy.
class ConflictNames
{
public:
    explicit ConflictNames(const QString &noteFileName)
        : base(nativePath(noteFileName).filename().native())
        , stamp(".conflict-"
                + QDateTime::currentDateTime()
                          .toString(QStringLiteral("yyyyMMdd-HHmmss"))
                          .toStdString())
    { }

    // On to the next name; false when all were tried.
    bool next()
    {
        ++tried;
        if (tried == 1)
            current = stamp;
        else if (tried < NumberedNames)
            current = stamp + '-' + std::to_string(tried);
        else
            current = stamp + '-' + randomLetters();
        return tried < NumberedNames + RandomNameTries;
    }
    // The note file's name, which entry() cuts short where the whole would be too long.
    std::string_view noteName() const { return base; }
    // What follows it: ".conflict-", the stamp and the number or letters.
    const std::string &suffix() const { return current; }
    std::string entry() const { return fittedName(base, current); }

private:
    static constexpr int NumberedNames = 100;
    std::string base;
    std::string stamp;
    std::string current;
    int tried = 0;
};

// The name of `entry` in the folder of the note file's name, as the user gave that name.
QString besideName(const QString &noteFileName, const std::string &entry)
{
    return fileNameFromPath(nativePath(noteFileName).parent_path() / entry);
}

// What `path` names once its symbolic links are followed, link by link: their texts are read,
// nothing is opened or made. A relative link is read from the link's own folder. The path
// reached need not exist. Nothing, and `error` says why, when the links loop or cannot be read.
std::optional<fs::path> finalTarget(fs::path path, std::error_code &error)
{
    for (int depth = 0; depth < 40; ++depth) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) {
            error.clear();
            return path;
        }
        if (error)
            return std::nullopt;
        if (!fs::is_symlink(status))
            return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
}

// Whether no part of the absolute path `folder` is a symbolic link.
bool reachedThroughNoLink(const fs::path &folder)
{
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    return !error && real == folder.lexically_normal();
}

// A rename needs no write access to the file itself, so a file the user made read-only must be
// refused here. Root may write anything: for it the mode bits alone say "read-only".
bool mayReplace(int folder, const std::string &entry, const struct stat &info)
{
    if (::geteuid() != 0)
        return ::faccessat(folder, entry.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) == 0;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

// The note file opened for reading. A folder, a device or a pipe is no note file: it could not
// be saved back, and reading a pipe or a device may never end. It is looked at before it is
// opened, so that a device is never opened at all, and opened without following a link.
class NoteFileReader
{
public:
    // Why the file cannot be read, or nothing. `expected`: the file that must be found there.
    std::optional<QString> open(int folder, const std::string &entry,
                                const std::optional<FileIdentity> &expected)
    {
        struct stat seen
        {
        };
        if (!lookAt(folder, entry, seen))
            return errorString();
        if (S_ISLNK(seen.st_mode))
            return QStringLiteral("A symbolic link took the file's place");
        if (!S_ISREG(seen.st_mode))
            return QStringLiteral("Not a regular file");
        fd = openRegular(folder, entry, O_RDONLY);
        if (!fd || ::fstat(fd.get(), &info) != 0)
            return errorString();
        if (!S_ISREG(info.st_mode) || !sameFile(info, seen)
            || (expected && !sameFile(identityOf(info), *expected)))
            return QStringLiteral("The file changed while it was opened");
        return std::nullopt;
    }

    // The same for a file opened already, read from its start.
    std::optional<QString> adopt(FileDescriptor opened)
    {
        fd = std::move(opened);
        if (!fd || ::fstat(fd.get(), &info) != 0 || ::lseek(fd.get(), 0, SEEK_SET) != 0)
            return errorString();
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("Not a regular file");
        return std::nullopt;
    }

    std::size_t size() const { return std::size_t(info.st_size); }
    const struct stat &status() const { return info; }

    // The bytes read, 0 at the end, -1 on an error.
    qint64 read(char *into, std::size_t most)
    {
        return retryOnInterrupt([&] { return ::read(fd.get(), into, most); });
    }

    QString errorString() const { return reasonOfErrno(); }

private:
    FileDescriptor fd;
    struct stat info
    {
    };
};

namespace {

// A buffer of `capacity` bytes that begins with the first `size` bytes of `bytes`. Neither
// buffer is zeroed first: the reads fill them.
LargeBuffer grown(const LargeBuffer &bytes, std::size_t size, std::size_t capacity)
{
    LargeBuffer bigger = makeLargeBuffer(capacity);
    std::memcpy(bigger.get(), bytes.get(), size);
    return bigger;
}

// Reads the whole file into one buffer and cuts it into lines as it arrives, in slices that fit
// in the cache. A NUL ends the notes, but the bytes after it are read all the same: the file as
// loaded is kept whole before a save drops them. A file that grows meanwhile is read to its end.
// `size` is how many bytes were read. False on a read error.
bool readAndCut(NoteFileReader &file, LargeBuffer &bytes, std::size_t &size,
                std::optional<LineCutter> &cutter)
{
    constexpr std::size_t SliceSize = 256 * 1024;
    // One byte more than the file's size, so that the read that fills the buffer is not the last.
    std::size_t capacity = file.size() + 1;
    bytes = makeLargeBuffer(capacity);
    cutter.emplace(capacity);
    size = 0;
    bool moved = false; // the lines cut so far point into a buffer that is gone
    for (;;) {
        if (size == capacity) {
            capacity *= 2;
            bytes = grown(bytes, size, capacity);
            moved = true;
        }
        const qint64 got = file.read(bytes.get() + size, std::min(SliceSize, capacity - size));
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += std::size_t(got);
        if (!moved && !cutter->hasEnded())
            cutter->cut(bytes.get(), size, false);
    }
    if (moved)
        cutter.emplace(size);
    cutter->cut(bytes.get(), size, true);
    return true;
}

// What a save writes, as pieces of memory in order: every line, each followed by CR LF. A line
// still in the file's bytes and followed there by CR LF is taken with it, and such lines that
// follow each other there make one piece: an unchanged list is written straight from its
// buffer, and only changed lines and other line breaks make pieces of their own.
class SavedPieces
{
public:
    SavedPieces(std::span<const std::string_view> lines, std::string_view file)
        : lines(lines), file(file)
    { }

    bool atEnd() const { return next == lines.size() && !lineEndDue; }

    std::string_view take()
    {
        if (lineEndDue) {
            lineEndDue = false;
            return LineEnd;
        }
        const char *const begin = lines[next].data();
        const char *end = begin;
        while (next < lines.size() && lines[next].data() == end && endsInFile(lines[next])) {
            end += lines[next].size() + LineEnd.size();
            ++next;
        }
        if (end != begin)
            return std::string_view(begin, std::size_t(end - begin));
        lineEndDue = true;
        return lines[next++];
    }

private:
    // The line lies in the file's bytes and CR LF follows it there. Compared as integers: the
    // line may lie anywhere in memory.
    bool endsInFile(std::string_view line) const
    {
        const std::size_t offset = std::uintptr_t(line.data()) - std::uintptr_t(file.data());
        return offset <= file.size() && file.size() - offset >= line.size() + LineEnd.size()
               && file.substr(offset + line.size(), LineEnd.size()) == LineEnd;
    }

    std::span<const std::string_view> lines;
    std::string_view file;
    std::size_t next = 0;
    bool lineEndDue = false;
};

using Piece = iovec;

// Writes the pieces whole, however many calls that takes. False on failure; then errno says why.
bool writePieces(int fd, Piece *pieces, std::size_t count)
{
    while (count > 0) {
        const ssize_t put = ::writev(fd, pieces, int(count));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // A short write: on with the rest of the first piece not written whole.
        std::size_t done = std::size_t(put);
        for (; count > 0 && done >= pieces->iov_len; ++pieces, --count)
            done -= pieces->iov_len;
        if (count > 0) {
            pieces->iov_base = static_cast<char *>(pieces->iov_base) + done;
            pieces->iov_len -= done;
        }
    }
    return true;
}

// Writes a save's pieces to the file in batches of many pieces per system call, stopping at
// given byte counts, so that the save's steps can be told apart.
class PieceWriter
{
public:
    PieceWriter(int fd, SavedPieces pieces) : fd(fd), pieces(pieces) { }

    // Writes on until `end` bytes are written in all or the pieces run out.
    bool writeUntil(std::size_t end)
    {
        std::array<Piece, 1024> batch; // IOV_MAX on Linux
        while (written < end) {
            std::size_t count = 0;
            std::size_t bytes = 0;
            while (count < batch.size() && written + bytes < end
                   && !(rest.empty() && pieces.atEnd())) {
                if (rest.empty()) {
                    rest = pieces.take();
                    continue;
                }
                const std::string_view piece = rest.substr(0, end - written - bytes);
                rest.remove_prefix(piece.size());
                batch[count++] = Piece{const_cast<char *>(piece.data()), piece.size()};
                bytes += piece.size();
            }
            if (count == 0)
                return true;
            if (!writePieces(fd, batch.data(), count))
                return false;
            written += bytes;
        }
        return true;
    }

    QString errorString() const { return reasonOfErrno(); }

private:
    int fd;
    SavedPieces pieces;
    std::string_view rest; // what the last batch left of a piece
    std::size_t written = 0;
};

// Makes room for a file's new content before any of its old bytes are written over, so that a
// full disk or a file size limit fails the save while the file is still whole. Returns why
// there is no room; a file system that cannot reserve space is written without.
std::optional<QString> reserveSpace(int fd, std::int64_t oldSize, std::int64_t newSize)
{
    if (newSize <= oldSize)
        return std::nullopt;
    // Only beyond the old end: there even the C library's emulation only appends zeros.
    int result = 0;
    do {
        result = ::posix_fallocate(fd, off_t(oldSize), off_t(newSize - oldSize));
    } while (result == EINTR);
    if (result == 0 || result == EOPNOTSUPP || result == EINVAL || result == ENODEV)
        return std::nullopt;
    // Back to the old length, so that what the attempt added does not stay as trailing zeros.
    [[maybe_unused]] const int ignored = ::ftruncate(fd, off_t(oldSize));
    return reasonOfErrno(result);
}

bool mayWriteFolder(int folder)
{
    return ::faccessat(folder, ".", W_OK, AT_EACCESS) == 0;
}

// The whole content of an open file, read from its start; nullopt on a read error.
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

// Writes `content` over the file from its start and cuts the file there; best effort.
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

// Gives the file exactly `size` bytes, cutting off what an older, longer content left.
bool setLength(int fd, std::int64_t size)
{
    return retryOnInterrupt([&] { return ::ftruncate(fd, off_t(size)); }) == 0;
}

// Copies the whole of `source` into `copy` from their starts, whatever was in the copy before.
// Returns why not.
std::optional<QString> copyWhole(int source, int copy)
{
    if (!setLength(copy, 0))
        return reasonOfErrno();
    std::array<char, 64 * 1024> chunk;
    off_t offset = 0;
    for (;;) {
        const ssize_t got = retryOnInterrupt(
                [&] { return ::pread(source, chunk.data(), chunk.size(), offset); });
        if (got < 0)
            return reasonOfErrno();
        if (got == 0)
            return std::nullopt;
        for (ssize_t put = 0; put < got;) {
            const ssize_t now = retryOnInterrupt([&] {
                return ::pwrite(copy, chunk.data() + put, std::size_t(got - put), offset + put);
            });
            if (now <= 0)
                return now < 0 ? reasonOfErrno() : QStringLiteral("Nothing was written");
            put += now;
        }
        offset += got;
    }
}

// Nothing changed the file between the two looks.
bool stoodStill(const struct stat &before, const struct stat &after)
{
    const auto same = [](const timespec &a, const timespec &b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return sameFile(before, after) && before.st_size == after.st_size
           && same(before.st_mtim, after.st_mtim) && same(before.st_ctim, after.st_ctim);
}

// Waits until SettleTime has passed since the file's last change (its ctime, which no program
// can set), so that a look after it tells whether the file stood still that long. A change
// time in the future (another clock, a network file system) waits SettleTime at most.
void waitUntilSettled(const struct stat &before)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto changedAgo = std::chrono::seconds(now.tv_sec - before.st_ctim.tv_sec)
                            + std::chrono::nanoseconds(now.tv_nsec - before.st_ctim.tv_nsec);
    if (changedAgo < SettleTime)
        std::this_thread::sleep_for(
                std::min<std::chrono::nanoseconds>(SettleTime - changedAgo, SettleTime));
}

// A version of another program, copied aside.
struct CopiedVersion
{
    ConflictCopy copy;
    FileIdentity identity; // of the version the copy holds
};

// Copies the regular file `entry` of the open folder, seen as `seen` a moment ago, to a new
// conflict copy beside the note file's name, with its permissions and owner. A file that
// another program goes on writing in place is copied again until it stands still, and after
// MostCopyPasses the last copy is kept, marked as maybe incomplete. Returns why it failed,
// leaving no copy.
std::variant<CopiedVersion, QString> copyAside(int folder, const std::string &entry,
                                               const struct stat &seen, const QString &noteFileName)
{
    // A pipe, a device or a link put in the file's place since it was seen is refused at once,
    // never waited for.
    FileDescriptor source = openRegular(folder, entry, O_RDONLY);
    struct stat before
    {
    };
    if (!source || ::fstat(source.get(), &before) != 0)
        return reasonOfErrno();
    if (!S_ISREG(before.st_mode))
        return QStringLiteral("Not a regular file");
    if (!sameFile(before, seen))
        return QStringLiteral("The file changed while it was opened");

    const fs::path copyFolder = nativePath(noteFileName).parent_path();
    const FileDescriptor into = openFolder(copyFolder);
    struct stat intoInfo
    {
    };
    if (!into || ::fstat(into.get(), &intoInfo) != 0)
        return reasonOfErrno();
    const FileAccess access = accessOf(before);
    ConflictNames names(noteFileName);
    NewFile copy;
    while (!copy.fd) {
        if (!names.next())
            return QStringLiteral("Every name for the copy is taken");
        auto made = makeNewFile(into.get(), intoInfo, names.noteName(), names.suffix(), access,
                                false);
        if (auto *why = std::get_if<QString>(&made)) {
            if (errno != EEXIST)
                return *why;
            continue;
        }
        copy = std::move(std::get<NewFile>(made));
    }
    const auto discard = [&](const QString &reason) {
        copy.removeFrom(into.get());
        return reason;
    };

    bool incomplete = false;
    for (int pass = 1;; ++pass) {
        if (auto why = copyWhole(source.get(), copy.fd.get()))
            return discard(*why);
        reached(SaveStep::ConflictCopied);
        waitUntilSettled(before);
        struct stat after
        {
        };
        if (::fstat(source.get(), &after) != 0)
            return discard(reasonOfErrno());
        if (stoodStill(before, after))
            break;
        // The copy holds what the file held as this pass began, as far as any version: that
        // identity is kept, and what the file holds at last is not taken for it.
        if (pass == MostCopyPasses) {
            incomplete = true;
            break;
        }
        before = after;
    }
    if (!flushToDisk(copy.fd.get()) || !copy.fd.close())
        return discard(QStringLiteral("Cannot flush the copy to the disk"));
    ::fsync(into.get());
    return CopiedVersion{{besideName(noteFileName, copy.entry), incomplete}, identityOf(before)};
}

// How the new file got into the note file's place.
enum class Swap {
    Exchanged, // the two names swapped: what was in the place is at the temporary name now
    Moved, // renamed: the place was empty, or the file system cannot swap
    Taken, // the place was empty when looked at, and something took it since
    Refused, // the file system renames nothing over the note file (see refusedByFileSystem())
    Failed, // errno says why
};

Swap swapIntoPlace(int folder, const std::string &from, const std::string &to)
{
    // Swapped rather than renamed over: whatever another program put in the place since it was
    // last looked at lands at the temporary name instead of being lost.
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE) == 0)
        return Swap::Exchanged;
    if (errno == ENOENT) {
        if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
            return Swap::Moved;
        if (errno == EEXIST)
            return Swap::Taken;
    }
    // A file system that knows no flags for a rename says EINVAL (FUSE, SMB), or that it
    // cannot: a plain rename then, over whatever stands there.
    if (errno != EINVAL && !refusedByFileSystem(errno))
        return Swap::Failed;
    if (::renameat(folder, from.c_str(), folder, to.c_str()) == 0)
        return Swap::Moved;
    return refusedByFileSystem(errno) ? Swap::Refused : Swap::Failed;
}

// Every save by rename holds the lock of its note file's folder, shared, from before it makes
// its new file until it has dealt with what the swap put at that file's name. A leftover at the
// fixed temporary name is removed only by a save that gets the lock alone: then no save is
// writing that file nor has put a swapped-out version there, and the leftover is a killed
// save's. Where the file system has no locks, nobody gets the lock alone: a leftover stays, and
// the saves take random names beside it. Locks taken on other machines may not be seen on a
// network file system; the second copy of the program that this guards against runs here.
class FolderLock
{
public:
    explicit FolderLock(int folder) : folder(folder) { }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock() { ::flock(folder, LOCK_UN); }

    // Takes the lock alone when nobody holds it.
    bool tryAlone() { return ::flock(folder, LOCK_EX | LOCK_NB) == 0; }
    // Holds it shared, waiting for a save that cleans up a leftover alone. A file system
    // without locks refuses, and then nobody removes a leftover.
    void share()
    {
        [[maybe_unused]] const int held = retryOnInterrupt(
                [&] { return ::flock(folder, LOCK_SH); });
    }

private:
    int folder;
};

} // namespace

// What stands at the note file's place, and how save() and reload() may treat it.
enum class Standing {
    Loaded, // the very file loaded or last saved, whatever it holds now
    OtherVersion, // a regular file that may be taken for the note file: another version
    Missing, // nothing, in the folder of the note file
    NotRegular, // a folder, a pipe, a device
    Unreachable, // the folder cannot be opened or the name's links read; `why` says why
    Elsewhere, // NotTheNoteFile; `why` says what stands there
};

// The note file's place now: its folder, open, and what stands in it.
struct NoteList::Place
{
    NoteFilePlace where; // the loaded one, or the name itself when it became the note file
    FileDescriptor folder;
    struct stat folderInfo
    {
    };
    std::string entry; // the file's name in the folder
    Standing standing = Standing::Elsewhere;
    struct stat info
    {
    }; // of what stands there, when something does
    QString why;
};

// A version of the note file that a save has copied aside.
struct NoteList::Version
{
    FileIdentity identity;
    bool incomplete = false; // copied while another program went on writing it in place
};

void setSaveStepHookForTesting(void (*hook)(SaveStep))
{
    saveStepHook = hook;
}

std::optional<NoteFileError> NoteList::load(const QString &name)
{
    // The name's links are followed here, and only here: what they lead to is the note file
    // from now on, whatever they are made to say later.
    std::error_code error;
    const fs::path absoluteName = fs::absolute(nativePath(name), error);
    const auto target = error ? std::nullopt : finalTarget(absoluteName, error);
    if (!target)
        return loadError(name, reasonOf(error));
    const FileDescriptor folder = openFolder(target->parent_path());
    struct stat folderInfo
    {
    };
    if (!folder || ::fstat(folder.get(), &folderInfo) != 0)
        return loadError(name, reasonOfErrno());
    const NoteFilePlace where{*target, std::uint64_t(folderInfo.st_dev),
                              std::uint64_t(folderInfo.st_ino), std::uint32_t(folderInfo.st_uid),
                              0};
    if (auto error = readFrom(folder.get(), target->filename().native(), where, name, std::nullopt))
        return error;
    notePlace.firstOwner = knownAccess.owner;
    return std::nullopt;
}

std::optional<NoteFileError> NoteList::reload()
{
    if (!knownIdentity)
        return loadError(noteFileName, QStringLiteral("No note file was loaded"));
    const Place found = locate();
    switch (found.standing) {
    case Standing::Loaded:
    case Standing::OtherVersion:
        break;
    case Standing::Missing:
        return loadError(noteFileName, reasonOfErrno(ENOENT));
    case Standing::NotRegular:
        return loadError(noteFileName, QStringLiteral("Not a regular file"));
    case Standing::Unreachable:
        return loadError(noteFileName, found.why);
    case Standing::Elsewhere:
        return NoteFileError{NoteFileError::Kind::NotTheNoteFile, noteFileName, found.why};
    }
    return readFrom(found.folder.get(), found.entry, found.where, noteFileName,
                    identityOf(found.info));
}

std::optional<NoteFileError> NoteList::readFrom(int folder, const std::string &entry,
                                                const NoteFilePlace &where, const QString &name,
                                                const std::optional<FileIdentity> &expected)
{
    NoteFileReader file;
    if (const auto error = file.open(folder, entry, expected))
        return loadError(name, *error);
    return readAll(file, where, name);
}

std::optional<NoteFileError> NoteList::loadOpened(FileDescriptor opened, const QString &name)
{
    NoteFileReader file;
    if (const auto error = file.adopt(std::move(opened)))
        return loadError(name, *error);
    return readAll(file, NoteFilePlace{nativePath(name), 0, 0, 0, 0}, name);
}

std::optional<NoteFileError> NoteList::readAll(NoteFileReader &file, const NoteFilePlace &where,
                                               const QString &name)
{
    LargeBuffer bytes;
    std::size_t size = 0;
    std::optional<LineCutter> cutter;
    try {
        if (!readAndCut(file, bytes, size, cutter))
            return loadError(name, file.errorString());
    } catch (const std::bad_alloc &) {
        return loadError(name, QStringLiteral("Not enough memory to hold the file"));
    }

    fileBytes = std::move(bytes);
    loadedSize = size;
    contentSize = cutter->sizeOfContent();
    lineViews = cutter->takeLines();
    ownLines.clear();
    if (lineViews.empty())
        lineViews.push_back(adopt(std::string(1, NormalMark)));
    noteFileName = name;
    notePlace = where;
    knownIdentity = identityOf(file.status());
    knownAccess = accessOf(file.status());
    conflictCopies.clear();
    return std::nullopt;
}

NoteList::Place NoteList::locate() const
{
    Place found;
    std::error_code error;
    const fs::path name = fs::absolute(nativePath(noteFileName), error);
    const auto target = error ? std::nullopt : finalTarget(name, error);
    if (!target) {
        found.standing = Standing::Unreachable;
        found.why = reasonOf(error);
        return found;
    }
    if (*target == notePlace.file) {
        found.where = notePlace;
        found.folder = openFolder(notePlace.file.parent_path());
        if (!found.folder || ::fstat(found.folder.get(), &found.folderInfo) != 0) {
            found.standing = Standing::Unreachable;
            found.why = reasonOfErrno();
            return found;
        }
        const bool sameFolder = std::uint64_t(found.folderInfo.st_dev) == notePlace.folderDevice
                                && std::uint64_t(found.folderInfo.st_ino) == notePlace.folderInode
                                && std::uint32_t(found.folderInfo.st_uid) == notePlace.folderOwner;
        // A folder made again at the same place (a sync tool, the user freeing space) is as
        // good as the old one when it is the user's own, as nobody else can make it so, and
        // reached through no link, which anybody who may write its parent could put there.
        if (sameFolder
            || (found.folderInfo.st_uid == ::geteuid()
                && reachedThroughNoLink(notePlace.file.parent_path()))) {
            examine(found);
            return found;
        }
    }
    // The name leads elsewhere now, or the note file's folder is another folder. Whoever could
    // do that could make the name lead to any file of the user's: only the name itself, when
    // it is a regular file of the running user's own, reached through no link, may become the
    // note file.
    struct stat info
    {
    };
    // Its folder too must be reached through no link: a folder swapped for a link would send
    // the notes wherever the link's maker likes.
    if (reachedThroughNoLink(name.parent_path()) && ::lstat(name.c_str(), &info) == 0
        && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
        Place adopted;
        adopted.folder = openFolder(name.parent_path());
        if (adopted.folder && ::fstat(adopted.folder.get(), &adopted.folderInfo) == 0) {
            adopted.where = {name, std::uint64_t(adopted.folderInfo.st_dev),
                             std::uint64_t(adopted.folderInfo.st_ino),
                             std::uint32_t(adopted.folderInfo.st_uid), notePlace.firstOwner};
            examine(adopted);
            if (adopted.standing == Standing::Loaded || adopted.standing == Standing::OtherVersion)
                return adopted;
        }
    }
    found.folder.reset();
    found.standing = Standing::Elsewhere;
    found.why = *target == notePlace.file
                        ? QStringLiteral("The note file's folder was replaced by another one")
                        : QStringLiteral("The note file's name leads to another file now");
    return found;
}

void NoteList::examine(Place &found) const
{
    found.entry = found.where.file.filename().native();
    if (!lookAt(found.folder.get(), found.entry, found.info)) {
        found.standing = errno == ENOENT ? Standing::Missing : Standing::Unreachable;
        found.why = reasonOfErrno();
    } else if (S_ISLNK(found.info.st_mode)) {
        found.standing = Standing::Elsewhere;
        found.why = QStringLiteral("A symbolic link took the note file's place");
    } else if (!S_ISREG(found.info.st_mode)) {
        found.standing = Standing::NotRegular;
    } else if (isKnownFile(identityOf(found.info), found.info.st_uid)) {
        found.standing = Standing::Loaded;
    } else if (found.info.st_uid == ::geteuid() || found.info.st_uid == notePlace.firstOwner) {
        found.standing = Standing::OtherVersion;
    } else {
        // Taken in, it would let its owner decide where the notes go next: a file with a
        // second name of theirs is rewritten in place, a file they can read is read by them.
        found.standing = Standing::Elsewhere;
        found.why = QStringLiteral("A file of another user took the note file's place");
    }
}

NoteFileState NoteList::noteFileState() const
{
    if (!knownIdentity)
        return NoteFileState::Unchanged;
    const Place found = locate();
    switch (found.standing) {
    case Standing::Loaded:
        return identityOf(found.info) == *knownIdentity && found.where.file == notePlace.file
                       ? NoteFileState::Unchanged
                       : NoteFileState::Changed;
    case Standing::OtherVersion:
        return NoteFileState::Changed;
    case Standing::Missing:
        return NoteFileState::Gone;
    case Standing::NotRegular:
    case Standing::Unreachable:
        return NoteFileState::Unusable;
    case Standing::Elsewhere:
        break;
    }
    return NoteFileState::NotTheNoteFile;
}

QString NoteList::savedFileName() const
{
    return fileNameFromPath(notePlace.file);
}

std::optional<NoteFileError> NoteList::save()
{
    conflictCopies.clear();
    if (!knownIdentity)
        return saveError(QStringLiteral("No note file was loaded"));
    Place found = locate();
    switch (found.standing) {
    case Standing::Loaded:
    case Standing::OtherVersion:
        break;
    case Standing::Missing:
        // Made again where it was. Safe, since the folder is the very folder it was in (its
        // device and inode, on the descriptor that every call below goes through): whoever
        // could put a file there could write that folder before. The name's links still lead
        // there, and nothing below follows a link or opens an existing file to write.
        break;
    case Standing::NotRegular:
        return saveError(QStringLiteral("Not a regular file"));
    case Standing::Unreachable:
        return saveError(found.why);
    case Standing::Elsewhere:
        return saveError(found.why, NoteFileError::Kind::NotTheNoteFile);
    }
    const bool exists = found.standing != Standing::Missing;
    if (exists && !mayReplace(found.folder.get(), found.entry, found.info))
        return saveError(QStringLiteral("The file is read-only"));

    // A rename would give the new notes to this name alone and leave the file's other names
    // with the old ones: a file with several names is always rewritten in place. Another file
    // in its place has parted from those names already.
    if (found.standing == Standing::Loaded && found.info.st_nlink > 1)
        return saveInPlace(found, {});
    std::optional<QString> noTemporary;
    auto result = saveByRename(found, noTemporary);
    // No file can be made beside the note file (a folder the user may not write): the note
    // file itself, when there is one, is all that can still be written.
    // Only a folder the user may not write leaves the file itself as the one place to write; any
    // other failure to make a file (no inodes, no descriptors) fails the save, the file whole.
    if (noTemporary)
        return exists && !mayWriteFolder(found.folder.get()) ? saveInPlace(found, {})
                                                             : saveError(*noTemporary);
    return result;
}

std::optional<NoteFileError> NoteList::saveByRename(Place &found,
                                                    std::optional<QString> &noTemporary)
{
    const int folder = found.folder.get();
    // The file's own permissions while it is the note file; those of the version loaded or last
    // saved when another file took its place, so that nobody else's mode widens who may read.
    const FileAccess access = found.standing == Standing::Loaded ? accessOf(found.info)
                                                                 : knownAccess;
    // One fixed name beside the file: a save killed half-way leaves at most this one file, and
    // a later save takes it over instead of leaving debris with random names. Only a regular
    // file of this user's is taken over, and only when no save is under way (see FolderLock);
    // anything else there is someone else's, and stays: the save goes to a random name instead.
    const std::string fixedName = fittedName(found.entry, TemporarySuffix);
    FolderLock lock(folder);
    struct stat leftover
    {
    };
    if (lock.tryAlone() && lookAt(folder, fixedName, leftover) && S_ISREG(leftover.st_mode)
        && leftover.st_uid == ::geteuid())
        ::unlinkat(folder, fixedName.c_str(), 0);
    lock.share();
    auto made = makeNewFile(folder, found.folderInfo, found.entry, TemporarySuffix, access, true);
    if (auto *why = std::get_if<QString>(&made)) {
        noTemporary = *why;
        return std::nullopt;
    }
    NewFile temporary = std::move(std::get<NewFile>(made));
    const auto discard = [&](const QString &reason,
                             NoteFileError::Kind kind = NoteFileError::Kind::SaveFailed) {
        temporary.removeFrom(folder);
        return saveError(reason, kind);
    };
    reached(SaveStep::TemporaryFileOpened);
    if (auto writeError = writeContent(temporary.fd.get()))
        return discard(*writeError);
    // The rename must never publish data that is still only in the cache.
    struct stat written
    {
    };
    if (!flushToDisk(temporary.fd.get()) || ::fstat(temporary.fd.get(), &written) != 0)
        return discard(QStringLiteral("Cannot flush the file to the disk"));
    if (!temporary.fd.close())
        return discard(reasonOfErrno());
    reached(SaveStep::Flushed);

    // Checked as late as possible, so that another program has the least time to slip in; what
    // slips in all the same is swapped out, not lost.
    std::vector<Version> kept;
    for (int round = 0;; ++round) {
        if (auto error = keepOtherVersions(found, kept)) {
            temporary.removeFrom(folder);
            return error;
        }
        reached(SaveStep::ReadyToRename);
        const Swap swap = swapIntoPlace(folder, temporary.entry, found.entry);
        if (swap == Swap::Taken && round < MostOtherVersions)
            continue;
        if (swap == Swap::Taken)
            return discard(QStringLiteral("The note file kept changing while it was saved"),
                           NoteFileError::Kind::ConflictCopyFailed);
        // The file itself is all that can still be written; the versions copied aside stay
        // copied.
        if (swap == Swap::Refused) {
            temporary.removeFrom(folder);
            return saveInPlace(found, std::move(kept));
        }
        if (swap == Swap::Failed)
            return discard(reasonOfErrno());
        if (swap == Swap::Exchanged)
            keepSwappedOutVersion(found, temporary.entry, kept);
        break;
    }
    reached(SaveStep::Renamed);
    ::fsync(folder);
    reached(SaveStep::FolderFlushed);
    knownIdentity = identityOf(written);
    knownAccess = accessOf(written);
    notePlace = found.where;
    return std::nullopt;
}

// Not atomic: a crash or a failing disk part-way leaves the file half old, half new. Hence it is
// only the way where the rename cannot be, and it does what it can: room for the new content is
// made before any old byte is written over, and the file keeps its name, its other names, its
// owner and its permissions.
std::optional<NoteFileError> NoteList::saveInPlace(Place &found, std::vector<Version> kept)
{
    FileDescriptor file = openRegular(found.folder.get(), found.entry, O_RDWR);
    if (!file) {
        const int error = errno;
        if (error == ELOOP)
            return saveError(QStringLiteral("A symbolic link took the note file's place"),
                             NoteFileError::Kind::NotTheNoteFile);
        // A pipe that nobody reads.
        return saveError(error == ENXIO ? QStringLiteral("Not a regular file")
                                        : reasonOfErrno(error));
    }
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
        return saveError(reasonOfErrno());
    if (!S_ISREG(info.st_mode))
        return saveError(QStringLiteral("Not a regular file"));
    // Only the file loaded or last saved, or one of the user's own, is ever written over: the
    // notes written into another user's file would be theirs to read.
    if (!isKnownFile(identityOf(info), info.st_uid) && info.st_uid != ::geteuid())
        return saveError(QStringLiteral("A file of another user took the note file's place"),
                         NoteFileError::Kind::NotTheNoteFile);
    reached(SaveStep::NoteFileOpened);
    // The very file about to be written over must be a version kept: another program's version
    // is copied aside before any of its bytes go.
    for (int round = 0;; ++round) {
        if (auto error = keepOtherVersions(found, kept))
            return error;
        if (::fstat(file.get(), &info) != 0)
            return saveError(reasonOfErrno());
        if (isKept(identityOf(info), kept))
            break;
        if (round == MostOtherVersions)
            return saveError(QStringLiteral("The note file kept changing while it was saved"),
                             NoteFileError::Kind::ConflictCopyFailed);
    }
    const int fd = file.get();
    // Not atomic: a write that fails half way would leave old and new notes mixed. The old
    // bytes are read first and put back then, and the file as it is afterwards counts as ours,
    // so that the next save does not take the failed attempt for another program's change.
    const std::optional<std::string> old = contentOf(fd, std::size_t(info.st_size));
    if (!old)
        return saveError(reasonOfErrno());
    const auto failed = [&](const QString &reason) {
        putBack(fd, *old);
        struct stat after
        {
        };
        if (::fstat(fd, &after) == 0)
            knownIdentity = identityOf(after);
        return saveError(reason);
    };
    if (auto noRoom = reserveSpace(fd, std::int64_t(info.st_size), std::int64_t(savedSize())))
        return failed(*noRoom);
    if (auto writeError = writeContent(fd))
        return failed(*writeError);
    if (!setLength(fd, std::int64_t(savedSize())))
        return failed(QStringLiteral("Cannot set the length of the file"));
    if (!flushToDisk(fd))
        return failed(QStringLiteral("Cannot flush the file to the disk"));
    // Our own write must not look like another program's change.
    if (::fstat(fd, &info) != 0)
        return saveError(reasonOfErrno());
    if (!file.close())
        return saveError(reasonOfErrno());
    reached(SaveStep::Flushed);
    knownIdentity = identityOf(info);
    knownAccess = accessOf(info);
    notePlace = found.where;
    return std::nullopt;
}

std::optional<QString> NoteList::writeContent(int fd) const
{
    const std::size_t size = savedSize();
    PieceWriter writer(fd, SavedPieces(lineViews, fileContent()));
    if (!writer.writeUntil(size / 2))
        return writer.errorString();
    reached(SaveStep::HalfWritten);
    if (!writer.writeUntil(size))
        return writer.errorString();
    reached(SaveStep::Written);
    return std::nullopt;
}

// Compared by device and inode, and by owner: a deleted file's inode number may go to the next
// file made, and another user's file must never pass for the user's.
bool NoteList::isKnownFile(const FileIdentity &identity, std::uint32_t owner) const
{
    return knownIdentity && sameFile(identity, *knownIdentity) && owner == knownAccess.owner;
}

bool NoteList::isKept(const FileIdentity &identity, const std::vector<Version> &kept) const
{
    if (knownIdentity && identity == *knownIdentity)
        return true;
    // A file still being written when its copy gave up is not copied again for every write.
    return std::ranges::any_of(kept, [&](const Version &version) {
        return version.identity == identity
               || (version.incomplete && sameFile(version.identity, identity));
    });
}

std::optional<NoteFileError> NoteList::keepOtherVersions(const Place &found,
                                                         std::vector<Version> &kept)
{
    for (int copies = 0;; ++copies) {
        struct stat now
        {
        };
        if (!lookAt(found.folder.get(), found.entry, now)) {
            if (errno == ENOENT)
                return std::nullopt;
            return saveError(reasonOfErrno(), NoteFileError::Kind::ConflictCopyFailed);
        }
        if (S_ISLNK(now.st_mode))
            return saveError(QStringLiteral("A symbolic link took the note file's place"),
                             NoteFileError::Kind::NotTheNoteFile);
        // Refused at once, never opened: opening a pipe may wait for ever.
        if (!S_ISREG(now.st_mode))
            return saveError(QStringLiteral("Not a regular file"));
        if (isKept(identityOf(now), kept))
            return std::nullopt;
        if (copies == MostOtherVersions)
            return saveError(QStringLiteral("The note file kept changing while it was copied"),
                             NoteFileError::Kind::ConflictCopyFailed);
        auto copied = copyAside(found.folder.get(), found.entry, now, noteFileName);
        if (auto *why = std::get_if<QString>(&copied))
            return saveError(*why, NoteFileError::Kind::ConflictCopyFailed);
        const auto &other = std::get<CopiedVersion>(copied);
        kept.push_back({other.identity, other.copy.mayBeIncomplete});
        conflictCopies.push_back(other.copy);
    }
}

void NoteList::keepSwappedOutVersion(const Place &found, const std::string &temporary,
                                     const std::vector<Version> &kept)
{
    const int folder = found.folder.get();
    struct stat out
    {
    };
    // Not a version of the notes (a link, a folder, a pipe) and not this program's: left where
    // the swap put it.
    if (!lookAt(folder, temporary, out) || !S_ISREG(out.st_mode))
        return;
    // Only a version exactly as it was kept goes: a file that another program went on writing
    // after its copy gave up holds more now, and stays as a copy of its own.
    const FileIdentity identity = identityOf(out);
    if ((knownIdentity && identity == *knownIdentity)
        || std::ranges::any_of(
                kept, [&](const Version &version) { return version.identity == identity; })) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return;
    }
    // A version that landed after the last look, kept as a conflict copy; where no such name
    // can be had, it stays at the temporary name, which is told instead.
    ConflictCopy copy{fileNameFromPath(found.where.file.parent_path() / temporary), false};
    const FileDescriptor into = openFolder(nativePath(noteFileName).parent_path());
    for (ConflictNames names(noteFileName); into && names.next();) {
        if (::renameat2(folder, temporary.c_str(), into.get(), names.entry().c_str(),
                        RENAME_NOREPLACE)
            == 0) {
            copy.fileName = besideName(noteFileName, names.entry());
            ::fsync(into.get());
            break;
        }
        if (errno != EEXIST)
            break;
    }
    conflictCopies.push_back(copy);
}

std::size_t NoteList::savedSize() const
{
    std::size_t size = 0;
    for (const std::string_view line : lineViews)
        size += line.size() + LineEnd.size();
    return size;
}

NoteFileError NoteList::saveError(const QString &reason, NoteFileError::Kind kind) const
{
    return NoteFileError{kind, noteFileName, reason};
}

EmergencyCopy NoteList::writeToNewFile(const QString &folder, const QString &baseName,
                                       const QString &tag) const
{
    const auto failed = [](const QString &name, const QString &reason) {
        return EmergencyCopy{name, NoteFileError{NoteFileError::Kind::SaveFailed, name, reason}};
    };
    const fs::path folderPath = nativePath(folder);
    FolderOrError opened = openOwnFolder(folderPath);
    if (const auto *why = std::get_if<QString>(&opened))
        return failed(folder, *why);
    const int into = std::get<FileDescriptor>(opened).get();
    const std::string base = nativePath(baseName).native();
    constexpr int MostTries = 1000;
    for (int number = 1; number <= MostTries; ++number) {
        const std::string entry = fittedName(
                base, nativePath(tag).native() + (number > 1 ? '-' + std::to_string(number) : ""));
        const QString name = fileNameFromPath(folderPath / entry);
        // For the owner alone from the start, whatever the umask says.
        bool nameTaken = false;
        const auto error = writeWholeNewFile(
                into, entry, 0600, [this](int fd) { return writeContent(fd); }, nameTaken);
        if (nameTaken)
            continue;
        if (error)
            return failed(name, *error);
        ::fsync(into);
        return EmergencyCopy{name, std::nullopt};
    }
    return failed(folder, QStringLiteral("Every name for the copy is taken"));
}

std::optional<QString> NoteList::writeLines(int fd) const
{
    PieceWriter writer(fd, SavedPieces(lineViews, fileContent()));
    if (!writer.writeUntil(savedSize()))
        return writer.errorString();
    return std::nullopt;
}

std::string_view NoteList::loadedFile() const
{
    return fileBytes ? std::string_view(fileBytes.get(), loadedSize) : std::string_view();
}

std::size_t NoteList::bytesIgnoredAtLoad() const
{
    return fileBytes ? loadedSize - contentSize : 0;
}

// The lines are copied into storage of the list's own: the other list's bytes may go, and this
// list's file, its place and what it was loaded as stay as they are, so that its next save
// replaces its note file as any save does.
void NoteList::replaceLinesWith(const NoteList &other)
{
    if (&other == this)
        return;
    NoteLineViews lines;
    lines.reserve(other.count());
    ownLines.clear();
    for (const std::string_view line : other.lineViews)
        lines.push_back(adopt(std::string(line)));
    if (lines.empty())
        lines.push_back(adopt(std::string(1, NormalMark)));
    lineViews = std::move(lines);
}

void NoteList::takeSaveOf(const NoteList &savedCopy)
{
    notePlace = savedCopy.notePlace;
    knownIdentity = savedCopy.knownIdentity;
    knownAccess = savedCopy.knownAccess;
    conflictCopies = savedCopy.conflictCopies;
}

std::string_view NoteList::fileContent() const
{
    return fileBytes ? std::string_view(fileBytes.get(), contentSize) : std::string_view();
}

void NoteList::replace(std::size_t index, std::string line)
{
    const std::string_view replaced = lineViews[index];
    lineViews[index] = adopt(std::move(line));
    release(replaced);
}

void NoteList::appendNewNote()
{
    lineViews.push_back(adopt(newNoteLine(lineViews.size())));
}

void NoteList::remove(std::size_t index)
{
    release(lineViews[index]);
    lineViews.erase(lineViews.begin() + std::ptrdiff_t(index));
}

std::string_view NoteList::adopt(std::string line)
{
    auto owned = std::make_shared<const std::string>(std::move(line));
    const std::string_view view = *owned;
    ownLines.emplace(view.data(), std::move(owned));
    return view;
}

void NoteList::release(std::string_view line)
{
    // A line of the file's bytes is no key here: those bytes go only with the next load.
    ownLines.erase(line.data());
}

std::string newNoteLine(std::size_t count)
{
    return "New Note " + std::to_string(count + 1) + NormalMark;
}
