#include "SavedLines.h"

#include "FileSystem.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view LineEnd = "\r\n";

} // namespace

// What a save writes, as pieces of memory in order: every line, each followed by CR LF. A line
// still in the file's bytes and followed there by CR LF is taken with it, and such lines that
// follow each other there make one piece: an unchanged list is written straight from its
// buffer, and only changed lines and other line breaks make pieces of their own.
class SavedPieces
{
public:
    SavedPieces(std::span<const std::string_view> lines, std::string_view file)
        : lines(lines), file(file)
    { }

    bool atEnd() const { return next == lines.size() && !lineEndDue; }

    std::string_view take()
    {
        if (lineEndDue) {
            lineEndDue = false;
            return LineEnd;
        }
        const char *const begin = lines[next].data();
        const char *end = begin;
        while (next < lines.size() && lines[next].data() == end && endsInFile(lines[next])) {
            end += lines[next].size() + LineEnd.size();
            ++next;
        }
        if (end != begin)
            return std::string_view(begin, std::size_t(end - begin));
        lineEndDue = true;
        return lines[next++];
    }

private:
    // The line lies in the file's bytes and CR LF follows it there. Compared as integers: the
    // line may lie anywhere in memory.
    bool endsInFile(std::string_view line) const
    {
        const std::size_t offset = std::uintptr_t(line.data()) - std::uintptr_t(file.data());
        return offset <= file.size() && file.size() - offset >= line.size() + LineEnd.size()
               && file.substr(offset + line.size(), LineEnd.size()) == LineEnd;
    }

    std::span<const std::string_view> lines;
    std::string_view file;
    std::size_t next = 0;
    bool lineEndDue = false;
};

std::size_t savedSize(const NoteList &notes)
{
    std::size_t size = 0;
    for (const std::string_view line : notes.lines())
        size += line.size() + LineEnd.size();
    return size;
}

SavedLinesWriter::SavedLinesWriter(int fd, const NoteList &notes)
    : fd(fd), pieces(std::make_unique<SavedPieces>(notes.lines(), notes.sourceBytes()))
{ }

SavedLinesWriter::~SavedLinesWriter() = default;

Result<> SavedLinesWriter::writeUntil(std::size_t end)
{
    // Many pieces go to the disk in one call: an unchanged list of 100,000 notes in a few.
    std::array<std::string_view, MostGatheredPieces> batch;
    while (written < end) {
        std::size_t count = 0;
        std::size_t bytes = 0;
        while (count < batch.size() && written + bytes < end
               && !(rest.empty() && pieces->atEnd())) {
            if (rest.empty()) {
                rest = pieces->take();
                continue;
            }
            const std::string_view piece = rest.substr(0, end - written - bytes);
            rest.remove_prefix(piece.size());
            batch[count++] = piece;
            bytes += piece.size();
        }
        if (count == 0)
            return {};
        if (!writeGathered(fd, std::span(batch.data(), count)))
            return systemFailure();
        written += bytes;
    }
    return {};
}

Result<> writeSavedLines(int fd, const NoteList &notes)
{
    return SavedLinesWriter(fd, notes).writeUntil(savedSize(notes));
}
