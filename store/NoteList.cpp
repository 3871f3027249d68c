#include "NoteList.h"

#include "NoteFormat.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Cuts the file's bytes into lines: a line ends at CR, LF or CR LF, a NUL ends the content, and
// a break at the very end adds no empty line.
std::vector<std::string> splitLines(std::string_view content)
{
    content = content.substr(0, content.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        lines.emplace_back(content.substr(start, end - start));
        const bool crLf = content[end] == '\r' && end + 1 < content.size()
                          && content[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string content;
    content.reserve(size);
    for (const std::string &line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

NoteFileError loadError(const QString &fileName, const QString &reason)
{
    return {NoteFileError::Kind::LoadFailed, fileName, reason};
}

} // namespace

std::optional<NoteFileError> NoteList::LoadNotes(const QString &firstArgument)
{
    const QString name = NoteFileNameFor(firstArgument);
    fileName = name;

    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return loadError(name, file.errorString());
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return loadError(name, file.errorString());

    std::vector<std::string> loaded = splitLines(std::string_view(content.data(), content.size()));
    if (loaded.empty())
        loaded.emplace_back(1, NormalMark);
    lines = std::move(loaded);
    return std::nullopt;
}

std::optional<NoteFileError> NoteList::SaveNotes() const
{
    const std::string content = joinLines(lines);
    // QSaveFile writes a temporary file beside the note file, flushes it to the disk and renames
    // it over the note file; it follows a symbolic link to its target and keeps the permissions.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return NoteFileError{NoteFileError::Kind::SaveFailed, fileName, file.errorString()};
    if (file.write(content.data(), qint64(content.size())) != qint64(content.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return NoteFileError{NoteFileError::Kind::SaveFailed, fileName, reason};
    }
    if (!file.commit())
        return NoteFileError{NoteFileError::Kind::SaveFailed, fileName, file.errorString()};
    return std::nullopt;
}

void NoteList::Replace(std::size_t index, std::string line)
{
    lines[index] = std::move(line);
}

void NoteList::AppendNewNote()
{
    lines.push_back(NewNoteLine(lines.size()));
}

void NoteList::Delete(std::size_t index)
{
    lines.erase(lines.begin() + std::ptrdiff_t(index));
}

std::string NewNoteLine(std::size_t count)
{
    return "New Note " + std::to_string(count + 1) + NormalMark;
}

QString NoteFileNameFor(const QString &firstArgument)
{
    return firstArgument.isEmpty() ? QString::fromLatin1(DefaultNoteFile) : firstArgument;
}
