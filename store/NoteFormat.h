#pragma once

#include <string>
#include <string_view>

// The last character of every stored line says whether the note is a priority note.
inline constexpr char NormalMark = '\x01';
inline constexpr char PriorityMark = '\x02';

// A note as the editor shows it: its editor bytes (the code page's, line breaks as CR LF), and its
// priority.
struct EditorNote
{
    std::string text;
    bool priority = false;

    friend bool operator==(const EditorNote &, const EditorNote &) = default;
};

// The stored line for editor bytes: its line breaks as TAB BS, then the marker. Every input gives
// a line that holds no CR, LF or NUL.
std::string toStoredLine(std::string_view editorBytes, bool priority);

// The editor's view of a stored line. Every input gives a result, hand-made lines included.
EditorNote fromStoredLine(std::string_view storedLine);
