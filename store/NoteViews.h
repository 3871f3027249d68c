#pragma once

#include "CharacterBytes.h"
#include "NoteLines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// The first note from start on whose text holds searchText, ignoring the case of a-z only, as
// whole characters of the code page that `characters` describes (by default a single-byte one).
// Never wraps around; an empty searchText finds nothing.
std::optional<NoteHit> findInNotes(NoteLines notes, std::string_view searchText, std::size_t start,
                                   const CharacterBytes &characters = {});

// Every note's text with its line breaks as CR LF, each followed by CR LF, a separator line and
// CR LF.
std::string allNotesText(NoteLines notes);

AllNotesRow allNotesRowAt(NoteLines notes, std::size_t index);
