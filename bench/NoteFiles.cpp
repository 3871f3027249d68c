/*
 * Builds note files from a random engine and a fixed word list, so a benchmark's input depends on
 * nothing but the count asked for. NoteFileFor ties the steps together: GenerateNoteLines makes
 * the lines, NoteFileBytes joins them and WriteWholeFile puts them in the folder that BenchDataDir
 * has made. All the draws for one set of lines come from one engine in a fixed order, so adding,
 * dropping or moving a draw changes every line after it.
 */
#include "NoteFiles.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

// Plain words of daily notes; none holds AbsentSearchText.
constexpr std::array<std::string_view, 64> Words = {
        "call",      "mum",      "about",   "the",    "weekend",  "buy",    "milk",   "bread",
        "eggs",      "meeting",  "with",    "team",   "at",       "10:30",  "room",   "B2",
        "invoice",   "number",   "paid",    "send",   "report",   "to",     "Anna",   "by",
        "Friday",    "password", "for",     "router", "is",       "on",     "back",   "of",
        "box",       "dentist",  "Tuesday", "pick",   "up",       "parcel", "from",   "post",
        "office",    "ideas",    "garden",  "plant",  "tomatoes", "and",    "beans",  "book",
        "flight",    "Berlin",   "check",   "car",    "tyres",    "before", "winter", "renew",
        "insurance", "ask",      "Peter",   "a",      "new",      "laptop", "budget", "2025"};

// Draws from the engine with plain arithmetic, so the stream of notes depends on the seed
// only, not on the standard library's distributions.
class Draw
{
public:
    explicit Draw(std::uint32_t seed) : engine(seed) { }
    // Gives 0 to n - 1; n must not be zero.
    std::size_t Below(std::size_t n) { return std::size_t(engine() % n); }
    // Both ends are included: Between(2, 8) is 2 + Below(7), so 2 to 8.
    std::size_t Between(std::size_t lo, std::size_t hi) { return lo + Below(hi - lo + 1); }

private:
    std::mt19937 engine;
};

// One line of editor text of about `length` bytes, built from words.
void appendSentence(std::string &out, Draw &draw, std::size_t length)
{
    // A multi-line note appends several sentences to one string, so length and capital are
    // reckoned from here, not from the string's beginning.
    const std::size_t start = out.size();
    bool first = true;
    // Whole words only, so the last one may overshoot: for length 10, "Call mum" has 8 bytes and
    // "about" takes it to 14.
    while (out.size() - start < length) {
        if (!first)
            out += ' ';
        std::string_view word = Words[draw.Below(Words.size())];
        out += word;
        if (first && out[start] >= 'a' && out[start] <= 'z')
            out[start] = char(out[start] - 'a' + 'A');
        first = false;
    }
    if (draw.Below(4) == 0)
        out += '.';
}

} // namespace

std::vector<std::string> GenerateNoteLines(std::size_t count)
{
    // A new engine per call, and no draw depends on `count`: the first 1000 lines of a larger set
    // are the 1000-line set.
    Draw draw(20240601u);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string line;
        const std::size_t kind = draw.Below(100);
        if (kind < 55) {
            appendSentence(line, draw, draw.Between(10, 80)); // a quick reminder
        } else if (kind < 80) {
            appendSentence(line, draw, draw.Between(80, 200)); // a longer one-line note
        } else {
            // A multi-line note: its line breaks are stored as TAB BS.
            const std::size_t rows = draw.Between(2, 8);
            for (std::size_t r = 0; r < rows; ++r) {
                if (r > 0)
                    line += "\t\b";
                appendSentence(line, draw, draw.Between(8, 60));
            }
        }
        // The mark is the line's last byte, \x02 for about one in ten, and the line break is not
        // part of the line.
        line += draw.Below(10) == 0 ? '\x02' : '\x01';
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string NoteFileBytes(const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::filesystem::path BenchDataDir()
{
    const char *env = std::getenv("VPAGLY_BENCH_DIR");
    // A variable set to nothing counts as unset.
    std::filesystem::path dir = (env && *env)
                                        ? std::filesystem::path(env)
                                        : std::filesystem::temp_directory_path() / "vpagly-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path NoteFileFor(std::size_t count, std::string_view tag)
{
    const std::filesystem::path path = BenchDataDir()
                                       / (std::string(tag) + "-" + std::to_string(count) + ".dat");
    // Written anew on each call, so changes an earlier benchmark saved to this file are gone.
    WriteWholeFile(path, NoteFileBytes(GenerateNoteLines(count)));
    return path;
}

void WriteWholeFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Checked after close(), which flushes what is still buffered; a failed open or write has left
    // the stream failed too, so one test covers all three.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
