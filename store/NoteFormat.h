#pragma once

#include <string>
#include <string_view>

// The last character of every stored line says whether the note is a priority note.
inline constexpr char NormalMark = '\x01';
inline constexpr char PriorityMark = '\x02';

// Turns editor text (line breaks as CR LF) into a stored line when ToStored is true, reading
// Priority (1 = priority note); otherwise turns a stored line back into editor text and sets
// Priority from the line. Every input gives a result.
std::string ConvertNote(std::string_view Source, bool ToStored, int &Priority);
