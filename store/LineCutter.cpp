#include "LineCutter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

// Where the first `byte` in [from, to) is, or `to`.
std::size_t findByte(const char *bytes, char byte, std::size_t from, std::size_t to)
{
    const void *found = std::memchr(bytes + from, byte, to - from);
    return found ? std::size_t(static_cast<const char *>(found) - bytes) : to;
}

// Whether the CR or LF at `at` ends a line: the LF of a CR LF does not, as the CR has ended it.
bool endsLine(const char *bytes, std::size_t at)
{
    return bytes[at] == '\r' || at == 0 || bytes[at - 1] != '\r';
}

#ifdef __x86_64__
// A bit for each NUL, LF and CR among the 32 bytes at `bytes`.
__attribute__((target("avx2"))) std::uint64_t soughtIn(const char *bytes)
{
    // Indexed by a byte's low four bits, the byte itself where that byte is a NUL, an LF or a
    // CR, and elsewhere a byte that no byte with those low bits is. The shuffle that looks a byte
    // up gives 0 for a byte with its high bit set, which that byte is not either. It looks up
    // in each 16-byte half on its own, so the table is there twice.
    const __m256i sought = _mm256_setr_epi8(0, -1, -1, -1, -1, -1, -1, -1, -1, -1, '\n', -1, -1,
                                            '\r', -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            '\n', -1, -1, '\r', -1, -1);
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes));
    const __m256i isSought = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(sought, block), block);
    return std::uint32_t(_mm256_movemask_epi8(isSought));
}
#endif

} // namespace

bool canRun(LineScan scan)
{
    switch (scan) {
    case LineScan::Portable:
        return true;
    case LineScan::Avx2:
#ifdef __x86_64__
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

LineScan fastestLineScan()
{
    return canRun(LineScan::Avx2) ? LineScan::Avx2 : LineScan::Portable;
}

void LineCutter::cut(const char *bytes, std::size_t size, bool atEnd)
{
    if (ended)
        return;
#ifdef __x86_64__
    const std::size_t end = scan == LineScan::Avx2 ? cutWithAvx2(bytes, size)
                                                   : cutPortably(bytes, size);
#else
    const std::size_t end = cutPortably(bytes, size);
#endif
    done = end;
    if (end < size || atEnd)
        endContentAt(bytes, end);
}

std::size_t LineCutter::cutPortably(const char *bytes, std::size_t size)
{
    // The breaks are looked for only before the first NUL. The next CR and the next LF are each
    // searched for on their own, and whichever comes first is taken.
    const std::size_t nul = findByte(bytes, '\0', done, size);
    std::size_t cr = findByte(bytes, '\r', done, nul);
    std::size_t lf = findByte(bytes, '\n', done, nul);
    // Kept here, not in the member: the compiler would have to take every line stored for a
    // change of it.
    std::size_t from = start;
    while (cr < nul || lf < nul) {
        if (cr < lf) {
            lines.emplace_back(bytes + from, cr - from);
            from = cr + 1;
            cr = findByte(bytes, '\r', from, nul);
        } else {
            if (endsLine(bytes, lf))
                lines.emplace_back(bytes + from, lf - from);
            from = lf + 1;
            lf = findByte(bytes, '\n', from, nul);
        }
    }
    start = from;
    return nul;
}

#ifdef __x86_64__
__attribute__((target("avx2"))) std::size_t LineCutter::cutWithAvx2(const char *bytes,
                                                                    std::size_t size)
{
    // Two vectors of 32 bytes a step: half as many steps to count and test, and the breaks of
    // both in one mask.
    constexpr std::size_t Step = 64;
    // Kept here, not in the member: the compiler would have to take every line stored for a
    // change of it.
    std::size_t from = start;
    std::size_t at = done;
    // A byte more than a step must be there, so that the byte after a CR can be looked at.
    for (; size - at > Step; at += Step) {
        std::uint64_t found = soughtIn(bytes + at) | soughtIn(bytes + at + 32) << 32;
        while (found != 0) {
            const std::size_t where = at + unsigned(std::countr_zero(found));
            found &= found - 1;
            switch (bytes[where]) {
            case '\r':
                lines.emplace_back(bytes + from, where - from);
                from = where + 1;
                // Most lines end with CR LF: the LF is passed over with its CR. Its bit is the
                // next one, or in the next step, which passes it over again.
                if (bytes[from] == '\n') {
                    found &= found - 1;
                    ++from;
                }
                break;
            case '\n':
                if (endsLine(bytes, where))
                    lines.emplace_back(bytes + from, where - from);
                from = where + 1;
                break;
            default: // NUL
                start = from;
                return where;
            }
        }
    }
    start = from;
    return cutBytewise(bytes, at, size);
}
#endif

std::size_t LineCutter::cutBytewise(const char *bytes, std::size_t from, std::size_t size)
{
    for (std::size_t at = from; at < size; ++at) {
        const char byte = bytes[at];
        if (byte == '\0')
            return at;
        if (byte != '\r' && byte != '\n')
            continue;
        if (endsLine(bytes, at))
            lines.emplace_back(bytes + start, at - start);
        start = at + 1;
    }
    return size;
}

void LineCutter::endContentAt(const char *bytes, std::size_t at)
{
    if (start < at)
        lines.emplace_back(bytes + start, at - start);
    contentSize = at;
    ended = true;
}
