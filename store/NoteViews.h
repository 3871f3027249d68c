#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct NoteHit
{
    std::size_t Index; // 0-based index of the note line
    std::size_t Position; // 1-based position of the hit in the line's text

    friend bool operator==(const NoteHit &, const NoteHit &) = default;
};

struct AllNotesRow
{
    std::size_t Number; // 1-based position of the note in the list
    std::string Mark; // "!" for a priority note, else empty
    std::string Text; // the note on one line, its line breaks as two blanks
};

// The first note from Start on whose text holds SearchText, ignoring the case of a-z only.
// Never wraps around; an empty SearchText finds nothing.
std::optional<NoteHit> FindInNotes(std::span<const std::string> Notes, std::string_view SearchText,
                                   std::size_t Start);

// Every note's text with its line breaks as CR LF, each followed by CR LF, a separator line and
// CR LF.
std::string AllNotesText(std::span<const std::string> Notes);

AllNotesRow AllNotesRowAt(std::span<const std::string> Notes, std::size_t index);
std::vector<AllNotesRow> AllNotesRows(std::span<const std::string> Notes);
