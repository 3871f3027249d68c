#include "NoteViews.h"

#include "NoteFormat.h"

#include <array>
#include <cstring>

namespace {

// What follows each note in the copy-all text: its line end, a separator line and its line end.
constexpr std::string_view NoteEnd = "\r\n------------------------------------\r\n";

// The text of a stored line: everything before its marker, still in stored form.
std::string_view textOf(std::string_view line)
{
    return line.substr(0, line.empty() ? 0 : line.size() - 1);
}

// An empty line has no marker to read, so it is shown as a normal note.
bool isPriority(std::string_view line)
{
    return !line.empty() && line.back() == PriorityMark;
}

constexpr std::array<unsigned char, 256> makeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    return table;
}
constexpr std::array<unsigned char, 256> FoldTable = makeFoldTable();

// Only a-z fold: accented letters and every other byte compare as they are.
unsigned char folded(char c)
{
    return FoldTable[static_cast<unsigned char>(c)];
}

// Horspool's search over case-folded bytes. The shift table is indexed by the raw byte, so the
// scan folds nothing but the bytes it actually compares, and allocates nothing. In a two-byte code
// page a hit must start and end on a character's edge, and a trail byte, which is no letter,
// matches only itself.
class FoldedSearch
{
public:
    FoldedSearch(std::string_view pattern, const CharacterBytes &characters)
        : pattern(pattern), characters(characters)
    {
        const std::size_t last = pattern.size() - 1;
        std::array<std::size_t, 256> foldedShift;
        foldedShift.fill(pattern.size());
        for (std::size_t i = 0; i < last; ++i)
            foldedShift[folded(pattern[i])] = last - i;
        for (int c = 0; c < 256; ++c)
            shift[c] = foldedShift[folded(char(c))];
    }

    // The position of the first occurrence in text, or npos.
    std::size_t find(std::string_view text) const
    {
        const std::size_t size = pattern.size();
        if (text.size() < size)
            return std::string_view::npos;
        const std::size_t last = size - 1;
        std::size_t edge = 0; // where a character starts, at most one character before `at`
        for (std::size_t at = 0; at + last < text.size();
             at += shift[static_cast<unsigned char>(text[at + last])]) {
            if (matchesAt(text, at)
                && (!characters.hasLeadBytes() || matchesWholeCharacters(text, at, edge)))
                return at;
        }
        return std::string_view::npos;
    }

private:
    // Whether the folded match at `at` covers whole characters, their trail bytes as they are.
    // `edge` only moves forward, as `at` does, so a note is walked once whatever the hits.
    bool matchesWholeCharacters(std::string_view text, std::size_t at, std::size_t &edge) const
    {
        while (edge < at)
            edge += characters.lengthAt(text, edge);
        if (edge != at)
            return false;
        const std::size_t end = at + pattern.size();
        std::size_t i = at;
        while (i < end) {
            const std::size_t length = characters.lengthAt(text, i);
            if (length == 2 && (i + 1 == end || text[i + 1] != pattern[i + 1 - at]))
                return false;
            i += length;
        }
        return true;
    }

    bool matchesAt(std::string_view text, std::size_t at) const
    {
        for (std::size_t i = pattern.size(); i-- > 0;) {
            if (folded(text[at + i]) != folded(pattern[i]))
                return false;
        }
        return true;
    }

    std::string_view pattern;
    const CharacterBytes &characters;
    std::array<std::size_t, 256> shift;
};

// Replaces every TAB BS pair with `first` and `second`, left to right, so pairs never overlap.
void replaceBreakPairs(char *text, std::size_t size, char first, char second)
{
    const char *const end = text + size;
    for (char *tab = text;
         (tab = static_cast<char *>(std::memchr(tab, '\t', std::size_t(end - tab))));) {
        if (tab + 1 < end && tab[1] == '\b') {
            tab[0] = first;
            tab[1] = second;
            ++tab;
        }
        ++tab;
    }
}

} // namespace

std::optional<NoteHit> findInNotes(NoteLines notes, std::string_view searchText, std::size_t start,
                                   const CharacterBytes &characters)
{
    if (searchText.empty())
        return std::nullopt;
    const FoldedSearch search(searchText, characters);
    for (std::size_t i = start; i < notes.size(); ++i) {
        const std::size_t at = search.find(textOf(notes[i]));
        if (at != std::string_view::npos)
            return NoteHit{i, at + 1};
    }
    return std::nullopt;
}

std::string allNotesText(NoteLines notes)
{
    std::size_t size = 0;
    for (const std::string_view line : notes)
        size += textOf(line).size() + NoteEnd.size();

    std::string text;
    text.reserve(size);
    for (const std::string_view line : notes) {
        text += textOf(line);
        text += NoteEnd;
    }
    // One pass over the whole text: the note ends hold no TAB, so no pair spans two notes.
    replaceBreakPairs(text.data(), text.size(), '\r', '\n');
    return text;
}

AllNotesRow allNotesRowAt(NoteLines notes, std::size_t index)
{
    const std::string_view line = notes[index];
    AllNotesRow row{index + 1, isPriority(line) ? "!" : "", std::string(textOf(line))};
    replaceBreakPairs(row.text.data(), row.text.size(), ' ', ' ');
    return row;
}
