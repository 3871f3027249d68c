#include "NoteKeeper.h"

#include "FileName.h"
#include "NoteFileWatcher.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>
#include <utility>
#include <variant>

namespace {

// Long enough that typing never waits for a save, short enough that a crash loses little.
constexpr std::chrono::milliseconds AutosaveDelay = std::chrono::seconds(2);
// A failed save is tried again by itself, less often the longer it fails: freeing space then
// saves without a key pressed, and a disk that has gone is not hammered.
// Thirty times the autosave's delay: a minute.
constexpr int LongestRetryFactor = 30;

} // namespace

NoteKeeper::NoteKeeper(QObject *parent)
    : QObject(parent)
    , autosaveTimer(new QTimer(this))
    , firstDelay(AutosaveDelay)
    , longestRetryDelay(AutosaveDelay * LongestRetryFactor)
    , retryDelay(AutosaveDelay)
{
    autosaveTimer->setObjectName(QStringLiteral("autosaveTimer"));
    autosaveTimer->setSingleShot(true);
    autosaveTimer->setInterval(AutosaveDelay);
    connect(autosaveTimer, &QTimer::timeout, this, &NoteKeeper::autosave);
    // Queued to the keeper's thread: the outcome is taken in where the notes live.
    connect(&saveWatcher, &QFutureWatcher<void>::finished, this, &NoteKeeper::finishAutosave);
}

NoteKeeper::~NoteKeeper() = default;

Result<> NoteKeeper::load(const QString &fileName)
{
    if (auto loaded = loadFile(fileName); !loaded)
        return loaded;
    readOnlyFile = false;
    watchNoteFile();
    tellBytesIgnoredAtLoad();
    return {};
}

// Nothing is ever written to it, so nothing is watched either: another program's change has no
// unsaved notes here to meet.
Result<> NoteKeeper::loadReadOnly(const QString &fileName)
{
    if (auto loaded = loadVersion(fileName); !loaded)
        return loaded;
    versions.forgetBytesAfterNul();
    readOnlyFile = true;
    autosaveTimer->stop();
    delete std::exchange(fileWatcher, nullptr);
    tellBytesIgnoredAtLoad();
    return {};
}

Result<> NoteKeeper::loadFile(const QString &fileName)
{
    endSaveUnderWay();
    if (auto loaded = noteFile.load(fileName); !loaded)
        return loaded;
    startedLoaded();
    return {};
}

// A kept version is opened as --restore opens it: once, never through a link, and only the
// user's own, for what another user put in the versions folder is no version.
Result<> NoteKeeper::loadVersion(const QString &fileName)
{
    if (!NoteVersions::isVersionFile(fileName, userStateFolder()))
        return loadFile(fileName);
    Result<FileDescriptor> opened = NoteVersions::openAny(fileName);
    if (!opened)
        return std::move(opened).error().as(FileError::Kind::LoadFailed, fileName);
    endSaveUnderWay();
    if (auto loaded = noteFile.loadOpened(std::move(opened).value(), fileName); !loaded)
        return loaded;
    startedLoaded();
    return {};
}

// After a load: the first note shown, nothing changed, no version kept yet today.
void NoteKeeper::startedLoaded()
{
    noteSession.listLoaded();
    listChanged = false;
    versions.loaded(std::make_shared<const NoteFile>(noteFile));
}

void NoteKeeper::endSaveUnderWay()
{
    if (saving())
        std::ignore = finishSave();
}

void NoteKeeper::takeSessionChanges()
{
    const ListChanges changes = noteSession.takeListChanges();
    listChanged = listChanged || changes.changed;
    if (changes.noteRemoved)
        versions.noteRemoved();
}

Result<> NoteKeeper::save()
{
    // A save in the background ends first; what it failed to write is written here.
    endSaveUnderWay();
    takeSessionChanges();
    if (!needsSaving())
        return {};
    versions.took(VersionPlan::keepBeforeSave(versions.snapshot(), noteFile));
    auto saved = noteFile.save();
    // A failed save may have kept another program's version aside all the same.
    keepConflictCopies();
    if (saved) {
        listChanged = false;
        versions.saved(std::make_shared<const NoteFile>(noteFile));
    }
    return saved;
}

std::optional<QFuture<void>> NoteKeeper::startSave()
{
    endSaveUnderWay();
    takeSessionChanges();
    if (!needsSaving())
        return std::nullopt;
    auto started = backgroundSave.start(std::make_unique<NoteFile>(noteFile), versions.snapshot());
    // A change made while the copy is written makes the notes unsaved again; a failure puts
    // back what was unsaved before.
    listChangedBeforeSave = std::exchange(listChanged, false);
    versions.saveStarted();
    return started;
}

Result<> NoteKeeper::finishSave()
{
    BackgroundSave::Outcome done = backgroundSave.finish();
    // A failed save may have kept another program's version aside, or put the old bytes back
    // after a rewrite in place: what it found and left on the disk counts either way.
    noteFile.takeSaveOf(*done.copy);
    keepConflictCopies();
    versions.took(done.version);
    if (!done.saved) {
        listChanged = listChanged || listChangedBeforeSave;
        versions.saveFailed();
    } else {
        versions.saveSucceeded(std::move(done.copy));
    }
    return std::move(done.saved);
}

void NoteKeeper::keepConflictCopies()
{
    const std::vector<ConflictCopy> &copies = noteFile.conflictCopiesOfLastSave();
    conflictCopies.insert(conflictCopies.end(), copies.begin(), copies.end());
}

// With nothing unsaved the file already holds these notes, or a newer version that another
// program wrote and we have not taken in yet: rewriting it would put the older notes back. Only
// a file that is gone or cannot be the note file is "saved", so that the failure tells that the
// notes are nowhere on the disk now.
bool NoteKeeper::needsSaving() const
{
    if (hasUnsavedChanges())
        return true;
    const NoteFileState state = noteFile.noteFileState();
    return state == NoteFileState::Gone || state == NoteFileState::Unusable
           || state == NoteFileState::NotTheNoteFile;
}

Result<QString> NoteKeeper::writeEmergencyCopy() const
{
    const QString noteName = fileNameFromPath(nativePath(noteFile.fileName()).filename());
    const QString stamp = fileTimeStamp(QDateTime::currentDateTime());
    return noteFile.writeToNewFile(userStateFolder(), noteName,
                                   QStringLiteral(".emergency-") + stamp);
}

Result<> NoteKeeper::reload()
{
    endSaveUnderWay();
    if (auto reloaded = noteFile.reload(); !reloaded)
        return reloaded;
    versions.reloaded(std::make_shared<const NoteFile>(noteFile));
    noteSession.listReloaded();
    listChanged = false;
    return {};
}

void NoteKeeper::watchNoteFile()
{
    delete fileWatcher;
    fileWatcher = new NoteFileWatcher(noteFile.fileName(), this);
    connect(fileWatcher, &NoteFileWatcher::changed, this, &NoteKeeper::takeOutsideChange);
}

// A NUL ends the notes: what follows it is not shown, and the first save drops it. Said once, at
// the load; the session keeps the whole file first.
void NoteKeeper::tellBytesIgnoredAtLoad() const
{
    const std::size_t ignored = noteFile.bytesIgnoredAtLoad();
    if (ignored == 0)
        return;
    if (readOnlyFile) {
        qWarning("%s: the %zu bytes from its first NUL byte on were not read",
                 qPrintable(noteFile.fileName()), ignored);
        return;
    }
    qWarning("%s: the %zu bytes from its first NUL byte on were not read; the whole file will be "
             "kept as a version before the first save",
             qPrintable(noteFile.fileName()), ignored);
}

void NoteKeeper::setAutosaveDelay(std::chrono::milliseconds delay)
{
    firstDelay = delay;
    longestRetryDelay = delay * LongestRetryFactor;
    retryDelay = delay;
    autosaveTimer->setInterval(delay);
}

// Counted from the first change not saved yet, not restarted by the ones after it: a user who
// types on without a pause still has everything older than the delay on the disk.
void NoteKeeper::noteChanged()
{
    if (readOnlyFile)
        return;
    if (hasUnsavedChanges() && !autosaveTimer->isActive())
        autosaveTimer->start(firstDelay);
}

void NoteKeeper::saveAndTell()
{
    reportSave(saveNotes());
}

// Save, and neither refuse nor end: if the session then ends, the program ends and saves again.
void NoteKeeper::saveForSession(bool mayTellUser)
{
    store();
    const bool saved = saveNotes();
    if (mayTellUser)
        reportSave(saved);
}

bool NoteKeeper::saveToQuit()
{
    autosaveTimer->stop();
    if (saveNotes())
        return true;
    reportSave(false);
    return false;
}

bool NoteKeeper::saveBeforeExit()
{
    autosaveTimer->stop();
    // Nobody may be there to answer a message: the end comes from a signal or the session, or
    // after "Q", which has saved already. A conflict copy is in the log.
    if (saveNotes())
        return true;
    keepEmergencyCopy();
    return false;
}

bool NoteKeeper::saveWithoutDisplay()
{
    store();
    return saveBeforeExit();
}

void NoteKeeper::store()
{
    emit aboutToSave();
}

bool NoteKeeper::saveNotes()
{
    // Nothing to write, so nothing can fail: every save point lets the program go.
    if (readOnlyFile)
        return true;
    // An autosave under way is waited for and taken in first.
    return logSave(save());
}

// Logs a save's failure, or the conflict copies it made, which reportSave() then tells. A
// failure also schedules the next try.
bool NoteKeeper::logSave(const Result<> &saved)
{
    logVersionKeeping();
    if (!saved) {
        qWarning("Cannot save %s: %s", qPrintable(saved.error().fileName),
                 qPrintable(saved.error().reason));
        autosaveFailing = true;
        autosaveTimer->start(retryDelay);
        retryDelay = std::min(retryDelay * 2, longestRetryDelay);
        return false;
    }
    autosaveFailing = false;
    retryDelay = firstDelay;
    for (ConflictCopy &copy : takeConflictCopies()) {
        qWarning("Another program changed %s; its version is kept as %s%s",
                 qPrintable(noteFile.fileName()), qPrintable(copy.fileName),
                 copy.mayBeIncomplete ? " (it was still being written)" : "");
        conflictCopiesToTell.push_back(std::move(copy));
    }
    return true;
}

// A version that could not be kept never stops a save, and is no news for a message box: the
// log says it once per run of failures, and again after a version was kept.
void NoteKeeper::logVersionKeeping()
{
    const VersionKeeping kept = takeVersionKeeping();
    if (kept) {
        // Nothing due leaves a run of failures as it is.
        if (*kept)
            versionsFailing = false;
        return;
    }
    if (std::exchange(versionsFailing, true))
        return;
    qWarning("Cannot keep an earlier version of %s (%s: %s); the save goes on without it",
             qPrintable(noteFile.fileName()), qPrintable(kept.error().fileName),
             qPrintable(kept.error().reason));
}

void NoteKeeper::reportSave(bool saved)
{
    if (!saved) {
        emit saveFailed(noteFileTakenOver() ? SaveFailure::NoteFileTakenOver
                                            : SaveFailure::NotWritten);
        return;
    }
    // A copy made where nobody could be told (the session's end) is told at the next chance.
    if (const auto copies = std::exchange(conflictCopiesToTell, {}); !copies.isEmpty())
        emit conflictCopiesKept(copies);
}

void NoteKeeper::keepEmergencyCopy()
{
    const Result<QString> copy = writeEmergencyCopy();
    if (!copy) {
        qWarning("The notes could not be kept anywhere: %s: %s", qPrintable(copy.error().fileName),
                 qPrintable(copy.error().reason));
        return;
    }
    qWarning("The notes could not be saved to %s; they are kept in %s",
             qPrintable(noteFile.fileName()), qPrintable(*copy));
}

// The file is written and flushed on a pool thread: at 100,000 notes that takes long enough to
// stall typing.
void NoteKeeper::autosave()
{
    if (readOnlyFile)
        return;
    store();
    if (saving()) {
        autosaveTimer->start(firstDelay); // the next pause takes what changed since
        return;
    }
    if (const auto started = startSave())
        saveWatcher.setFuture(*started);
}

void NoteKeeper::finishAutosave()
{
    // A save point since then has waited for the save and taken it in; a report of an earlier
    // save must not take in one still being written.
    if (!saveEnded())
        return;
    // Failing every two seconds would bury the user in messages: one per run of failures. The
    // next close or quit still reports its own failure.
    const bool toldAlready = autosaveFailing;
    const bool saved = logSave(finishSave());
    if (saved || !toldAlready)
        reportSave(saved);
    emit autosaveFinished(saved);
    // Another program's change that came while the file was ours to write.
    takeOutsideChange();
}

// A sync tool brought another machine's notes. Taken in only when nothing here is unsaved;
// otherwise the next save keeps them as a conflict copy.
void NoteKeeper::takeOutsideChange()
{
    if (!fileWatcher)
        return;
    // The file is ours to change while a save is under way: looked at again after it.
    if (saving()) {
        fileWatcher->retryLater();
        return;
    }
    if (!shouldReload())
        return;
    // An open dialog may be reading the notes, the all-notes list among them: not now.
    if (openDialogs > 0) {
        fileWatcher->retryLater();
        return;
    }
    // A file half written or gone for a moment: keep what we have, the next change comes.
    const auto reloaded = reload();
    logVersionKeeping();
    if (!reloaded) {
        qWarning("Cannot read %s again: %s", qPrintable(reloaded.error().fileName),
                 qPrintable(reloaded.error().reason));
        return;
    }
    tellBytesIgnoredAtLoad();
    emit notesReloaded();
}
