#pragma once

#include <span>
#include <string_view>

// A borrowed, read-only sequence of stored note lines: a NoteList's views of its lines, or any
// contiguous range of std::string_view. The lines must outlive it.
using NoteLines = std::span<const std::string_view>;
