// The note store's operations beside the plain cost of the same work: reading, writing and
// scanning the same bytes without the store's structure. The views run on a loaded list, their
// baselines on the same lines cut out of one buffer.

#include "NoteFile.h"
#include "NoteFiles.h"
#include "NoteViews.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The generated lines, made once per count: generating them is not what is measured.
const std::vector<std::string> &linesFor(std::size_t count)
{
    static std::map<std::size_t, std::vector<std::string>> cache;
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, GenerateNoteLines(count)).first;
    return it->second;
}

std::size_t fileSizeFor(std::size_t count)
{
    std::size_t size = 0;
    for (const std::string &line : linesFor(count))
        size += line.size() + 2;
    return size;
}

// The note file's bytes in one buffer and a view of every line in it: the least that holding
// the lines in memory takes, and what the baselines of the views work on.
struct PlainLines
{
    std::string bytes;
    std::vector<std::string_view> lines;
};

const PlainLines &plainLinesFor(std::size_t count)
{
    static std::map<std::size_t, std::unique_ptr<PlainLines>> cache;
    std::unique_ptr<PlainLines> &plain = cache[count];
    if (!plain) {
        plain = std::make_unique<PlainLines>();
        plain->bytes = NoteFileBytes(linesFor(count));
        std::size_t at = 0;
        for (const std::string &line : linesFor(count)) {
            plain->lines.emplace_back(plain->bytes.data() + at, line.size());
            at += line.size() + 2;
        }
    }
    return *plain;
}

// The list as the program holds it: loaded from the note file. The views are measured on it.
const NoteFile &loadedListFor(std::size_t count)
{
    static std::map<std::size_t, std::unique_ptr<NoteFile>> cache;
    std::unique_ptr<NoteFile> &list = cache[count];
    if (!list) {
        list = std::make_unique<NoteFile>();
        if (!list->load(QString::fromStdString(NoteFileFor(count, "views").string())))
            throw std::runtime_error("cannot load the note file for the views");
    }
    return *list;
}

// Times one call of `work`; whatever it returns is destroyed after the clock has stopped, so
// freeing the result is not counted on either side.
template<typename Work>
void timeOnce(benchmark::State &state, Work &&work)
{
    const auto start = Clock::now();
    auto result = work();
    const auto stop = Clock::now();
    benchmark::DoNotOptimize(result);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
}

void setBytes(benchmark::State &state, std::size_t bytes)
{
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_LoadNotes(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const QString path = QString::fromStdString(NoteFileFor(count).string());
    for (auto _ : state) {
        timeOnce(state, [&] {
            auto list = std::make_unique<NoteFile>();
            if (!list->load(path))
                state.SkipWithError("LoadNotes failed");
            return list;
        });
    }
    setBytes(state, fileSizeFor(count));
}

void BM_ReadFileBuffer(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::string path = NoteFileFor(count).string();
    for (auto _ : state) {
        timeOnce(state, [&] {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat info
            {
            };
            ::fstat(fd, &info);
            const std::size_t size = std::size_t(info.st_size);
            std::unique_ptr<char[]> buffer(new char[size]);
            std::size_t done = 0;
            while (done < size) {
                const ssize_t got = ::read(fd, buffer.get() + done, size - done);
                if (got <= 0)
                    break;
                done += std::size_t(got);
            }
            ::close(fd);
            if (done != size)
                state.SkipWithError("short read");
            return buffer;
        });
    }
    setBytes(state, fileSizeFor(count));
}

// Saves the list of the `tag` note file over and over, once `edit` has changed it as a session
// would have.
template<typename Edit>
void timeSaves(benchmark::State &state, const char *tag, Edit edit)
{
    const std::size_t count = std::size_t(state.range(0));
    const QString path = QString::fromStdString(NoteFileFor(count, tag).string());
    NoteFile list;
    if (!list.load(path)) {
        state.SkipWithError("LoadNotes failed");
        return;
    }
    edit(list, count);
    for (auto _ : state) {
        timeOnce(state, [&] {
            const bool failed = !list.save();
            if (failed)
                state.SkipWithError("SaveNotes failed");
            return failed;
        });
    }
    setBytes(state, fileSizeFor(count));
}

// A save as an autosave makes it: one note in the middle has been edited since the load.
void BM_SaveNotes(benchmark::State &state)
{
    timeSaves(state, "save", [](NoteFile &list, std::size_t count) {
        list.notes().replace(count / 2, std::string(list.notes().line(count / 2)));
    });
}

// A save where no line is where the file had it, as after a file with other line breaks or
// after every note has been edited: the lines go out in many small pieces.
void BM_SaveNotesEveryLineEdited(benchmark::State &state)
{
    timeSaves(state, "save-edited", [](NoteFile &list, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            list.notes().replace(i, std::string(list.notes().line(i)));
    });
}

// The durable replace floor: the bytes go to a new file that is flushed, renamed over the old
// one, and the folder is flushed for the rename. Any save that can never leave a half-written
// note file does at least this.
void BM_WriteFlushRename(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::string bytes = NoteFileBytes(linesFor(count));
    const std::filesystem::path folder = BenchDataDir();
    const std::string path = (folder / ("replace-" + std::to_string(count) + ".dat")).string();
    const std::string temporary = path + ".new";
    for (auto _ : state) {
        timeOnce(state, [&] {
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                                  0644);
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (put <= 0)
                    break;
                done += std::size_t(put);
            }
            bool failed = done != bytes.size() || ::fsync(fd) != 0 || ::close(fd) != 0
                          || ::rename(temporary.c_str(), path.c_str()) != 0;
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            failed = failed || dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0;
            if (failed)
                state.SkipWithError("replace failed");
            return failed;
        });
    }
    ::unlink(path.c_str());
    setBytes(state, bytes.size());
}

void BM_FindInNotes(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const NoteLines lines = loadedListFor(count).notes().lines();
    // The search must scan every note to be the case that is measured.
    if (findInNotes(lines, AbsentSearchText, 0)) {
        state.SkipWithError("the absent text was found");
        return;
    }
    for (auto _ : state)
        timeOnce(state, [&] { return findInNotes(lines, AbsentSearchText, 0); });
    setBytes(state, fileSizeFor(count));
}

// The same search in a two-byte code page, as Windows' 932 (Shift_JIS) makes its characters:
// a folded match must then start and end on a character's edge.
void BM_FindInTwoByteNotes(benchmark::State &state)
{
    CharacterBytes shiftJis;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC && (lead < 0xA0 || lead >= 0xE0); ++trail) {
            if (trail != 0x7F)
                shiftJis.addPair(static_cast<unsigned char>(lead),
                                 static_cast<unsigned char>(trail));
        }
    }
    const std::size_t count = std::size_t(state.range(0));
    const NoteLines lines = loadedListFor(count).notes().lines();
    if (findInNotes(lines, AbsentSearchText, 0, shiftJis)) {
        state.SkipWithError("the absent text was found");
        return;
    }
    for (auto _ : state)
        timeOnce(state, [&] { return findInNotes(lines, AbsentSearchText, 0, shiftJis); });
    setBytes(state, fileSizeFor(count));
}

void BM_MemmemLines(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::vector<std::string_view> &lines = plainLinesFor(count).lines;
    for (auto _ : state) {
        timeOnce(state, [&] {
            std::size_t hits = 0;
            for (const std::string_view line : lines)
                hits += ::memmem(line.data(), line.size(), AbsentSearchText.data(),
                                 AbsentSearchText.size())
                        != nullptr;
            return hits;
        });
    }
    setBytes(state, fileSizeFor(count));
}

void BM_AllNotesText(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const NoteLines lines = loadedListFor(count).notes().lines();
    for (auto _ : state)
        timeOnce(state, [&] { return allNotesText(lines); });
    setBytes(state, fileSizeFor(count));
}

// One copy of every line into one buffer: the least that a view over all notes must do.
void BM_CopyLines(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::vector<std::string_view> &lines = plainLinesFor(count).lines;
    for (auto _ : state) {
        timeOnce(state, [&] {
            std::size_t size = 0;
            for (const std::string_view line : lines)
                size += line.size();
            std::string all;
            all.reserve(size);
            for (const std::string_view line : lines)
                all += line;
            return all;
        });
    }
    setBytes(state, fileSizeFor(count));
}

void counts(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

// Each measure is registered right after its baseline so that the two run back to back.
BENCHMARK(BM_ReadFileBuffer)->Apply(counts);
BENCHMARK(BM_LoadNotes)->Apply(counts);
BENCHMARK(BM_WriteFlushRename)->Apply(counts);
BENCHMARK(BM_SaveNotes)->Apply(counts);
BENCHMARK(BM_SaveNotesEveryLineEdited)->Apply(counts);
BENCHMARK(BM_MemmemLines)->Apply(counts);
BENCHMARK(BM_FindInNotes)->Apply(counts);
BENCHMARK(BM_FindInTwoByteNotes)->Apply(counts);
BENCHMARK(BM_CopyLines)->Apply(counts);
BENCHMARK(BM_AllNotesText)->Apply(counts);

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
