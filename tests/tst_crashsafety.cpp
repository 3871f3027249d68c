#include "NoteFileTesting.h"
#include "NoteFormat.h"
#include "NoteList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

using Lines = std::vector<std::string>;

namespace {

constexpr int NoteCount = 10000;
constexpr int KillsPerRow = 80;

// How a new list differs from the old one. Each shape defeats a different unsafe writer: a
// shorter file shows a stale tail after an in-place rewrite, one of the same size can only be
// told apart by its bytes.
enum class Shape { LongerNotes, SameSizeOtherBytes, OneNoteMore };

std::string randomNote(QRandomGenerator &random, int length)
{
    std::string note(std::size_t(length), ' ');
    for (char &c : note) {
        // Any byte a stored line may hold: everything but NUL, CR and LF.
        int byte = 0;
        do {
            byte = random.bounded(1, 256);
        } while (byte == '\r' || byte == '\n');
        c = char(byte);
    }
    note += random.bounded(2) ? PriorityMark : NormalMark;
    return note;
}

Lines oldLines()
{
    QRandomGenerator random(1);
    Lines lines;
    for (int i = 0; i < NoteCount; ++i)
        lines.push_back(randomNote(random, random.bounded(0, 80)));
    return lines;
}

Lines newLines(const Lines &old, Shape shape)
{
    QRandomGenerator random(2);
    Lines lines;
    for (const std::string &line : old) {
        const int length = int(line.size()) - 1;
        lines.push_back(randomNote(random, shape == Shape::LongerNotes ? length + 20 : length));
    }
    if (shape == Shape::OneNoteMore)
        lines.push_back(newNoteLine(lines.size()));
    return lines;
}

// A list holding `lines` that saves to `path`: the list can only be filled from a file.
NoteList listFor(const QString &path, const Lines &lines)
{
    NoteList notes;
    if (!writeFile(path, fileContent(lines)) || notes.load(path))
        qFatal("cannot prepare the note list");
    return notes;
}

struct Child
{
    pid_t pid;
    int ready; // read end of a pipe: one byte arrives just before the save starts
};

// Forks a child that saves `notes` and exits 0 on success, 1 on a reported failure.
Child startSave(const NoteList &notes)
{
    int fds[2];
    if (pipe(fds) != 0)
        qFatal("pipe failed");
    const pid_t pid = fork();
    if (pid < 0)
        qFatal("fork failed");
    if (pid == 0) {
        close(fds[0]);
        const char byte = 0;
        if (write(fds[1], &byte, 1) != 1)
            _exit(2);
        _exit(notes.save() ? 1 : 0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

bool waitUntilReady(const Child &child)
{
    char byte = 1;
    const bool ready = read(child.ready, &byte, 1) == 1;
    close(child.ready);
    return ready;
}

int waitForExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

void sleepMicroseconds(qint64 microseconds)
{
    timespec delay{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) { }
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class tst_CrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOldOrNewFile_data();
    void killedSaveLeavesOldOrNewFile();
    void cleanupTestCase();

private:
    int totalKills = 0;
};

void tst_CrashSafety::killedSaveLeavesOldOrNewFile_data()
{
    QTest::addColumn<Shape>("shape");

    QTest::newRow("new notes are longer") << Shape::LongerNotes;
    QTest::newRow("same size, other bytes") << Shape::SameSizeOtherBytes;
    QTest::newRow("one note more") << Shape::OneNoteMore;
}

// Kills a child at a random moment of its save, over and over, switching the file between two
// lists; the file must always hold one of them whole, and a leftover temporary file must never
// outlive the next finished save.
void tst_CrashSafety::killedSaveLeavesOldOrNewFile()
{
    QFETCH(Shape, shape);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("notes.dat");
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };

    const Lines linesA = oldLines();
    const Lines linesB = newLines(linesA, shape);
    const QByteArray contentA = fileContent(linesA);
    const QByteArray contentB = fileContent(linesB);
    QVERIFY(contentA != contentB);
    if (shape == Shape::SameSizeOtherBytes)
        QCOMPARE(contentA.size(), contentB.size());
    const NoteList listA = listFor(path, linesA);
    const NoteList listB = listFor(path, linesB);

    // How long a whole save takes in a child (the median of a few), so the kills can be spread
    // over all of it.
    std::vector<qint64> durations;
    for (int i = 0; i < 5; ++i) {
        const Child child = startSave(i % 2 ? listB : listA);
        QVERIFY(waitUntilReady(child));
        QElapsedTimer timer;
        timer.start();
        const int status = waitForExit(child.pid);
        durations.push_back(timer.nsecsElapsed() / 1000);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::sort(durations.begin(), durations.end());
    const qint64 saveMicroseconds = durations[durations.size() / 2];
    QCOMPARE(readFile(path), contentA);
    QCOMPARE(entries(), QStringList{"notes.dat"});

    QRandomGenerator random(3);
    bool fileHoldsA = true;
    int keptOld = 0, gotNew = 0, finished = 0, leftovers = 0;
    // Saves that finish before their kill do not count: go on until enough kills hit a save.
    for (int round = 0; keptOld + gotNew < KillsPerRow; ++round) {
        QVERIFY2(round < 4 * KillsPerRow, "most saves finished before their kill");
        const NoteList &next = fileHoldsA ? listB : listA;
        const Child child = startSave(next);
        QVERIFY(waitUntilReady(child));
        sleepMicroseconds(random.bounded(saveMicroseconds * 5 / 4 + 1));
        QCOMPARE(kill(child.pid, SIGKILL), 0);
        const int status = waitForExit(child.pid);

        const QByteArray now = readFile(path);
        const QByteArray &oldContent = fileHoldsA ? contentA : contentB;
        const QByteArray &newContent = fileHoldsA ? contentB : contentA;
        QVERIFY2(now == oldContent || now == newContent,
                 qPrintable(QStringLiteral("round %1: the note file holds %2 bytes of neither list")
                                    .arg(round)
                                    .arg(now.size())));
        const bool changed = now == newContent;
        if (WIFSIGNALED(status)) {
            changed ? ++gotNew : ++keptOld;
        } else {
            QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the save failed");
            QVERIFY(changed);
            ++finished;
        }
        fileHoldsA = changed ? !fileHoldsA : fileHoldsA;

        // A kill may leave one temporary file; a finished save must have cleaned it up, and
        // temporary files must never pile up from kill to kill.
        const QStringList names = entries();
        QVERIFY2(names.contains("notes.dat"), qPrintable(names.join(' ')));
        if (names.size() > 1)
            ++leftovers;
        QVERIFY2(names.size() <= 2, qPrintable(names.join(' ')));
        if (WIFEXITED(status))
            QCOMPARE(names, QStringList{"notes.dat"});
    }

    qInfo("%d kills, %d kept the old file, %d gave the new one, %d saves finished first, "
          "%d left a temporary file; a save takes about %lld us",
          keptOld + gotNew, keptOld, gotNew, finished, leftovers, saveMicroseconds);
    totalKills += keptOld + gotNew;

    // The kills must really have hit saves at work: before, during and after the write.
    QVERIFY2(keptOld > 0 && gotNew > 0, "the kills did not land at varied moments");
    QVERIFY2(leftovers > 0, "no kill landed while the temporary file was being written");

    // A later save that is not interrupted removes whatever the kills left.
    QVERIFY(!(fileHoldsA ? listB : listA).save());
    QCOMPARE(readFile(path), fileHoldsA ? contentB : contentA);
    QCOMPARE(entries(), QStringList{"notes.dat"});
}

void tst_CrashSafety::cleanupTestCase()
{
    qInfo("%d kills survived in all", totalKills);
}

QTEST_APPLESS_MAIN(tst_CrashSafety)
#include "tst_crashsafety.moc"
