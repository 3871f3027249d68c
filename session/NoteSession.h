#pragma once

#include "NoteFile.h"
#include "NoteFormat.h"
#include "NoteVersions.h"
#include "VersionPlan.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where a find hit lies in the shown note as the editor shows it, counted in editor characters:
// a line break is one character there.
struct FoundText
{
    std::size_t start;
    std::size_t length;

    friend bool operator==(const FoundText &, const FoundText &) = default;
};

// Everything a window over the notes must remember, and the rule of every command, apart from
// the widgets: the list, the shown note and its priority, the search, and whether anything is
// not saved yet. Texts are Windows-1252 bytes. "Editor bytes" are the shown note as the editor
// holds it, in those bytes, with its line breaks as CR LF (see Cp1252::toEditorBytes()).
//
// The editor is the window's: a command that must not lose what was typed takes the editor
// bytes and stores them into the list before it moves anywhere.
class NoteSession
{
public:
    NoteSession() = default;
    NoteSession(const NoteSession &) = delete;
    NoteSession &operator=(const NoteSession &) = delete;
    // Waits for a save in the background to end.
    ~NoteSession();

    // Replaces the notes with those of the file and shows the first. On failure nothing changes.
    [[nodiscard]] std::optional<NoteFileError> load(const QString &fileName);
    // The same, for a file that is only read (a kept version), which the caller never saves nor
    // reloads: no version of it is kept.
    [[nodiscard]] std::optional<NoteFileError> loadReadOnly(const QString &fileName);
    // Writes every note to the file when something is unsaved, or when the file is gone. Success
    // makes the session clean. A save in the background is waited for first.
    //
    // Before the note file is replaced, the version that VersionPlan names is kept in the
    // versions folder. Failing to keep one never stops the save: takeVersionKeeping() tells.
    [[nodiscard]] std::optional<NoteFileError> save();

    // The same save on a pool thread, of the notes as they are now, so that a large file's write
    // and flush never hold up the caller; the notes may change meanwhile. Returns nothing when
    // there is nothing to save, else a future that finishes once the file is written or the save
    // failed; then finishSave() takes the outcome in.
    [[nodiscard]] std::optional<QFuture<void>> startSave();
    bool saving() const { return saveUnderWay.has_value(); }
    // Whether the save under way has ended, so that finishSave() will not wait.
    bool saveEnded() const { return saveUnderWay && saveUnderWay->isFinished(); }
    // Waits for the save that startSave() began; only while saving(). A failure leaves unsaved
    // what was unsaved before.
    [[nodiscard]] std::optional<NoteFileError> finishSave();

    // For the moment the last save of the note file failed (a full disk, a blocked name): writes
    // every stored note, as a save would write them, to a new file in the user's state folder,
    // $XDG_STATE_HOME/vpagly/ (else ~/.local/state/vpagly/), named
    // "<note file's name>.emergency-<local date>-<time>" with -2, -3, ... added when that is
    // taken. The folder is made readable by the owner alone, the file too. Only stored notes
    // are written: the caller stores the shown note first. The note file is not touched.
    [[nodiscard]] EmergencyCopy writeEmergencyCopy() const;

    // The copies of other programs' versions of the note file that saves kept beside it, each
    // once: empty when there are none, or they were taken already. A copy may say that it may be
    // incomplete (another program went on writing the file while it was copied).
    std::vector<ConflictCopy> takeConflictCopies() { return std::exchange(conflictCopies, {}); }

    // The clock that dates kept versions and tells one day from the next; the system's local
    // time unless set.
    void setClock(std::function<QDateTime()> now) { versions.setClock(std::move(now)); }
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
    // its folder replaced): saves fail with NoteFileError::Kind::NotTheNoteFile and reloads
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
    [[nodiscard]] std::optional<NoteFileError> reload();

    const NoteList &notes() const { return noteFile.notes(); }
    const NoteFile &file() const { return noteFile; }
    const QString &fileName() const { return noteFile.fileName(); }
    std::size_t currentIndex() const { return current; }
    bool currentPriority() const { return priority; }
    const std::string &searchText() const { return search; }

    // The current note as the editor shows it. Showing starts the editor afresh: the priority
    // comes from the stored line again, and nothing typed is pending.
    EditorNote showCurrentNote();
    // Puts the editor bytes, with the current priority, into the list at the current note,
    // when the user changed either since the note was shown or last stored.
    void storeCurrentNote(std::string_view editorBytes);

    // The commands. Each one that moves away from the shown note stores it first.
    void step(int delta, std::string_view editorBytes);
    void goToLast(std::string_view editorBytes);
    void addNote(std::string_view editorBytes);
    bool canDeleteCurrentNote() const { return noteFile.notes().count() > 1; }
    void deleteCurrentNote();
    void togglePriority();
    void pick(std::size_t index, std::string_view editorBytes);

    // "F" starts every search from the first note again, even when it is then cancelled.
    void restartSearch() { searchStart = 0; }
    void setSearchText(std::string text) { search = std::move(text); }
    // Stores the shown note, then moves to the next note from the search's start on that holds
    // the search text and returns where the hit lies in it. Without a hit nothing moves, and
    // the next try gives the same answer.
    std::optional<FoundText> findNext(std::string_view editorBytes);

    // Dirty tracking: the editor reports each change the user makes to the shown note.
    void noteEdited() { editorChanged = true; }
    bool hasUnsavedChanges() const { return listChanged || editorChanged; }

private:
    // After a load: the first note shown, nothing changed, no version kept yet today.
    void startedLoaded();
    void moveTo(std::size_t index, std::string_view editorBytes);
    // Lets a save in the background end and takes its outcome in, before anything else writes
    // or reads the note file. Its error is not needed: what it failed to write is still unsaved.
    void endSaveUnderWay();
    bool needsSaving() const;
    void keepConflictCopies();
    NoteFile noteFile;
    std::size_t current = 0;
    bool priority = false;
    std::string search;
    std::size_t searchStart = 0;
    bool listChanged = false; // the list differs from the file as last loaded or saved
    bool editorChanged = false; // the shown note was changed since it was last stored
    // The save in the background: the copy of the list it writes, and how that went.
    std::unique_ptr<NoteFile> savingCopy;
    std::optional<NoteFileError> savingError;
    std::optional<QFuture<void>> saveUnderWay;
    bool listChangedBeforeSave = false;
    std::vector<ConflictCopy> conflictCopies; // not taken yet

    VersionPlan versions;
    // The save in the background's own, until finishSave() takes it in.
    VersionPlan::Outcome savingVersion;
};
