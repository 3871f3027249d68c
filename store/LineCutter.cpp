#include "LineCutter.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t EachByte = 0x0101'0101'0101'0101;
constexpr std::uint64_t HighBits = 0x8080'8080'8080'8080;

// Whether any of the eight bytes of `word` is CR or below, the bytes that may end something:
// the borrow trick answers for all eight at once, in plain C++.
bool mayEndSomething(std::uint64_t word)
{
    return ((word - EachByte * ('\r' + 1)) & ~word & HighBits) != 0;
}

} // namespace

void LineCutter::cut(const char *bytes, std::size_t size, bool atEnd)
{
    if (ended)
        return;
    for (std::size_t at = done; at < size; ++at) {
        // Text is nearly all bytes above CR: eight of them are passed in one step.
        while (size - at >= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            if (mayEndSomething(word))
                break;
            at += sizeof word;
        }
        if (at == size)
            break;
        const char byte = bytes[at];
        if (static_cast<unsigned char>(byte) > '\r')
            continue;
        if (byte == '\0') {
            endContentAt(bytes, at);
            return;
        }
        // The LF of a CR LF ends nothing: the CR has ended the line.
        if (byte == '\r' || (byte == '\n' && (at == 0 || bytes[at - 1] != '\r')))
            endLineAt(bytes, at);
    }
    done = size;
    if (atEnd)
        endContentAt(bytes, size);
}

void LineCutter::endLineAt(const char *bytes, std::size_t at)
{
    lines.emplace_back(bytes + lineStart(bytes), at - lineStart(bytes));
    start = at + 1;
}

void LineCutter::endContentAt(const char *bytes, std::size_t at)
{
    if (start < at && lineStart(bytes) < at)
        lines.emplace_back(bytes + lineStart(bytes), at - lineStart(bytes));
    contentSize = at;
    ended = true;
}

std::size_t LineCutter::lineStart(const char *bytes) const
{
    return start + std::size_t(start > 0 && bytes[start - 1] == '\r' && bytes[start] == '\n');
}
