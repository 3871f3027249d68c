#pragma once

#include "NoteFormat.h"
#include "NoteList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Where a find hit lies in the shown note as the editor shows it, counted in editor characters:
// a line break is one character there.
struct FoundText
{
    std::size_t start;
    std::size_t length;

    friend bool operator==(const FoundText &, const FoundText &) = default;
};

// What the commands changed in the list since the keeper last took it in.
struct ListChanges
{
    bool changed = false; // a line differs, or the count
    bool noteRemoved = false; // by "D": the version plan keeps the version before it
};

// Everything a window over the notes must remember, and the rule of every command, apart from
// the widgets and the file: the shown note and its priority, the search, and what the user
// changed. It works on a list that its owner (the keeper, which saves it) holds. Texts are
// bytes in the note file's code page. "Editor bytes" are the shown note as the editor holds it, in those bytes,
// with its line breaks as CR LF (see CodePage::toEditorBytes()).
//
// The editor is the window's: a command that must not lose what was typed takes the editor
// bytes and stores them into the list before it moves anywhere.
class NoteSession
{
public:
    explicit NoteSession(NoteList &notes) : list(notes) { }
    NoteSession(const NoteSession &) = delete;
    NoteSession &operator=(const NoteSession &) = delete;

    // The list was loaded afresh: the first note shown, nothing changed.
    void listLoaded();
    // The list was taken in again from the file, with nothing changed here: the shown note's
    // place is kept (within the new count) and the search text; the next search starts from
    // the first note.
    void listReloaded();

    const NoteList &notes() const { return list; }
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
    bool canDeleteCurrentNote() const { return list.count() > 1; }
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
    // The user changed the shown note or the list since the keeper last took the changes in.
    bool hasChanges() const { return changes.changed || editorChanged; }
    // What the list's changes were, once; what is typed and not stored stays the editor's.
    ListChanges takeListChanges() { return std::exchange(changes, {}); }

private:
    void moveTo(std::size_t index, std::string_view editorBytes);
    NoteList &list;
    std::size_t current = 0;
    bool priority = false;
    std::string search;
    std::size_t searchStart = 0;
    ListChanges changes; // not taken in yet
    bool editorChanged = false; // the shown note was changed since it was last stored
};
