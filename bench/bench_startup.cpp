// Whole-process measures: the program started with a note file until its window is shown and
// its event loop has handled what showing caused, beside a bare Qt program showing a window of
// the same size with one label (and, for reference, without it); the same three starts taken in
// turns, with the processor time of each; and the peak memory of a session (start, open and
// close the all-notes window, quit and save) with a one-note and a 100,000-note file.

#include "NoteFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct ChildRun
{
    double secondsToReady = 0; // from just before the spawn until the window was reported
    long maxRssKiB = 0;
    double processorSeconds = 0; // user and system time of the whole run, every thread
    std::string reports; // what the hook wrote: 'R' ready, 'L' list shown, 'E' no window
    bool exitedCleanly = false;
};

// The hook's pipe is the child's descriptor 3.
constexpr int ChildReadyFd = 3;
// Far beyond any start-up seen, even with 100,000 notes on a loaded machine.
constexpr int ChildTimeoutMs = 30000;

double seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

ChildRun runChild(const std::vector<std::string> &arguments, bool session)
{
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("LD_PRELOAD=")
            && !entry.starts_with("VPAGLY_BENCH_"))
            environment.emplace_back(entry);
    }
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.emplace_back("LD_PRELOAD=" VPAGLY_BENCH_HOOK);
    environment.emplace_back("VPAGLY_BENCH_READY_FD=" + std::to_string(ChildReadyFd));
    environment.emplace_back(std::string("VPAGLY_BENCH_SESSION=") + (session ? "1" : "0"));
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = arguments;
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    ChildRun run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], ChildReadyFd);
    const std::string log = (BenchDataDir() / "child-output.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t pid = -1;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    char report = 0;
    bool timed = false;
    for (;;) {
        // A program that hangs must not hang the benchmark: it is ended and the run fails.
        pollfd ready{pipeFds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, ChildTimeoutMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0) {
            ::kill(pid, SIGKILL);
            run.reports += 'T';
            break;
        }
        const ssize_t got = ::read(pipeFds[0], &report, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the child has ended
        if (!timed) {
            run.secondsToReady = std::chrono::duration<double>(Clock::now() - start).count();
            timed = true;
        }
        run.reports += report;
    }
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage
    {
    };
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    run.maxRssKiB = usage.ru_maxrss;
    run.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Runs the child once per iteration and times it to its first report; the peak memory of the
// runs goes into a counter.
void measureChild(benchmark::State &state, const std::vector<std::string> &arguments, bool session,
                  std::string_view expected)
{
    // One untimed run first, so that the file cache and the font cache are warm for all runs.
    runChild(arguments, session);
    long maxRssKiB = 0;
    for (auto _ : state) {
        const ChildRun run = runChild(arguments, session);
        if (run.reports != expected || !run.exitedCleanly) {
            state.SkipWithError(("the program reported '" + run.reports + "', exit "
                                 + (run.exitedCleanly ? "clean" : "not clean"))
                                        .c_str());
            break;
        }
        state.SetIterationTime(run.secondsToReady);
        maxRssKiB = std::max(maxRssKiB, run.maxRssKiB);
    }
    state.counters["max_rss_kib"] = double(maxRssKiB);
}

std::string oneNoteFile(std::string_view tag)
{
    const auto path = BenchDataDir() / (std::string(tag) + "-1.dat");
    WriteWholeFile(path, "Buy milk and bread\x01\r\n");
    return path.string();
}

void BM_StartupBareWindow(benchmark::State &state)
{
    measureChild(state, {VPAGLY_BENCH_BARE_WINDOW}, false, "R");
}

void BM_StartupBareWindowWithText(benchmark::State &state)
{
    measureChild(state, {VPAGLY_BENCH_BARE_WINDOW, "text"}, false, "R");
}

void BM_Startup(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::string file = count == 1 ? oneNoteFile("startup")
                                        : NoteFileFor(count, "startup").string();
    measureChild(state, {VPAGLY_BENCH_PROGRAM, file}, false, "R");
    state.counters["file_bytes"] = double(std::filesystem::file_size(file));
}

void BM_Session(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::string file = count == 1 ? oneNoteFile("session")
                                        : NoteFileFor(count, "session").string();
    measureChild(state, {VPAGLY_BENCH_PROGRAM, file}, true, "RL");
    state.counters["file_bytes"] = double(std::filesystem::file_size(file));
}

// The bare window with a label, the program with one note and with 100,000 notes, started one
// after the other in every iteration: a change in the machine's load meets all three alike, where
// a benchmark of its own for each meets it in one of them. For each the least time to the idle
// window and the least processor time of the whole run (user and system, every thread), which
// waiting for a busy processor does not add to.
void BM_StartupInTurns(benchmark::State &state)
{
    const std::array<std::vector<std::string>, 3> starts{
            std::vector<std::string>{VPAGLY_BENCH_BARE_WINDOW, "text"},
            std::vector<std::string>{VPAGLY_BENCH_PROGRAM, oneNoteFile("turns")},
            std::vector<std::string>{VPAGLY_BENCH_PROGRAM, NoteFileFor(100000, "turns").string()}};
    const std::array<const char *, 3> names{"bare", "one", "many"};
    std::array<double, 3> leastReady{};
    std::array<double, 3> leastProcessor{};
    for (const auto &start : starts)
        runChild(start, false);
    for (auto _ : state) {
        double elapsed = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const ChildRun run = runChild(starts[i], false);
            if (run.reports != "R" || !run.exitedCleanly) {
                state.SkipWithError(("the program reported '" + run.reports + "'").c_str());
                return;
            }
            if (leastReady[i] == 0 || run.secondsToReady < leastReady[i])
                leastReady[i] = run.secondsToReady;
            if (leastProcessor[i] == 0 || run.processorSeconds < leastProcessor[i])
                leastProcessor[i] = run.processorSeconds;
            elapsed += run.secondsToReady;
        }
        state.SetIterationTime(elapsed);
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        state.counters[std::string(names[i]) + "_ready_ms"] = leastReady[i] * 1e3;
        state.counters[std::string(names[i]) + "_cpu_ms"] = leastProcessor[i] * 1e3;
    }
}

void processRuns(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);
}

} // namespace

// The baseline and the measures back to back.
BENCHMARK(BM_StartupBareWindow)->Apply(processRuns);
BENCHMARK(BM_StartupBareWindowWithText)->Apply(processRuns);
BENCHMARK(BM_Startup)->Arg(1)->Arg(100000)->Apply(processRuns);
BENCHMARK(BM_Session)->Arg(1)->Arg(100000)->Apply(processRuns);
BENCHMARK(BM_StartupInTurns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20)
        ->Repetitions(1);

BENCHMARK_MAIN();
