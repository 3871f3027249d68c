#pragma once

// Note files for the benchmarks: generated, never read from the user's disk, and the same on
// every run so that figures from different runs compare.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// `count` stored note lines of realistic lengths (about 100 bytes on average): short and long
// one-line notes, some multi-line notes with TAB BS breaks, some priority notes. The same count
// gives the same lines on every run.
std::vector<std::string> GenerateNoteLines(std::size_t count);

// The lines joined as the program writes them: each followed by CR LF.
std::string NoteFileBytes(const std::vector<std::string> &lines);

// A text that the generator never produces, in any case: the search that scans every note.
inline constexpr std::string_view AbsentSearchText = "tangerine";

// Where the benchmarks put their files: $VPAGLY_BENCH_DIR, else a folder under the system's
// temporary directory. Created when missing.
std::filesystem::path BenchDataDir();

// Writes the note file for `count` notes into BenchDataDir() and
// returns its path; `tag` keeps apart files that one benchmark rewrites.
std::filesystem::path NoteFileFor(std::size_t count, std::string_view tag = "notes");

void WriteWholeFile(const std::filesystem::path &path, std::string_view bytes);
