#pragma once

#include "NoteList.h"

#include <cstddef>
#include <utility>

// Cuts a file's bytes into lines while they are read into one buffer, so that each part is cut
// while it is still in the cache: a line ends at CR, LF or CR LF, a NUL ends the content, and a
// break at the very end adds no empty line.
class LineCutter
{
public:
    // Room for the lines if notes are short: growing the list step by step would touch twice its
    // memory, and only the part that is used is ever touched.
    explicit LineCutter(std::size_t fileSize) { lines.reserve(fileSize / 32); }

    // Cuts the bytes up to `size` that have not been cut yet, and ends the last line when
    // `atEnd`. `bytes` is the same buffer on every call, and the lines point into it.
    void cut(const char *bytes, std::size_t size, bool atEnd);

    // A NUL has ended the content: nothing after it counts.
    bool hasEnded() const { return ended; }
    std::size_t sizeOfContent() const { return contentSize; }
    NoteLineViews takeLines() { return std::move(lines); }

private:
    // A break at `at` ends the line being cut.
    void endLineAt(const char *bytes, std::size_t at);
    // The content ends at `at`: the last line needs no break after it.
    void endContentAt(const char *bytes, std::size_t at);
    // Where the line being cut begins: after the LF of a CR LF, which is no break of its own. Only
    // for a line that has a byte.
    std::size_t lineStart(const char *bytes) const;

    NoteLineViews lines;
    std::size_t done = 0; // the bytes looked at
    std::size_t start = 0; // of the line being cut, or of the LF before it
    std::size_t contentSize = 0;
    bool ended = false;
};
