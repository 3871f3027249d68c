#include "NoteViews.h"

#include "NoteFormat.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr std::string_view Separator = "------------------------------------";

// The text of a stored line: everything before its marker, still in stored form.
std::string_view textOf(const std::string &line)
{
    return std::string_view(line).substr(0, line.empty() ? 0 : line.size() - 1);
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

struct FoldedHash
{
    std::size_t operator()(char c) const { return folded(c); }
};

struct FoldedEqual
{
    bool operator()(char a, char b) const { return folded(a) == folded(b); }
};

// Replaces every TAB BS pair, left to right, with `first` and `second`.
void replaceBreakPairs(char *text, std::size_t size, char first, char second)
{
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (text[i] == '\t' && text[i + 1] == '\b') {
            text[i] = first;
            text[++i] = second;
        }
    }
}

} // namespace

std::optional<NoteHit> FindInNotes(std::span<const std::string> Notes, std::string_view SearchText,
                                   std::size_t Start)
{
    const std::boyer_moore_horspool_searcher searcher(SearchText.begin(), SearchText.end(),
                                                      FoldedHash(), FoldedEqual());
    for (std::size_t i = Start; i < Notes.size(); ++i) {
        const std::string_view text = textOf(Notes[i]);
        const auto hit = std::search(text.begin(), text.end(), searcher);
        if (hit != text.end())
            return NoteHit{i, std::size_t(hit - text.begin()) + 1};
    }
    return std::nullopt;
}

std::string AllNotesText(std::span<const std::string> Notes)
{
    std::size_t size = 0;
    for (const std::string &line : Notes)
        size += textOf(line).size() + Separator.size() + 4;
    std::string result;
    result.reserve(size);
    for (const std::string &line : Notes) {
        const std::size_t begin = result.size();
        result += textOf(line);
        replaceBreakPairs(result.data() + begin, result.size() - begin, '\r', '\n');
        result += "\r\n";
        result += Separator;
        result += "\r\n";
    }
    return result;
}

AllNotesRow AllNotesRowAt(std::span<const std::string> Notes, std::size_t index)
{
    const std::string &line = Notes[index];
    // An empty line has no marker to read, so it is shown as a normal note.
    const bool priority = !line.empty() && line.back() == PriorityMark;
    AllNotesRow row{index + 1, priority ? "!" : "", std::string(textOf(line))};
    replaceBreakPairs(row.Text.data(), row.Text.size(), ' ', ' ');
    return row;
}

std::vector<AllNotesRow> AllNotesRows(std::span<const std::string> Notes)
{
    std::vector<AllNotesRow> rows;
    rows.reserve(Notes.size());
    for (std::size_t i = 0; i < Notes.size(); ++i)
        rows.push_back(AllNotesRowAt(Notes, i));
    return rows;
}
