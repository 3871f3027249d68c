#pragma once

#include "NoteSession.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class NoteFileWatcher;

// Why a save did not reach the note file, as the user is told.
enum class SaveFailure {
    NotWritten, // the file could not be written (a full disk, no access, a blocked name)
    NoteFileTakenOver, // a link or another user's file stands in its place
};

// Keeps the notes of a session on the disk: saves by itself after a pause in the changes, tries
// a failed save again less and less often, takes in another program's version when nothing here
// is unsaved, and at the end keeps an emergency copy of what could not be saved. The view hands
// it the shown note when asked, and tells the user what the signals report.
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

    // Stores the shown note into the session: called before every save that no click asked
    // for, so that what was typed is in it.
    void setStoreShownNote(std::function<void()> store) { storeShownNote = std::move(store); }
    // Whether a dialog is open that may be reading the notes: another program's version is
    // then taken in only after it.
    void setDialogOpen(std::function<bool()> open) { dialogOpen = std::move(open); }
    // The pause before an autosave, and the first wait after a failed save; the wait doubles
    // with each failure up to thirty times this.
    void setAutosaveDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds autosaveDelay() const { return firstDelay; }
    bool autosavePending() const { return autosaveTimer->isActive(); }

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
    bool saveBeforeExit();
    // As saveBeforeExit(), after storing the shown note: the display may be gone.
    bool saveWithoutDisplay();

signals:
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
    bool saveNotes();
    bool logSave(const std::optional<NoteFileError> &error);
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
    std::function<void()> storeShownNote;
    std::function<bool()> dialogOpen;
    std::chrono::milliseconds firstDelay;
    std::chrono::milliseconds longestRetryDelay;
    std::chrono::milliseconds retryDelay; // until the next try after a failed save
    bool autosaveFailing = false; // told once; quiet until a save works again
    QList<ConflictCopy> conflictCopiesToTell;
};
