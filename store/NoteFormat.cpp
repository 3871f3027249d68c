#include "NoteFormat.h"

namespace {

// CR LF <-> TAB BS; the swap is its own inverse.
char swapped(char c)
{
    switch (c) {
    case '\b':
        return '\n';
    case '\t':
        return '\r';
    case '\n':
        return '\b';
    case '\r':
        return '\t';
    default:
        return c;
    }
}

} // namespace

std::string toStoredLine(std::string_view editorBytes, bool priority)
{
    std::string line;
    line.reserve(editorBytes.size() + 1);
    for (const char c : editorBytes) {
        if (c == PriorityMark)
            continue;
        // Swapped, TAB and BS would be stored as CR and LF, and NUL ends the file: each would cut
        // the note at the next load. A pasted TAB keeps its gap as a blank.
        if (c == '\t')
            line += ' ';
        else if (c != '\b' && c != '\0')
            line += swapped(c);
    }
    line += priority ? PriorityMark : NormalMark;
    return line;
}

EditorNote fromStoredLine(std::string_view storedLine)
{
    EditorNote note;
    note.text.reserve(storedLine.size());
    for (const char c : storedLine) {
        if (c == PriorityMark)
            note.priority = true;
        else
            note.text += swapped(c);
    }
    // The last character of a stored line is its marker: the cut is by the line's length, so a
    // line without a marker loses a text character, and a PriorityMark anywhere in the line (it
    // was dropped above) makes the note a priority note and costs nothing more.
    const std::size_t keep = storedLine.empty() ? 0 : storedLine.size() - 1;
    if (note.text.size() > keep)
        note.text.resize(keep);
    return note;
}
