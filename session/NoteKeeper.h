#pragma once

#include "BackgroundSave.h"
#include "NoteFile.h"
#include "NoteSession.h"
#include "NoteVersions.h"
#include "VersionPlan.h"

#include <QDateTime>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class NoteFileWatcher;

// Why a save did not reach the note file, as the user is told.
enum class SaveFailure {
    NotWritten, // the file could not be written (a full disk, no access, a blocked name)
    NoteFileTakenOver, // a link or another user's file stands in its place
};

// Holds the note file and keeps the session's notes on the disk: makes every save (the one in
// the background among them), saves by itself once the first change not saved has waited a
// while, tries a failed save again less and less often, takes in another program's version when
// nothing here is unsaved, and at the end keeps an emergency copy of what could not be saved. It
// asks the view nothing: before a save that no click asked for it emits aboutToSave(), which the
// view answers at once by storing the shown note, and the view tells it when a dialog opens and
// closes. The view tells the user what the other signals report.
class NoteKeeper : public QObject
{
    Q_OBJECT

public:
    explicit NoteKeeper(QObject *parent = nullptr);
    // Waits for a save in the background to end.
    ~NoteKeeper() override;

    NoteSession &session() { return noteSession; }
    const QString &fileName() const { return noteFile.fileName(); }

    // Replaces the notes with those of the file, shows the first, and watches the file for
    // other programs' changes. On failure nothing changes.
    Result<> load(const QString &fileName);
    // Loads a file to be read only (a kept version), which is never saved nor reloaded: nothing
    // is ever written to it, and no version of it is kept.
    Result<> loadReadOnly(const QString &fileName);
    // The notes were loaded by loadReadOnly().
    bool readOnly() const { return readOnlyFile; }

    // A dialog opened, or closed, that may be reading the notes: while one is open, another
    // program's version is taken in only after it. Dialogs may open over each other.
    void dialogOpened() { ++openDialogs; }
    void dialogClosed() { openDialogs = std::max(openDialogs - 1, 0); }

    // Something changed: saved once the delay has passed since the first change not saved yet.
    void noteChanged();

    // Saves now and tells the outcome (a close).
    void saveAndTell();
    // The session manager asks for a save, maybe only to store the session and go on: stores
    // the shown note and saves; the outcome is told only when the user may be asked.
    void saveForSession(bool mayTellUser);
    // Saves before the program ends at the user's request ("Q"); a failure is told, and the
    // program must then stay, for the save is tried again by itself.
    [[nodiscard]] bool saveToQuit();
    // The last save point, once the event loop has ended: saves and returns whether that
    // worked. On failure the notes go to an emergency copy, and the log says where.
    [[nodiscard]] bool saveBeforeExit();
    // As saveBeforeExit(), after storing the shown note: the display may be gone.
    [[nodiscard]] bool saveWithoutDisplay();

signals:
    // A save that no click asked for is about to start: the shown note must be stored into the
    // session now, before this returns (a direct connection, on the keeper's thread).
    void aboutToSave();
    // A save failed and the user should hear of it: each close or quit, an autosave once per
    // run of failures.
    void saveFailed(SaveFailure why);
    // Other programs' versions that saves kept beside the note file, told once each.
    void conflictCopiesKept(const QList<ConflictCopy> &copies);
    // Another program's version of the note file was taken in.
    void notesReloaded();
    // An autosave's outcome has been taken in: the notes are written, or the failure was told
    // (once per run of failures). A save point that waited for the autosave takes its outcome
    // in without this.
    void autosaveFinished(bool saved);

private:
    // What the program itself does not call: the tests reach it through NoteKeeperTester.
    friend class NoteKeeperTester;

    const NoteFile &file() const { return noteFile; }

    // The clock that dates kept versions and tells one day from the next; the system's local
    // time unless a test sets another.
    void setClock(std::function<QDateTime()> now) { versions.setClock(std::move(now)); }

    // Something the user changed is not on the disk yet: typed, or stored since the last save
    // began (a save under way counts as saved until it fails).
    bool hasUnsavedChanges() const { return listChanged || noteSession.hasChanges(); }

    // Writes every note to the file when something is unsaved, or when the file is gone. Success
    // leaves nothing unsaved. A save in the background is waited for first.
    //
    // Before the note file is replaced, the version that VersionPlan names is kept in the
    // versions folder. Failing to keep one never stops the save: takeVersionKeeping() tells.
    Result<> save();
    // The same save on a pool thread, of the notes as they are now; the notes may change
    // meanwhile. Returns nothing when there is nothing to save, else a future that finishes once
    // the file is written or the save failed; then finishSave() takes the outcome in.
    [[nodiscard]] std::optional<QFuture<void>> startSave();
    bool saving() const { return backgroundSave.running(); }
    // Whether the save under way has ended, so that finishSave() will not wait.
    bool saveEnded() const { return backgroundSave.ended(); }
    // Waits for the save that startSave() began; only while saving(). A failure leaves unsaved
    // what was unsaved before.
    Result<> finishSave();

    // For the moment the last save of the note file failed (a full disk, a blocked name): writes
    // every stored note, as a save would write them, to a new file in the user's state folder,
    // $XDG_STATE_HOME/vpagly/ (else ~/.local/state/vpagly/), named
    // "<note file's name>.emergency-<local date>-<time>" with -2, -3, ... added when that is
    // taken. The folder is made readable by the owner alone, the file too. Only stored notes
    // are written: the caller stores the shown note first. The note file is not touched. Returns
    // the copy's name, or why it could not be written.
    Result<QString> writeEmergencyCopy() const;

    // The copies of other programs' versions of the note file that saves kept beside it, each
    // once: empty when there are none, or they were taken already. A copy may say that it may be
    // incomplete (another program went on writing the file while it was copied).
    std::vector<ConflictCopy> takeConflictCopies() { return std::exchange(conflictCopies, {}); }
    // How keeping the last version that was due went (before a save or a reload), once; nothing
    // tried when none was due since the last call.
    [[nodiscard]] VersionKeeping takeVersionKeeping() { return versions.takeVersionKeeping(); }

    // Another program changed the note file, and nothing here is unsaved that its version would
    // overwrite: take it in. When something is unsaved, the next save keeps the other version
    // as a conflict copy instead. While a save is under way the file is ours to change.
    bool shouldReload() const
    {
        return !saving() && !hasUnsavedChanges() && noteFile.changedOnDisk();
    }
    // The note file's name no longer leads to the file the notes came from, and what it leads
    // to is not the user's to write (a symbolic link put there or changed, another user's file,
    // its folder replaced): saves fail with FileError::Kind::NotTheNoteFile and reloads
    // refuse it, until the name leads to the note file again. Meanwhile the notes live only
    // here; writeEmergencyCopy() keeps them.
    bool noteFileTakenOver() const
    {
        return noteFile.noteFileState() == NoteFileState::NotTheNoteFile;
    }
    // Loads the note file again, keeping the shown note's place (within the new count) and the
    // search text; the next search starts from the first note. On failure nothing changes; a
    // file that is not the user's to take in fails with NotTheNoteFile (see
    // NoteFile::reload()). Once it is taken in, the version that the notes held is kept, as one
    // that another program's replaced.
    Result<> reload();

    // The pause before an autosave, and the first wait after a failed save; the wait doubles
    // with each failure up to thirty times this.
    void setAutosaveDelay(std::chrono::milliseconds delay);

    Result<> loadFile(const QString &fileName);
    Result<> loadVersion(const QString &fileName);
    void startedLoaded();
    // Lets a save in the background end and takes its outcome in, before anything else writes
    // or reads the note file. Its error is not needed: what it failed to write is still unsaved.
    void endSaveUnderWay();
    // Takes in what the session's commands changed since the last time.
    void takeSessionChanges();
    bool needsSaving() const;
    void keepConflictCopies();
    [[nodiscard]] bool saveNotes();
    [[nodiscard]] bool logSave(const Result<> &saved);
    void logVersionKeeping();
    void tellBytesIgnoredAtLoad() const;
    void watchNoteFile();
    void reportSave(bool saved);
    void keepEmergencyCopy();
    void autosave();
    void finishAutosave();
    void takeOutsideChange();
    void store();

    NoteFile noteFile;
    NoteSession noteSession{noteFile.notes()};
    bool listChanged = false; // the list differs from the file as last loaded or saved
    VersionPlan versions;
    // The save in the background, and what was unsaved when it started.
    BackgroundSave backgroundSave;
    bool listChangedBeforeSave = false;
    std::vector<ConflictCopy> conflictCopies; // not taken yet
    QTimer *autosaveTimer;
    QFutureWatcher<void> saveWatcher;
    NoteFileWatcher *fileWatcher = nullptr;
    int openDialogs = 0;
    std::chrono::milliseconds firstDelay;
    std::chrono::milliseconds longestRetryDelay;
    std::chrono::milliseconds retryDelay; // until the next try after a failed save
    bool autosaveFailing = false; // told once; quiet until a save works again
    QList<ConflictCopy> conflictCopiesToTell;
    bool readOnlyFile = false;
    bool versionsFailing = false; // told once; quiet until a version is kept again
};
