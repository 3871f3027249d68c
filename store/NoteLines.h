#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// A borrowed, read-only sequence of stored note lines, wherever they live: a NoteList's lines
// (views into its file buffer and its own lines) or any contiguous range of std::string or
// std::string_view. Indexing and iteration give std::string_view; the lines must outlive it.
class NoteLines
{
public:
    class Iterator;

    NoteLines() = default;

    // Implicit, so that a std::vector<std::string> or any span of lines can be passed as they are.
    template<typename Range>
    requires(!std::same_as<Range, NoteLines>) && std::ranges::contiguous_range<const Range>
                && (std::same_as<std::ranges::range_value_t<Range>, std::string>
                    || std::same_as<std::ranges::range_value_t<Range>, std::string_view>)
    NoteLines(const Range &lines)
        : NoteLines(std::span(std::ranges::data(lines), std::ranges::size(lines)))
    { }

    NoteLines(std::span<const std::string> lines)
        : source{lines.data(), true}, lineCount(lines.size())
    { }

    NoteLines(std::span<const std::string_view> lines)
        : source{lines.data(), false}, lineCount(lines.size())
    { }

    std::size_t size() const { return lineCount; }
    bool empty() const { return lineCount == 0; }

    std::string_view operator[](std::size_t index) const { return source.at(index); }

    Iterator begin() const;
    Iterator end() const;

    // Calls `work` with the lines as the span they are, so that a loop over all of them decides
    // what they are once instead of at every line.
    template<typename Work>
    decltype(auto) visit(Work &&work) const
    {
        return source.ofStrings ? work(std::span(source.strings(), lineCount))
                                : work(std::span(source.views(), lineCount));
    }

    // Line by line: so a list compares with a std::vector<std::string> of the same lines.
    friend bool operator==(const NoteLines &a, const NoteLines &b);

private:
    // Where the lines are: the first of them, and what they are.
    struct Source
    {
        const std::string *strings() const { return static_cast<const std::string *>(first); }
        const std::string_view *views() const
        {
            return static_cast<const std::string_view *>(first);
        }
        std::string_view at(std::size_t index) const
        {
            return ofStrings ? std::string_view(strings()[index]) : views()[index];
        }

        const void *first = nullptr;
        bool ofStrings = false;
    };

    Source source;
    std::size_t lineCount = 0;
};

class NoteLines::Iterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    Iterator() = default;
    Iterator(Source source, std::size_t index) : source(source), index(index) { }

    std::string_view operator*() const { return source.at(index); }
    std::string_view operator[](difference_type n) const
    {
        return source.at(index + std::size_t(n));
    }

    Iterator &operator++() { return *this += 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator &operator--() { return *this -= 1; }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    Iterator &operator+=(difference_type n)
    {
        index += std::size_t(n);
        return *this;
    }
    Iterator &operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator &a, const Iterator &b)
    {
        return difference_type(a.index) - difference_type(b.index);
    }
    friend bool operator==(const Iterator &a, const Iterator &b) { return a.index == b.index; }
    friend auto operator<=>(const Iterator &a, const Iterator &b) { return a.index <=> b.index; }

private:
    Source source; // a copy: an iterator stays valid after the view it came from is gone
    std::size_t index = 0;
};

inline NoteLines::Iterator NoteLines::begin() const
{
    return Iterator(source, 0);
}

inline NoteLines::Iterator NoteLines::end() const
{
    return Iterator(source, lineCount);
}

inline bool operator==(const NoteLines &a, const NoteLines &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
