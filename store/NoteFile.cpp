#include "NoteFile.h"

#include "ConflictCopies.h"
#include "FileName.h"
#include "FileSystem.h"
#include "LineCutter.h"
#include "NoteFormat.h"
#include "SavedLines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The fixed name of a save's new file, after the note file's name. Sync tools are told to
// ignore "*.vpagly-save*", which the random names below match too.
constexpr char TemporarySuffix[] = ".vpagly-save";
// Versions of another program that one save copies aside before it gives up for this time.
constexpr int MostOtherVersions = 4;

FileError loadError(const QString &fileName, const QString &reason)
{
    return {FileError::Kind::LoadFailed, fileName, reason};
}

FileError loadError(const QString &fileName, FileError error)
{
    return std::move(error).as(FileError::Kind::LoadFailed, fileName);
}

QString reasonOf(const std::error_code &error)
{
    return QString::fromStdString(error.message());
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

} // namespace

// The note file opened for reading. A folder, a device or a pipe is no note file: it could not
// be saved back, and reading a pipe or a device may never end. It is looked at before it is
// opened, so that a device is never opened at all, and opened without following a link.
class NoteFileReader
{
public:
    // Opens the file, or says why it cannot be read. `expected`: the file that must be found
    // there.
    Result<> open(int folder, const std::string &entry, const std::optional<FileIdentity> &expected)
    {
        const auto seen = lookAt(folder, entry);
        if (!seen)
            return seen.error();
        if (seen->isLink())
            return failure(QStringLiteral("A symbolic link took the file's place"));
        if (!seen->isRegular())
            return failure(QStringLiteral("Not a regular file"));
        auto opened = openRegular(folder, entry, OpenFor::Reading);
        if (!opened)
            return std::move(opened).error();
        fd = std::move(opened).value();
        if (!(info = statusOf(fd.get())))
            return systemFailure();
        if (!info->isRegular() || !sameFile(info->identity, seen->identity)
            || (expected && !sameFile(info->identity, *expected)))
            return failure(QStringLiteral("The file changed while it was opened"));
        return {};
    }

    // The same for a file opened already, read from its start.
    Result<> adopt(FileDescriptor opened)
    {
        fd = std::move(opened);
        if (!fd || !(info = statusOf(fd.get())) || !rewind(fd.get()))
            return systemFailure();
        if (!info->isRegular())
            return failure(QStringLiteral("Not a regular file"));
        return {};
    }

    std::size_t size() const { return std::size_t(info->identity.size); }
    const FileStatus &status() const { return *info; }

    // The bytes read, 0 at the end, -1 on an error (errno says which).
    qint64 read(char *into, std::size_t most) { return readSome(fd.get(), into, most); }

private:
    FileDescriptor fd;
    std::optional<FileStatus> info;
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
struct NoteFile::Place
{
    NoteFilePlace where; // the loaded one, or the name itself when it became the note file
    FileDescriptor folder;
    FileStatus folderInfo;
    std::string entry; // the file's name in the folder
    Standing standing = Standing::Elsewhere;
    FileStatus info; // of what stands there, when something does
    QString why;
};

// A version of the note file that a save has copied aside.
Result<> NoteFile::load(const QString &name)
{
    // The name's links are followed here, and only here: what they lead to is the note file
    // from now on, whatever they are made to say later.
    std::error_code error;
    const fs::path absoluteName = fs::absolute(nativePath(name), error);
    const auto target = error ? std::nullopt : finalTarget(absoluteName, error);
    if (!target)
        return loadError(name, reasonOf(error));
    const auto folder = openFolder(target->parent_path());
    if (!folder)
        return loadError(name, folder.error());
    const auto folderInfo = statusOf(folder->get());
    if (!folderInfo)
        return loadError(name, systemFailure());
    const NoteFilePlace where{*target, folderInfo->identity.device, folderInfo->identity.inode,
                              folderInfo->access.owner, 0};
    if (auto read = readFrom(folder->get(), target->filename().native(), where, name, std::nullopt);
        !read)
        return read;
    notePlace.firstOwner = knownAccess.owner;
    return {};
}

Result<> NoteFile::reload()
{
    if (!knownIdentity)
        return loadError(noteFileName, QStringLiteral("No note file was loaded"));
    const Place found = locate();
    switch (found.standing) {
    case Standing::Loaded:
    case Standing::OtherVersion:
        break;
    case Standing::Missing:
        return loadError(noteFileName, systemFailure(ENOENT));
    case Standing::NotRegular:
        return loadError(noteFileName, QStringLiteral("Not a regular file"));
    case Standing::Unreachable:
        return loadError(noteFileName, found.why);
    case Standing::Elsewhere:
        return FileError{FileError::Kind::NotTheNoteFile, noteFileName, found.why};
    }
    return readFrom(found.folder.get(), found.entry, found.where, noteFileName,
                    found.info.identity);
}

Result<> NoteFile::readFrom(int folder, const std::string &entry, const NoteFilePlace &where,
                            const QString &name, const std::optional<FileIdentity> &expected)
{
    NoteFileReader file;
    if (auto opened = file.open(folder, entry, expected); !opened)
        return loadError(name, std::move(opened).error());
    return readAll(file, where, name);
}

Result<> NoteFile::loadOpened(FileDescriptor opened, const QString &name)
{
    NoteFileReader file;
    if (auto adopted = file.adopt(std::move(opened)); !adopted)
        return loadError(name, std::move(adopted).error());
    return readAll(file, NoteFilePlace{nativePath(name), 0, 0, 0, 0}, name);
}

Result<> NoteFile::readAll(NoteFileReader &file, const NoteFilePlace &where, const QString &name)
{
    LargeBuffer bytes;
    std::size_t size = 0;
    std::optional<LineCutter> cutter;
    try {
        if (!readAndCut(file, bytes, size, cutter))
            return loadError(name, systemFailure());
    } catch (const std::bad_alloc &) {
        return loadError(name, QStringLiteral("Not enough memory to hold the file"));
    }

    fileBytes = std::move(bytes);
    loadedSize = size;
    contentSize = cutter->sizeOfContent();
    list = NoteList(fileBytes, std::string_view(fileBytes.get(), contentSize), cutter->takeLines());
    noteFileName = name;
    notePlace = where;
    knownIdentity = file.status().identity;
    knownAccess = file.status().access;
    conflictCopies.clear();
    keptAside.clear();
    return {};
}

NoteFile::Place NoteFile::locate() const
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
        auto folder = openFolder(notePlace.file.parent_path());
        const auto folderInfo = folder ? statusOf(folder->get()) : std::nullopt;
        if (!folderInfo) {
            found.standing = Standing::Unreachable;
            found.why = folder ? reasonOfErrno() : folder.error().reason;
            return found;
        }
        found.folder = std::move(folder).value();
        found.folderInfo = *folderInfo;
        const bool sameFolder = folderInfo->identity.device == notePlace.folderDevice
                                && folderInfo->identity.inode == notePlace.folderInode
                                && folderInfo->access.owner == notePlace.folderOwner;
        // A folder made again at the same place (a sync tool, the user freeing space) is as
        // good as the old one when it is the user's own, as nobody else can make it so, and
        // reached through no link, which anybody who may write its parent could put there.
        if (sameFolder
            || (folderInfo->access.owner == runningUser()
                && reachedThroughNoLink(notePlace.file.parent_path()))) {
            examine(found);
            return found;
        }
    }
    // The name leads elsewhere now, or the note file's folder is another folder. Whoever could
    // do that could make the name lead to any file of the user's: only the name itself, when
    // it is a regular file of the running user's own, reached through no link, may become the
    // note file.
    // Its folder too must be reached through no link: a folder swapped for a link would send
    // the notes wherever the link's maker likes.
    const auto info = reachedThroughNoLink(name.parent_path()) ? lookAtPath(name) : std::nullopt;
    if (info && info->isRegular() && info->access.owner == runningUser()) {
        Place adopted;
        auto folder = openFolder(name.parent_path());
        const auto folderInfo = folder ? statusOf(folder->get()) : std::nullopt;
        if (folderInfo) {
            adopted.folder = std::move(folder).value();
            adopted.folderInfo = *folderInfo;
            adopted.where = {name, folderInfo->identity.device, folderInfo->identity.inode,
                             folderInfo->access.owner, notePlace.firstOwner};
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

void NoteFile::examine(Place &found) const
{
    found.entry = found.where.file.filename().native();
    const auto seen = lookAt(found.folder.get(), found.entry);
    if (seen)
        found.info = *seen;
    const std::uint32_t owner = found.info.access.owner;
    if (!seen) {
        found.standing = seen.error().systemError == ENOENT ? Standing::Missing
                                                            : Standing::Unreachable;
        found.why = seen.error().reason;
    } else if (found.info.isLink()) {
        found.standing = Standing::Elsewhere;
        found.why = QStringLiteral("A symbolic link took the note file's place");
    } else if (!found.info.isRegular()) {
        found.standing = Standing::NotRegular;
    } else if (isKnownFile(found.info.identity, owner)) {
        found.standing = Standing::Loaded;
    } else if (owner == runningUser() || owner == notePlace.firstOwner) {
        found.standing = Standing::OtherVersion;
    } else {
        // Taken in, it would let its owner decide where the notes go next: a file with a
        // second name of theirs is rewritten in place, a file they can read is read by them.
        found.standing = Standing::Elsewhere;
        found.why = QStringLiteral("A file of another user took the note file's place");
    }
}

NoteFileState NoteFile::noteFileState() const
{
    if (!knownIdentity)
        return NoteFileState::Unchanged;
    const Place found = locate();
    switch (found.standing) {
    case Standing::Loaded:
        return found.info.identity == *knownIdentity && found.where.file == notePlace.file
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

QString NoteFile::savedFileName() const
{
    return fileNameFromPath(notePlace.file);
}

Result<> NoteFile::save()
{
    conflictCopies.clear();
    // Running out of memory (a rewrite in place holds the old bytes whole) fails the save like
    // any other reason, on whichever thread it runs, before a byte of the file is written over.
    try {
        return saveNow();
    } catch (const std::bad_alloc &) {
        return saveError(QStringLiteral("Not enough memory to save the file"));
    }
}

Result<> NoteFile::saveNow()
{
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
        return saveError(found.why, FileError::Kind::NotTheNoteFile);
    }
    const bool exists = found.standing != Standing::Missing;
    if (exists && !mayReplace(found.folder.get(), found.entry, found.info))
        return saveError(QStringLiteral("The file is read-only"));

    // A rename would give the new notes to this name alone and leave the file's other names
    // with the old ones: a file with several names is always rewritten in place. Another file
    // in its place has parted from those names already.
    if (found.standing == Standing::Loaded && found.info.links > 1)
        return saveInPlace(found);
    std::optional<FileError> noTemporary;
    auto result = saveByRename(found, noTemporary);
    // No file can be made beside the note file (a folder the user may not write): the note
    // file itself, when there is one, is all that can still be written.
    // Only a folder the user may not write leaves the file itself as the one place to write; any
    // other failure to make a file (no inodes, no descriptors) fails the save, the file whole.
    if (!noTemporary)
        return result;
    if (exists && !mayWriteFolder(found.folder.get()))
        return saveInPlace(found);
    return saveError(std::move(*noTemporary));
}

Result<> NoteFile::saveByRename(Place &found, std::optional<FileError> &noTemporary)
{
    const int folder = found.folder.get();
    // The file's own permissions while it is the note file; those of the version loaded or last
    // saved when another file took its place, so that nobody else's mode widens who may read.
    const FileAccess access = found.standing == Standing::Loaded ? found.info.access : knownAccess;
    // One fixed name beside the file: a save killed half-way leaves at most this one file, and
    // a later save takes it over instead of leaving debris with random names. Only a regular
    // file of this user's is taken over, and only when no save is under way (see FolderLock);
    // anything else there is someone else's, and stays: the save goes to a random name instead.
    const std::string fixedName = fittedName(found.entry, TemporarySuffix);
    FolderLock lock(folder);
    if (lock.tryAlone()) {
        const auto leftover = lookAt(folder, fixedName);
        if (leftover && leftover->isRegular() && leftover->access.owner == runningUser())
            removeEntry(folder, fixedName);
    }
    lock.share();
    auto made = makeNewFile(folder, found.folderInfo, found.entry, TemporarySuffix, access, true);
    if (!made) {
        noTemporary = std::move(made).error();
        return {};
    }
    MadeFile temporary = std::move(made).value();
    const auto discard = [&](FileError error, FileError::Kind kind = FileError::Kind::SaveFailed) {
        temporary.removeFrom(folder);
        return saveError(std::move(error), kind);
    };
    reachedSaveStep(SaveStep::TemporaryFileOpened);
    if (auto content = writeContent(temporary.fd.get()); !content)
        return discard(std::move(content).error());
    // The rename must never publish data that is still only in the cache.
    std::optional<FileStatus> written;
    if (!flushToDisk(temporary.fd.get()) || !(written = statusOf(temporary.fd.get())))
        return discard(failure(QStringLiteral("Cannot flush the file to the disk")));
    if (!temporary.fd.close())
        return discard(systemFailure());
    reachedSaveStep(SaveStep::Flushed);

    // Checked as late as possible, so that another program has the least time to slip in; what
    // slips in all the same is swapped out, not lost.
    for (int round = 0;; ++round) {
        if (auto others = keepOtherVersions(found); !others) {
            temporary.removeFrom(folder);
            return others;
        }
        reachedSaveStep(SaveStep::ReadyToRename);
        const Swap swap = swapIntoPlace(folder, temporary.entry, found.entry);
        if (swap == Swap::Taken && round < MostOtherVersions)
            continue;
        if (swap == Swap::Taken)
            return discard(
                    failure(QStringLiteral("The note file kept changing while it was saved")),
                    FileError::Kind::ConflictCopyFailed);
        // The file itself is all that can still be written; the versions copied aside stay
        // copied.
        if (swap == Swap::Refused) {
            temporary.removeFrom(folder);
            return saveInPlace(found);
        }
        if (swap == Swap::Failed)
            return discard(systemFailure());
        if (swap == Swap::Exchanged)
            keepSwappedOutVersion(found, temporary.entry);
        break;
    }
    reachedSaveStep(SaveStep::Renamed);
    flushFolder(folder);
    reachedSaveStep(SaveStep::FolderFlushed);
    knownIdentity = written->identity;
    knownAccess = written->access;
    notePlace = found.where;
    keptAside.clear();
    return {};
}

// Not atomic: a crash or a failing disk part-way leaves the file half old, half new. Hence it is
// only the way where the rename cannot be, and it does what it can: room for the new content is
// made before any old byte is written over, and the file keeps its name, its other names, its
// owner and its permissions.
Result<> NoteFile::saveInPlace(Place &found)
{
    auto opened = openRegular(found.folder.get(), found.entry, OpenFor::ReadingAndWriting);
    if (!opened) {
        const int error = opened.error().systemError;
        if (error == ELOOP)
            return saveError(QStringLiteral("A symbolic link took the note file's place"),
                             FileError::Kind::NotTheNoteFile);
        // A pipe that nobody reads.
        if (error == ENXIO)
            return saveError(QStringLiteral("Not a regular file"));
        return saveError(std::move(opened).error());
    }
    FileDescriptor file = std::move(opened).value();
    std::optional<FileStatus> info = statusOf(file.get());
    if (!info)
        return saveError(systemFailure());
    if (!info->isRegular())
        return saveError(QStringLiteral("Not a regular file"));
    // Only the file loaded or last saved, or one of the user's own, is ever written over: the
    // notes written into another user's file would be theirs to read.
    if (!isKnownFile(info->identity, info->access.owner) && info->access.owner != runningUser())
        return saveError(QStringLiteral("A file of another user took the note file's place"),
                         FileError::Kind::NotTheNoteFile);
    reachedSaveStep(SaveStep::NoteFileOpened);
    // The very file about to be written over must be a version kept: another program's version
    // is copied aside before any of its bytes go.
    for (int round = 0;; ++round) {
        if (auto others = keepOtherVersions(found); !others)
            return others;
        if (!(info = statusOf(file.get())))
            return saveError(systemFailure());
        if (isKept(info->identity))
            break;
        if (round == MostOtherVersions)
            return saveError(QStringLiteral("The note file kept changing while it was saved"),
                             FileError::Kind::ConflictCopyFailed);
    }
    const int fd = file.get();
    // Not atomic: a write that fails half way would leave old and new notes mixed. The old
    // bytes are read first and put back then, and the file as it is afterwards counts as ours,
    // so that the next save does not take the failed attempt for another program's change.
    const std::int64_t oldSize = info->identity.size;
    const auto newSize = std::int64_t(savedSize(list));
    const std::optional<std::string> old = contentOf(fd, std::size_t(oldSize));
    if (!old)
        return saveError(systemFailure());
    const auto failed = [&](FileError error) {
        putBack(fd, *old);
        if (const auto after = statusOf(fd))
            knownIdentity = after->identity;
        return saveError(std::move(error));
    };
    if (auto room = reserveSpace(fd, oldSize, newSize); !room)
        return failed(std::move(room).error());
    if (auto content = writeContent(fd); !content)
        return failed(std::move(content).error());
    if (!setLength(fd, newSize))
        return failed(failure(QStringLiteral("Cannot set the length of the file")));
    if (!flushToDisk(fd))
        return failed(failure(QStringLiteral("Cannot flush the file to the disk")));
    // Our own write must not look like another program's change, even when the close fails.
    if (!(info = statusOf(fd)))
        return saveError(systemFailure());
    knownIdentity = info->identity;
    knownAccess = info->access;
    notePlace = found.where;
    keptAside.clear();
    if (!file.close())
        return saveError(systemFailure());
    reachedSaveStep(SaveStep::Flushed);
    return {};
}

Result<> NoteFile::writeContent(int fd) const
{
    const std::size_t size = savedSize(list);
    SavedLinesWriter writer(fd, list);
    if (auto half = writer.writeUntil(size / 2); !half)
        return half;
    reachedSaveStep(SaveStep::HalfWritten);
    if (auto whole = writer.writeUntil(size); !whole)
        return whole;
    reachedSaveStep(SaveStep::Written);
    return {};
}

// Compared by device and inode, and by owner: a deleted file's inode number may go to the next
// file made, and another user's file must never pass for the user's.
bool NoteFile::isKnownFile(const FileIdentity &identity, std::uint32_t owner) const
{
    return knownIdentity && sameFile(identity, *knownIdentity) && owner == knownAccess.owner;
}

bool NoteFile::isKept(const FileIdentity &identity) const
{
    if (knownIdentity && identity == *knownIdentity)
        return true;
    // A file still being written when its copy gave up is not copied again for every write.
    return std::ranges::any_of(keptAside, [&](const Version &version) {
        return version.identity == identity
               || (version.incomplete && sameFile(version.identity, identity));
    });
}

Result<> NoteFile::keepOtherVersions(const Place &found)
{
    for (int copies = 0;; ++copies) {
        const auto now = lookAt(found.folder.get(), found.entry);
        if (!now) {
            if (now.error().systemError == ENOENT)
                return {};
            return saveError(now.error(), FileError::Kind::ConflictCopyFailed);
        }
        if (now->isLink())
            return saveError(QStringLiteral("A symbolic link took the note file's place"),
                             FileError::Kind::NotTheNoteFile);
        // Refused at once, never opened: opening a pipe may wait for ever.
        if (!now->isRegular())
            return saveError(QStringLiteral("Not a regular file"));
        if (isKept(now->identity))
            return {};
        if (copies == MostOtherVersions)
            return saveError(QStringLiteral("The note file kept changing while it was copied"),
                             FileError::Kind::ConflictCopyFailed);
        auto copied = copyAside(found.folder.get(), found.entry, *now, noteFileName);
        if (!copied)
            return saveError(std::move(copied).error(), FileError::Kind::ConflictCopyFailed);
        const CopiedVersion &other = *copied;
        keptAside.push_back({other.identity, other.copy.mayBeIncomplete});
        conflictCopies.push_back(other.copy);
    }
}

void NoteFile::keepSwappedOutVersion(const Place &found, const std::string &temporary)
{
    const int folder = found.folder.get();
    const auto out = lookAt(folder, temporary);
    // Not a version of the notes (a link, a folder, a pipe) and not this program's: left where
    // the swap put it.
    if (!out || !out->isRegular())
        return;
    // Only a version exactly as it was kept goes: a file that another program went on writing
    // after its copy gave up holds more now, and stays as a copy of its own.
    const FileIdentity identity = out->identity;
    if ((knownIdentity && identity == *knownIdentity)
        || std::ranges::any_of(
                keptAside, [&](const Version &version) { return version.identity == identity; })) {
        removeEntry(folder, temporary);
        return;
    }
    // A version that landed after the last look, kept as a conflict copy beside the note file's
    // name; where that folder takes no such name (the name is a link into another file system),
    // beside the file itself. Never left at the temporary name, which the next save takes over.
    auto renamed = renameToConflictCopy(folder, temporary, noteFileName);
    if (!renamed)
        renamed = renameToConflictCopy(folder, temporary, fileNameFromPath(found.where.file));
    conflictCopies.push_back(
            {renamed ? *renamed : fileNameFromPath(found.where.file.parent_path() / temporary),
             false});
}

FileError NoteFile::saveError(const QString &reason, FileError::Kind kind) const
{
    return FileError{kind, noteFileName, reason};
}

FileError NoteFile::saveError(FileError error, FileError::Kind kind) const
{
    return std::move(error).as(kind, noteFileName);
}

Result<QString> NoteFile::writeToNewFile(const QString &folder, const QString &baseName,
                                         const QString &tag) const
{
    const auto failed = [](const QString &name, FileError error) {
        return std::move(error).as(FileError::Kind::SaveFailed, name);
    };
    const fs::path folderPath = nativePath(folder);
    Result<FileDescriptor> opened = openOwnFolder(folderPath);
    if (!opened)
        return failed(folder, std::move(opened).error());
    const int into = opened->get();
    const std::string base = nativePath(baseName).native();
    constexpr int MostTries = 1000;
    for (int number = 1; number <= MostTries; ++number) {
        const std::string entry = fittedName(
                base, nativePath(tag).native() + (number > 1 ? '-' + std::to_string(number) : ""));
        const QString name = fileNameFromPath(folderPath / entry);
        // For the owner alone from the start, whatever the umask says.
        auto written = writeWholeNewFile(into, entry, 0600,
                                         [this](int fd) { return writeContent(fd); });
        if (!written && written.error().kind == FileError::Kind::NameTaken)
            continue;
        if (!written)
            return failed(name, std::move(written).error());
        flushFolder(into);
        return name;
    }
    return failed(folder, failure(QStringLiteral("Every name for the copy is taken")));
}

std::string_view NoteFile::loadedFile() const
{
    return fileBytes ? std::string_view(fileBytes.get(), loadedSize) : std::string_view();
}

std::size_t NoteFile::bytesIgnoredAtLoad() const
{
    return fileBytes ? loadedSize - contentSize : 0;
}

void NoteFile::takeSaveOf(const NoteFile &savedCopy)
{
    notePlace = savedCopy.notePlace;
    knownIdentity = savedCopy.knownIdentity;
    knownAccess = savedCopy.knownAccess;
    conflictCopies = savedCopy.conflictCopies;
    keptAside = savedCopy.keptAside;
}
