#include "NoteList.h"

#include "FileName.h"
#include "LineCutter.h"
#include "NoteFormat.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <span>
#include <string_view>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace {

void (*saveStepHook)(SaveStep) = nullptr;

void reached(SaveStep step)
{
    if (saveStepHook) [[unlikely]]
        saveStepHook(step);
}

constexpr std::string_view LineEnd = "\r\n";

NoteFileError loadError(const QString &fileName, const QString &reason)
{
    return {NoteFileError::Kind::LoadFailed, fileName, reason};
}

std::filesystem::path pathOf(const QString &name)
{
    return nativePath(name);
}

QString qStringOf(const std::filesystem::path &path)
{
    return fileNameFromPath(path);
}

QString reasonOf(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

// The file a save replaces: the note file itself, or the final target of its symbolic links,
// so that a link stays a link and its target gets the new content.
std::filesystem::path replacedFile(std::filesystem::path path, std::error_code &error)
{
    namespace fs = std::filesystem;
    for (int depth = 0; depth < 40; ++depth) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found)
            error.clear(); // a missing note file is created
        if (error || !fs::is_symlink(status))
            return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return path;
}

// A rename needs no write access to the file itself, so a file the user made read-only must be
// refused here. Root may write anything: for it the mode bits alone say "read-only".
bool mayReplace(const std::filesystem::path &target, std::filesystem::perms permissions)
{
    using std::filesystem::perms;
    const bool anyWriteBit = (permissions
                              & (perms::owner_write | perms::group_write | perms::others_write))
                             != perms::none;
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        return ::access(target.c_str(), W_OK) == 0;
#else
    Q_UNUSED(target);
#endif
    return anyWriteBit;
}

// A save by another user (root, say) must not take the note file away from its owner. Best
// effort: only root may give a file away, and a member of the file's group may keep the group.
void keepOwner(int fd, const std::filesystem::path &target)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::stat(target.c_str(), &info) == 0 && ::fchown(fd, info.st_uid, info.st_gid) != 0)
            [[maybe_unused]]
        const int ignored = ::fchown(fd, uid_t(-1), info.st_gid);
#else
    Q_UNUSED(fd);
    Q_UNUSED(target);
#endif
}

bool flushToDisk(int fd)
{
#ifdef Q_OS_UNIX
    return ::fsync(fd) == 0;
#else
    return ::_commit(fd) == 0;
#endif
}

// Makes the rename itself durable. Best effort: the file is whole either way, and some file
// systems cannot sync a folder.
void flushFolderToDisk(const std::filesystem::path &folder)
{
#ifdef Q_OS_UNIX
    const std::string name = folder.empty() ? std::string(".") : folder.native();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

using FileIdentity = NoteList::FileIdentity;

#ifdef Q_OS_UNIX
FileIdentity identityOf(const struct stat &info)
{
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
            std::int64_t(info.st_mtim.tv_sec), std::int64_t(info.st_mtim.tv_nsec)};
}
#endif

// The identity of the file that path leads to, or nothing when there is none.
std::optional<FileIdentity> identityOfFile(const std::filesystem::path &path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
#else
    std::error_code sizeError, timeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    const auto modified = std::filesystem::last_write_time(path, timeError);
    if (sizeError || timeError)
        return std::nullopt;
    return FileIdentity{0, 0, std::int64_t(size), 0, modified.time_since_epoch().count()};
#endif
}

// The identity of an open file: the one that was read or written, even if its name has been
// taken over since.
std::optional<FileIdentity> identityOfOpenFile(const QFile &file)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::fstat(file.handle(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
#else
    return identityOfFile(pathOf(file.fileName()));
#endif
}

// The note file opened for reading. A folder, a device or a pipe is no note file: it could not
// be saved back, and reading a pipe or a device may never end. On Unix the file is read with as
// few system calls as reading it can take: one open, one fstat, the reads and a close.
class NoteFileReader
{
public:
    NoteFileReader() = default;
    NoteFileReader(const NoteFileReader &) = delete;
    NoteFileReader &operator=(const NoteFileReader &) = delete;
#ifdef Q_OS_UNIX
    ~NoteFileReader()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // Why the file cannot be read, or nothing.
    std::optional<QString> open(const QString &name)
    {
        // Not blocking: a pipe opens at once instead of waiting for a writer, and is refused.
        fd = ::open(nativeFileName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 || ::fstat(fd, &info) != 0)
            return errorString();
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("Not a regular file");
        return std::nullopt;
    }

    std::size_t size() const
    {
        return std::size_t(info.st_size);
    }
    std::optional<FileIdentity> identity() const
    {
        return identityOf(info);
    }

    // The bytes read, 0 at the end, -1 on an error.
    qint64 read(char *into, std::size_t most)
    {
        for (;;) {
            const ssize_t got = ::read(fd, into, most);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    }

    QString errorString() const
    {
        return reasonOf(std::error_code(errno, std::generic_category()));
    }

private:
    int fd = -1;
    struct stat info
    {
    };
#else
    std::optional<QString> open(const QString &name)
    {
        const QFileInfo info(name);
        if (info.exists() && !info.isFile())
            return QStringLiteral("Not a regular file");
        file.setFileName(name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return file.errorString();
        return std::nullopt;
    }

    std::size_t size() const
    {
        return std::size_t(std::max<qint64>(file.size(), 0));
    }
    std::optional<FileIdentity> identity() const
    {
        return identityOfOpenFile(file);
    }
    qint64 read(char *into, std::size_t most)
    {
        return file.read(into, qint64(most));
    }
    QString errorString() const
    {
        return file.errorString();
    }

private:
    QFile file;
#endif
};

// Reads the whole file into one buffer and cuts it into lines as it arrives, in slices that fit
// in the cache. Reading stops at a NUL, and a file that grows meanwhile is read to its end all
// the same. False on a read error.
bool readAndCut(NoteFileReader &file, NoteFileBuffer &bytes, std::optional<LineCutter> &cutter)
{
    constexpr std::size_t SliceSize = 256 * 1024;
    // One byte more than the file's size, so that the read that fills the buffer is not the last.
    bytes.resize(file.size() + 1);
    cutter.emplace(bytes.size());
    std::size_t size = 0;
    bool moved = false; // the lines cut so far point into a buffer that is gone
    for (;;) {
        if (size == bytes.size()) {
            bytes.resize(bytes.size() * 2);
            moved = true;
        }
        const qint64 got = file.read(bytes.data() + size, std::min(SliceSize, bytes.size() - size));
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += std::size_t(got);
        if (!moved) {
            cutter->cut(bytes.data(), size, false);
            if (cutter->hasEnded())
                return true;
        }
    }
    if (moved)
        cutter.emplace(size);
    cutter->cut(bytes.data(), size, true);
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

#ifdef Q_OS_UNIX
using Piece = iovec;
#else
struct Piece
{
    void *iov_base;
    std::size_t iov_len;
};
#endif

// Writes the pieces whole, however many calls that takes. False on failure; then errno (on
// Unix) or the file's error says why.
bool writePieces(QFile &file, Piece *pieces, std::size_t count)
{
#ifdef Q_OS_UNIX
    while (count > 0) {
        const ssize_t put = ::writev(file.handle(), pieces, int(count));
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
#else
    for (; count > 0; ++pieces, --count) {
        if (file.write(static_cast<const char *>(pieces->iov_base), qint64(pieces->iov_len))
            != qint64(pieces->iov_len))
            return false;
    }
    return true;
#endif
}

// Writes a save's pieces to the file in batches of many pieces per system call, stopping at
// given byte counts, so that the save's steps can be told apart.
class PieceWriter
{
public:
    PieceWriter(QFile &file, SavedPieces pieces) : file(file), pieces(pieces) { }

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
            if (!writePieces(file, batch.data(), count))
                return false;
            written += bytes;
        }
        return true;
    }

    QString errorString() const
    {
#ifdef Q_OS_UNIX
        return reasonOf(std::error_code(errno, std::generic_category()));
#else
        return file.errorString();
#endif
    }

private:
    QFile &file;
    SavedPieces pieces;
    std::string_view rest; // what the last batch left of a piece
    std::size_t written = 0;
};

// "<note file>.conflict-<local date>-<time>", or with -2, -3, ... added while that is taken.
QString freeConflictName(const QString &noteFileName)
{
    const QString base = noteFileName + QStringLiteral(".conflict-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const auto taken = [](const QString &name) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(pathOf(name), error));
    };
    QString name = base;
    for (int number = 2; taken(name); ++number)
        name = base + QLatin1Char('-') + QString::number(number);
    return name;
}

#ifdef Q_OS_UNIX
QString reasonOfErrno(int error = errno)
{
    return reasonOf(std::error_code(error, std::generic_category()));
}
#endif

// How a save opens a file.
enum class OpenFor {
    Reading,
    NewFile, // created here, never over an existing file or through a symbolic link
    Rewriting, // an existing file, written over from its start and never truncated at the open
};

// Opens the file by the bytes of its name: QFile alone would pass the name through
// QFile::encodeName(), which cannot give back every byte that a name may hold. Returns why it
// failed; on Unix errno says it too.
std::optional<QString> openFile(QFile &file, const QString &name, OpenFor purpose,
                                int newFileMode = 0666)
{
#ifdef Q_OS_UNIX
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (purpose) {
    case OpenFor::Reading:
        flags |= O_RDONLY;
        break;
    case OpenFor::NewFile:
        flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    case OpenFor::Rewriting:
        flags |= O_WRONLY;
        break;
    }
    int fd = -1;
    do {
        fd = ::open(nativeFileName(name).constData(), flags, mode_t(newFileMode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        QString reason = reasonOfErrno(error);
        errno = error; // for a caller that tells one failure from another
        return reason;
    }
    const QIODevice::OpenMode mode = purpose == OpenFor::Reading ? QIODevice::ReadOnly
                                                                 : QIODevice::WriteOnly;
    if (!file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return std::nullopt;
#else
    Q_UNUSED(newFileMode);
    file.setFileName(name);
    QIODevice::OpenMode mode = QIODevice::Unbuffered;
    switch (purpose) {
    case OpenFor::Reading:
        mode |= QIODevice::ReadOnly;
        break;
    case OpenFor::NewFile:
        mode |= QIODevice::WriteOnly | QIODevice::NewOnly;
        break;
    case OpenFor::Rewriting:
        // Read-write, because a plain write-only open would empty the file.
        mode |= QIODevice::ReadWrite | QIODevice::ExistingOnly;
        break;
    }
    if (!file.open(mode))
        return file.errorString();
    return std::nullopt;
#endif
}

// Removes a file by the bytes of its name; best effort, for cleaning up after a failure.
void removeFile(const QString &name)
{
    std::error_code ignored;
    std::filesystem::remove(pathOf(name), ignored);
}

// The permission bits of an open file, or nothing when they cannot be read.
std::optional<int> modeOfOpenFile(const QFile &file)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::fstat(file.handle(), &info) != 0)
        return std::nullopt;
    return int(info.st_mode & 07777);
#else
    Q_UNUSED(file);
    return std::nullopt;
#endif
}

// Copies the file at `from` to the new file `to`, never over an existing one, with the same
// owner and permissions, and flushes it to the disk. Returns why it failed, leaving no copy.
std::optional<QString> copyToNewFile(const std::filesystem::path &from, const QString &to)
{
    QFile source;
    if (const auto error = openFile(source, qStringOf(from), OpenFor::Reading))
        return error;
    QFile copy;
    if (const auto error = openFile(copy, to, OpenFor::NewFile,
                                    modeOfOpenFile(source).value_or(0600)))
        return error;
    const auto discard = [&](const QString &reason) {
        copy.close();
        removeFile(to);
        return reason;
    };
    keepOwner(copy.handle(), from);
    std::array<char, 64 * 1024> chunk;
    qint64 got = 0;
    while ((got = source.read(chunk.data(), qint64(chunk.size()))) > 0) {
        if (copy.write(chunk.data(), got) != got)
            return discard(copy.errorString());
    }
    if (got < 0)
        return discard(source.errorString());
    if (!flushToDisk(copy.handle()))
        return discard(QStringLiteral("Cannot flush the copy to the disk"));
    copy.close();
    if (copy.error() != QFileDevice::NoError)
        return discard(copy.errorString());
    return std::nullopt;
}

// How many names the file has: a rename over one of them would part it from the others.
std::uint64_t linkCountOf(const std::filesystem::path &path)
{
    std::error_code error;
    const std::uintmax_t count = std::filesystem::hard_link_count(path, error);
    return error ? 1 : std::uint64_t(count);
}

// Makes room for a file's new content before any of its old bytes are written over, so that a
// full disk or a file size limit fails the save while the file is still whole. Returns why
// there is no room; a file system that cannot reserve space is written without.
std::optional<QString> reserveSpace(QFile &file, std::int64_t oldSize, std::int64_t newSize)
{
    if (newSize <= oldSize)
        return std::nullopt;
#ifdef Q_OS_UNIX
    // Only beyond the old end: there even the C library's emulation only appends zeros.
    int result = 0;
    do {
        result = ::posix_fallocate(file.handle(), off_t(oldSize), off_t(newSize - oldSize));
    } while (result == EINTR);
    if (result == 0 || result == EOPNOTSUPP || result == EINVAL || result == ENODEV)
        return std::nullopt;
    // Back to the old length, so that what the attempt added does not stay as trailing zeros.
    [[maybe_unused]] const int ignored = ::ftruncate(file.handle(), off_t(oldSize));
    return reasonOfErrno(result);
#else
    Q_UNUSED(file);
    return std::nullopt;
#endif
}

// Gives the file exactly `size` bytes, cutting off what an older, longer content left.
bool setLength(QFile &file, std::int64_t size)
{
#ifdef Q_OS_UNIX
    int result = 0;
    do {
        result = ::ftruncate(file.handle(), off_t(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
#else
    return file.resize(size);
#endif
}

// Creates the missing folders of `folder`, each readable by the owner only. Returns why not.
std::optional<QString> makePrivateFolder(const std::filesystem::path &folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(folder, error))
        return std::nullopt;
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto parentError = makePrivateFolder(folder.parent_path()))
            return parentError;
    }
#ifdef Q_OS_UNIX
    if (::mkdir(folder.c_str(), 0700) == 0)
        ::chmod(folder.c_str(), 0700); // whatever the umask took away
    else if (errno != EEXIST)
        return reasonOfErrno();
#else
    fs::create_directory(folder, error);
    if (error)
        return reasonOf(error);
#endif
    if (!fs::is_directory(folder, error))
        return QStringLiteral("Not a folder");
    return std::nullopt;
}

} // namespace

void setSaveStepHookForTesting(void (*hook)(SaveStep))
{
    saveStepHook = hook;
}

std::optional<NoteFileError> NoteList::load(const QString &name)
{
    NoteFileReader file;
    if (const auto error = file.open(name))
        return loadError(name, *error);
    const auto identity = file.identity();
    NoteFileBuffer bytes;
    std::optional<LineCutter> cutter;
    try {
        if (!readAndCut(file, bytes, cutter))
            return loadError(name, file.errorString());
    } catch (const std::bad_alloc &) {
        return loadError(name, QStringLiteral("Not enough memory to hold the file"));
    }

    fileBytes = std::make_shared<const NoteFileBuffer>(std::move(bytes));
    contentSize = cutter->sizeOfContent();
    lineViews = cutter->takeLines();
    ownLines.clear();
    if (lineViews.empty())
        lineViews.push_back(adopt(std::string(1, NormalMark)));
    noteFileName = name;
    knownIdentity = identity;
    conflictCopy.clear();
    return std::nullopt;
}

bool NoteList::changedOnDisk() const
{
    return identityOfFile(pathOf(noteFileName)) != knownIdentity;
}

std::optional<NoteFileError> NoteList::save()
{
    namespace fs = std::filesystem;
    conflictCopy.clear();
    std::error_code error;
    const fs::path target = replacedFile(pathOf(noteFileName), error);
    if (error)
        return saveError(reasonOf(error));
    const fs::file_status status = fs::status(target, error);
    const bool exists = fs::exists(status);
    if (error && status.type() != fs::file_type::not_found)
        return saveError(reasonOf(error));
    if (exists && !fs::is_regular_file(status))
        return saveError(QStringLiteral("Not a regular file"));
    if (exists && !mayReplace(target, status.permissions()))
        return saveError(QStringLiteral("The file is read-only"));

    // A rename would give the new notes to this name alone and leave the file's other names
    // with the old ones: a file with several names is always rewritten in place.
    if (exists && linkCountOf(target) > 1)
        return saveInPlace(target);
    std::optional<QString> noTemporary;
    auto result = saveByRename(target, exists ? std::optional(status.permissions()) : std::nullopt,
                               noTemporary);
    // No temporary file can be made beside the note file (a folder the user may not write, a
    // name taken by something that cannot be removed): the note file itself, when there is one,
    // is all that can still be written.
    if (noTemporary)
        return exists ? saveInPlace(target) : saveError(*noTemporary);
    return result;
}

std::optional<NoteFileError> NoteList::saveByRename(const std::filesystem::path &target,
                                                    std::optional<std::filesystem::perms> mode,
                                                    std::optional<QString> &noTemporary)
{
    namespace fs = std::filesystem;
    // One fixed name beside the file: a save killed half-way leaves at most this one file, and
    // the next save takes it over instead of leaving debris with random names.
    fs::path temporary = target;
    temporary += ".vpagly-save";
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(temporary, error)))
        fs::remove(temporary, error);

    const QString temporaryName = qStringOf(temporary);
    QFile file;
    if (auto openError = openFile(file, temporaryName, OpenFor::NewFile, mode ? 0600 : 0666)) {
        noTemporary = std::move(openError);
        return std::nullopt;
    }
    const auto discard = [&](const QString &reason,
                             NoteFileError::Kind kind = NoteFileError::Kind::SaveFailed) {
        file.close();
        removeFile(temporaryName);
        return saveError(reason, kind);
    };
    if (mode) {
        keepOwner(file.handle(), target);
#ifdef Q_OS_UNIX
        if (::fchmod(file.handle(), mode_t(*mode)) != 0)
            return discard(reasonOfErrno());
#else
        fs::permissions(temporary, *mode, error);
        if (error)
            return discard(reasonOf(error));
#endif
    }
    reached(SaveStep::TemporaryFileOpened);
    if (auto writeError = writeContent(file))
        return discard(*writeError);
    // The rename must never publish data that is still only in the cache.
    if (!flushToDisk(file.handle()))
        return discard(QStringLiteral("Cannot flush the file to the disk"));
    const auto savedIdentity = identityOfOpenFile(file);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString());
    reached(SaveStep::Flushed);

    // Checked as late as possible, so that another program has the least time to slip in.
    if (auto copyError = keepOtherVersion(target, identityOfFile(target)))
        return discard(*copyError, NoteFileError::Kind::ConflictCopyFailed);

    fs::rename(temporary, target, error);
    if (error)
        return discard(reasonOf(error));
    reached(SaveStep::Renamed);
    flushFolderToDisk(target.parent_path());
    reached(SaveStep::FolderFlushed);
    knownIdentity = savedIdentity;
    return std::nullopt;
}

// Not atomic: a crash or a failing disk part-way leaves the file half old, half new. Hence it is
// only the way where the rename cannot be, and it does what it can: room for the new content is
// made before any old byte is written over, and the file keeps its name, its other names, its
// owner and its permissions.
std::optional<NoteFileError> NoteList::saveInPlace(const std::filesystem::path &target)
{
    QFile file;
    if (auto openError = openFile(file, qStringOf(target), OpenFor::Rewriting))
        return saveError(*openError);
    reached(SaveStep::NoteFileOpened);
    // The very file about to be written over is compared: another program's version is copied
    // aside before any of its bytes go.
    const auto before = identityOfOpenFile(file);
    if (auto copyError = keepOtherVersion(target, before))
        return saveError(*copyError, NoteFileError::Kind::ConflictCopyFailed);
    if (auto noRoom = reserveSpace(file, before ? before->size : 0, std::int64_t(savedSize())))
        return saveError(*noRoom);
    if (auto writeError = writeContent(file))
        return saveError(*writeError);
    if (!setLength(file, std::int64_t(savedSize())))
        return saveError(QStringLiteral("Cannot set the length of the file"));
    if (!flushToDisk(file.handle()))
        return saveError(QStringLiteral("Cannot flush the file to the disk"));
    // Our own write must not look like another program's change.
    const auto savedIdentity = identityOfOpenFile(file);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return saveError(file.errorString());
    reached(SaveStep::Flushed);
    knownIdentity = savedIdentity;
    return std::nullopt;
}

std::optional<QString> NoteList::writeContent(QFile &file) const
{
    const std::size_t size = savedSize();
    PieceWriter writer(file, SavedPieces(lineViews, fileContent()));
    if (!writer.writeUntil(size / 2))
        return writer.errorString();
    reached(SaveStep::HalfWritten);
    if (!writer.writeUntil(size))
        return writer.errorString();
    reached(SaveStep::Written);
    return std::nullopt;
}

std::optional<QString> NoteList::keepOtherVersion(const std::filesystem::path &target,
                                                  const std::optional<FileIdentity> &current)
{
    if (!current || current == knownIdentity)
        return std::nullopt;
    const QString copyName = freeConflictName(noteFileName);
    if (auto copyError = copyToNewFile(target, copyName))
        return copyError;
    conflictCopy = copyName;
    return std::nullopt;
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

EmergencyCopy NoteList::writeToNewFile(const QString &folder, const QString &baseName) const
{
    const auto failed = [](const QString &name, const QString &reason) {
        return EmergencyCopy{name, NoteFileError{NoteFileError::Kind::SaveFailed, name, reason}};
    };
    if (auto folderError = makePrivateFolder(pathOf(folder)))
        return failed(folder, *folderError);
    constexpr int MostTries = 1000;
    for (int number = 1; number <= MostTries; ++number) {
        const QString name = folder + QLatin1Char('/') + baseName
                             + (number > 1 ? QLatin1Char('-') + QString::number(number)
                                           : QString());
        QFile file;
        if (auto openError = openFile(file, name, OpenFor::NewFile, 0600)) {
#ifdef Q_OS_UNIX
            if (errno == EEXIST)
                continue;
#else
            if (QFileInfo::exists(name))
                continue;
#endif
            return failed(name, *openError);
        }
        const auto discard = [&](const QString &reason) {
            file.close();
            removeFile(name);
            return failed(name, reason);
        };
#ifdef Q_OS_UNIX
        // Notes are private, whatever the umask says.
        if (::fchmod(file.handle(), 0600) != 0)
            return discard(reasonOfErrno());
#endif
        if (auto writeError = writeContent(file))
            return discard(*writeError);
        if (!flushToDisk(file.handle()))
            return discard(QStringLiteral("Cannot flush the file to the disk"));
        file.close();
        if (file.error() != QFileDevice::NoError)
            return discard(file.errorString());
        flushFolderToDisk(pathOf(folder));
        return EmergencyCopy{name, std::nullopt};
    }
    return failed(folder, QStringLiteral("Every name for the copy is taken"));
}

void NoteList::takeSaveOf(const NoteList &savedCopy)
{
    knownIdentity = savedCopy.knownIdentity;
    conflictCopy = savedCopy.conflictCopy;
}

std::string_view NoteList::fileContent() const
{
    return fileBytes ? std::string_view(fileBytes->data(), contentSize) : std::string_view();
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

QString noteFileNameFor(const QString &firstArgument)
{
    return firstArgument.isEmpty() ? QString::fromLatin1(DefaultNoteFile) : firstArgument;
}
