#include "ConflictCopies.h"

#include "FileName.h"
#include "SaveSteps.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Names with random letters tried when numbered names are all taken.
constexpr int RandomNameTries = 100;
constexpr int RandomLetterCount = 6;
// A file that another program writes in place is copied again until nothing changed it for this
// long around a copy, at most MostCopyPasses times.
constexpr auto SettleTime = std::chrono::milliseconds(100);
constexpr int MostCopyPasses = 5;

// The names of conflict copies in the folder of the note file's name:
// "<note file>.conflict-<local date>-<time>", then with -2, -3, ... added, then with random
// letters, so that names others took never stop a copy.
class ConflictNames
{
public:
    explicit ConflictNames(const QString &noteFileName)
        : base(nativePath(noteFileName).filename().native())
        , stamp(".conflict-" + fileTimeStamp(QDateTime::currentDateTime()).toStdString())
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
            current = stamp + '-' + randomLetters(RandomLetterCount);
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

// Waits until SettleTime has passed since the file's last change (its ctime, which no program
// can set), so that a look after it tells whether the file stood still that long. A change
// time in the future (another clock, a network file system) waits SettleTime at most.
void waitUntilSettled(const FileStatus &before)
{
    const auto changed = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(before.changedSeconds)
                    + std::chrono::nanoseconds(before.changedNanoseconds)));
    const auto changedAgo = std::chrono::system_clock::now() - changed;
    if (changedAgo < SettleTime)
        std::this_thread::sleep_for(
                std::min<std::chrono::nanoseconds>(SettleTime - changedAgo, SettleTime));
}

} // namespace

Result<CopiedVersion> copyAside(int folder, const std::string &entry, const FileStatus &seen,
                                const QString &noteFileName)
{
    // A pipe, a device or a link put in the file's place since it was seen is refused at once,
    // never waited for.
    auto openedSource = openRegular(folder, entry, OpenFor::Reading);
    if (!openedSource)
        return std::move(openedSource).error();
    const FileDescriptor source = std::move(openedSource).value();
    const std::optional<FileStatus> opened = statusOf(source.get());
    if (!opened)
        return systemFailure();
    FileStatus before = *opened;
    if (!before.isRegular())
        return failure(QStringLiteral("Not a regular file"));
    if (!sameFile(before.identity, seen.identity))
        return failure(QStringLiteral("The file changed while it was opened"));

    const std::filesystem::path copyFolder = nativePath(noteFileName).parent_path();
    auto openedInto = openFolder(copyFolder);
    if (!openedInto)
        return std::move(openedInto).error();
    const FileDescriptor into = std::move(openedInto).value();
    const auto intoInfo = statusOf(into.get());
    if (!intoInfo)
        return systemFailure();
    const FileAccess access = before.access;
    ConflictNames names(noteFileName);
    MadeFile copy;
    while (!copy.fd) {
        if (!names.next())
            return failure(QStringLiteral("Every name for the copy is taken"));
        auto made = makeNewFile(into.get(), *intoInfo, names.noteName(), names.suffix(), access,
                                false);
        if (!made && made.error().kind != FileError::Kind::NameTaken)
            return std::move(made).error();
        if (made)
            copy = std::move(made).value();
    }
    const auto discard = [&](FileError error) {
        copy.removeFrom(into.get());
        return error;
    };

    bool incomplete = false;
    for (int pass = 1;; ++pass) {
        if (auto copied = copyWhole(source.get(), copy.fd.get()); !copied)
            return discard(std::move(copied).error());
        reachedSaveStep(SaveStep::ConflictCopied);
        waitUntilSettled(before);
        const auto after = statusOf(source.get());
        if (!after)
            return discard(systemFailure());
        if (stoodStill(before, *after))
            break;
        // The copy holds what the file held as this pass began, as far as any version: that
        // identity is kept, and what the file holds at last is not taken for it.
        if (pass == MostCopyPasses) {
            incomplete = true;
            break;
        }
        before = *after;
    }
    if (!flushToDisk(copy.fd.get()) || !copy.fd.close())
        return discard(failure(QStringLiteral("Cannot flush the copy to the disk")));
    flushFolder(into.get());
    return CopiedVersion{{besideName(noteFileName, copy.entry), incomplete}, before.identity};
}

Result<QString> renameToConflictCopy(int folder, const std::string &entry,
                                     const QString &noteFileName)
{
    const auto into = openFolder(nativePath(noteFileName).parent_path());
    if (!into)
        return into.error();
    for (ConflictNames names(noteFileName); names.next();) {
        auto renamed = renameNoReplace(folder, entry, into->get(), names.entry());
        if (renamed) {
            flushFolder(into->get());
            return besideName(noteFileName, names.entry());
        }
        if (renamed.error().kind != FileError::Kind::NameTaken)
            return std::move(renamed).error();
    }
    return failure(QStringLiteral("Every name for the copy is taken"));
}
