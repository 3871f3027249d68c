/*
 * Edits an ordered vector of views whose characters lie in the shared source buffer or in strings
 * the list holds itself. New text enters through adopt, dropped lines leave through release, and
 * reordering touches the views alone.
 */
#include "NoteList.h"

#include "NoteFormat.h"

#include <algorithm>
#include <utility>

NoteList::NoteList(std::shared_ptr<const char[]> bytes, std::string_view source,
                   NoteLineViews lines)
    : bytes(std::move(bytes)), source(source), lineViews(std::move(lines))
{
    if (lineViews.empty())
        lineViews.push_back(adopt(std::string(1, NormalMark)));
}

void NoteList::replace(std::size_t index, std::string line)
{
    // The new line is stored before the old one is freed, so a failed allocation leaves the list
    // unchanged.
    const std::string_view replaced = lineViews[index];
    lineViews[index] = adopt(std::move(line));
    release(replaced);
}

void NoteList::appendNewNote()
{
    lineViews.push_back(adopt(newNoteLine(lineViews.size())));
}

void NoteList::remove(std::size_t index)
{
    // Must precede the erase, which shifts the next line to this index.
    release(lineViews[index]);
    lineViews.erase(lineViews.begin() + std::ptrdiff_t(index));
}

void NoteList::move(std::size_t from, std::size_t to)
{
    const auto at = [this](std::size_t index) {
        return lineViews.begin() + std::ptrdiff_t(index);
    };
    // Moving 1 to 3 turns A B C D into A C D B.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}

void NoteList::replaceLinesWith(const NoteList &other)
{
    // Clearing ownLines would free lines still to be copied.
    if (&other == this)
        return;
    NoteLineViews lines;
    lines.reserve(other.count());
    ownLines.clear();
    for (const std::string_view line : other.lineViews)
        lines.push_back(adopt(std::string(line)));
    if (lines.empty())
        lines.push_back(adopt(std::string(1, NormalMark)));
    lineViews = std::move(lines);
}

std::string_view NoteList::adopt(std::string line)
{
    // On the heap, even a short string's characters stay put when the pointer moves.
    auto owned = std::make_shared<const std::string>(std::move(line));
    const std::string_view view = *owned;
    ownLines.emplace(view.data(), std::move(owned));
    return view;
}

void NoteList::release(std::string_view line)
{
    // A line of the source's bytes is no key here: those bytes go with the list.
    ownLines.erase(line.data());
}

std::string newNoteLine(std::size_t count)
{
    return "New Note " + std::to_string(count + 1) + NormalMark;
}
