#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr char AppName[] = "VPagly";
inline constexpr char DefaultNoteFile[] = "VPagly.dat";

// Why the note file could not be read or written. The store shows nothing; the window turns
// this into the user's words.
struct NoteFileError
{
    enum class Kind {
        LoadFailed, // missing, not a regular file, no access, or a read error
        SaveFailed, // the new content could not be put in place; the old file is untouched
    };
    Kind kind;
    QString fileName;
    QString reason; // the system's explanation, for diagnostics
};

// The ordered list of stored note lines and the file they live in.
class NoteList
{
public:
    // Replaces the list with the lines of the note file at fileName, which it keeps for saving.
    // A file of 0 bytes gives one empty normal note, so a loaded list is never empty. On failure
    // the list is left as it was.
    std::optional<NoteFileError> load(const QString &fileName);

    // Writes every line followed by CR LF. The note file is replaced in one atomic step, so a
    // failure at any point leaves its old content in place.
    std::optional<NoteFileError> save() const;

    const QString &fileName() const { return noteFileName; }

    std::size_t count() const { return storedLines.size(); }
    const std::string &line(std::size_t index) const { return storedLines[index]; }
    const std::vector<std::string> &lines() const { return storedLines; }

    void replace(std::size_t index, std::string line);
    void appendNewNote();
    void remove(std::size_t index);

private:
    QString noteFileName;
    std::vector<std::string> storedLines;
};

// The note file: the first command-line argument, or DefaultNoteFile when it is empty.
QString noteFileNameFor(const QString &firstArgument);

// "New Note " + (count + 1) + NormalMark: the line that the "N" command appends.
std::string newNoteLine(std::size_t count);
