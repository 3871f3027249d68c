#include "NoteSession.h"

#include "FileName.h"
#include "NoteViews.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <utility>
#include <variant>

namespace {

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
    versions.loaded(std::make_shared<const NoteFile>(noteFile));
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
    versions.forgetBytesAfterNul();
    return std::nullopt;
}

std::optional<NoteFileError> NoteSession::save()
{
    // A save in the background ends first; what it failed to write is written here.
    endSaveUnderWay();
    if (!needsSaving())
        return std::nullopt;
    versions.took(VersionPlan::keepBeforeSave(versions.snapshot(), noteFile));
    auto error = noteFile.save();
    if (!error) {
        listChanged = false;
        keepConflictCopies();
        versions.saved(std::make_shared<const NoteFile>(noteFile));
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
    saveUnderWay = QtConcurrent::run([copy = savingCopy.get(), plan = versions.snapshot(),
                                      error = &savingError, version = &savingVersion]() mutable {
        *version = VersionPlan::keepBeforeSave(plan, *copy);
        // Let go of the notes as last saved here: the session holds them too until
        // finishSave(), so they are never freed on this thread.
        plan.lastSaved.reset();
        *error = copy->save();
    });
    // A change made while the copy is written makes the session unsaved again; a failure puts
    // back what was unsaved before.
    listChangedBeforeSave = std::exchange(listChanged, false);
    versions.saveStarted();
    return saveUnderWay;
}

std::optional<NoteFileError> NoteSession::finishSave()
{
    std::exchange(saveUnderWay, std::nullopt)->waitForFinished();
    // A failed save may have kept another program's version aside, or put the old bytes back
    // after a rewrite in place: what it found and left on the disk counts either way.
    noteFile.takeSaveOf(*savingCopy);
    keepConflictCopies();
    versions.took(std::exchange(savingVersion, {}));
    if (savingError) {
        listChanged = listChanged || listChangedBeforeSave;
        versions.saveFailed();
        savingCopy.reset();
    } else {
        versions.saveSucceeded(std::move(savingCopy));
    }
    return std::exchange(savingError, std::nullopt);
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
    versions.reloaded(std::make_shared<const NoteFile>(noteFile));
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
    versions.noteRemoved();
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
