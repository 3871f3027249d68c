// The three views over arbitrary lines, search texts and start indices.
#include "FuzzCheck.h"
#include "NoteFormat.h"
#include "NoteViews.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Separator = "------------------------------------";

std::string folded(std::string_view text)
{
    std::string result(text);
    for (char &c : result) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return result;
}

std::string_view textOf(const std::string &line)
{
    return std::string_view(line).substr(0, line.empty() ? 0 : line.size() - 1);
}

// Every TAB BS pair, left to right, replaced by `pair`.
std::string withBreaks(std::string_view text, std::string_view pair)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t' && i + 1 < text.size() && text[i + 1] == '\b') {
            result += pair;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void checkFind(const std::vector<std::string> &notes, NoteLines views, std::string_view search,
               std::size_t start)
{
    const std::string wanted = folded(search);
    const std::optional<NoteHit> hit = findInNotes(views, search, start);
    const std::size_t end = hit ? hit->index : notes.size();
    // No note between Start and the hit holds the text anywhere.
    for (std::size_t i = start; i < end; ++i)
        FUZZ_CHECK(folded(textOf(notes[i])).find(wanted) == std::string::npos);
    if (!hit)
        return;
    FUZZ_CHECK(hit->index >= start && hit->index < notes.size());
    // The text really is at Position, within the note's text, and nowhere before it.
    const std::string text = folded(textOf(notes[hit->index]));
    FUZZ_CHECK(hit->position >= 1 && hit->position - 1 + wanted.size() <= text.size());
    FUZZ_CHECK(text.compare(hit->position - 1, wanted.size(), wanted) == 0);
    FUZZ_CHECK(text.find(wanted) == hit->position - 1);
}

void checkRows(const std::vector<std::string> &notes, NoteLines views)
{
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::string &line = notes[i];
        const AllNotesRow row = allNotesRowAt(views, i);
        FUZZ_CHECK(row.number == i + 1);
        const bool priority = !line.empty() && line.back() == PriorityMark;
        FUZZ_CHECK(row.mark == (priority ? "!" : ""));
        FUZZ_CHECK(row.text == withBreaks(textOf(line), "  "));
        FUZZ_CHECK(row.text.find("\t\b") == std::string::npos);
    }
}

void checkText(const std::vector<std::string> &notes, NoteLines views)
{
    const std::string all = allNotesText(views);
    // Note by note: its text with CR LF breaks, CR LF, the separator, CR LF.
    std::size_t at = 0;
    for (const std::string &line : notes) {
        const std::string block = withBreaks(textOf(line), "\r\n") + "\r\n" + std::string(Separator)
                                  + "\r\n";
        FUZZ_CHECK(all.compare(at, block.size(), block) == 0);
        at += block.size();
    }
    FUZZ_CHECK(at == all.size());
}

} // namespace

// Input: one byte of Start, the search text up to the first LF, then the note lines, one per LF.
// The lines can hold any byte but LF, as a hand-made file can hold CR only as a break.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t start = data[0];
    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::size_t searchEnd = rest.find('\n');
    const std::string_view search = rest.substr(0, searchEnd);
    std::vector<std::string> notes;
    if (searchEnd != std::string_view::npos) {
        rest.remove_prefix(searchEnd + 1);
        for (std::size_t from = 0; from <= rest.size();) {
            const std::size_t end = std::min(rest.find('\n', from), rest.size());
            notes.emplace_back(rest.substr(from, end - from));
            from = end + 1;
        }
    }

    // The views see the lines as a loaded list holds them; the checks read the lines themselves.
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    if (search.empty())
        FUZZ_CHECK(!findInNotes(views, search, start)); // an empty text finds nothing
    else
        checkFind(notes, views, search, start);
    checkRows(notes, views);
    checkText(notes, views);
    return 0;
}
