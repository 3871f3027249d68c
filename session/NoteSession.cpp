#include "NoteSession.h"

#include "FileName.h"
#include "NoteViews.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <filesystem>
#include <new>
#include <tuple>
#include <utility>
#include <variant>

namespace {

// A version not kept for want of memory; the save or the reload goes on without it.
VersionKeeping outOfMemory(const NoteVersions &versions)
{
    return {true, NoteFileError{NoteFileError::Kind::SaveFailed, versions.folder(),
                                QStringLiteral("Not enough memory")}};
}

// Where the character at storedPosition (0-based) of a stored line lands in the editor text:
// the editor drops every PriorityMark and shows the pair TAB BS (CR LF once swapped) as one
// line break, while a lone TAB or BS is a line break of its own.
std::size_t editorPosition(std::string_view line, std::size_t storedPosition)
{
    std::size_t position = 0;
    bool afterTab = false;
    for (const char c : line.substr(0, storedPosition)) {
        if (c == PriorityMark)
            continue;
        if (!(afterTab && c == '\b'))
            ++position;
        afterTab = c == '\t';
    }
    return position;
}

} // namespace

NoteSession::~NoteSession()
{
    endSaveUnderWay();
}

void NoteSession::endSaveUnderWay()
{
    if (saving())
        std::ignore = finishSave();
}

std::optional<NoteFileError> NoteSession::load(const QString &fileName)
{
    endSaveUnderWay();
    if (auto error = noteFile.load(fileName))
        return error;
    startedLoaded();
    return std::nullopt;
}

void NoteSession::startedLoaded()
{
    current = 0;
    listChanged = false;
    editorChanged = false;
    dayWithVersion = QDate();
    startedFrom(std::make_shared<const NoteFile>(noteFile), true);
}

// A kept version is opened as --restore opens it: once, never through a link, and only the
// user's own, for what another user put in the versions folder is no version.
std::optional<NoteFileError> NoteSession::loadReadOnly(const QString &fileName)
{
    if (NoteVersions::isVersionFile(fileName, userStateFolder())) {
        NoteVersions::OpenedVersion opened = NoteVersions::openAny(fileName);
        if (const auto *refused = std::get_if<VersionNotOpened>(&opened))
            return NoteFileError{NoteFileError::Kind::LoadFailed, fileName, refused->reason};
        endSaveUnderWay();
        if (auto error = noteFile.loadOpened(std::get<FileDescriptor>(std::move(opened)), fileName))
            return error;
        startedLoaded();
    } else if (auto error = load(fileName)) {
        return error;
    }
    bytesAfterNulToKeep = false;
    return std::nullopt;
}

void NoteSession::startedFrom(std::shared_ptr<const NoteFile> notes, bool loaded)
{
    lastSaved = std::move(notes);
    lastSavedAsLoaded = loaded;
    noteRemoved = false;
    if (loaded)
        longestForms.clear();
    // Until a save has dropped them, the bytes that the load ignored are only in the file; the
    // loaded buffer still counts them after a save, but the file no longer holds them.
    bytesAfterNulToKeep = loaded && lastSaved->bytesIgnoredAtLoad() > 0;
}

std::optional<NoteFileError> NoteSession::save()
{
    // A save in the background ends first; what it failed to write is written here.
    endSaveUnderWay();
    if (!needsSaving())
        return std::nullopt;
    tookVersion(keepVersionBeforeSave(planVersion(), noteFile));
    auto error = noteFile.save();
    if (!error) {
        listChanged = false;
        keepConflictCopies();
        startedFrom(std::make_shared<const NoteFile>(noteFile), false);
    }
    return error;
}

std::optional<QFuture<void>> NoteSession::startSave()
{
    endSaveUnderWay();
    if (!needsSaving())
        return std::nullopt;
    savingCopy = std::make_unique<NoteFile>(noteFile);
    // The copy, the plan and the outcomes are the pool thread's alone until finishSave() has
    // waited for it.
    saveUnderWay = QtConcurrent::run([copy = savingCopy.get(), plan = planVersion(),
                                      error = &savingError, version = &savingVersion]() mutable {
        *version = keepVersionBeforeSave(plan, *copy);
        // Let go of the notes as last saved here: the session holds them too until
        // finishSave(), so they are never freed on this thread.
        plan.lastSaved.reset();
        *error = copy->save();
    });
    // A change made while the copy is written makes the session unsaved again; a failure puts
    // back what was unsaved before.
    listChangedBeforeSave = std::exchange(listChanged, false);
    noteRemovedBeforeSave = std::exchange(noteRemoved, false);
    bytesAfterNulBeforeSave = std::exchange(bytesAfterNulToKeep, false);
    return saveUnderWay;
}

std::optional<NoteFileError> NoteSession::finishSave()
{
    std::exchange(saveUnderWay, std::nullopt)->waitForFinished();
    // A failed save may have kept another program's version aside, or put the old bytes back
    // after a rewrite in place: what it found and left on the disk counts either way.
    noteFile.takeSaveOf(*savingCopy);
    keepConflictCopies();
    tookVersion(std::exchange(savingVersion, {}));
    if (savingError) {
        listChanged = listChanged || listChangedBeforeSave;
        noteRemoved = noteRemoved || noteRemovedBeforeSave;
        bytesAfterNulToKeep = bytesAfterNulToKeep || bytesAfterNulBeforeSave;
        savingCopy.reset();
    } else {
        // What the file holds now; a removal made meanwhile is still to come.
        lastSaved = std::move(savingCopy);
        lastSavedAsLoaded = false;
        bytesAfterNulToKeep = false;
    }
    return std::exchange(savingError, std::nullopt);
}

QDateTime NoteSession::now() const
{
    return (clock ? clock() : QDateTime::currentDateTime()).toLocalTime();
}

NoteSession::VersionPlan NoteSession::planVersion() const
{
    const QDateTime time = now();
    return {lastSaved,
            lastSavedAsLoaded,
            userStateFolder(),
            time,
            noteRemoved,
            bytesAfterNulToKeep,
            dayWithVersion != time.date(),
            longestForms};
}

// Keeps what the note file holds as `lastSaved`: while the notes are as loaded, the file's own
// bytes (its line ends, its bytes after a NUL); after a save, the lines that the save wrote. A
// file that was empty holds nothing to keep.
VersionKeeping NoteSession::keepVersion(NoteVersions &versions, const NoteFile &lastSaved,
                                        bool asLoaded, VersionReason why, const QDateTime &now)
{
    if (asLoaded && lastSaved.loadedFile().empty())
        return {};
    auto error = asLoaded ? versions.keep(lastSaved.loadedFile(), why, lastSaved.fileMode(), now)
                          : versions.keep(lastSaved.notes(), why, lastSaved.fileMode(), now);
    return {true, std::move(error)};
}

// Brings `longest` up to date with the notes that the save of `after` changes, as the file holds
// them now, and returns the longest form of the first note that `after` cuts to less than half
// of it. Notes are compared at the same place: a removal is told by the "D" command itself, and
// the "N" command adds at the end, so without a removal the places still match. A removal keeps
// a version of its own, and the forms start over.
std::optional<NoteSession::LongestForm>
NoteSession::longestCut(const VersionPlan &plan, const NoteFile &after, LongestForms &longest)
{
    if (plan.noteRemoved) {
        longest.clear();
        return std::nullopt;
    }
    const NoteLines before = plan.lastSaved->notes().lines();
    const NoteLines now = after.notes().lines();
    std::optional<LongestForm> cut;
    const std::size_t count = std::min(before.size(), now.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An unchanged line is the same bytes: no need to look at its length.
        if (before[i].data() == now[i].data())
            continue;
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
void NoteSession::forgetKeptForms(LongestForms &longest, const NoteFile &kept)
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
std::optional<NoteSession::VersionDue> NoteSession::versionDue(const VersionPlan &plan,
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
NoteSession::VersionDone NoteSession::keepVersionBeforeSave(const VersionPlan &plan,
                                                            const NoteFile &after)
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
        if (keeping.tried && !keeping.error)
            forgetKeptForms(longest, kept);
        const QDate covered = keeping.error ? QDate() : today;
        return {std::move(keeping), covered, std::move(longest)};
    } catch (const std::bad_alloc &) {
        // Out of memory, the save still goes on: it needs little of its own.
        return {outOfMemory(versions), {}, {}};
    }
}

// Nothing is unsaved when another program's version is taken in, so the notes as last loaded or
// saved are what it replaced. It holds none of this program's saves, so the day's first save
// still keeps the version taken in.
void NoteSession::keepVersionBeforeReload(const NoteFile &replaced, bool asLoaded,
                                          bool bytesAfterNul)
{
    NoteVersions versions(replaced.savedFileName());
    try {
        tookVersion({keepVersion(versions, replaced, asLoaded,
                                 bytesAfterNul ? VersionReason::BytesAfterNul
                                               : VersionReason::ReplacedFromOutside,
                                 now()),
                     {},
                     {}});
    } catch (const std::bad_alloc &) {
        tookVersion({outOfMemory(versions), {}, {}});
    }
}

void NoteSession::tookVersion(const VersionDone &done)
{
    if (done.keeping.tried)
        versionKeeping = done.keeping;
    if (done.dayCovered.isValid())
        dayWithVersion = done.dayCovered;
    if (done.longest)
        longestForms = *done.longest;
}

void NoteSession::keepConflictCopies()
{
    const std::vector<ConflictCopy> &copies = noteFile.conflictCopiesOfLastSave();
    conflictCopies.insert(conflictCopies.end(), copies.begin(), copies.end());
}

// With nothing unsaved the file already holds these notes, or a newer version that another
// program wrote and we have not taken in yet: rewriting it would put the older notes back. Only
// a file that is gone or cannot be the note file is "saved", so that the failure tells that the
// notes are nowhere on the disk now.
bool NoteSession::needsSaving() const
{
    if (hasUnsavedChanges())
        return true;
    const NoteFileState state = noteFile.noteFileState();
    return state == NoteFileState::Gone || state == NoteFileState::Unusable
           || state == NoteFileState::NotTheNoteFile;
}

EmergencyCopy NoteSession::writeEmergencyCopy() const
{
    const QString noteName = fileNameFromPath(nativePath(noteFile.fileName()).filename());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return noteFile.writeToNewFile(userStateFolder(), noteName,
                                   QStringLiteral(".emergency-") + stamp);
}

std::optional<NoteFileError> NoteSession::reload()
{
    endSaveUnderWay();
    if (auto error = noteFile.reload())
        return error;
    // Only a reload that took the other version in replaced the notes: kept after it.
    if (lastSaved)
        keepVersionBeforeReload(*lastSaved, lastSavedAsLoaded, bytesAfterNulToKeep);
    startedFrom(std::make_shared<const NoteFile>(noteFile), true);
    current = std::min(current, noteFile.notes().count() - 1);
    searchStart = 0;
    listChanged = false;
    editorChanged = false;
    return std::nullopt;
}

EditorNote NoteSession::showCurrentNote()
{
    EditorNote note = fromStoredLine(noteFile.notes().line(current));
    priority = note.priority;
    editorChanged = false;
    return note;
}

void NoteSession::storeCurrentNote(std::string_view editorBytes)
{
    // A note that was only looked at keeps its bytes, hand-made lines included.
    if (!editorChanged)
        return;
    std::string line = toStoredLine(editorBytes, priority);
    if (line != noteFile.notes().line(current)) {
        noteFile.notes().replace(current, std::move(line));
        listChanged = true;
    }
    editorChanged = false;
}

void NoteSession::step(int delta, std::string_view editorBytes)
{
    // At either end the note is stored and shown again, never wrapped around.
    const auto last = std::ptrdiff_t(noteFile.notes().count()) - 1;
    const std::ptrdiff_t wanted = std::ptrdiff_t(current) + delta;
    moveTo(std::size_t(std::clamp(wanted, std::ptrdiff_t(0), last)), editorBytes);
}

void NoteSession::goToLast(std::string_view editorBytes)
{
    moveTo(noteFile.notes().count() - 1, editorBytes);
}

void NoteSession::addNote(std::string_view editorBytes)
{
    storeCurrentNote(editorBytes);
    noteFile.notes().appendNewNote();
    listChanged = true;
    current = noteFile.notes().count() - 1;
}

void NoteSession::deleteCurrentNote()
{
    if (!canDeleteCurrentNote())
        return;
    // The deleted note's unstored edits go with it. Deliberately the first note comes next, not
    // a neighbour: that is where this program has always gone after a deletion.
    noteFile.notes().remove(current);
    listChanged = true;
    noteRemoved = true;
    current = 0;
}

void NoteSession::togglePriority()
{
    // The flag belongs to the editor until the note is stored.
    priority = !priority;
    editorChanged = true;
}

void NoteSession::pick(std::size_t index, std::string_view editorBytes)
{
    moveTo(index, editorBytes);
}

std::optional<FoundText> NoteSession::findNext(std::string_view editorBytes)
{
    // Stored first, so that the search sees what was just typed and a hit elsewhere loses none.
    storeCurrentNote(editorBytes);
    const auto hit = findInNotes(noteFile.notes().lines(), search, searchStart);
    if (!hit)
        return std::nullopt;
    current = hit->index;
    searchStart = hit->index + 1;
    const std::string_view line = noteFile.notes().line(hit->index);
    const std::size_t start = editorPosition(line, hit->position - 1);
    const std::size_t end = editorPosition(line, hit->position - 1 + search.size());
    return FoundText{start, end - start};
}

void NoteSession::moveTo(std::size_t index, std::string_view editorBytes)
{
    storeCurrentNote(editorBytes);
    current = index;
}
