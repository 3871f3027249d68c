#include "VersionCommands.h"

#include "CodePage.h"
#include "CommandLine.h"
#include "FileName.h"
#include "NoteVersions.h"
#include "NoteViews.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The first words of a lost note that a line of the list shows.
constexpr qsizetype ExcerptLength = 40;

// Each byte as \xNN.
QString escapedBytes(const QByteArray &bytes)
{
    QString shown;
    for (const char byte : bytes)
        shown += QStringLiteral("\\x%1").arg(uint(static_cast<unsigned char>(byte)), 2, 16,
                                             QChar(u'0'));
    return shown;
}

// A file name as a terminal line may show it: a name may hold line breaks and escape sequences
// that would forge lines or command the terminal. Control characters are shown escaped, as
// "ls -b" does, and so is the backslash, so that each escape reads one way only. A byte that is
// not UTF-8 (held as a lone surrogate, see FileName.h) is shown as \xNN: printed as it is, 0x9B
// is CSI to an 8-bit terminal.
QString printable(const QString &fileName)
{
    QString shown;
    shown.reserve(fileName.size());
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName[i];
        if (c.isHighSurrogate() && i + 1 < fileName.size() && fileName[i + 1].isLowSurrogate()) {
            shown += c;
            shown += fileName[++i];
            continue;
        }
        if (c.isSurrogate()) {
            shown += escapedBytes(nativeFileName(QString(c)));
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            shown += QStringLiteral("\\\\");
            continue;
        case u'\n':
            shown += QStringLiteral("\\n");
            continue;
        case u'\t':
            shown += QStringLiteral("\\t");
            continue;
        case u'\r':
            shown += QStringLiteral("\\r");
            continue;
        default:
            break;
        }
        switch (c.category()) {
        case QChar::Other_Control:
            shown += QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QChar(u'0'));
            break;
        // Line and paragraph separators, and the marks that turn text around.
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Format:
            shown += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0'));
            break;
        default:
            shown += c;
        }
    }
    return shown;
}

QString quoted(const QString &fileName)
{
    return u'"' + printable(fileName) + u'"';
}

CommandResult failed(int status, const QString &why)
{
    return CommandResult{status, QString(), QStringLiteral("vpagly: ") + why + u'\n'};
}

QString reasonText(VersionReason reason)
{
    switch (reason) {
    case VersionReason::FirstSaveOfDay:
        return QCoreApplication::translate("VersionCommands", "first save of the day");
    case VersionReason::NoteRemoved:
        return QCoreApplication::translate("VersionCommands", "note deleted");
    case VersionReason::NoteShortened:
        return QCoreApplication::translate("VersionCommands", "note shortened");
    case VersionReason::ReplacedFromOutside:
        return QCoreApplication::translate("VersionCommands", "replaced by another program");
    case VersionReason::BytesAfterNul:
        return QCoreApplication::translate("VersionCommands", "file with a NUL, kept whole");
    case VersionReason::BeforeRestore:
        return QCoreApplication::translate("VersionCommands", "before a restore");
    }
    return QCoreApplication::translate("VersionCommands", "kept");
}

QString notesText(std::size_t count)
{
    return count == 1 ? QCoreApplication::translate("VersionCommands", "1 note")
                      : QCoreApplication::translate("VersionCommands", "%n notes", nullptr,
                                                    int(count));
}

// A note on one line for a terminal: its line breaks and blanks as one blank, every other
// control character as '?', its first words only.
QString excerpt(NoteLines notes, std::size_t index)
{
    QString text = CodePage::active().decode(allNotesRowAt(notes, index).text).simplified();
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
            text += QCoreApplication::translate("VersionCommands", "lost \"%1\"  ").arg(line.lost);
        text += printable(line.fileName) + u'\n';
    }
    return text;
}

// Reads `version` as NoteVersions::open() opens it: the file listed, not what its name may lead
// to by now.
Result<> loadVersion(NoteFile &notes, const NoteVersions &versions, const QString &version)
{
    Result<FileDescriptor> opened = versions.open(version);
    if (!opened)
        return std::move(opened).error().as(FileError::Kind::LoadFailed, version);
    return notes.loadOpened(std::move(opened).value(), version);
}

// The versions' lines, each compared with the next version, the newest with `current` (the note
// file, when it could be read).
std::vector<VersionLine> versionLines(const NoteVersions &versions,
                                      const std::vector<KeptVersion> &kept,
                                      const std::optional<NoteFile> &current)
{
    std::vector<VersionLine> lines;
    std::optional<NoteFile> older;
    for (std::size_t i = 0; i <= kept.size(); ++i) {
        // Two lists at most are held at a time: the versions may add up to many megabytes.
        std::optional<NoteFile> newer;
        if (i == kept.size()) {
            newer = current;
        } else {
            newer.emplace();
            const KeptVersion &version = kept[i];
            const Result<> loaded = loadVersion(*newer, versions, version.fileName);
            // The name holds the time in UTC; the user reads the clock's time.
            lines.push_back(VersionLine{
                    version.keptAt.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"),
                    reasonText(version.reason),
                    loaded ? notesText(newer->notes().count())
                           : QCoreApplication::translate("VersionCommands", "cannot be read: ")
                                     + loaded.error().reason,
                    QString(), version.fileName});
            if (!loaded)
                newer.reset();
        }
        if (i > 0 && older && newer) {
            if (const auto lost = firstNoteLost(older->notes().lines(), newer->notes().lines()))
                lines[i - 1].lost = excerpt(older->notes().lines(), *lost);
        }
        older = std::move(newer);
    }
    return lines;
}

} // namespace

CommandResult listVersions(const QString &noteFile, const QString &stateFolder)
{
    CommandResult result;
    std::optional<NoteFile> current(std::in_place);
    QString savedFileName;
    if (const auto loaded = current->load(noteFile); !loaded) {
        const FileError &error = loaded.error();
        result = failed(EXIT_FAILURE,
                        QCoreApplication::translate(
                                "VersionCommands",
                                "cannot read %1: %2; the versions kept of it are listed "
                                "all the same.")
                                .arg(quoted(error.fileName), error.reason));
        current.reset();
        savedFileName = unloadedSavedFileName(noteFile);
    } else {
        savedFileName = current->savedFileName();
    }
    const NoteVersions versions(savedFileName, stateFolder);
    const std::vector<KeptVersion> kept = versions.list();
    if (const auto usable = versions.folderUsable(); !usable) {
        const CommandResult refusal = failed(
                EXIT_FAILURE, QCoreApplication::translate("VersionCommands",
                                                          "the versions folder %1 was refused: %2.")
                                      .arg(quoted(versions.folder()), usable.error().reason));
        result.status = refusal.status;
        result.errors += refusal.errors;
        return result;
    }
    if (kept.empty()) {
        result.output = QCoreApplication::translate("VersionCommands",
                                                    "No earlier versions of %1 are kept (in %2).\n")
                                .arg(printable(savedFileName), printable(versions.folder()));
        return result;
    }
    result.output = QCoreApplication::translate("VersionCommands",
                                                "Versions of %1, kept in %2, the oldest first:\n")
                            .arg(printable(savedFileName), printable(versions.folder()))
                    + listText(versionLines(versions, kept, current));
    return result;
}

CommandResult restoreVersion(const QString &version, const QString &noteFile,
                             const QString &stateFolder, const QDateTime &now)
{
    NoteFile notes;
    if (const auto loaded = notes.load(noteFile); !loaded) {
        // How to restore into a note file that is gone; any other failure has its own cause.
        return failed(
                EXIT_FAILURE,
                loaded.error().systemError != ENOENT
                        ? QCoreApplication::translate("VersionCommands",
                                                      "cannot read %1: %2. Nothing was restored.")
                        : QCoreApplication::translate(
                                  "VersionCommands",
                                  "cannot read %1: %2. Nothing was restored (a note file "
                                  "that is gone can be made again, empty, to restore into).")
                                  .arg(quoted(loaded.error().fileName), loaded.error().reason));
    }
    NoteVersions versions(notes.savedFileName(), stateFolder);
    // Opened once, and read from what was opened: a name checked and then opened again could
    // lead elsewhere by then.
    Result<FileDescriptor> opened = versions.open(version);
    if (!opened) {
        if (opened.error().kind == FileError::Kind::NotAVersion) {
            return failed(UsageError, QCoreApplication::translate(
                                              "VersionCommands",
                                              "%1 is not a kept version of %2; 'vpagly --versions' "
                                              "lists them.")
                                              .arg(quoted(version), quoted(notes.savedFileName())));
        }
        return failed(EXIT_FAILURE,
                      QCoreApplication::translate("VersionCommands",
                                                  "cannot read %1: %2. Nothing was restored.")
                              .arg(quoted(version), opened.error().reason));
    }
    // Read before anything is kept: keeping one more version may drop the oldest.
    NoteFile earlier;
    if (const auto loaded = earlier.loadOpened(std::move(opened).value(), version); !loaded) {
        return failed(EXIT_FAILURE,
                      QCoreApplication::translate("VersionCommands",
                                                  "cannot read %1: %2. Nothing was restored.")
                              .arg(quoted(loaded.error().fileName), loaded.error().reason));
    }
    // Nothing is overwritten that is not kept: the keep reads back what it wrote, and names the
    // version that holds exactly what the note file holds, whatever the dates of the others.
    const Result<QString> kept = versions.keepBeforeRestore(notes.loadedFile(), notes.fileMode(),
                                                            now, version);
    if (!kept) {
        return failed(EXIT_FAILURE,
                      QCoreApplication::translate(
                              "VersionCommands",
                              "cannot keep what %1 holds as a version (%2: %3). Nothing "
                              "was restored.")
                              .arg(quoted(notes.savedFileName()), printable(kept.error().fileName),
                                   kept.error().reason));
    }
    const QString &keptAs = *kept;
    notes.notes().replaceLinesWith(earlier.notes());
    if (const auto saved = notes.save(); !saved) {
        return failed(EXIT_FAILURE, QCoreApplication::translate(
                                            "VersionCommands",
                                            "cannot write %1: %2. What it held is also kept as %3.")
                                            .arg(quoted(saved.error().fileName),
                                                 saved.error().reason, printable(keptAs)));
    }
    CommandResult result;
    result.output = QCoreApplication::translate(
                            "VersionCommands",
                            "Restored %1 (%2) to %3; what it held before is kept as %4.\n")
                            .arg(printable(version), notesText(notes.notes().count()),
                                 printable(notes.savedFileName()), printable(keptAs));
    if (earlier.bytesIgnoredAtLoad() > 0) {
        result.output += QCoreApplication::translate(
                                 "VersionCommands",
                                 "The %1 bytes from its NUL on, which no load takes in, "
                                 "were left out; the version still holds them.\n")
                                 .arg(earlier.bytesIgnoredAtLoad());
    }
    for (const ConflictCopy &copy : notes.conflictCopiesOfLastSave()) {
        result.output += QCoreApplication::translate(
                                 "VersionCommands",
                                 "Another program had changed the note file; its "
                                 "version is kept as %1.\n")
                                 .arg(printable(copy.fileName));
    }
    return result;
}
