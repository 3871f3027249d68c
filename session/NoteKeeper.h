#pragma once

#include "NoteSession.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

class NoteFileWatcher;

// Why a save did not reach the note file, as the user is told.
enum class SaveFailure {
    NotWritten, // the file could not be written (a full disk, no access, a blocked name)
    NoteFileTakenOver, // a link or another user's file stands in its place
};

// Keeps the notes of a session on the disk: saves by itself once the first change not saved has
// waited a while, tries a failed save again less and less often, takes in another program's
// version when nothing here is unsaved, and at the end keeps an emergency copy of what could not
// be saved. It asks the view nothing: before a save that no click asked for it emits
// aboutToSave(), which the view answers at once by storing the shown note, and the view tells
// it when a dialog opens and closes. The view tells the user what the other signals report.
class NoteKeeper : public QObject
{
    Q_OBJECT

public:
    explicit NoteKeeper(QObject *parent = nullptr);
    ~NoteKeeper() override;

    NoteSession &session() { return noteSession; }
    const NoteSession &session() const { return noteSession; }

    // Loads the note file and watches it for other programs' changes. On failure nothing
    // changes.
    [[nodiscard]] std::optional<NoteFileError> load(const QString &fileName);

    // Loads a file to be read only (a kept version): nothing is ever written to it, and no
    // version of it is kept.
    [[nodiscard]] std::optional<NoteFileError> loadReadOnly(const QString &fileName);
    // The notes were loaded by loadReadOnly().
    bool readOnly() const { return readOnlyFile; }
    // The clock that dates kept versions and tells one day from the next; the system's local
    // time unless a test sets another.
    void setClock(std::function<QDateTime()> now);

    // A dialog opened, or closed, that may be reading the notes: while one is open, another
    // program's version is taken in only after it. Dialogs may open over each other.
    void dialogOpened() { ++openDialogs; }
    void dialogClosed() { openDialogs = std::max(openDialogs - 1, 0); }
    // The pause before an autosave, and the first wait after a failed save; the wait doubles
    // with each failure up to thirty times this.
    void setAutosaveDelay(std::chrono::milliseconds delay);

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
    [[nodiscard]] bool saveNotes();
    [[nodiscard]] bool logSave(const std::optional<NoteFileError> &error);
    void logVersionKeeping();
    void tellBytesIgnoredAtLoad() const;
    void watchNoteFile();
    void reportSave(bool saved);
    void keepEmergencyCopy();
    void autosave();
    void finishAutosave();
    void takeOutsideChange();
    void store();

    NoteSession noteSession;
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
