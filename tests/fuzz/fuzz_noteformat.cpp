// The stored-line format both ways on arbitrary bytes and flags.
#include "FuzzCheck.h"
#include "NoteFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

char swapped(char c)
{
    switch (c) {
    case '\r':
        return '\t';
    case '\n':
        return '\b';
    case '\t':
        return '\r';
    case '\b':
        return '\n';
    default:
        return c;
    }
}

bool holdsAnyOf(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

void checkStoring(std::string_view text, bool priority)
{
    const std::string stored = toStoredLine(text, priority);
    FUZZ_CHECK(!stored.empty());
    FUZZ_CHECK(stored.back() == (priority ? PriorityMark : NormalMark));
    // Whatever the text, the line survives the next load whole.
    FUZZ_CHECK(!holdsAnyOf(stored, std::string_view("\r\n\0", 3)));
    FUZZ_CHECK(stored.substr(0, stored.size() - 1).find(PriorityMark) == std::string::npos);

    if (holdsAnyOf(text, std::string_view("\t\b\0\x02", 4)))
        return;
    // Plain text is stored exactly as the swap table says and shows again unchanged.
    FUZZ_CHECK(stored.size() == text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i)
        FUZZ_CHECK(stored[i] == swapped(text[i]));
    FUZZ_CHECK(fromStoredLine(stored) == (EditorNote{std::string(text), priority}));
}

void checkShowing(std::string_view line)
{
    const EditorNote note = fromStoredLine(line);
    const std::string &text = note.text;
    // Reference: swap, drop every 0x02, keep the first L - 1 characters.
    std::string expected;
    for (const char c : line) {
        if (c != PriorityMark)
            expected += swapped(c);
    }
    expected.resize(std::min(expected.size(), line.empty() ? 0 : line.size() - 1));
    FUZZ_CHECK(text == expected);
    FUZZ_CHECK(note.priority == (line.find(PriorityMark) != std::string_view::npos));

    // A line as the file gives it, with one marker at its end only, is stored back unchanged.
    if (!line.empty() && (line.back() == NormalMark || line.back() == PriorityMark)
        && !holdsAnyOf(line, std::string_view("\r\n\0", 3))
        && line.substr(0, line.size() - 1).find(PriorityMark) == std::string_view::npos) {
        FUZZ_CHECK(toStoredLine(text, note.priority) == line);
    }
}

} // namespace

// Input: one byte of direction, four bytes of which the first bit is the flag (the layout of
// the seeds), then the text or stored line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    const bool toStored = data[0] & 1;
    const bool priority = data[1] & 1;
    const std::string_view source(reinterpret_cast<const char *>(data) + 5, size - 5);
    if (toStored)
        checkStoring(source, priority);
    else
        checkShowing(source);
    return 0;
}
