#include "ChildProcess.h"
#include "NoteFile.h"
#include "NoteFileTesting.h"
#include "NoteFormat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <optional>

using Lines = std::vector<std::string>;

namespace {

constexpr int NoteCount = 10000;
constexpr int RandomKillsPerRow = 80;

// How a new list differs from the old one. Each shape defeats a different unsafe writer: a
// shorter file shows a stale tail after an in-place rewrite, one of the same size can only be
// told apart by its bytes.
enum class Shape { LongerNotes, SameSizeOtherBytes, OneNoteMore };

const char *shapeName(Shape shape)
{
    switch (shape) {
    case Shape::LongerNotes:
        return "new notes are longer";
    case Shape::SameSizeOtherBytes:
        return "same size, other bytes";
    case Shape::OneNoteMore:
        return "one note more";
    }
    return "?";
}

constexpr SaveStep AllSteps[] = {SaveStep::TemporaryFileOpened,
                                 SaveStep::HalfWritten,
                                 SaveStep::Written,
                                 SaveStep::Flushed,
                                 SaveStep::ReadyToRename,
                                 SaveStep::Renamed,
                                 SaveStep::FolderFlushed};

const char *stepName(SaveStep step)
{
    switch (step) {
    case SaveStep::TemporaryFileOpened:
        return "temporary file opened";
    case SaveStep::HalfWritten:
        return "half written";
    case SaveStep::Written:
        return "written";
    case SaveStep::Flushed:
        return "flushed";
    case SaveStep::Renamed:
        return "renamed";
    case SaveStep::FolderFlushed:
        return "folder flushed";
    case SaveStep::NoteFileOpened:
        return "note file opened";
    case SaveStep::ConflictCopied:
        return "conflict copied";
    case SaveStep::ReadyToRename:
        return "ready to rename";
    }
    return "?";
}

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

// Says which of the two lists a file holds, so that a failure shows it in words.
QString whichList(const QByteArray &content, const QByteArray &oldContent,
                  const QByteArray &newContent)
{
    if (content == oldContent)
        return QStringLiteral("the old list");
    if (content == newContent)
        return QStringLiteral("the new list");
    return QStringLiteral("%1 bytes of neither list").arg(content.size());
}

QString temporaryPath(const QString &path)
{
    return path + QStringLiteral(".vpagly-save");
}

// What the temporary file holds while a save of `content` stands at `step`; nothing once it has
// become the note file.
std::optional<QByteArray> temporaryContentAt(SaveStep step, const QByteArray &content)
{
    switch (step) {
    case SaveStep::TemporaryFileOpened:
        return QByteArray();
    case SaveStep::HalfWritten:
        return content.left(content.size() / 2);
    case SaveStep::Written:
    case SaveStep::Flushed:
    case SaveStep::ReadyToRename:
        return content;
    case SaveStep::Renamed:
    case SaveStep::FolderFlushed:
    case SaveStep::NoteFileOpened: // a save in place has no temporary file
    case SaveStep::ConflictCopied: // no other program here
        break;
    }
    return std::nullopt;
}

std::vector<SaveStep> recordedSteps;

void recordStep(SaveStep step)
{
    recordedSteps.push_back(step);
}

// The step at which the child's save stops itself: a plain function pointer carries no state.
SaveStep stopAt = SaveStep::TemporaryFileOpened;

void stopAtChosenStep(SaveStep step)
{
    if (step == stopAt)
        raise(SIGSTOP);
}

// Exit codes of a saving child.
enum SaveResult { Saved = 0, SaveFailed, CannotLoad };

// A child that loads the note file at `path`, edits its list into `lines` and saves it, with
// `hook` called at each step of the save. It tells the parent it is ready just before the save.
ChildProcess startSave(const QString &path, const Lines &lines, void (*hook)(SaveStep) = nullptr)
{
    return ChildProcess([&] {
        NoteFile notes;
        if (!notes.load(path))
            return CannotLoad;
        editInto(notes, lines);
        setSaveStepHookForTesting(hook);
        ChildProcess::tellParentReady();
        return !notes.save() ? SaveFailed : Saved;
    });
}

void sleepMicroseconds(qint64 microseconds)
{
    timespec delay{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) { }
}

} // namespace

Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(SaveStep)
Q_DECLARE_METATYPE(std::vector<SaveStep>)

class tst_CrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void saveReachesEveryStepInOrder_data();
    void saveReachesEveryStepInOrder();
    void saveKilledAtEachStep_data();
    void saveKilledAtEachStep();
    void saveKilledAtRandomMoments_data();
    void saveKilledAtRandomMoments();
    void cleanupTestCase();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString notePath() const { return dir->filePath("notes.dat"); }
    QStringList entries() const
    {
        return QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A later save from a fresh session must take over whatever a killed one left.
    void nextSaveCleansUp();

    int randomKills = 0;
};

void tst_CrashSafety::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(), "a temporary folder can be made");
}

void tst_CrashSafety::nextSaveCleansUp()
{
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file the last save left loads");
    notes.notes().appendNewNote();
    QVERIFY2(notes.save(), "the next save works");
    QCOMPARE(firstConflictCopy(notes), QString());
    QVERIFY2(readFile(notePath()) == fileContent(notes.notes().lines()),
             "the next save writes its notes whole");
    QCOMPARE(entries(), QStringList{"notes.dat"});
}

void tst_CrashSafety::saveReachesEveryStepInOrder_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<std::vector<SaveStep>>("steps");

    const std::vector<SaveStep> inPlace{SaveStep::NoteFileOpened, SaveStep::HalfWritten,
                                        SaveStep::Written, SaveStep::Flushed};
    QTest::newRow("by rename") << QString()
                               << std::vector(std::begin(AllSteps), std::end(AllSteps));
    QTest::newRow("in place: the note file has a second name")
            << QStringLiteral("second name") << inPlace;
    // Not the user's to remove: the save goes to a random name beside it, by rename all the same.
    QTest::newRow("by rename: a folder at the temporary name")
            << QStringLiteral("folder at temporary")
            << std::vector(std::begin(AllSteps), std::end(AllSteps));
}

// The hook sees every step of the way the save takes once, in order, and costs nothing once it
// is removed.
void tst_CrashSafety::saveReachesEveryStepInOrder()
{
    QFETCH(QString, obstacle);
    QFETCH(std::vector<SaveStep>, steps);

    QVERIFY2(writeFile(notePath(), "a\x01\r\n"), "the note file can be written");
    if (obstacle == "second name")
        QVERIFY2(link(QFile::encodeName(notePath()), QFile::encodeName(dir->filePath("second")))
                         == 0,
                 "the note file can get a second name");
    if (obstacle == "folder at temporary")
        QVERIFY2(QDir().mkdir(temporaryPath(notePath())),
                 "a folder can stand at the temporary name");
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file loads");
    notes.notes().appendNewNote();

    recordedSteps.clear();
    setSaveStepHookForTesting(recordStep);
    const auto saved = notes.save();
    setSaveStepHookForTesting(nullptr);
    QVERIFY2(saved, expecting("the save works", saved).constData());
    QCOMPARE(readFile(notePath()), QByteArray("a\x01\r\nNew Note 2\x01\r\n"));
    QCOMPARE(recordedSteps, steps);
    // Nothing of the save is left, and what stood in its way stays.
    const QStringList left = entries().filter(QStringLiteral(".vpagly-save-"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    QCOMPARE(QFileInfo(temporaryPath(notePath())).isDir(), obstacle == "folder at temporary");

    QVERIFY2(notes.save(), "a save with the hook removed works");
    QCOMPARE(recordedSteps.size(), steps.size());
}

void tst_CrashSafety::saveKilledAtEachStep_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<SaveStep>("step");

    for (const Shape shape : {Shape::LongerNotes, Shape::SameSizeOtherBytes, Shape::OneNoteMore}) {
        for (const SaveStep step : AllSteps) {
            QTest::addRow("%s, killed after: %s", shapeName(shape), stepName(step))
                    << shape << step;
        }
    }
}

// A child stops its own save at one step; frozen there, and then killed, it must leave the old
// list until the rename and the new one from then on, and the next save must take over the
// temporary file.
void tst_CrashSafety::saveKilledAtEachStep()
{
    QFETCH(Shape, shape);
    QFETCH(SaveStep, step);

    const Lines linesA = oldLines();
    const Lines linesB = newLines(linesA, shape);
    const QByteArray contentA = fileContent(linesA);
    const QByteArray contentB = fileContent(linesB);
    QVERIFY2(contentA != contentB, "the new list differs from the old one");
    QVERIFY2(writeFile(notePath(), contentA), "the old list can be written");

    stopAt = step;
    ChildProcess child = startSave(notePath(), linesB, stopAtChosenStep);
    const int stopped = child.waitUntilStoppedOrEnded();
    QVERIFY2(WIFSTOPPED(stopped), "the save ended without reaching the step");

    const bool renamed = step == SaveStep::Renamed || step == SaveStep::FolderFlushed;
    const QString expected = renamed ? QStringLiteral("the new list")
                                     : QStringLiteral("the old list");
    QCOMPARE(whichList(readFile(notePath()), contentA, contentB), expected);
    const std::optional<QByteArray> temporary = temporaryContentAt(step, contentB);
    QCOMPARE(QFile::exists(temporaryPath(notePath())), temporary.has_value());
    if (temporary)
        QVERIFY2(readFile(temporaryPath(notePath())) == *temporary,
                 qPrintable(QStringLiteral("the temporary file holds the %1 bytes written by "
                                           "then; it holds %2")
                                    .arg(temporary->size())
                                    .arg(readFile(temporaryPath(notePath())).size())));

    QCOMPARE(kill(child.pid(), SIGKILL), 0);
    const int status = child.waitForEnd();
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
             qPrintable(
                     QStringLiteral("the child ends by SIGKILL, not with status %1").arg(status)));
    QCOMPARE(whichList(readFile(notePath()), contentA, contentB), expected);

    nextSaveCleansUp();
}

void tst_CrashSafety::saveKilledAtRandomMoments_data()
{
    QTest::addColumn<Shape>("shape");

    for (const Shape shape : {Shape::LongerNotes, Shape::SameSizeOtherBytes, Shape::OneNoteMore})
        QTest::newRow(shapeName(shape)) << shape;
}

// Kills children at random moments of their saves, switching the file between two lists. Where
// the kills land is up to the machine; wherever it is, the file must hold one list whole, and a
// temporary file must never outlive the next finished save.
void tst_CrashSafety::saveKilledAtRandomMoments()
{
    QFETCH(Shape, shape);

    const Lines linesA = oldLines();
    const Lines linesB = newLines(linesA, shape);
    const QByteArray contentA = fileContent(linesA);
    const QByteArray contentB = fileContent(linesB);
    QVERIFY2(writeFile(notePath(), contentA), "the old list can be written");

    // How long a whole save takes in a child (the median of a few), so the kills can be spread
    // over all of it.
    std::vector<qint64> durations;
    for (int i = 0; i < 5; ++i) {
        ChildProcess child = startSave(notePath(), i % 2 ? linesA : linesB);
        QVERIFY2(child.waitUntilReady(), "the saving child gets ready");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(child.exitCode(), int(Saved));
        durations.push_back(timer.nsecsElapsed() / 1000);
    }
    std::sort(durations.begin(), durations.end());
    const qint64 saveMicroseconds = durations[durations.size() / 2];
    QCOMPARE(whichList(readFile(notePath()), contentA, contentB), QStringLiteral("the new list"));
    QCOMPARE(entries(), QStringList{"notes.dat"});

    QRandomGenerator random(3);
    bool fileHoldsA = false;
    int keptOld = 0, gotNew = 0, finished = 0, leftovers = 0;
    for (int round = 0; round < RandomKillsPerRow; ++round) {
        ChildProcess child = startSave(notePath(), fileHoldsA ? linesB : linesA);
        QVERIFY2(child.waitUntilReady(), "the saving child gets ready");
        sleepMicroseconds(random.bounded(saveMicroseconds * 5 / 4 + 1));
        QCOMPARE(kill(child.pid(), SIGKILL), 0);
        const int status = child.waitForEnd();

        const QString now = whichList(readFile(notePath()), fileHoldsA ? contentA : contentB,
                                      fileHoldsA ? contentB : contentA);
        QVERIFY2(
                now == "the old list" || now == "the new list",
                qPrintable(QStringLiteral("round %1: the note file holds %2").arg(round).arg(now)));
        const bool changed = now == "the new list";
        const QStringList names = entries();
        if (WIFSIGNALED(status)) {
            changed ? ++gotNew : ++keptOld;
            // A kill may leave the one temporary file, never more, never another name.
            QVERIFY2(names == QStringList{"notes.dat"}
                             || names == (QStringList{"notes.dat", "notes.dat.vpagly-save"}),
                     qPrintable(names.join(' ')));
            leftovers += names.size() > 1;
        } else {
            QCOMPARE(ChildProcess::exitCodeOf(status), int(Saved));
            QVERIFY2(changed, "a save that finished wrote the new list");
            QCOMPARE(names, QStringList{"notes.dat"});
            ++finished;
        }
        fileHoldsA = changed ? !fileHoldsA : fileHoldsA;
    }

    qInfo("%d rounds: %d kills kept the old file, %d gave the new one, %d saves finished first, "
          "%d kills left a temporary file; a save takes about %lld us",
          RandomKillsPerRow, keptOld, gotNew, finished, leftovers, saveMicroseconds);
    randomKills += keptOld + gotNew;
    nextSaveCleansUp();
}

void tst_CrashSafety::cleanupTestCase()
{
    qInfo("%d kills at random moments survived in all", randomKills);
}

QTEST_APPLESS_MAIN(tst_CrashSafety)
#include "tst_crashsafety.moc"
