#pragma once

// The names of kept versions and of their folders: a version is named for when it was kept, in
// UTC, and why, "yyyyMMddTHHmmssZ-<reason>", with "-2" and on for more in the same second.

#include <QDateTime>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why an earlier version of the note file was kept.
enum class VersionReason {
    FirstSaveOfDay, // before the first save of a day
    NoteRemoved, // before a save that removed a note
    NoteShortened, // before a save that cut a note to less than half its length
    ReplacedFromOutside, // another program's version of the file was taken in over it
    // The file as it was loaded, whole: its reading stopped at a NUL, so the first save would
    // drop every byte after it
    BytesAfterNul,
    BeforeRestore, // an earlier version was restored over it
};

// A version's file in the folder: its name, parsed.
struct VersionEntry
{
    std::string name;
    QDateTime keptAt;
    VersionReason reason;
    int number = 1; // among the versions kept in the same second
};

// Hex digits of the hash of the note file's path in its versions folder's name: the whole
// SHA-256, so that nobody can make another path that lands in the same folder.
constexpr std::size_t HashDigits = 64;
// Folders of earlier releases, named with 8 digits: their files are still versions to open
// read-only, but no version is kept there or listed from there any more.
constexpr std::size_t OldHashDigits = 8;

// The version that `name` names; nothing for any other name, which is none of ours.
std::optional<VersionEntry> parseVersionName(std::string_view name);
// The time in a version's name.
std::string versionStamp(const QDateTime &time);
// The name of the `number`th version kept for `reason` at the time `stamp`.
std::string versionName(const std::string &stamp, VersionReason reason, int number);
// Whether `name` may be the name of a note file's versions folder, of this release or earlier.
bool isFolderNameOfNoteFile(std::string_view name);
// Oldest first: by the time in the name, then by the number within that second.
void sortByTime(std::vector<VersionEntry> &entries);
