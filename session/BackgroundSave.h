#pragma once

#include "NoteFile.h"
#include "VersionPlan.h"

#include <QFuture>

#include <memory>
#include <optional>

// One save of the notes on a pool thread, so that a large file's write and flush never hold up
// the caller: a copy of the note file, written with the version its plan names kept first. The
// copy, the plan and the outcome are the pool thread's alone until finish() has waited for it.
class BackgroundSave
{
public:
    BackgroundSave() = default;
    BackgroundSave(const BackgroundSave &) = delete;
    BackgroundSave &operator=(const BackgroundSave &) = delete;
    // Waits for a save under way to end; its outcome is dropped.
    ~BackgroundSave();

    // How it went, for the one who waited: the copy as the save left it (what it found and
    // left on the disk counts even when it failed), the version kept, and the save's error.
    struct Outcome
    {
        std::unique_ptr<NoteFile> copy;
        VersionPlan::Outcome version;
        Result<> saved;
    };

    // Starts writing `copy`; only while not running(). The future finishes once the file is
    // written or the save failed.
    [[nodiscard]] QFuture<void> start(std::unique_ptr<NoteFile> copy, VersionPlan::Snapshot plan);
    bool running() const { return underWay.has_value(); }
    // Whether the save under way has ended, so that finish() will not wait.
    bool ended() const { return underWay && underWay->isFinished(); }
    // Waits for the save under way; only while running().
    [[nodiscard]] Outcome finish();

private:
    Outcome outcome;
    std::optional<QFuture<void>> underWay;
};
