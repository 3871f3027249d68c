#pragma once

#include "LargeBlockAllocator.h"
#include "NoteLines.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The views of a list's lines, in large blocks as the bytes they were cut from are.
using NoteLineViews = std::vector<std::string_view, LargeBlockAllocator<std::string_view>>;

// The ordered list of stored note lines, and the commands' changes to it; nothing about files.
// The lines cut from a file stay views into its bytes until they are replaced; a replaced or new
// line lives in storage of its own. No line is ever copied to be shown or saved.
//
// A copy shares those bytes and the lines of its own with the original, none of which ever
// changes once made: a copy can be saved on another thread while the original goes on changing.
class NoteList
{
public:
    // No line at all: a list loaded from a file always holds one.
    NoteList() = default;
    // The lines `lines`, views into the first `source.size()` bytes of `bytes`, which the list
    // keeps. No line at all gives one empty normal note.
    NoteList(std::shared_ptr<const char[]> bytes, std::string_view source, NoteLineViews lines);

    std::size_t count() const { return lineViews.size(); }
    // Valid until the list is changed, like the views of lines().
    std::string_view line(std::size_t index) const { return lineViews[index]; }
    NoteLines lines() const { return lineViews; }
    // The bytes that the lines not changed since are views into.
    std::string_view sourceBytes() const { return source; }

    void replace(std::size_t index, std::string line);
    void appendNewNote();
    void remove(std::size_t index);
    // Moves the line at `from` to `to`; the lines between move one place towards `from`.
    void move(std::size_t from, std::size_t to);
    // Makes the lines of `other` this list's lines, in storage of its own: the other list's
    // bytes may go.
    void replaceLinesWith(const NoteList &other);

private:
    // Keeps `line` as a line of the list's own and gives its view.
    std::string_view adopt(std::string line);
    // Frees the storage of a line that is no longer in the list, if it is one of its own.
    void release(std::string_view line);

    std::shared_ptr<const char[]> bytes;
    std::string_view source;
    NoteLineViews lineViews; // into bytes or into ownLines
    // Lines that are not the source's, by the address of their bytes; each std::string stays
    // where it is, so its view stays valid.
    std::unordered_map<const char *, std::shared_ptr<const std::string>> ownLines;
};

// "New Note " + (count + 1) + NormalMark: the line that the "N" command appends.
std::string newNoteLine(std::size_t count);
