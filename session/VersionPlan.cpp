#include "VersionPlan.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <utility>

namespace {

// A version not kept for want of memory; the save or the reload goes on without it.
VersionKeeping outOfMemory(const NoteVersions &versions)
{
    return FileError{FileError::Kind::SaveFailed, versions.folder(),
                     QStringLiteral("Not enough memory")};
}

} // namespace

void VersionPlan::setClock(std::function<QDateTime()> now)
{
    clock = std::move(now);
}

QDateTime VersionPlan::now() const
{
    return (clock ? clock() : QDateTime::currentDateTime()).toLocalTime();
}

void VersionPlan::loaded(std::shared_ptr<const NoteFile> notes)
{
    dayWithVersion = QDate();
    startedFrom(std::move(notes), true);
}

// Only a reload that took the other version in replaced the notes: kept after it.
void VersionPlan::reloaded(std::shared_ptr<const NoteFile> notes)
{
    if (lastSaved)
        keepBeforeReload(*lastSaved, lastSavedAsLoaded, bytesAfterNulToKeep);
    startedFrom(std::move(notes), true);
}

void VersionPlan::saved(std::shared_ptr<const NoteFile> notes)
{
    startedFrom(std::move(notes), false);
}

void VersionPlan::startedFrom(std::shared_ptr<const NoteFile> notes, bool loaded)
{
    lastSaved = std::move(notes);
    lastSavedAsLoaded = loaded;
    removed = false;
    if (loaded)
        longestForms.clear();
    // Until a save has dropped them, the bytes that the load ignored are only in the file; the
    // loaded buffer still counts them after a save, but the file no longer holds them.
    bytesAfterNulToKeep = loaded && lastSaved->bytesIgnoredAtLoad() > 0;
}

VersionPlan::Snapshot VersionPlan::snapshot() const
{
    const QDateTime time = now();
    return {lastSaved,
            lastSavedAsLoaded,
            userStateFolder(),
            time,
            removed,
            bytesAfterNulToKeep,
            dayWithVersion != time.date(),
            longestForms};
}

void VersionPlan::saveStarted()
{
    removedBeforeSave = std::exchange(removed, false);
    bytesAfterNulBeforeSave = std::exchange(bytesAfterNulToKeep, false);
}

void VersionPlan::saveFailed()
{
    removed = removed || removedBeforeSave;
    bytesAfterNulToKeep = bytesAfterNulToKeep || bytesAfterNulBeforeSave;
}

// What the file holds now; a removal made meanwhile is still to come.
void VersionPlan::saveSucceeded(std::shared_ptr<const NoteFile> notes)
{
    lastSaved = std::move(notes);
    lastSavedAsLoaded = false;
    bytesAfterNulToKeep = false;
}

// Keeps what the note file holds as `lastSaved`: while the notes are as loaded, the file's own
// bytes (its line ends, its bytes after a NUL); after a save, the lines that the save wrote. A
// file that was empty holds nothing to keep.
VersionKeeping VersionPlan::keepVersion(NoteVersions &versions, const NoteFile &lastSaved,
                                        bool asLoaded, VersionReason why, const QDateTime &now)
{
    if (asLoaded && lastSaved.loadedFile().empty())
        return false;
    auto kept = asLoaded ? versions.keep(lastSaved.loadedFile(), why, lastSaved.fileMode(), now)
                         : versions.keep(lastSaved.notes(), why, lastSaved.fileMode(), now);
    if (!kept)
        return std::move(kept).error();
    return true;
}

// The places where `before` and `now` hold different lines, and whether a note moved: a moved
// note keeps its bytes, at another place. A place whose new line was elsewhere before, or whose
// old line is elsewhere now, holds no edit, and is left out.
std::vector<std::size_t> VersionPlan::placesChanged(NoteLines before, NoteLines now, bool &moved)
{
    std::vector<std::size_t> changed;
    const std::size_t count = std::min(before.size(), now.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An unchanged line is the same bytes: no need to look at its length.
        if (before[i].data() != now[i].data())
            changed.push_back(i);
    }
    moved = false;
    if (changed.empty())
        return changed;
    const auto bytesOf = [](NoteLines lines) {
        std::unordered_set<const char *> bytes;
        bytes.reserve(lines.size());
        for (const std::string_view line : lines)
            bytes.insert(line.data());
        return bytes;
    };
    const auto wasBefore = bytesOf(before);
    const auto isNow = bytesOf(now);
    const auto notEdited = [&](std::size_t i) {
        return wasBefore.contains(now[i].data()) || isNow.contains(before[i].data());
    };
    moved = std::erase_if(changed, notEdited) > 0;
    return changed;
}

// Brings `longest` up to date with the notes that the save of `after` changes, as the file holds
// them now, and returns the longest form of the first note that `after` cuts to less than half
// of it. Notes are compared at the same place: a removal is told by the "D" command itself, the
// "N" command adds at the end, and a note moved elsewhere is found by its bytes. A removal keeps
// a version of its own; after a removal or a move the places no longer match, and the forms
// start over.
std::optional<VersionPlan::LongestForm>
VersionPlan::longestCut(const Snapshot &plan, const NoteFile &after, LongestForms &longest)
{
    if (plan.noteRemoved) {
        longest.clear();
        return std::nullopt;
    }
    const NoteLines before = plan.lastSaved->notes().lines();
    const NoteLines now = after.notes().lines();
    bool moved = false;
    const std::vector<std::size_t> changed = placesChanged(before, now, moved);
    if (moved)
        longest.clear();
    std::optional<LongestForm> cut;
    for (const std::size_t i : changed) {
        const auto [found, added] = longest.try_emplace(i);
        LongestForm &form = found->second;
        if (added || form.notes->notes().line(i).size() < before[i].size())
            form = {plan.lastSaved, plan.asLoaded};
        if (!cut && noteCutToLessThanHalf(form.notes->notes().line(i), now[i]))
            cut = form;
    }
    return cut;
}

// A version kept holds its forms of the notes: only longer ones are still to be watched.
void VersionPlan::forgetKeptForms(LongestForms &longest, const NoteFile &kept)
{
    std::erase_if(longest, [&](const auto &entry) {
        const auto &[index, form] = entry;
        return index < kept.notes().count()
               && form.notes->notes().line(index).size() <= kept.notes().line(index).size();
    });
}

// The most telling reason first. A removed note and a note cut to less than half are the two
// slips that undo in the editor cannot bring back: the editor's undo covers typing in the shown
// note, but a "D" answered Yes too quickly, a note selected whole and typed over, or one erased
// key by key over several autosaves, is on the disk two seconds later. A cut note keeps the
// file as it was when that note was at its longest. Other edits change a note bit by bit, and
// the day's first version covers them. The bytes after a NUL come first, until the version that
// holds them is kept.
std::optional<VersionPlan::VersionDue> VersionPlan::versionDue(const Snapshot &plan,
                                                               const NoteFile &after,
                                                               const NoteVersions &versions,
                                                               LongestForms &longest)
{
    const LongestForm lastSaved{plan.lastSaved, plan.asLoaded};
    const std::optional<LongestForm> cut = longestCut(plan, after, longest);
    const bool removedOrCut = plan.noteRemoved || cut;
    if (plan.bytesAfterNul
        && !(removedOrCut && versions.newestReason() == VersionReason::BytesAfterNul))
        return VersionDue{VersionReason::BytesAfterNul, lastSaved};
    if (plan.noteRemoved)
        return VersionDue{VersionReason::NoteRemoved, lastSaved};
    if (cut)
        return VersionDue{VersionReason::NoteShortened, *cut};
    return std::nullopt;
}

// Keeps the version that the save is about to replace, or the longest form of a note it cuts,
// when one is due. A save bound to fail replaces nothing, and keeps nothing.
VersionPlan::Outcome VersionPlan::keepBeforeSave(const Snapshot &plan, const NoteFile &after)
{
    if (!plan.lastSaved)
        return {};
    const NoteFileState state = after.noteFileState();
    if (state == NoteFileState::NotTheNoteFile || state == NoteFileState::Unusable)
        return {};
    NoteVersions versions(plan.lastSaved->savedFileName(), plan.stateFolder);
    const QDate today = plan.now.date();
    try {
        LongestForms longest = plan.longest;
        std::optional<VersionDue> due = versionDue(plan, after, versions, longest);
        if (!due && !plan.firstOfDay)
            return {{}, {}, std::move(longest)};
        if (!due) {
            if (versions.keptBeforeSaveOn(today))
                return {{}, today, std::move(longest)};
            due = VersionDue{VersionReason::FirstSaveOfDay, {plan.lastSaved, plan.asLoaded}};
        }
        const NoteFile &kept = *due->version.notes;
        VersionKeeping keeping = keepVersion(versions, kept, due->version.asLoaded, due->reason,
                                             plan.now);
        if (keeping && *keeping)
            forgetKeptForms(longest, kept);
        const QDate covered = keeping ? today : QDate();
        return {std::move(keeping), covered, std::move(longest)};
    } catch (const std::bad_alloc &) {
        // Out of memory, the save still goes on: it needs little of its own.
        return {outOfMemory(versions), {}, {}};
    }
}

// Nothing is unsaved when another program's version is taken in, so the notes as last loaded or
// saved are what it replaced. It holds none of this program's saves, so the day's first save
// still keeps the version taken in.
void VersionPlan::keepBeforeReload(const NoteFile &replaced, bool asLoaded, bool bytesAfterNul)
{
    NoteVersions versions(replaced.savedFileName());
    try {
        took({keepVersion(versions, replaced, asLoaded,
                          bytesAfterNul ? VersionReason::BytesAfterNul
                                        : VersionReason::ReplacedFromOutside,
                          now()),
              {},
              {}});
    } catch (const std::bad_alloc &) {
        took({outOfMemory(versions), {}, {}});
    }
}

void VersionPlan::took(const Outcome &done)
{
    // One that was due: kept, or not.
    if (!done.keeping || *done.keeping)
        versionKeeping = done.keeping;
    if (done.dayCovered.isValid())
        dayWithVersion = done.dayCovered;
    if (done.longest)
        longestForms = *done.longest;
}
