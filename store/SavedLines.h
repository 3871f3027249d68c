#pragma once

#include "NoteList.h"
#include "Result.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

// The bytes a save writes: every line of a list followed by CR LF.
std::size_t savedSize(const NoteList &notes);

class SavedPieces;

// Writes those bytes to an open file from where it stands, in batches of many pieces per system
// call, stopping at given byte counts, so that a save's steps can be told apart. A line still in
// the bytes it was cut from, followed there by CR LF, is written straight from them.
class SavedLinesWriter
{
public:
    SavedLinesWriter(int fd, const NoteList &notes);
    ~SavedLinesWriter();
    SavedLinesWriter(const SavedLinesWriter &) = delete;
    SavedLinesWriter &operator=(const SavedLinesWriter &) = delete;

    // Writes on until `end` bytes are written in all or the lines run out.
    Result<> writeUntil(std::size_t end);

private:
    int fd;
    std::unique_ptr<SavedPieces> pieces;
    std::string_view rest; // what the last batch left of a piece
    std::size_t written = 0;
};

// Writes them whole.
Result<> writeSavedLines(int fd, const NoteList &notes);
