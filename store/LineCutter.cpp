#include "LineCutter.h"

#include <cstring>

namespace {

// Where the first `byte` in [from, to) is, or `to`. The C library's memchr() is the fastest
// portable search there is: it looks at many bytes per step wherever the processor can.
std::size_t findByte(const char *bytes, char byte, std::size_t from, std::size_t to)
{
    const void *found = std::memchr(bytes + from, byte, to - from);
    return found ? std::size_t(static_cast<const char *>(found) - bytes) : to;
}

} // namespace

void LineCutter::cut(const char *bytes, std::size_t size, bool atEnd)
{
    if (ended)
        return;
    // A NUL ends the content, so the breaks are looked for only before it. The next CR and the
    // next LF are each searched for on their own, and whichever comes first is taken.
    const std::size_t nul = findByte(bytes, '\0', done, size);
    std::size_t cr = findByte(bytes, '\r', done, nul);
    std::size_t lf = findByte(bytes, '\n', done, nul);
    while (cr < nul || lf < nul) {
        if (cr < lf) {
            endLineAt(bytes, cr);
            cr = findByte(bytes, '\r', cr + 1, nul);
        } else {
            // The LF of a CR LF ends nothing: the CR has ended the line.
            if (lf == 0 || bytes[lf - 1] != '\r')
                endLineAt(bytes, lf);
            lf = findByte(bytes, '\n', lf + 1, nul);
        }
    }
    done = nul;
    if (nul < size || atEnd)
        endContentAt(bytes, nul);
}

void LineCutter::endLineAt(const char *bytes, std::size_t at)
{
    const std::size_t from = lineStart(bytes);
    lines.emplace_back(bytes + from, at - from);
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
