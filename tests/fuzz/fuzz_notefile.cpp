// Reads a note file made of arbitrary bytes, saves it and reads it again; then edits the list,
// so that a save mixes lines from the file's bytes with lines of the list's own.
#include "FuzzCheck.h"
#include "NoteFile.h"
#include "NoteFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

const QString &notePath()
{
    // Under TMPDIR, which scripts/fuzz points at a memory-backed folder that it removes
    // afterwards: every input is written, synced and renamed, and libFuzzer may end the process
    // without running this folder's destructor.
    static QTemporaryDir dir(QDir::tempPath() + "/vpagly-fuzz-XXXXXX");
    static const QString path = dir.filePath("notes.dat");
    return path;
}

// The lines a file must give, worked out independently of the loader: CR LF and lone CR become
// one break, NUL ends the content, a final break adds no line, an empty file is one empty note.
std::vector<std::string> expectedLines(std::string_view content)
{
    content = content.substr(0, content.find('\0'));
    std::string breaks;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r') {
            breaks += '\n';
            if (i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            breaks += content[i];
        }
    }
    if (breaks.empty())
        return {std::string(1, NormalMark)};
    if (breaks.back() == '\n')
        breaks.pop_back();
    std::vector<std::string> lines{std::string()};
    for (const char c : breaks) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// The lines of a list, or the lines it must hold, as a save writes them.
template<typename Lines>
std::string joined(const Lines &lines)
{
    std::string content;
    for (const std::string_view line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

// Replaces, removes and appends lines at places that the input's size decides, on the list and
// on the lines it must then hold alike.
void edit(NoteFile &notes, std::vector<std::string> &lines, std::size_t seed)
{
    const std::size_t replaced = seed % lines.size();
    lines[replaced] = "edited " + std::to_string(seed) + NormalMark;
    notes.notes().replace(replaced, lines[replaced]);
    if (lines.size() > 1) {
        const std::size_t removed = seed / 3 % lines.size();
        lines.erase(lines.begin() + std::ptrdiff_t(removed));
        notes.notes().remove(removed);
    }
    lines.push_back(newNoteLine(lines.size()));
    notes.notes().appendNewNote();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const QString &path = notePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input.data(), qint64(size)) == qint64(size));
    }

    NoteFile notes;
    FUZZ_CHECK(notes.load(path));
    FUZZ_CHECK(notes.notes().count() >= 1);
    for (const std::string_view line : notes.notes().lines())
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    FUZZ_CHECK(std::ranges::equal(notes.notes().lines(), expectedLines(input)));

    // Saving writes every line with CR LF and nothing else; a file already in that form comes
    // back byte for byte.
    FUZZ_CHECK(notes.save());
    const QByteArray saved = readFile(path);
    const std::string expected = joined(notes.notes().lines());
    FUZZ_CHECK(std::string_view(saved.constData(), std::size_t(saved.size())) == expected);
    if (!input.empty() && input.find('\0') == std::string_view::npos
        && joined(expectedLines(input)) == input)
        FUZZ_CHECK(saved == QByteArray(input.data(), qsizetype(size)));
    FUZZ_CHECK(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden)
               == QStringList{"notes.dat"});

    NoteFile again;
    FUZZ_CHECK(again.load(path));
    FUZZ_CHECK(std::ranges::equal(again.notes().lines(), notes.notes().lines()));

    std::vector<std::string> edited = expectedLines(input);
    edit(notes, edited, size);
    FUZZ_CHECK(std::ranges::equal(notes.notes().lines(), edited));
    FUZZ_CHECK(notes.save());
    FUZZ_CHECK(readFile(path).toStdString() == joined(edited));
    FUZZ_CHECK(again.load(path));
    FUZZ_CHECK(std::ranges::equal(again.notes().lines(), edited));
    return 0;
}
