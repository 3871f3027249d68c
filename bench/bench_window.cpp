// The windows inside one process on the offscreen platform: opening the all-notes window and
// the main window's commands "<", ">", "N", "D" and "P", each with 10 and with 100,000 notes;
// showing, leaving and returning to a note of 100 KB, 1 MB and 50 MB without a blank, and the
// processor time that such a note costs at rest; and the stall of an autosave with 100,000
// notes. A command is timed from the click until the events it caused (the repaint among them)
// have been handled.

#include "AllNotesDialog.h"
#include "CodePage.h"
#include "MainWindow.h"
#include "NoteFile.h"
#include "NoteFiles.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// Answers every question with yes and shows nothing, so that no command waits for a person.
class BenchDialogs : public Dialogs
{
public:
    void message(QWidget *, const QString &) override { }
    void information(QWidget *, const QString &) override { }
    bool confirm(QWidget *, const QString &) override { return true; }
    std::optional<QString> inputText(QWidget *, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    int showAllNotes(QWidget *, NoteLines) override { return -1; }
};

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Until the window is on screen and its first paint is done.
bool showAndSettle(QWidget &window)
{
    window.show();
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::processEvents();
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            settle();
            return true;
        }
    }
    return false;
}

// The main window loaded with `count` notes and shown.
struct ShownMainWindow
{
    explicit ShownMainWindow(std::size_t count) : form(keeper, std::make_unique<BenchDialogs>())
    {
        loaded = form.loadNotes(QString::fromStdString(NoteFileFor(count, "window").string()))
                 && showAndSettle(form);
    }

    QAbstractButton *button(const char *name) const
    {
        return form.findChild<QAbstractButton *>(name);
    }

    NoteKeeper keeper;
    MainWindow form;
    bool loaded = false;
};

// The process's peak memory so far.
long maxRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::chrono::duration<double> processorTime()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double clickAndSettle(QAbstractButton *button)
{
    const auto start = Clock::now();
    button->click();
    settle();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_OpenAllNotes(benchmark::State &state)
{
    const std::size_t count = std::size_t(state.range(0));
    NoteFile notes;
    if (!notes.load(QString::fromStdString(NoteFileFor(count, "list").string()))) {
        state.SkipWithError("LoadNotes failed");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        auto form = std::make_unique<AllNotesDialog>(notes.notes().lines());
        if (!showAndSettle(*form)) {
            state.SkipWithError("the all-notes window was not shown");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        form->close();
        form.reset();
        settle();
    }
}

// "<" and ">" move between notes 1 and 2, which are the same in every generated file, so the
// two sizes show the same text and differ only in the length of the list. Each timed click
// stores the shown note and shows the other one; an untimed click goes back.
void BM_CommandPrev(benchmark::State &state)
{
    ShownMainWindow window(std::size_t(state.range(0)));
    QAbstractButton *prev = window.button("btnPrev");
    QAbstractButton *next = window.button("btnNext");
    if (!window.loaded || !prev || !next) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    for (auto _ : state) {
        clickAndSettle(next);
        state.SetIterationTime(clickAndSettle(prev));
    }
}

void BM_CommandNext(benchmark::State &state)
{
    ShownMainWindow window(std::size_t(state.range(0)));
    QAbstractButton *prev = window.button("btnPrev");
    QAbstractButton *next = window.button("btnNext");
    if (!window.loaded || !prev || !next) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(clickAndSettle(next));
        clickAndSettle(prev);
    }
}

// "N" stores note 1 and appends a note; an untimed "D" of the new note keeps the count where
// it was and shows note 1 again.
void BM_CommandNew(benchmark::State &state)
{
    ShownMainWindow window(std::size_t(state.range(0)));
    QAbstractButton *newNote = window.button("btnNewNote");
    QAbstractButton *deleteNote = window.button("btnDelNote");
    if (!window.loaded || !newNote || !deleteNote) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(clickAndSettle(newNote));
        clickAndSettle(deleteNote);
    }
}

// Editor text of a generated note: what the user would have typed for it.
QString editorTextOf(const std::string &line)
{
    QString text = QString::fromLatin1(line.data(), qsizetype(line.size()) - 1);
    text.replace(QStringLiteral("\t\b"), QStringLiteral("\n"));
    return text;
}

// "D" of note 1, the dearest place to delete from, after which note 1 is shown. Untimed, a
// note typed from the generated ones is added at the end first, so the count stays the same
// and the notes that move up to the front are like the ones they replace at either size.
void BM_CommandDelete(benchmark::State &state)
{
    ShownMainWindow window(std::size_t(state.range(0)));
    QAbstractButton *newNote = window.button("btnNewNote");
    QAbstractButton *deleteNote = window.button("btnDelNote");
    QAbstractButton *next = window.button("btnNext");
    auto *memo = window.form.findChild<QPlainTextEdit *>("Memo");
    if (!window.loaded || !newNote || !deleteNote || !next || !memo) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    const std::vector<std::string> typed = GenerateNoteLines(1000);
    std::size_t nextTyped = 0;
    for (auto _ : state) {
        clickAndSettle(newNote); // a new last note, shown
        memo->setPlainText(editorTextOf(typed[nextTyped++ % typed.size()]));
        clickAndSettle(next); // stored; still the last note
        clickAndSettle(newNote); // one note more, shown
        clickAndSettle(deleteNote); // and gone again: note 1 shown
        state.SetIterationTime(clickAndSettle(deleteNote)); // note 1 deleted
    }
}

void BM_CommandPriority(benchmark::State &state)
{
    ShownMainWindow window(std::size_t(state.range(0)));
    QAbstractButton *priority = window.button("btnPriority");
    if (!window.loaded || !priority) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(clickAndSettle(priority));
}

// A note file of a short note and one of `length` characters without a blank, as a pasted log
// line or an encoded blob would be; written once per run.
std::filesystem::path longNoteFile(std::size_t length)
{
    const std::filesystem::path path = BenchDataDir() / ("long-" + std::to_string(length) + ".dat");
    if (!std::filesystem::exists(path)) {
        std::string longNote(length, ' ');
        for (std::size_t i = 0; i < length; ++i)
            longNote[i] = char('a' + i % 26);
        WriteWholeFile(path, NoteFileBytes({"short\x01", longNote + '\x01'}));
    }
    return path;
}

// The main window on such a file, shown in an active window with the short note, as the user
// would have it.
struct LongNoteWindow
{
    explicit LongNoteWindow(std::size_t length) : form(keeper, std::make_unique<BenchDialogs>())
    {
        if (!form.loadNotes(QString::fromStdString(longNoteFile(length).string()))
            || !showAndSettle(form))
            return;
        QApplication::setActiveWindow(&form);
        prev = form.findChild<QAbstractButton *>("btnPrev");
        next = form.findChild<QAbstractButton *>("btnNext");
        shown = prev && next && form.isActiveWindow();
    }

    NoteKeeper keeper;
    MainWindow form;
    QAbstractButton *prev = nullptr;
    QAbstractButton *next = nullptr;
    bool shown = false;
};

enum class LongNoteStep { Show, Leave, Return };

// Each round a freshly loaded window: ">" shows the long note for the first time, "<" leaves it
// for the short one, and a second ">" returns to it; one of the three is timed.
void BM_LongNote(benchmark::State &state, LongNoteStep timed)
{
    const std::size_t length = std::size_t(state.range(0));
    for (auto _ : state) {
        LongNoteWindow window(length);
        if (!window.shown) {
            state.SkipWithError("the main window was not shown");
            return;
        }
        const double shown = clickAndSettle(window.next);
        const double left = clickAndSettle(window.prev);
        const double returned = clickAndSettle(window.next);
        state.SetIterationTime(timed == LongNoteStep::Show    ? shown
                               : timed == LongNoteStep::Leave ? left
                                                              : returned);
    }
    state.counters["max_rss_kib"] = double(maxRssKiB());
}

// The processor time that a window showing the long note, its caret blinking in the focused
// editor, uses in one second in which nothing happens.
void BM_LongNoteAtRest(benchmark::State &state)
{
    LongNoteWindow window(std::size_t(state.range(0)));
    if (!window.shown) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    clickAndSettle(window.next);
    for (auto _ : state) {
        const auto before = processorTime();
        QEventLoop rest;
        QTimer::singleShot(std::chrono::seconds(1), &rest, &QEventLoop::quit);
        rest.exec();
        state.SetIterationTime((processorTime() - before).count());
    }
}

// The longest time the event loop stands still during an autosave: one typed character, then
// the autosave's timer runs out, stores the shown note and has the whole list saved, until the
// save's outcome is taken in.
void BM_AutosaveStall(benchmark::State &state)
{
    ShownMainWindow window(std::size_t(state.range(0)));
    auto *memo = window.form.findChild<QPlainTextEdit *>("Memo");
    auto *timer = window.form.findChild<QTimer *>("autosaveTimer");
    if (!window.loaded || !memo || !timer) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    bool finished = false;
    QObject::connect(&window.form, &MainWindow::autosaveFinished, [&finished] { finished = true; });
    double longest = 0;
    for (auto _ : state) {
        memo->insertPlainText(QStringLiteral("x"));
        finished = false;
        timer->start(0); // the pause is over
        double longestInRound = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!finished) {
            if (Clock::now() > deadline) {
                state.SkipWithError("the autosave did not finish");
                return;
            }
            const auto start = Clock::now();
            QCoreApplication::processEvents();
            const double stall = std::chrono::duration<double>(Clock::now() - start).count();
            longestInRound = std::max(longestInRound, stall);
        }
        longest = std::max(longest, longestInRound);
        state.SetIterationTime(longestInRound);
    }
    state.counters["longest_stall_ms"] = longest * 1000;
}

void counts(benchmark::internal::Benchmark *b)
{
    b->Arg(10)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_OpenAllNotes)->Apply(counts);
BENCHMARK(BM_CommandPrev)->Apply(counts);
BENCHMARK(BM_CommandNext)->Apply(counts);
BENCHMARK(BM_CommandNew)->Apply(counts);
// Each timed "D" takes five untimed clicks around it: fewer rounds keep the run short.
BENCHMARK(BM_CommandDelete)->Apply(counts)->Iterations(100);
BENCHMARK(BM_CommandPriority)->Apply(counts);
// Each round loads the file anew: a few rounds of one repetition keep the run short.
void longNotes(benchmark::internal::Benchmark *b)
{
    b->Arg(100000)
            ->Arg(1000000)
            ->Arg(50000000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->Repetitions(1);
}
BENCHMARK_CAPTURE(BM_LongNote, show, LongNoteStep::Show)->Apply(longNotes);
BENCHMARK_CAPTURE(BM_LongNote, leave, LongNoteStep::Leave)->Apply(longNotes);
BENCHMARK_CAPTURE(BM_LongNote, return, LongNoteStep::Return)->Apply(longNotes);
// Each round is a second of rest.
BENCHMARK(BM_LongNoteAtRest)
        ->Arg(1000000)
        ->Arg(50000000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(1);
// Each autosave flushes to the disk: a few rounds are enough.
BENCHMARK(BM_AutosaveStall)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);

int main(int argc, char *argv[])
{
    // The windows draw offscreen: the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // VPAGLY_BENCH_CODE_PAGE=932 measures the same rows with the note file in a two-byte code page.
    if (const QString name = qEnvironmentVariable("VPAGLY_BENCH_CODE_PAGE"); !name.isEmpty()) {
        const std::optional<CodePage> codePage = CodePage::named(name);
        if (!codePage) {
            std::fprintf(stderr, "VPAGLY_BENCH_CODE_PAGE=%s is no code page\n", qPrintable(name));
            return 1;
        }
        CodePage::setActive(*codePage);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
