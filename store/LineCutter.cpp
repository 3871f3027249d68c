#include "LineCutter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// The breaks of a file are found a chunk at a time, then handled: finding them is then free of
// branches that depend on the bytes, and handling them is a loop the processor predicts well.
constexpr std::size_t ChunkSize = 8192;
constexpr std::size_t BlockSize = 64;

// Bit i of each is set when byte i of the block is that byte.
struct BlockMasks
{
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t nul = 0;
};

#if defined(__SSE2__)
BlockMasks sse2Masks(const char *block)
{
    BlockMasks masks;
    for (std::size_t part = 0; part < BlockSize; part += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + part));
        const __m128i cr = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'));
        const __m128i lf = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
        const __m128i nul = _mm_cmpeq_epi8(bytes, _mm_setzero_si128());
        masks.cr |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(cr))) << part;
        masks.lf |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(lf))) << part;
        masks.nul |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(nul))) << part;
    }
    return masks;
}

[[gnu::target("avx2")]] std::uint64_t avx2Mask(__m256i low, __m256i high, char byte)
{
    const __m256i wanted = _mm256_set1_epi8(byte);
    return std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)))
           | std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted))))
                     << 32;
}

[[gnu::target("avx2")]] BlockMasks avx2Masks(const char *block)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 32));
    return {avx2Mask(low, high, '\r'), avx2Mask(low, high, '\n'), avx2Mask(low, high, '\0')};
}

[[gnu::target("avx512bw")]] BlockMasks avx512Masks(const char *block)
{
    const __m512i bytes = _mm512_loadu_si512(block);
    return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
            _mm512_testn_epi8_mask(bytes, bytes)};
}
#else
BlockMasks plainMasks(const char *block)
{
    BlockMasks masks;
    for (std::size_t i = 0; i < BlockSize; ++i) {
        masks.cr |= std::uint64_t(block[i] == '\r') << i;
        masks.lf |= std::uint64_t(block[i] == '\n') << i;
        masks.nul |= std::uint64_t(block[i] == '\0') << i;
    }
    return masks;
}
#endif

// Writes the offsets of the bytes among the `size` (at most ChunkSize) bytes at `chunk` that end
// a line or the content (CR, NUL, and LF unless a CR is just before it) to `offsets`, which has
// room for two more than `size`, and returns their count. `afterCr` says whether the byte before
// the chunk was a CR, and then tells the same of the chunk's last byte.
template<typename Masks>
[[gnu::always_inline]] inline std::size_t findEnds(const char *chunk, std::size_t size,
                                                   std::uint16_t *offsets, bool &afterCr,
                                                   Masks blockMasks)
{
    std::size_t count = 0;
    std::uint64_t crBefore = afterCr;
    const auto takeMasks = [&](const BlockMasks &masks, std::size_t at) {
        std::uint64_t ends = masks.cr | masks.nul | (masks.lf & ~((masks.cr << 1) | crBefore));
        crBefore = masks.cr >> (BlockSize - 1);
        // A note is longer than a block, so a block rarely ends more than two: their offsets are
        // written whether they exist or not, and only the count says which do.
        const auto found = std::size_t(std::popcount(ends));
        offsets[count] = std::uint16_t(at + std::size_t(std::countr_zero(ends)));
        ends &= ends - 1;
        offsets[count + 1] = std::uint16_t(at + std::size_t(std::countr_zero(ends)));
        ends &= ends - 1;
        for (std::size_t next = count + 2; ends != 0; ends &= ends - 1)
            offsets[next++] = std::uint16_t(at + std::size_t(std::countr_zero(ends)));
        count += found;
    };
    std::size_t at = 0;
    // Two blocks a round: the second block's bytes are compared while the first one's are taken.
    for (; size - at >= 2 * BlockSize; at += 2 * BlockSize) {
        const BlockMasks first = blockMasks(chunk + at);
        const BlockMasks second = blockMasks(chunk + at + BlockSize);
        takeMasks(first, at);
        takeMasks(second, at + BlockSize);
    }
    for (; size - at >= BlockSize; at += BlockSize)
        takeMasks(blockMasks(chunk + at), at);
    if (at < size) {
        std::array<char, BlockSize> tail;
        tail.fill(' ');
        std::memcpy(tail.data(), chunk + at, size - at);
        takeMasks(blockMasks(tail.data()), at);
    }
    afterCr = crBefore != 0;
    return count;
}

#if defined(__SSE2__)
std::size_t findEndsSse2(const char *chunk, std::size_t size, std::uint16_t *offsets, bool &afterCr)
{
    return findEnds(chunk, size, offsets, afterCr, sse2Masks);
}

[[gnu::target("avx2,popcnt,bmi")]] std::size_t findEndsAvx2(const char *chunk, std::size_t size,
                                                            std::uint16_t *offsets, bool &afterCr)
{
    return findEnds(chunk, size, offsets, afterCr, avx2Masks);
}

[[gnu::target("avx512bw,popcnt,bmi")]] std::size_t
findEndsAvx512(const char *chunk, std::size_t size, std::uint16_t *offsets, bool &afterCr)
{
    return findEnds(chunk, size, offsets, afterCr, avx512Masks);
}

// More bytes per instruction where the processor has the instructions.
std::size_t findLineEnds(const char *chunk, std::size_t size, std::uint16_t *offsets, bool &afterCr)
{
    static const auto find = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") ? findEndsAvx512
               : __builtin_cpu_supports("avx2")   ? findEndsAvx2
                                                  : findEndsSse2;
    }();
    return find(chunk, size, offsets, afterCr);
}
#else
std::size_t findLineEnds(const char *chunk, std::size_t size, std::uint16_t *offsets, bool &afterCr)
{
    return findEnds(chunk, size, offsets, afterCr, plainMasks);
}
#endif

} // namespace

void LineCutter::cut(const char *bytes, std::size_t size, bool atEnd)
{
    std::array<std::uint16_t, ChunkSize + 2> offsets;
    while (!ended && done < size && (atEnd || size - done >= ChunkSize)) {
        const std::size_t chunk = done;
        const std::size_t length = std::min(ChunkSize, size - chunk);
        const std::size_t found = findLineEnds(bytes + chunk, length, offsets.data(), afterCr);
        done += length;
        for (std::size_t i = 0; i < found && !ended; ++i)
            endAt(bytes, chunk + offsets[i]);
    }
    if (atEnd && !ended)
        endContentAt(bytes, size);
}
