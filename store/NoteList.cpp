#include "NoteList.h"

#include "NoteFormat.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>
#include <string_view>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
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

// Cuts the file's bytes into lines as they arrive, so the file never has to be in memory twice:
// a line ends at CR, LF or CR LF (which may straddle two chunks), a NUL ends the content, and a
// break at the very end adds no empty line.
class LineSplitter
{
public:
    // Room for the lines of a file of fileSize bytes if notes are short: growing the list step
    // by step would touch twice its memory, and only the part that is used is ever touched.
    explicit LineSplitter(std::size_t fileSize) { lines.reserve(fileSize / 32); }

    void feed(std::string_view chunk)
    {
        if (ended)
            return;
        if (const void *nul = std::memchr(chunk.data(), '\0', chunk.size())) {
            chunk = chunk.substr(0, static_cast<const char *>(nul) - chunk.data());
            ended = true;
        }
        std::size_t at = 0;
        if (afterCr && !chunk.empty() && chunk.front() == '\n')
            at = 1;
        afterCr = false;
        while (at < chunk.size()) {
            const std::size_t end = lineEnd(chunk, at);
            if (end == chunk.size()) {
                partial.append(chunk.substr(at));
                return;
            }
            partial.append(chunk.substr(at, end - at));
            lines.push_back(std::move(partial));
            partial.clear();
            at = end + 1;
            if (chunk[end] == '\r') {
                if (at == chunk.size())
                    afterCr = true;
                else if (chunk[at] == '\n')
                    ++at;
            }
        }
    }

    // A NUL has ended the content: nothing after it counts.
    bool hasEnded() const { return ended; }

    std::vector<std::string> finish()
    {
        if (!partial.empty())
            lines.push_back(std::move(partial));
        return std::move(lines);
    }

private:
    // The first CR or LF from `at` on, or the chunk's size.
    static std::size_t lineEnd(std::string_view chunk, std::size_t at)
    {
        const char *const begin = chunk.data() + at;
        const char *const end = chunk.data() + chunk.size();
        const char *lf = static_cast<const char *>(std::memchr(begin, '\n', end - begin));
        if (!lf)
            lf = end;
        const char *cr = static_cast<const char *>(std::memchr(begin, '\r', lf - begin));
        return std::size_t((cr ? cr : lf) - chunk.data());
    }

    std::vector<std::string> lines;
    std::string partial;
    bool afterCr = false;
    bool ended = false;
};

std::string joinLines(const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string content;
    content.reserve(size);
    for (const std::string &line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

NoteFileError loadError(const QString &fileName, const QString &reason)
{
    return {NoteFileError::Kind::LoadFailed, fileName, reason};
}

std::filesystem::path pathOf(const QString &name)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

QString qStringOf(const std::filesystem::path &path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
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

bool writeAll(QFile &file, std::string_view bytes)
{
    return bytes.empty() || file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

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

// Copies the file at `from` to the new file `to`, never over an existing one, with the same
// owner and permissions, and flushes it to the disk. Returns why it failed, leaving no copy.
std::optional<QString> copyToNewFile(const std::filesystem::path &from, const QString &to)
{
    QFile source(qStringOf(from));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return source.errorString();
    QFile copy(to);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   source.permissions()))
        return copy.errorString();
    const auto discard = [&](const QString &reason) {
        copy.close();
        QFile::remove(to);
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

} // namespace

void setSaveStepHookForTesting(void (*hook)(SaveStep))
{
    saveStepHook = hook;
}

std::optional<NoteFileError> NoteList::load(const QString &name)
{
    // A folder, a device or a pipe is no note file: it could not be saved back, and reading a
    // pipe or a device may never end.
    const QFileInfo info(name);
    if (info.exists() && !info.isFile())
        return loadError(name, QStringLiteral("Not a regular file"));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return loadError(name, file.errorString());
    const auto identity = identityOfOpenFile(file);
    LineSplitter splitter(std::size_t(file.size()));
    std::array<char, 64 * 1024> chunk;
    qint64 got = 0;
    while (!splitter.hasEnded() && (got = file.read(chunk.data(), qint64(chunk.size()))) > 0)
        splitter.feed(std::string_view(chunk.data(), std::size_t(got)));
    if (got < 0)
        return loadError(name, file.errorString());

    std::vector<std::string> loaded = splitter.finish();
    if (loaded.empty())
        loaded.emplace_back(1, NormalMark);
    storedLines = std::move(loaded);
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
    const auto failed = [this](const QString &reason,
                               NoteFileError::Kind kind = NoteFileError::Kind::SaveFailed) {
        return NoteFileError{kind, noteFileName, reason};
    };
    const std::string content = joinLines(storedLines);

    std::error_code error;
    const fs::path target = replacedFile(pathOf(noteFileName), error);
    if (error)
        return failed(reasonOf(error));
    const fs::file_status status = fs::status(target, error);
    const bool exists = fs::exists(status);
    if (error && status.type() != fs::file_type::not_found)
        return failed(reasonOf(error));
    if (exists && !fs::is_regular_file(status))
        return failed(QStringLiteral("Not a regular file"));
    if (exists && !mayReplace(target, status.permissions()))
        return failed(QStringLiteral("The file is read-only"));

    // One fixed name beside the file: a save killed half-way leaves at most this one file, and
    // the next save takes it over instead of leaving debris with random names.
    fs::path temporary = target;
    temporary += ".vpagly-save";
    if (fs::is_directory(fs::symlink_status(temporary, error)))
        return failed(QStringLiteral("A folder is in the way of the temporary file"));
    fs::remove(temporary, error);

    QFile file(qStringOf(temporary));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    const auto discard = [&](const QString &reason,
                             NoteFileError::Kind kind = NoteFileError::Kind::SaveFailed) {
        file.close();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failed(reason, kind);
    };
    if (exists) {
        keepOwner(file.handle(), target);
        fs::permissions(temporary, status.permissions(), error);
        if (error)
            return discard(reasonOf(error));
    }
    reached(SaveStep::TemporaryFileOpened);
    const std::string_view bytes = content;
    if (!writeAll(file, bytes.substr(0, bytes.size() / 2)))
        return discard(file.errorString());
    reached(SaveStep::HalfWritten);
    if (!writeAll(file, bytes.substr(bytes.size() / 2)))
        return discard(file.errorString());
    reached(SaveStep::Written);
    // The rename must never publish data that is still only in the cache.
    if (!flushToDisk(file.handle()))
        return discard(QStringLiteral("Cannot flush the file to the disk"));
    const auto savedIdentity = identityOfOpenFile(file);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString());
    reached(SaveStep::Flushed);

    // Checked as late as possible, so that another program has the least time to slip in.
    const auto current = identityOfFile(target);
    if (current && current != knownIdentity) {
        const QString copyName = freeConflictName(noteFileName);
        if (const auto copyError = copyToNewFile(target, copyName))
            return discard(*copyError, NoteFileError::Kind::ConflictCopyFailed);
        conflictCopy = copyName;
    }

    fs::rename(temporary, target, error);
    if (error)
        return discard(reasonOf(error));
    reached(SaveStep::Renamed);
    flushFolderToDisk(target.parent_path());
    reached(SaveStep::FolderFlushed);
    knownIdentity = savedIdentity;
    return std::nullopt;
}

void NoteList::replace(std::size_t index, std::string line)
{
    storedLines[index] = std::move(line);
}

void NoteList::appendNewNote()
{
    storedLines.push_back(newNoteLine(storedLines.size()));
}

void NoteList::remove(std::size_t index)
{
    storedLines.erase(storedLines.begin() + std::ptrdiff_t(index));
}

std::string newNoteLine(std::size_t count)
{
    return "New Note " + std::to_string(count + 1) + NormalMark;
}

QString noteFileNameFor(const QString &firstArgument)
{
    return firstArgument.isEmpty() ? QString::fromLatin1(DefaultNoteFile) : firstArgument;
}
