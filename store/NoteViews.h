#pragma once

#include "LargeBlockAllocator.h"
#include "NoteLines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NoteHit
{
    std::size_t index; // 0-based index of the note line
    std::size_t position; // 1-based position of the hit in the line's text

    friend bool operator==(const NoteHit &, const NoteHit &) = default;
};

struct AllNotesRow
{
    std::size_t number; // 1-based position of the note in the list
    std::string mark; // "!" for a priority note, else empty
    std::string text; // the note on one line, its line breaks as two blanks
};

// The first note from start on whose text holds searchText, ignoring the case of a-z only.
// Never wraps around; an empty searchText finds nothing.
std::optional<NoteHit> findInNotes(NoteLines notes, std::string_view searchText, std::size_t start);

// Text about all notes, in one buffer written once and never zeroed first: its size is that of
// all notes.
class AllNotesText
{
public:
    // Room for one byte more: even an empty text has a buffer to point at.
    explicit AllNotesText(std::size_t size)
    {
        bytes.reserve(size + 1);
        bytes.resize(size);
    }

    char *data() { return bytes.data(); }
    std::string_view view() const { return std::string_view(bytes.data(), bytes.size()); }
    operator std::string_view() const { return view(); }

    friend bool operator==(const AllNotesText &text, std::string_view other)
    {
        return text.view() == other;
    }

private:
    std::vector<char, UninitialisedAllocator<char>> bytes;
};

// Every note's text with its line breaks as CR LF, each followed by CR LF, a separator line and
// CR LF.
AllNotesText allNotesText(NoteLines notes);

AllNotesRow allNotesRowAt(NoteLines notes, std::size_t index);

// Every note as a row, all the rows' texts in one buffer.
class AllNotesRows
{
public:
    struct Row
    {
        std::size_t number;
        std::string_view mark;
        std::string_view text;
    };

    std::size_t size() const { return rowEnds.size(); }
    Row operator[](std::size_t index) const;

private:
    friend AllNotesRows allNotesRows(NoteLines notes);
    explicit AllNotesRows(std::size_t textSize) : texts(textSize) { }

    AllNotesText texts;
    std::vector<std::size_t, UninitialisedAllocator<std::size_t>> rowEnds; // in texts
    std::vector<char, UninitialisedAllocator<char>> priorities; // 1 for a priority note
};

AllNotesRows allNotesRows(NoteLines notes);
