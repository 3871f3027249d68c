#include "NoteVersions.h"

#include "FileName.h"
#include "FileSystem.h"
#include "NoteFormat.h"
#include "SavedLines.h"
#include "VersionNames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

namespace fs = std::filesystem;

// How long and how many versions are kept of one note file; the newest always stays.
constexpr int MostDays = 60;
constexpr std::size_t MostCopies = 200;
constexpr std::uint64_t MostBytes = 50'000'000;
// The note file's name is cut to this many bytes in the folder's name, which must stay within
// the system's limit of 255; the hash tells the note files apart all the same.
constexpr std::size_t MostNameBytes = 150;
constexpr char VersionsEntry[] = "versions";
// In each versions folder, the path of the note file whose versions it holds: a folder that
// names another file is none of this note file's.
constexpr char NoteFileRecord[] = "note-file";
// A version, or the record, is written under such a name first and renamed once whole and
// checked: a version cut short by a crash is never under a version's name. Names with this
// start are no versions; a leftover one is removed by the next keep.
constexpr std::string_view PartialStart = ".partial-";
// The most bytes of a path that the record may hold.
constexpr std::size_t MostRecordBytes = 64 * 1024;
constexpr std::string_view LineEnd = "\r\n";

// Whether the entry of the open folder is a regular file of the user's, not through a link.
bool isOwnFile(int folder, const std::string &entry)
{
    const auto status = lookAt(folder, entry);
    return status && status->isRegular() && status->access.owner == runningUser();
}

// The versions in the open folder, the oldest first; anything else there is left out.
std::vector<VersionEntry> entriesIn(int folder)
{
    std::vector<VersionEntry> entries;
    for (const std::string &name : namesIn(folder)) {
        // Only a regular file of the user's is a version: a folder or a link by such a name is
        // none of ours, nor what another user put there while the folder was open to others.
        if (auto entry = parseVersionName(name); entry && isOwnFile(folder, name))
            entries.push_back(std::move(*entry));
    }
    sortByTime(entries);
    return entries;
}

// What a version holds: its size, its bytes piece by piece, and how to write them.
struct VersionContent
{
    std::uint64_t size = 0;
    // Calls `take` with each piece in order until it returns false; false then.
    std::function<bool(const std::function<bool(std::string_view)> &take)> eachPiece;
    FileFiller write;
};

VersionContent contentOf(std::string_view bytes)
{
    return {bytes.size(), [bytes](const auto &take) { return take(bytes); },
            [bytes](int fd) {
                return writeAll(fd, bytes);
            }};
}

// The lines of the list, each followed by CR LF, as a save writes them.
VersionContent contentOf(const NoteList &notes)
{
    return {savedSize(notes),
            [&notes](const auto &take) {
                for (const std::string_view line : notes.lines()) {
                    if (!take(line) || !take(LineEnd))
                        return false;
                }
                return true;
            },
            [&notes](int fd) {
                return writeSavedLines(fd, notes);
            }};
}

// Reads an open file in chunks, to compare it piece by piece.
class FileComparer
{
public:
    explicit FileComparer(int fd) : fd(fd) { }

    // Whether the file's next bytes are `piece`.
    bool next(std::string_view piece)
    {
        while (!piece.empty()) {
            if (start == end && !fill())
                return false;
            const std::size_t count = std::min(piece.size(), end - start);
            if (piece.substr(0, count) != std::string_view(chunk.data() + start, count))
                return false;
            piece.remove_prefix(count);
            start += count;
        }
        return true;
    }

private:
    bool fill()
    {
        const std::int64_t got = readSome(fd, chunk.data(), chunk.size());
        start = 0;
        end = got > 0 ? std::size_t(got) : 0;
        return got > 0;
    }

    int fd;
    std::array<char, 64 * 1024> chunk;
    std::size_t start = 0;
    std::size_t end = 0;
};

// Whether the open regular file, the user's own, holds exactly `content`, read from its start:
// its size first, then its bytes a chunk at a time, and nothing after them. Another user's file
// could be changed after it was compared.
bool holdsOpen(int fd, const VersionContent &content)
{
    const auto status = statusOf(fd);
    if (!status || !status->isRegular() || status->access.owner != runningUser()
        || std::uint64_t(status->identity.size) != content.size || !rewind(fd))
        return false;
    FileComparer comparer(fd);
    char after = 0;
    return content.eachPiece([&](std::string_view piece) { return comparer.next(piece); })
           && !comparer.next(std::string_view(&after, 1));
}

// The same for the regular file `entry` of the folder.
bool holds(int folder, const std::string &entry, const VersionContent &content)
{
    const auto file = openRegular(folder, entry, OpenFor::Reading);
    return file && holdsOpen(file->get(), content);
}

// A new name for a partial file: random, so that two keepers never share one.
std::string partialName()
{
    return std::string(PartialStart)
           + QByteArray::number(QRandomGenerator::global()->generate64(), 16).toStdString();
}

// Writes `content` as the new file `entry` of the open folder with exactly the permission bits
// `mode`: under a partial name first, flushed, read back and compared, then renamed, never over
// an existing name. The caller flushes the folder. A failure (NameTaken when `entry` is taken)
// leaves no file.
Result<> writeChecked(int folder, const std::string &entry, const VersionContent &content,
                      std::uint32_t mode)
{
    const std::string partial = partialName();
    // Read and written: it is read back before it is renamed.
    auto created = createExclusive(folder, partial, 0600, OpenFor::ReadingAndWriting);
    // A partial name taken is no version's name taken.
    if (!created)
        return failure(created.error().reason);
    FileDescriptor file = std::move(created).value();
    const auto discard = [&](FileError error) {
        file.reset();
        removeEntry(folder, partial);
        return error;
    };
    if (auto set = setModeOfNewFile(file.get(), mode & 0777); !set)
        return discard(std::move(set).error());
    if (auto filled = fillAndFlush(file.get(), [&](int fd) { return content.write(fd); }); !filled)
        return discard(std::move(filled).error());
    if (!holdsOpen(file.get(), content))
        return discard(failure(QStringLiteral("The file written does not hold what was written")));
    if (!file.close())
        return discard(systemFailure());
    if (auto moved = moveNoReplace(folder, partial, entry); !moved)
        return discard(std::move(moved).error());
    return {};
}

// Removes the partial files that a keep cut short left; only while the folder is locked, so
// that no keep under way loses its own, and only the user's own.
void removeLeftovers(int folder)
{
    for (const std::string &name : namesIn(folder)) {
        if (name.starts_with(PartialStart) && isOwnFile(folder, name))
            removeEntry(folder, name);
    }
}

// Whether the open folder's record names `noteFile`. A folder without one is nobody's yet.
enum class Record { Ours, Missing, Others };

Record recordIn(int folder, const std::string &noteFile)
{
    const auto file = openRegular(folder, NoteFileRecord, OpenFor::Reading);
    if (!file)
        return file.error().systemError == ENOENT ? Record::Missing : Record::Others;
    const auto status = statusOf(file->get());
    if (!status || !status->isRegular() || status->access.owner != runningUser()
        || std::uint64_t(status->identity.size) > MostRecordBytes)
        return Record::Others;
    return holdsOpen(file->get(), contentOf(noteFile)) ? Record::Ours : Record::Others;
}

// Makes sure the open folder is this note file's: its record names it, or is made to when
// there is none yet.
Result<> claimFolder(int folder, const std::string &noteFile)
{
    const FileError others = failure(
            QStringLiteral("The folder holds the versions of another file"));
    for (int tries = 0; tries < 2; ++tries) {
        switch (recordIn(folder, noteFile)) {
        case Record::Ours:
            return {};
        case Record::Others:
            return others;
        case Record::Missing:
            break;
        }
        auto written = writeChecked(folder, NoteFileRecord, contentOf(noteFile), 0600);
        if (written) {
            flushFolder(folder);
            return {};
        }
        // Another keep made it meanwhile: read it.
        if (written.error().kind != FileError::Kind::NameTaken)
            return written;
    }
    return others;
}

FileError keepFailed(const QString &name, FileError error)
{
    return std::move(error).as(FileError::Kind::SaveFailed, name);
}

fs::path withoutTrailingSeparator(fs::path path)
{
    if (!path.has_filename() && path.has_parent_path() && path.parent_path() != path)
        path = path.parent_path();
    return path;
}

fs::path absoluteNormal(const QString &name)
{
    std::error_code error;
    const fs::path path = fs::absolute(nativePath(name), error);
    return withoutTrailingSeparator((error ? nativePath(name) : path).lexically_normal());
}

// Lengths of stored lines, without the priority mark at their end.
std::size_t textLength(std::string_view line)
{
    return !line.empty() && (line.back() == NormalMark || line.back() == PriorityMark)
                   ? line.size() - 1
                   : line.size();
}

// Drops the old versions, then the oldest beyond MostCopies or MostBytes. A version is old when
// it is more than MostDays older than both the clock and the newest version other than
// `justKept`: a clock that ran ahead, or a long pause, makes no version old at once. The newest
// by its name and `justKept` always stay, whatever their age and size: with a clock that went
// back, the version just kept may have the oldest name. `spared` (the version being restored) is
// left out: never removed, nor counted. Best effort: a version that cannot be removed now is
// removed by a later keep.
void prune(int folder, const std::vector<VersionEntry> &entries, const std::string &justKept,
           const std::string &spared, const QDateTime &now)
{
    // Only the regular files are versions to drop and to count.
    std::vector<std::pair<const VersionEntry *, std::uint64_t>> kept;
    QDateTime newestOther = now; // the entries are the oldest first
    for (const VersionEntry &entry : entries) {
        if (entry.name != justKept)
            newestOther = entry.keptAt;
        if (entry.name == spared)
            continue;
        if (const auto status = lookAt(folder, entry.name); status && status->isRegular())
            kept.emplace_back(&entry, std::uint64_t(status->identity.size));
    }
    if (kept.size() < 2)
        return;
    std::uint64_t total = 0;
    for (const auto &version : kept)
        total += version.second;
    std::size_t count = kept.size();
    const QDateTime oldestKept = std::min(now, newestOther).addDays(-MostDays);
    bool removed = false;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        const auto &[entry, size] = kept[i];
        if (!(entry->keptAt < oldestKept || count > MostCopies || total > MostBytes))
            break;
        if (entry->name == justKept)
            continue;
        removeEntry(folder, entry->name);
        total -= size;
        --count;
        removed = true;
    }
    if (removed)
        flushFolder(folder);
}

// The state folder's parent is the user's, links and all; from the state folder on, every folder
// is the program's own.
Result<FileDescriptor> openVersionsFolder(const QString &versionsFolder)
{
    const fs::path folderPath = nativePath(versionsFolder);
    const fs::path state = folderPath.parent_path().parent_path();
    if (auto made = makePrivateFolder(state.parent_path()); !made)
        return keepFailed(fileNameFromPath(state.parent_path()), std::move(made).error());
    auto opened = openFolder(state.parent_path());
    if (!opened)
        return keepFailed(fileNameFromPath(state.parent_path()), std::move(opened).error());
    FileDescriptor folder = std::move(opened).value();
    fs::path reached = state.parent_path();
    for (const fs::path &step :
         {state.filename(), fs::path(VersionsEntry), folderPath.filename()}) {
        reached /= step;
        auto entered = enterOwnFolder(folder.get(), step.native());
        if (!entered)
            return keepFailed(fileNameFromPath(reached), std::move(entered).error());
        folder = std::move(entered).value();
    }
    return folder;
}

// `name` cannot be read, for `error`.
FileError unreadable(const QString &name, FileError error)
{
    return std::move(error).as(FileError::Kind::LoadFailed, name);
}

// Opens the entry of the open folder to be read: once, never through a link, a regular file of
// the user's; what was opened is what is read. Else `notOurs`, or why it cannot be read.
Result<FileDescriptor> openOwnVersion(int folder, const std::string &entry,
                                      const FileError &notOurs)
{
    auto file = openRegular(folder, entry, OpenFor::Reading);
    if (!file) {
        const int error = file.error().systemError;
        return error == ELOOP || error == ENOENT ? notOurs
                                                 : unreadable(notOurs.fileName, file.error());
    }
    const auto status = statusOf(file->get());
    if (!status)
        return unreadable(notOurs.fileName, systemFailure());
    if (!status->isRegular() || status->access.owner != runningUser())
        return notOurs;
    return file;
}

// Writes the version under the first free name of its second, and flushes the folder. Returns
// that name.
Result<std::string> writeVersion(const QString &versionsFolder, int folder,
                                 const std::vector<VersionEntry> &entries,
                                 const VersionContent &content, VersionReason why,
                                 std::uint32_t mode, const QDateTime &time)
{
    const std::string stamp = versionStamp(time);
    int number = 1;
    for (const VersionEntry &entry : entries) {
        if (entry.name.starts_with(stamp))
            number = std::max(number, entry.number + 1);
    }
    constexpr int MostTries = 1000;
    for (int tries = 0;; ++tries, ++number) {
        std::string name = versionName(stamp, why, number);
        auto written = writeChecked(folder, name, content, mode);
        if (written) {
            flushFolder(folder);
            return name;
        }
        // The failure may be the partial file's: the folder is what to name.
        if (written.error().kind != FileError::Kind::NameTaken || tries == MostTries)
            return keepFailed(versionsFolder, std::move(written).error());
    }
}

// Keeps `content` unless the newest version holds it already, then prunes; says which version
// holds it. Out of memory, the version is not kept, and the save goes on.
Result<std::string> keepContent(const QString &versionsFolder, const std::string &noteFile,
                                const VersionContent &content, VersionReason why,
                                std::uint32_t mode, const QDateTime &now,
                                const std::string &spared = {})
{
    try {
        Result<FileDescriptor> folder = openVersionsFolder(versionsFolder);
        if (!folder)
            return std::move(folder).error();
        const int fd = folder->get();
        // Other keeps of the folder end first, so that their partial files are theirs no more.
        // Where the file system has no such locks, leftovers stay.
        FolderLock lock(fd);
        if (lock.waitAlone())
            removeLeftovers(fd);
        if (auto claimed = claimFolder(fd, noteFile); !claimed)
            return keepFailed(versionsFolder, std::move(claimed).error());
        const QDateTime time = (now.isValid() ? now : QDateTime::currentDateTime()).toUTC();
        std::vector<VersionEntry> entries = entriesIn(fd);
        std::string keptAs;
        if (!entries.empty() && holds(fd, entries.back().name, content)) {
            keptAs = entries.back().name;
        } else {
            Result<std::string> written = writeVersion(versionsFolder, fd, entries, content, why,
                                                       mode, time);
            if (!written)
                return std::move(written).error();
            keptAs = std::move(written).value();
            entries = entriesIn(fd);
        }
        prune(fd, entries, keptAs, spared, time);
        return keptAs;
    } catch (const std::bad_alloc &) {
        return keepFailed(versionsFolder, failure(QStringLiteral("Not enough memory")));
    }
}

// The result of a keep for the callers: the version's whole name, or why none holds it.
Result<QString> told(const QString &versionsFolder, Result<std::string> kept)
{
    if (!kept)
        return std::move(kept).error();
    return versionsFolder + QLatin1Char('/') + fileNameFromNative(QByteArray::fromStdString(*kept));
}

} // namespace

QString userStateFolder()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    // The rules ignore a relative path.
    if (state.startsWith('/'))
        return fileNameFromNative(state) + QStringLiteral("/vpagly");
    const QByteArray home = qgetenv("HOME");
    const QString homeFolder = home.isEmpty() ? QDir::homePath() : fileNameFromNative(home);
    return homeFolder + QStringLiteral("/.local/state/vpagly");
}

NoteVersions::NoteVersions(const QString &noteFile, const QString &stateFolder)
{
    // Any name of the note file gives the same folder: the path with its links followed.
    fs::path file = absoluteNormal(noteFile);
    std::error_code error;
    if (const fs::path real = fs::weakly_canonical(file, error); !error)
        file = real;
    noteFilePath = file.native();
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(noteFilePath),
                                                     QCryptographicHash::Sha256)
                                    .toHex();
    const std::string name = file.filename().native().substr(0, MostNameBytes) + '-'
                             + hash.toStdString();
    versionsFolder = fileNameFromPath(absoluteNormal(stateFolder) / VersionsEntry / name);
}

Result<QString> NoteVersions::keep(std::string_view content, VersionReason why, std::uint32_t mode,
                                   const QDateTime &now)
{
    return told(versionsFolder,
                keepContent(versionsFolder, noteFilePath, contentOf(content), why, mode, now));
}

Result<QString> NoteVersions::keepBeforeRestore(std::string_view content, std::uint32_t mode,
                                                const QDateTime &now, const QString &restoring)
{
    return told(versionsFolder, keepContent(versionsFolder, noteFilePath, contentOf(content),
                                            VersionReason::BeforeRestore, mode, now,
                                            absoluteNormal(restoring).filename().native()));
}

Result<QString> NoteVersions::keep(const NoteList &notes, VersionReason why, std::uint32_t mode,
                                   const QDateTime &now)
{
    return told(versionsFolder,
                keepContent(versionsFolder, noteFilePath, contentOf(notes), why, mode, now));
}

bool NoteVersions::keptBeforeSaveOn(QDate day) const
{
    const std::vector<KeptVersion> versions = list();
    return std::any_of(versions.begin(), versions.end(), [&](const KeptVersion &version) {
        return version.reason != VersionReason::ReplacedFromOutside
               && version.reason != VersionReason::BeforeRestore
               && version.keptAt.toLocalTime().date() == day;
    });
}

std::optional<VersionReason> NoteVersions::newestReason() const
{
    const std::vector<KeptVersion> versions = list();
    return versions.empty() ? std::nullopt : std::optional(versions.back().reason);
}

// From the state folder on, as a keep goes, but making nothing: an empty descriptor when a
// folder is not there yet.
Result<FileDescriptor> NoteVersions::openOwnFolder() const
{
    const fs::path folderPath = nativePath(versionsFolder);
    const fs::path state = folderPath.parent_path().parent_path();
    const auto refused = [&](const QString &reason) {
        return FileError{FileError::Kind::Failed, versionsFolder, reason};
    };
    auto opened = openFolder(state.parent_path());
    if (!opened && opened.error().systemError == ENOENT)
        return FileDescriptor();
    if (!opened)
        return refused(opened.error().reason);
    FileDescriptor folder = std::move(opened).value();
    for (const fs::path &step :
         {state.filename(), fs::path(VersionsEntry), folderPath.filename()}) {
        auto next = openFolderIn(folder.get(), step.native());
        if (!next && next.error().systemError == ENOENT)
            return FileDescriptor();
        if (!next && next.error().systemError == ELOOP)
            return refused(QStringLiteral("A symbolic link stands where the folder should be"));
        if (!next)
            return refused(next.error().reason);
        const auto status = statusOf(next->get());
        if (!status)
            return refused(reasonOfErrno());
        // What another user's folder holds is no version of ours.
        if (status->access.owner != runningUser())
            return refused(QStringLiteral("The folder belongs to another user"));
        folder = std::move(next).value();
    }
    switch (recordIn(folder.get(), noteFilePath)) {
    case Record::Ours:
        return folder;
    case Record::Missing:
        return FileDescriptor(); // nothing kept there yet
    case Record::Others:
        break;
    }
    return refused(QStringLiteral("The folder holds the versions of another file"));
}

Result<> NoteVersions::folderUsable() const
{
    auto folder = openOwnFolder();
    if (!folder)
        return std::move(folder).error();
    return {};
}

std::vector<KeptVersion> NoteVersions::list() const
{
    std::vector<KeptVersion> versions;
    const Result<FileDescriptor> folder = openOwnFolder();
    if (!folder || !*folder)
        return versions;
    for (VersionEntry &entry : entriesIn(folder->get())) {
        versions.push_back({versionsFolder + QLatin1Char('/')
                                    + fileNameFromNative(QByteArray::fromStdString(entry.name)),
                            entry.keptAt, entry.reason});
    }
    return versions;
}

Result<FileDescriptor> NoteVersions::open(const QString &version) const
{
    const FileError notOurs{
            FileError::Kind::NotAVersion, version,
            QStringLiteral("Not a kept version of %1")
                    .arg(fileNameFromNative(QByteArray::fromStdString(noteFilePath)))};
    const fs::path path = absoluteNormal(version);
    if (!parseVersionName(path.filename().native()))
        return notOurs;
    const Result<FileDescriptor> folder = openOwnFolder();
    // The folder named in `version`, by whatever links lead to it, must be this folder itself.
    const auto named = openFolder(path.parent_path());
    const auto own = folder && *folder ? statusOf(folder->get()) : std::nullopt;
    const auto seen = named ? statusOf(named->get()) : std::nullopt;
    if (!own || !seen || !sameFile(own->identity, seen->identity))
        return notOurs;
    return openOwnVersion(folder->get(), path.filename().native(), notOurs);
}

Result<FileDescriptor> NoteVersions::openAny(const QString &version, const QString &stateFolder)
{
    const FileError notOurs{FileError::Kind::NotAVersion, version,
                            QStringLiteral("Not one of the user's own kept versions")};
    if (!isVersionFile(version, stateFolder))
        return notOurs;
    const fs::path path = absoluteNormal(version);
    const auto folder = openFolder(path.parent_path());
    const auto status = folder ? statusOf(folder->get()) : std::nullopt;
    if (!status || status->access.owner != runningUser())
        return notOurs;
    return openOwnVersion(folder->get(), path.filename().native(), notOurs);
}

bool NoteVersions::isVersionFile(const QString &path, const QString &stateFolder)
{
    const auto isVersionIn = [](const fs::path &file, const fs::path &versions) {
        return file.parent_path().parent_path() == versions
               && isFolderNameOfNoteFile(file.parent_path().filename().native())
               && parseVersionName(file.filename().native());
    };
    const fs::path file = absoluteNormal(path);
    const fs::path versions = absoluteNormal(stateFolder) / VersionsEntry;
    if (isVersionIn(file, versions))
        return true;
    // The same file by other names: links in either path.
    std::error_code fileError, versionsError;
    const fs::path realFile = fs::weakly_canonical(file, fileError);
    const fs::path realVersions = fs::weakly_canonical(versions, versionsError);
    return !fileError && !versionsError && isVersionIn(realFile, realVersions);
}

bool noteCutToLessThanHalf(std::string_view older, std::string_view newer)
{
    return textLength(newer) * 2 < textLength(older);
}

// Unchanged notes are matched first, wherever they went. A note left over may have been edited
// in place: it pairs with the line at its own index when that line is new too and no note of
// `older`. Then it is lost only when cut to less than half; a note with no such pair is lost.
std::optional<std::size_t> firstNoteLost(NoteLines older, NoteLines newer)
{
    std::unordered_map<std::string_view, std::size_t> inNewer; // newer's lines not matched yet
    inNewer.reserve(newer.size());
    for (const std::string_view line : newer)
        ++inNewer[line];
    std::unordered_map<std::string_view, std::size_t> inOlder; // older's lines not matched yet
    inOlder.reserve(older.size());
    for (const std::string_view line : older)
        ++inOlder[line];
    const auto take = [](auto &counts, std::string_view line) {
        const auto found = counts.find(line);
        if (found == counts.end() || found->second == 0)
            return false;
        --found->second;
        return true;
    };
    std::vector<bool> olderMatched(older.size());
    for (std::size_t i = 0; i < older.size(); ++i)
        olderMatched[i] = take(inNewer, older[i]);
    std::vector<bool> newerMatched(newer.size());
    for (std::size_t i = 0; i < newer.size(); ++i)
        newerMatched[i] = take(inOlder, newer[i]);

    std::unordered_set<std::string_view> olderLines(older.begin(), older.end());
    for (std::size_t i = 0; i < older.size(); ++i) {
        if (olderMatched[i])
            continue;
        const bool paired = i < newer.size() && !newerMatched[i] && !olderLines.contains(newer[i]);
        if (!paired || noteCutToLessThanHalf(older[i], newer[i]))
            return i;
    }
    return std::nullopt;
}
