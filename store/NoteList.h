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
    // Picks the note file (firstArgument, or DefaultNoteFile when it is empty) and replaces the
    // list with the lines of that file. A file of 0 bytes gives one empty normal note, so a
    // loaded list is never empty. On failure the list is left as it was.
    std::optional<NoteFileError> LoadNotes(const QString &firstArgument);

    // Writes every line followed by CR LF. The note file is replaced in one atomic step, so a
    // failure at any point leaves its old content in place.
    std::optional<NoteFileError> SaveNotes() const;

    const QString &NoteFileName() const { return fileName; }

    std::size_t Count() const { return lines.size(); }
    const std::string &Line(std::size_t index) const { return lines[index]; }
    const std::vector<std::string> &Lines() const { return lines; }

    void Replace(std::size_t index, std::string line);
    void AppendNewNote();
    void Delete(std::size_t index);

private:
    QString fileName;
    std::vector<std::string> lines;
};

// The note file: the first command-line argument, or DefaultNoteFile when it is empty.
QString NoteFileNameFor(const QString &firstArgument);

// "New Note " + (count + 1) + NormalMark: the line that the "N" command appends.
std::string NewNoteLine(std::size_t count);
