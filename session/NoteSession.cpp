#include "NoteSession.h"

#include "CodePage.h"
#include "NoteViews.h"

#include <algorithm>

namespace {

// Where the character at storedPosition (0-based) of a stored line lands in the editor text:
// the editor drops every PriorityMark and shows the pair TAB BS (CR LF once swapped) as one
// line break, while a lone TAB or BS is a line break of its own; a two-byte character is one.
std::size_t editorPosition(std::string_view line, std::size_t storedPosition,
                           const CharacterBytes &characters)
{
    std::size_t position = 0;
    bool afterTab = false;
    const std::string_view stored = line.substr(0, storedPosition);
    for (std::size_t i = 0, length = 1; i < stored.size(); i += length) {
        const char c = stored[i];
        length = characters.lengthAt(stored, i);
        if (c == PriorityMark)
            continue;
        if (!(afterTab && c == '\b'))
            ++position;
        afterTab = c == '\t';
    }
    return position;
}

} // namespace

void NoteSession::listLoaded()
{
    current = 0;
    changes = {};
    editorChanged = false;
}

void NoteSession::listReloaded()
{
    current = std::min(current, list.count() - 1);
    searchStart = 0;
    changes = {};
    editorChanged = false;
}

EditorNote NoteSession::showCurrentNote()
{
    EditorNote note = fromStoredLine(list.line(current));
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
    if (line != list.line(current)) {
        list.replace(current, std::move(line));
        changes.changed = true;
    }
    editorChanged = false;
}

void NoteSession::step(int delta, std::string_view editorBytes)
{
    // At either end the note is stored and shown again, never wrapped around.
    const auto last = std::ptrdiff_t(list.count()) - 1;
    const std::ptrdiff_t wanted = std::ptrdiff_t(current) + delta;
    moveTo(std::size_t(std::clamp(wanted, std::ptrdiff_t(0), last)), editorBytes);
}

void NoteSession::goToLast(std::string_view editorBytes)
{
    moveTo(list.count() - 1, editorBytes);
}

void NoteSession::addNote(std::string_view editorBytes)
{
    storeCurrentNote(editorBytes);
    list.appendNewNote();
    changes.changed = true;
    current = list.count() - 1;
}

void NoteSession::deleteCurrentNote()
{
    if (!canDeleteCurrentNote())
        return;
    // The deleted note's unstored edits go with it. Deliberately the first note comes next, not
    // a neighbour: that is where this program has always gone after a deletion.
    list.remove(current);
    changes = {true, true};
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
    const CharacterBytes &characters = CodePage::active().characterBytes();
    const auto hit = findInNotes(list.lines(), search, searchStart, characters);
    if (!hit)
        return std::nullopt;
    current = hit->index;
    searchStart = hit->index + 1;
    const std::string_view line = list.line(hit->index);
    const std::size_t start = editorPosition(line, hit->position - 1, characters);
    const std::size_t end = editorPosition(line, hit->position - 1 + search.size(), characters);
    return FoundText{start, end - start};
}

void NoteSession::moveTo(std::size_t index, std::string_view editorBytes)
{
    storeCurrentNote(editorBytes);
    current = index;
}
