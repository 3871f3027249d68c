#pragma once

// What the tests reach of a NoteKeeper that the program itself never calls: the raw saves and
// reload, and what they leave to be told.

#include "NoteKeeper.h"

class NoteKeeperTester
{
public:
    explicit NoteKeeperTester(NoteKeeper &keeper) : keeper(keeper) { }

    const NoteFile &file() const { return keeper.noteFile; }
    void setClock(std::function<QDateTime()> now) { keeper.setClock(std::move(now)); }
    void setAutosaveDelay(std::chrono::milliseconds delay) { keeper.setAutosaveDelay(delay); }
    bool hasUnsavedChanges() const { return keeper.hasUnsavedChanges(); }

    Result<> save() { return keeper.save(); }
    [[nodiscard]] std::optional<QFuture<void>> startSave() { return keeper.startSave(); }
    bool saving() const { return keeper.saving(); }
    bool saveEnded() const { return keeper.saveEnded(); }
    Result<> finishSave() { return keeper.finishSave(); }
    Result<> reload() { return keeper.reload(); }
    Result<QString> writeEmergencyCopy() const { return keeper.writeEmergencyCopy(); }

    std::vector<ConflictCopy> takeConflictCopies() { return keeper.takeConflictCopies(); }
    [[nodiscard]] VersionKeeping takeVersionKeeping() { return keeper.takeVersionKeeping(); }
    bool shouldReload() const { return keeper.shouldReload(); }
    bool noteFileTakenOver() const { return keeper.noteFileTakenOver(); }

private:
    NoteKeeper &keeper;
};
