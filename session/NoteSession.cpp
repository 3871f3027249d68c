#include "NoteSession.h"

#include "FileName.h"
#include "NoteViews.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// Where the emergency copies go: the user's state folder, as the XDG rules name it (Qt has no
// StateLocation), and the program's own folder in it.
QString emergencyFolder()
{
#ifdef Q_OS_UNIX
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    // The rules ignore a relative path.
    if (state.startsWith('/'))
        return fileNameFromNative(state) + QStringLiteral("/vpagly");
    const QByteArray home = qgetenv("HOME");
    const QString homeFolder = home.isEmpty() ? QDir::homePath() : fileNameFromNative(home);
    return homeFolder + QStringLiteral("/.local/state/vpagly");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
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
    if (saving())
        finishSave();
}

std::optional<NoteFileError> NoteSession::load(const QString &fileName)
{
    if (saving())
        finishSave();
    if (auto error = noteList.load(fileName))
        return error;
    current = 0;
    listChanged = false;
    editorChanged = false;
    return std::nullopt;
}

std::optional<NoteFileError> NoteSession::save()
{
    // A save in the background ends first; what it failed to write is still unsaved, and is
    // written here.
    if (saving())
        finishSave();
    if (!needsSaving())
        return std::nullopt;
    auto error = noteList.save();
    if (!error) {
        listChanged = false;
        keepConflictCopies();
    }
    return error;
}

std::optional<QFuture<void>> NoteSession::startSave()
{
    if (saving())
        finishSave();
    if (!needsSaving())
        return std::nullopt;
    savingCopy = std::make_unique<NoteList>(noteList);
    // The copy and the error are the pool thread's alone until finishSave() has waited for it.
    saveUnderWay = QtConcurrent::run(
            [copy = savingCopy.get(), error = &savingError] { *error = copy->save(); });
    // A change made while the copy is written makes the session unsaved again; a failure puts
    // back what was unsaved before.
    listChangedBeforeSave = listChanged;
    listChanged = false;
    return saveUnderWay;
}

std::optional<NoteFileError> NoteSession::finishSave()
{
    std::exchange(saveUnderWay, std::nullopt)->waitForFinished();
    // A failed save may have kept another program's version aside, or put the old bytes back
    // after a rewrite in place: what it found and left on the disk counts either way.
    noteList.takeSaveOf(*savingCopy);
    keepConflictCopies();
    if (savingError)
        listChanged = listChanged || listChangedBeforeSave;
    savingCopy.reset();
    return std::exchange(savingError, std::nullopt);
}

void NoteSession::keepConflictCopies()
{
    const std::vector<ConflictCopy> &copies = noteList.conflictCopiesOfLastSave();
    conflictCopies.insert(conflictCopies.end(), copies.begin(), copies.end());
}

QString NoteSession::takeConflictCopy()
{
    if (conflictCopies.empty())
        return {};
    QString copy = conflictCopies.front().fileName;
    conflictCopies.erase(conflictCopies.begin());
    return copy;
}

// With nothing unsaved the file already holds these notes, or a newer version that another
// program wrote and we have not taken in yet: rewriting it would put the older notes back. Only
// a file that is gone or cannot be the note file is "saved", so that the failure tells that the
// notes are nowhere on the disk now.
bool NoteSession::needsSaving() const
{
    if (hasUnsavedChanges())
        return true;
    const NoteFileState state = noteList.noteFileState();
    return state == NoteFileState::Gone || state == NoteFileState::Unusable
           || state == NoteFileState::NotTheNoteFile;
}

EmergencyCopy NoteSession::writeEmergencyCopy() const
{
    const QString noteFile = fileNameFromPath(nativePath(noteList.fileName()).filename());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return noteList.writeToNewFile(emergencyFolder(),
                                   noteFile + QStringLiteral(".emergency-") + stamp);
}

std::optional<NoteFileError> NoteSession::reload()
{
    if (saving())
        finishSave();
    if (auto error = noteList.reload())
        return error;
    current = std::min(current, noteList.count() - 1);
    searchStart = 0;
    listChanged = false;
    editorChanged = false;
    return std::nullopt;
}

EditorNote NoteSession::showCurrentNote()
{
    EditorNote note = fromStoredLine(noteList.line(current));
    priority = note.priority;
    editorChanged = false;
    return note;
}

void NoteSession::storeCurrentNote(std::string_view editorText)
{
    // A note that was only looked at keeps its bytes, hand-made lines included.
    if (!editorChanged)
        return;
    std::string line = toStoredLine(editorText, priority);
    if (line != noteList.line(current)) {
        noteList.replace(current, std::move(line));
        listChanged = true;
    }
    editorChanged = false;
}

void NoteSession::step(int delta, std::string_view editorText)
{
    // At either end the note is stored and shown again, never wrapped around.
    const auto last = std::ptrdiff_t(noteList.count()) - 1;
    const std::ptrdiff_t wanted = std::ptrdiff_t(current) + delta;
    moveTo(std::size_t(std::clamp(wanted, std::ptrdiff_t(0), last)), editorText);
}

void NoteSession::goToLast(std::string_view editorText)
{
    moveTo(noteList.count() - 1, editorText);
}

void NoteSession::addNote(std::string_view editorText)
{
    storeCurrentNote(editorText);
    noteList.appendNewNote();
    listChanged = true;
    current = noteList.count() - 1;
}

void NoteSession::deleteCurrentNote()
{
    if (!canDeleteCurrentNote())
        return;
    // The deleted note's unstored edits go with it. Deliberately the first note comes next, not
    // a neighbour: that is where this program has always gone after a deletion.
    noteList.remove(current);
    listChanged = true;
    current = 0;
}

void NoteSession::togglePriority()
{
    // The flag belongs to the editor until the note is stored.
    priority = !priority;
    editorChanged = true;
}

void NoteSession::pick(std::size_t index, std::string_view editorText)
{
    moveTo(index, editorText);
}

std::optional<FoundText> NoteSession::findNext(std::string_view editorText)
{
    // Stored first, so that the search sees what was just typed and a hit elsewhere loses none.
    storeCurrentNote(editorText);
    const auto hit = findInNotes(noteList.lines(), search, searchStart);
    if (!hit)
        return std::nullopt;
    current = hit->index;
    searchStart = hit->index + 1;
    const std::string_view line = noteList.line(hit->index);
    const std::size_t start = editorPosition(line, hit->position - 1);
    const std::size_t end = editorPosition(line, hit->position - 1 + search.size());
    return FoundText{start, end - start};
}

void NoteSession::moveTo(std::size_t index, std::string_view editorText)
{
    storeCurrentNote(editorText);
    current = index;
}
