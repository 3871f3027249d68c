#pragma once

#include "NoteList.h"

#include <cstddef>
#include <utility>

// How a LineCutter looks for the breaks and the NUL; every way gives the same lines.
enum class LineScan {
    // memchr() for the next CR and the next LF: any processor.
    Portable,
    // AVX2, where the processor has it: 64 bytes a step, the breaks among them in one mask. With
    // notes of a hundred bytes memchr() costs most in being called twice a line.
    Avx2,
};

// Whether this processor can cut with `scan`.
[[nodiscard]] bool canRun(LineScan scan);
// The fastest way this processor can cut.
[[nodiscard]] LineScan fastestLineScan();

// Cuts a file's bytes into lines while they are read into one buffer, so that each part is cut
// while it is still in the cache: a line ends at CR, LF or CR LF, a NUL ends the content, and a
// break at the very end adds no empty line.
class LineCutter
{
public:
    // Room for the lines if notes are short: growing the list step by step would touch twice its
    // memory, and only the part that is used is ever touched. `scan` must be one canRun() allows.
    explicit LineCutter(std::size_t fileSize, LineScan scan = fastestLineScan()) : scan(scan)
    {
        lines.reserve(fileSize / 32);
    }

    // Cuts the bytes up to `size` that have not been cut yet, and ends the last line when
    // `atEnd`. `bytes` is the same buffer on every call, and the lines point into it.
    void cut(const char *bytes, std::size_t size, bool atEnd);

    // A NUL has ended the content: nothing after it counts.
    bool hasEnded() const { return ended; }
    std::size_t sizeOfContent() const { return contentSize; }
    NoteLineViews takeLines() { return std::move(lines); }

private:
    // Each cuts [done, size) and gives where the content ends there: at the first NUL, else
    // `size`.
    std::size_t cutPortably(const char *bytes, std::size_t size);
    std::size_t cutWithAvx2(const char *bytes, std::size_t size);
    // Cuts [from, size) a byte at a time: what is left after the last full step.
    std::size_t cutBytewise(const char *bytes, std::size_t from, std::size_t size);
    // The content ends at `at`: the last line needs no break after it.
    void endContentAt(const char *bytes, std::size_t at);

    NoteLineViews lines;
    LineScan scan;
    std::size_t done = 0; // the bytes looked at
    std::size_t start = 0; // of the line being cut
    std::size_t contentSize = 0;
    bool ended = false;
};
