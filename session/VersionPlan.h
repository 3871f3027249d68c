#pragma once

#include "NoteFile.h"
#include "NoteVersions.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// How keeping an earlier version of the note file went: true when one was due and kept, false
// when none was due; else why the one due was not kept (the save or the reload went on all the
// same).
using VersionKeeping = Result<bool>;

// Which earlier version of the note file to keep, and why, before a save replaces it or another
// program's version is taken in over it (see NoteVersions). Before a save: the version the file
// holds when the save removes a note or cuts one to less than half, when the file's load ignored
// bytes after a NUL, and before the first save of a day (unless a version was kept before
// another save that day). Until the first save after a load the version is the file's bytes as
// loaded; then, what the last save wrote. An empty file, or a save bound to fail (see
// NoteFileState), keeps none.
//
// It follows the notes as the file holds them, shared with no cost, on the session's thread; a
// save on another thread takes a Snapshot along and hands the Outcome back to took().
class VersionPlan
{
public:
    // The notes as the file held them when one of them was at its longest since the last version
    // kept: a note erased key by key over several saves is never cut by half in one of them.
    struct LongestForm
    {
        std::shared_ptr<const NoteFile> notes;
        bool asLoaded = false; // the file held their loaded bytes
    };
    // By the index of the note, for the notes that saves changed since the last version kept.
    using LongestForms = std::map<std::size_t, LongestForm>;

    // What a save must know to keep the version it replaces.
    struct Snapshot
    {
        std::shared_ptr<const NoteFile> lastSaved; // the notes as last loaded or saved
        bool asLoaded = false; // no save since their load: the file holds the loaded bytes
        QString stateFolder;
        QDateTime now; // local time
        bool noteRemoved = false;
        bool bytesAfterNul = false;
        bool firstOfDay = false; // no version is known to be kept on now's day
        LongestForms longest;
    };
    // What keeping it did.
    struct Outcome
    {
        VersionKeeping keeping;
        QDate dayCovered; // a version is kept on this day now
        std::optional<LongestForms> longest; // the forms from now on, when the plan was made
    };

    // The clock that dates kept versions and tells one day from the next; the system's local
    // time unless set.
    void setClock(std::function<QDateTime()> now);

    // The notes as the file holds them now were loaded: no version is known to be kept today.
    void loaded(std::shared_ptr<const NoteFile> notes);
    // They were taken in from another program's change, which replaced the notes as last loaded
    // or saved: those are kept first, as a version that another program's replaced. It holds
    // none of this program's saves, so the day's first save still keeps the version taken in.
    void reloaded(std::shared_ptr<const NoteFile> notes);
    // They were saved here.
    void saved(std::shared_ptr<const NoteFile> notes);
    // The "D" command removed a note: the next save keeps the version before it.
    void noteRemoved() { removed = true; }
    // A file that is only read is never saved: the bytes its load ignored are no loss.
    void forgetBytesAfterNul() { bytesAfterNulToKeep = false; }

    Snapshot snapshot() const;
    // Keeps the version that the save of `after` is about to replace, or the longest form of a
    // note it cuts, when one is due; on the save's thread.
    static Outcome keepBeforeSave(const Snapshot &plan, const NoteFile &after);
    void took(const Outcome &done);

    // A save on another thread started from snapshot(); it failed, or it saved `notes`.
    void saveStarted();
    void saveFailed();
    void saveSucceeded(std::shared_ptr<const NoteFile> notes);

    // How keeping the last version that was due went, once; nothing tried when none was due
    // since the last call.
    [[nodiscard]] VersionKeeping takeVersionKeeping() { return std::exchange(versionKeeping, {}); }

private:
    // Why to keep a version before a save, and which one.
    struct VersionDue
    {
        VersionReason reason;
        LongestForm version;
    };

    void startedFrom(std::shared_ptr<const NoteFile> notes, bool loaded);
    QDateTime now() const;
    static std::vector<std::size_t> placesChanged(NoteLines before, NoteLines now, bool &moved);
    static std::optional<LongestForm> longestCut(const Snapshot &plan, const NoteFile &after,
                                                 LongestForms &longest);
    static std::optional<VersionDue> versionDue(const Snapshot &plan, const NoteFile &after,
                                                const NoteVersions &versions,
                                                LongestForms &longest);
    static void forgetKeptForms(LongestForms &longest, const NoteFile &kept);
    static VersionKeeping keepVersion(NoteVersions &versions, const NoteFile &lastSaved,
                                      bool asLoaded, VersionReason why, const QDateTime &now);
    void keepBeforeReload(const NoteFile &replaced, bool asLoaded, bool bytesAfterNul);

    std::shared_ptr<const NoteFile> lastSaved;
    bool lastSavedAsLoaded = false; // no save since the load: the file holds its bytes
    bool removed = false; // a note, since the last save
    bool bytesAfterNulToKeep = false; // the load ignored bytes, and no save has dropped them yet
    QDate dayWithVersion; // a version is known to be kept before a save on that day
    LongestForms longestForms;
    std::function<QDateTime()> clock;
    VersionKeeping versionKeeping; // not taken yet
    // What was to keep while a save on another thread runs: put back if it fails.
    bool removedBeforeSave = false;
    bool bytesAfterNulBeforeSave = false;
};
