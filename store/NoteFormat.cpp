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

std::string ConvertNote(std::string_view Source, bool ToStored, int &Priority)
{
    std::string result;
    result.reserve(Source.size() + 1);
    bool seenPriorityMark = false;
    for (const char c : Source) {
        if (c == PriorityMark) {
            seenPriorityMark = true;
        } else if (ToStored && (c == '\t' || c == '\b' || c == '\0')) {
            // Swapped, TAB and BS would be stored as CR and LF, and NUL ends the file: each would
            // cut the note at the next load. A pasted TAB keeps its gap as a blank.
            if (c == '\t')
                result += ' ';
        } else {
            result += swapped(c);
        }
    }

    if (ToStored) {
        result += Priority == 1 ? PriorityMark : NormalMark;
        return result;
    }
    // The last character of a stored line is its marker: the cut is by the line's length, so a
    // line without a marker loses a text character and a dropped PriorityMark costs nothing more.
    const std::size_t keep = Source.empty() ? 0 : Source.size() - 1;
    if (result.size() > keep)
        result.resize(keep);
    Priority = seenPriorityMark ? 1 : 0;
    return result;
}
