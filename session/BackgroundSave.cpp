#include "BackgroundSave.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

BackgroundSave::~BackgroundSave()
{
    if (underWay)
        underWay->waitForFinished();
}

QFuture<void> BackgroundSave::start(std::unique_ptr<NoteFile> copy, VersionPlan::Snapshot plan)
{
    outcome = {std::move(copy), {}, {}};
    underWay = QtConcurrent::run([done = &outcome, plan = std::move(plan)]() mutable {
        done->version = VersionPlan::keepBeforeSave(plan, *done->copy);
        // Let go of the notes as last saved here: the keeper holds them too until finish(), so
        // they are never freed on this thread.
        plan.lastSaved.reset();
        done->saved = done->copy->save();
    });
    return *underWay;
}

BackgroundSave::Outcome BackgroundSave::finish()
{
    std::exchange(underWay, std::nullopt)->waitForFinished();
    return std::exchange(outcome, {});
}
