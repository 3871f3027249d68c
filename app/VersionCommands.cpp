#include "VersionCommands.h"

#include "CommandLine.h"
#include "Cp1252.h"
#include "FileName.h"
#include "NoteVersions.h"
#include "NoteViews.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The first words of a lost note that a line of the list shows.
constexpr qsizetype ExcerptLength = 40;

QString quoted(const QString &fileName)
{
    return u'"' + fileName + u'"';
}

CommandResult failed(int status, const QString &why)
{
    return CommandResult{status, QString(), QStringLiteral("vpagly: ") + why + u'\n'};
}

QString reasonText(VersionReason reason)
{
    switch (reason) {
    case VersionReason::FirstSaveOfDay:
        return QStringLiteral("first save of the day");
    case VersionReason::NoteRemoved:
        return QStringLiteral("note deleted");
    case VersionReason::NoteShortened:
        return QStringLiteral("note shortened");
    case VersionReason::ReplacedFromOutside:
        return QStringLiteral("replaced by another program");
    case VersionReason::BytesAfterNul:
        return QStringLiteral("file with a NUL, kept whole");
    case VersionReason::BeforeRestore:
        return QStringLiteral("before a restore");
    }
    return QStringLiteral("kept");
}

QString notesText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 note") : QStringLiteral("%1 notes").arg(count);
}

// A note on one line for a terminal: its line breaks and blanks as one blank, every other
// control character as '?', its first words only.
QString excerpt(NoteLines notes, std::size_t index)
{
    QString text = Cp1252::decode(allNotesRowAt(notes, index).text).simplified();
    std::replace_if(
            text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; },
            u'?');
    if (text.size() > ExcerptLength)
        text = text.first(ExcerptLength).trimmed() + u'\u2026';
    return text;
}

// The file that saves of `noteFile` would write when it cannot be loaded to ask the store: the
// name with the links of its folder followed.
QString unloadedSavedFileName(const QString &noteFile)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(nativePath(noteFile), error);
    if (error)
        return noteFile;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(path.parent_path(),
                                                                           error);
    return fileNameFromPath(error ? path : folder / path.filename());
}

// The folder itself, its links followed, for comparing two names of a folder.
std::filesystem::path realFolder(const std::filesystem::path &folder)
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    return error ? folder : real;
}

// `version` names a kept version of the note file whose versions are `versions`: a version of
// another note file is no version of this one.
bool isVersionOf(const QString &version, const NoteVersions &versions, const QString &stateFolder)
{
    if (!NoteVersions::isVersionFile(version, stateFolder))
        return false;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(nativePath(version), error);
    return !error && file.parent_path() == realFolder(nativePath(versions.folder()));
}

// One line of the list: when, why, how many notes, what the next version lost, where.
struct VersionLine
{
    QString keptAt;
    QString reason;
    QString notes; // or why the version cannot be read
    QString lost; // empty when the next version lost no note
    QString fileName;
};

QString listText(const std::vector<VersionLine> &lines)
{
    qsizetype reasonWidth = 0;
    qsizetype notesWidth = 0;
    for (const VersionLine &line : lines) {
        reasonWidth = std::max(reasonWidth, line.reason.size());
        notesWidth = std::max(notesWidth, line.notes.size());
    }
    QString text;
    for (const VersionLine &line : lines) {
        text += line.keptAt + QStringLiteral("  ") + line.reason.leftJustified(reasonWidth)
                + QStringLiteral("  ") + line.notes.leftJustified(notesWidth)
                + QStringLiteral("  ");
        if (!line.lost.isEmpty())
            text += QStringLiteral("lost \"%1\"  ").arg(line.lost);
        text += line.fileName + u'\n';
    }
    return text;
}

// The versions' lines, each compared with the next version, the newest with `current` (the note
// file, when it could be read).
std::vector<VersionLine> versionLines(const std::vector<KeptVersion> &kept,
                                      const std::optional<NoteList> &current)
{
    std::vector<VersionLine> lines;
    std::optional<NoteList> older;
    for (std::size_t i = 0; i <= kept.size(); ++i) {
        // Two lists at most are held at a time: the versions may add up to many megabytes.
        std::optional<NoteList> newer;
        if (i == kept.size()) {
            newer = current;
        } else {
            newer.emplace();
            const KeptVersion &version = kept[i];
            const std::optional<NoteFileError> error = newer->load(version.fileName);
            // The name holds the time in UTC; the user reads the clock's time.
            lines.push_back(
                    VersionLine{version.keptAt.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"),
                                reasonText(version.reason),
                                error ? QStringLiteral("cannot be read: ") + error->reason
                                      : notesText(newer->count()),
                                QString(), version.fileName});
            if (error)
                newer.reset();
        }
        if (i > 0 && older && newer) {
            if (const auto lost = firstNoteLost(older->lines(), newer->lines()))
                lines[i - 1].lost = excerpt(older->lines(), *lost);
        }
        older = std::move(newer);
    }
    return lines;
}

} // namespace

CommandResult listVersions(const QString &noteFile, const QString &stateFolder)
{
    CommandResult result;
    std::optional<NoteList> current(std::in_place);
    QString savedFileName;
    if (const auto error = current->load(noteFile)) {
        result = failed(EXIT_FAILURE,
                        QStringLiteral("cannot read %1: %2; the versions kept of it are listed "
                                       "all the same.")
                                .arg(quoted(error->fileName), error->reason));
        current.reset();
        savedFileName = unloadedSavedFileName(noteFile);
    } else {
        savedFileName = current->savedFileName();
    }
    const NoteVersions versions(savedFileName, stateFolder);
    const std::vector<KeptVersion> kept = versions.list();
    if (kept.empty()) {
        result.output = QStringLiteral("No earlier versions of %1 are kept (in %2).\n")
                                .arg(savedFileName, versions.folder());
        return result;
    }
    result.output = QStringLiteral("Versions of %1, kept in %2, the oldest first:\n")
                            .arg(savedFileName, versions.folder())
                    + listText(versionLines(kept, current));
    return result;
}

CommandResult restoreVersion(const QString &version, const QString &noteFile,
                             const QString &stateFolder, const QDateTime &now)
{
    NoteList notes;
    if (const auto error = notes.load(noteFile)) {
        return failed(EXIT_FAILURE,
                      QStringLiteral("cannot read %1: %2. Nothing was restored (a note file "
                                     "that is gone can be made again, empty, to restore into).")
                              .arg(quoted(error->fileName), error->reason));
    }
    NoteVersions versions(notes.savedFileName(), stateFolder);
    if (!isVersionOf(version, versions, stateFolder)) {
        return failed(UsageError,
                      QStringLiteral("%1 is not a kept version of %2; 'vpagly --versions' lists "
                                     "them.")
                              .arg(quoted(version), quoted(notes.savedFileName())));
    }
    // Read before anything is kept: keeping one more version may drop the oldest.
    NoteList earlier;
    if (const auto error = earlier.load(version)) {
        return failed(EXIT_FAILURE, QStringLiteral("cannot read %1: %2. Nothing was restored.")
                                            .arg(quoted(error->fileName), error->reason));
    }
    // Nothing is overwritten that is not kept: the version must be there, and hold exactly what
    // the note file holds.
    const std::string_view present = notes.loadedFile();
    if (const auto error = versions.keep(present, VersionReason::BeforeRestore, notes.fileMode(),
                                         now)) {
        return failed(EXIT_FAILURE,
                      QStringLiteral("cannot keep what %1 holds as a version (%2: %3). Nothing "
                                     "was restored.")
                              .arg(quoted(notes.savedFileName()), error->fileName, error->reason));
    }
    const std::vector<KeptVersion> kept = versions.list();
    NoteList check;
    if (kept.empty() || check.load(kept.back().fileName) || check.loadedFile() != present) {
        return failed(EXIT_FAILURE,
                      QStringLiteral("the version of what %1 holds is not in %2 as it should "
                                     "be. Nothing was restored.")
                              .arg(quoted(notes.savedFileName()), versions.folder()));
    }
    const QString keptAs = kept.back().fileName;
    notes.replaceLinesWith(earlier);
    if (const auto error = notes.save()) {
        return failed(EXIT_FAILURE,
                      QStringLiteral("cannot write %1: %2. What it held is also kept as %3.")
                              .arg(quoted(error->fileName), error->reason, keptAs));
    }
    CommandResult result;
    result.output = QStringLiteral("Restored %1 (%2) to %3; what it held before is kept as %4.\n")
                            .arg(version, notesText(notes.count()), notes.savedFileName(), keptAs);
    if (earlier.bytesIgnoredAtLoad() > 0) {
        result.output += QStringLiteral("The %1 bytes from its NUL on, which no load takes in, "
                                        "were left out; the version still holds them.\n")
                                 .arg(earlier.bytesIgnoredAtLoad());
    }
    for (const ConflictCopy &copy : notes.conflictCopiesOfLastSave()) {
        result.output += QStringLiteral("Another program had changed the note file; its "
                                        "version is kept as %1.\n")
                                 .arg(copy.fileName);
    }
    return result;
}
