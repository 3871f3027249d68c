#include "NoteVersions.h"

#include "FileName.h"
#include "NoteFormat.h"

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

// The versions folder is walked through open folders, never following a link, as the note file
// is saved: the program runs on Linux.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// How long and how many versions are kept of one note file; the newest always stays.
constexpr int MostDays = 60;
constexpr std::size_t MostCopies = 200;
constexpr std::uint64_t MostBytes = 50 * 1024 * 1024;
// Hex digits of the hash of the note file's path in its versions folder's name: enough to tell
// apart the few note files of one user that share a name.
constexpr int HashDigits = 8;
// The note file's name is cut to this many bytes in the folder's name, which must stay within
// the system's limit of 255; the hash tells the note files apart all the same.
constexpr std::size_t MostNameBytes = 200;
constexpr char VersionsEntry[] = "versions";
// yyyyMMdd-HHmmss, the time a version was kept.
constexpr std::size_t StampLength = 15;

struct ReasonName
{
    VersionReason reason;
    std::string_view name;
};

constexpr std::array<ReasonName, 6> ReasonNames{{
        {VersionReason::FirstSaveOfDay, "day"},
        {VersionReason::NoteRemoved, "removed"},
        {VersionReason::NoteShortened, "shortened"},
        {VersionReason::ReplacedFromOutside, "replaced"},
        {VersionReason::BytesAfterNul, "nul"},
        {VersionReason::BeforeRestore, "restore"},
}};

std::string_view nameOf(VersionReason reason)
{
    for (const ReasonName &known : ReasonNames) {
        if (known.reason == reason)
            return known.name;
    }
    return "version";
}

QString reasonOfErrno(int error = errno)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

// An open file or folder, closed when the object goes.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) { }
    Descriptor(Descriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) { }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }

    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    int fd = -1;
};

// A version's file in the folder: its name, parsed.
struct Entry
{
    std::string name;
    QDateTime keptAt;
    VersionReason reason;
    int number = 1; // among the versions kept in the same second
};

bool allDigits(std::string_view text)
{
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberAt(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// "yyyyMMdd-HHmmss-<reason>", then "-2", "-3", ... for more versions in the same second. Any
// other name is none of ours.
std::optional<Entry> parseName(std::string_view name)
{
    if (name.size() < StampLength + 2 || name[8] != '-' || name[StampLength] != '-'
        || !allDigits(name.substr(0, 8)) || !allDigits(name.substr(9, 6)))
        return std::nullopt;
    const QDate date(numberAt(name.substr(0, 4)), numberAt(name.substr(4, 2)),
                     numberAt(name.substr(6, 2)));
    const QTime time(numberAt(name.substr(9, 2)), numberAt(name.substr(11, 2)),
                     numberAt(name.substr(13, 2)));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const std::string_view rest = name.substr(StampLength + 1);
    for (const ReasonName &known : ReasonNames) {
        if (!rest.starts_with(known.name))
            continue;
        const std::string_view after = rest.substr(known.name.size());
        int number = 1;
        if (!after.empty()) {
            // "-2" and on; never "-1" nor "-02", so that a version has one name only.
            if (after.size() < 2 || after[0] != '-' || after[1] == '0'
                || !allDigits(after.substr(1)))
                continue;
            number = numberAt(after.substr(1));
            if (number < 2)
                continue;
        }
        return Entry{std::string(name), QDateTime(date, time), known.reason, number};
    }
    return std::nullopt;
}

std::string stampOf(const QDateTime &localTime)
{
    return localTime.toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
}

std::string nameFor(const std::string &stamp, VersionReason reason, int number)
{
    std::string name = stamp + '-' + std::string(nameOf(reason));
    if (number > 1)
        name += '-' + std::to_string(number);
    return name;
}

bool isFolderNameOfNoteFile(std::string_view name)
{
    if (name.size() < HashDigits + 2 || name[name.size() - HashDigits - 1] != '-')
        return false;
    const std::string_view hash = name.substr(name.size() - HashDigits);
    return std::all_of(hash.begin(), hash.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Oldest first: by the time in the name, then by the number within that second.
void sortByTime(std::vector<Entry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.keptAt != b.keptAt ? a.keptAt < b.keptAt : a.number < b.number;
    });
}

// The versions in the open folder, the oldest first; anything else there is left out.
std::vector<Entry> entriesIn(int folder)
{
    std::vector<Entry> entries;
    // fdopendir() takes over the descriptor it is given: a copy, so that `folder` stays open.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return entries;
    DIR *listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return entries;
    }
    ::rewinddir(listing);
    while (const dirent *found = ::readdir(listing)) {
        // Only a regular file is a version: a folder or a link by such a name is none of ours.
        struct stat info
        {
        };
        if (auto entry = parseName(found->d_name);
            entry && ::fstatat(folder, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode))
            entries.push_back(std::move(*entry));
    }
    ::closedir(listing);
    sortByTime(entries);
    return entries;
}

// Whether the regular file `entry` of the folder holds exactly `content`.
bool holds(int folder, const std::string &entry, std::string_view content)
{
    const Descriptor file(
            ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info
    {
    };
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || std::uint64_t(info.st_size) != content.size())
        return false;
    std::array<char, 64 * 1024> chunk;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(file.get(), chunk.data(),
                                   std::min(chunk.size(), content.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0
            || content.substr(done, std::size_t(got))
                       != std::string_view(chunk.data(), std::size_t(got)))
            return false;
        done += std::size_t(got);
    }
    return true;
}

using FolderOrError = std::variant<Descriptor, QString>;

// Makes the missing folders of `folder` and their missing parents, each for the owner alone.
std::optional<QString> makeFolders(const fs::path &folder)
{
    struct stat info
    {
    };
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? std::nullopt
                                     : std::optional<QString>(QStringLiteral("Not a folder"));
    if (errno != ENOENT)
        return reasonOfErrno();
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto parentError = makeFolders(folder.parent_path()))
            return parentError;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return reasonOfErrno();
    return std::nullopt;
}

// Opens the folder `entry` of the open folder `parent`, made here for the owner alone when it
// is missing. Only a folder of the user's own is gone into, never a link: a folder that another
// user could write, or a link that another user could point anywhere, would let them read the
// versions or make the program write elsewhere. A folder of ours that others may read is made
// ours alone again.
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
    Descriptor folder(
            ::openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info
    {
    };
    if (!folder || ::fstat(folder.get(), &info) != 0)
        return reasonOfErrno();
    if (info.st_dev != seen.st_dev || info.st_ino != seen.st_ino)
        return QStringLiteral("The folder changed while it was opened");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("The folder belongs to another user");
    // Made here: exactly 0700, whatever the umask took. Found: no more than the owner's bits,
    // never more than the owner had, so that a folder made read-only stays so.
    const mode_t wanted = made ? 0700 : (info.st_mode & 0700);
    if ((info.st_mode & 07777) != wanted && ::fchmod(folder.get(), wanted) != 0)
        return reasonOfErrno();
    return folder;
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

// Drops the versions older than MostDays, then the oldest beyond MostCopies or MostBytes. Best
// effort: a version that cannot be removed now is removed by a later keep.
void prune(int folder, const std::vector<Entry> &entries, const QDateTime &now)
{
    if (entries.size() < 2)
        return;
    // Only the regular files are versions to drop and to count.
    std::vector<std::pair<const Entry *, std::uint64_t>> kept;
    for (const Entry &entry : entries) {
        struct stat info
        {
        };
        if (::fstatat(folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode))
            kept.emplace_back(&entry, std::uint64_t(info.st_size));
    }
    std::uint64_t total = 0;
    for (const auto &version : kept)
        total += version.second;
    const QDateTime oldestKept = now.addDays(-MostDays);
    std::size_t first = 0; // the oldest version still kept
    bool removed = false;
    // The newest always stays, whatever its age and size.
    while (kept.size() - first > 1
           && (kept[first].first->keptAt < oldestKept || kept.size() - first > MostCopies
               || total > MostBytes)) {
        ::unlinkat(folder, kept[first].first->name.c_str(), 0);
        total -= kept[first].second;
        ++first;
        removed = true;
    }
    if (removed)
        ::fsync(folder);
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
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(file.native()),
                                                     QCryptographicHash::Sha256)
                                    .toHex()
                                    .left(HashDigits);
    const std::string name = file.filename().native().substr(0, MostNameBytes) + '-'
                             + hash.toStdString();
    versionsFolder = fileNameFromPath(absoluteNormal(stateFolder) / VersionsEntry / name);
}

std::optional<NoteFileError> NoteVersions::keep(std::string_view content, VersionReason why,
                                                std::uint32_t mode, const QDateTime &now)
{
    const auto failed = [](const QString &name, const QString &reason) {
        return NoteFileError{NoteFileError::Kind::SaveFailed, name, reason};
    };
    // The state folder's parent is the user's, links and all; from the state folder on, every
    // folder is the program's own.
    const fs::path folderPath = nativePath(versionsFolder);
    const fs::path noteEntry = folderPath.filename();
    const fs::path state = folderPath.parent_path().parent_path();
    if (auto error = makeFolders(state.parent_path()))
        return failed(fileNameFromPath(state.parent_path()), *error);
    FolderOrError folder(
            Descriptor(::open(state.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
    if (!std::get<Descriptor>(folder))
        return failed(fileNameFromPath(state.parent_path()), reasonOfErrno());
    fs::path reached = state.parent_path();
    for (const fs::path &step : {state.filename(), fs::path(VersionsEntry), noteEntry}) {
        reached /= step;
        folder = enterOwnFolder(std::get<Descriptor>(folder).get(), step.native());
        if (const auto *why = std::get_if<QString>(&folder))
            return failed(fileNameFromPath(reached), *why);
    }
    const int fd = std::get<Descriptor>(folder).get();

    const QDateTime local = (now.isValid() ? now : QDateTime::currentDateTime()).toLocalTime();
    std::vector<Entry> entries = entriesIn(fd);
    if (entries.empty() || !holds(fd, entries.back().name, content)) {
        const std::string stamp = stampOf(local);
        int number = 1;
        for (const Entry &entry : entries) {
            if (entry.name.starts_with(stamp))
                number = std::max(number, entry.number + 1);
        }
        constexpr int MostTries = 1000;
        for (int tries = 0;; ++tries, ++number) {
            const std::string name = nameFor(stamp, why, number);
            bool nameTaken = false;
            const auto error = writeNewFile(fd, name, content, mode, nameTaken);
            if (!error)
                break;
            if (!nameTaken || tries == MostTries)
                return failed(versionsFolder + QLatin1Char('/') + QString::fromStdString(name),
                              *error);
        }
        ::fsync(fd);
        entries = entriesIn(fd);
    }
    prune(fd, entries, local);
    return std::nullopt;
}

bool NoteVersions::keptOn(QDate day) const
{
    const std::vector<KeptVersion> versions = list();
    return std::any_of(versions.begin(), versions.end(),
                       [&](const KeptVersion &version) { return version.keptAt.date() == day; });
}

std::vector<KeptVersion> NoteVersions::list() const
{
    std::vector<KeptVersion> versions;
    const Descriptor folder(::open(nativePath(versionsFolder).c_str(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info
    {
    };
    // What another user's folder holds is no version of ours.
    if (!folder || ::fstat(folder.get(), &info) != 0 || info.st_uid != ::geteuid())
        return versions;
    for (Entry &entry : entriesIn(folder.get())) {
        versions.push_back({versionsFolder + QLatin1Char('/')
                                    + fileNameFromNative(QByteArray::fromStdString(entry.name)),
                            entry.keptAt, entry.reason});
    }
    return versions;
}

bool NoteVersions::isVersionFile(const QString &path, const QString &stateFolder)
{
    const auto isVersionIn = [](const fs::path &file, const fs::path &versions) {
        return file.parent_path().parent_path() == versions
               && isFolderNameOfNoteFile(file.parent_path().filename().native())
               && parseName(file.filename().native());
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

std::optional<std::size_t> firstNoteLost(NoteLines older, NoteLines newer)
{
    std::unordered_map<std::string_view, std::size_t> left; // newer's lines not matched yet
    left.reserve(newer.size());
    for (const std::string_view line : newer)
        ++left[line];
    // With as many notes on both sides, a note no longer there as it was may have been edited in
    // place: then its place holds a line that `older` did not have, and the note is lost only
    // when that line is less than half of it. A place that holds another of older's notes
    // means that notes moved up over a removed one.
    const bool sameCount = older.size() == newer.size();
    std::unordered_set<std::string_view> inOlder;
    if (sameCount) {
        inOlder.reserve(older.size());
        for (const std::string_view line : older)
            inOlder.insert(line);
    }
    for (std::size_t i = 0; i < older.size(); ++i) {
        const auto found = left.find(older[i]);
        if (found != left.end() && found->second > 0) {
            --found->second;
            continue;
        }
        if (!sameCount || inOlder.contains(newer[i]) || noteCutToLessThanHalf(older[i], newer[i]))
            return i;
    }
    return std::nullopt;
}
