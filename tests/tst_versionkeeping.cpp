// Which earlier versions of the note file the keeper keeps as the user works, by its own clock,
// and that no failure to keep one ever stops a save. The state folder is a temporary one.
//
// Run as root, the read-only state folder is tried by a child that became "nobody"; the full
// disk is a small file system that a child mounts for itself.

#include "ChildProcess.h"
#include "NoteFileTesting.h"
#include "NoteFileWatcher.h"
#include "NoteKeeper.h"
#include "NoteKeeperTester.h"
#include "NoteVersions.h"
#include "SmallFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

// Allocations of this many bytes or more fail while it is not 0: a note file too large to be
// copied whole once more.
std::atomic<std::size_t> failAllocationsFrom{0};

void *operator new(std::size_t size)
{
    const std::size_t limit = failAllocationsFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit)
        throw std::bad_alloc();
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 15), QTime(10, 0, 0));
const QByteArray Initial("first note\x01\r\nsecond note\x02\r\na long third note\x01\r\n");
// Initial with the first note typed into.
const QByteArray FirstTyped("first note!\x01\r\nsecond note\x02\r\na long third note\x01\r\n");
const QByteArray FromAfar("from afar\x01\r\n");
constexpr char VersionWarning[] = "Cannot keep an earlier version of ";

// What the user and the world do, one step at a time.
struct Step
{
    enum Kind {
        Type, // the shown note's text becomes `text`
        Next, // on to the next note
        Delete, // "D" on the shown note
        Add, // "N"
        Autosave, // the change is told, and the autosave that follows is waited for
        Save, // a save on the spot, as a close makes
        ClockTo, // the keeper's clock says `time`
        Outside, // another program puts `text` in the note file's place, and it is taken in
        PriorVersion, // another run kept a day's version holding `text` at `time`
        PriorRestore, // another run kept the file holding `text` at `time` before a restore
        BlockSaving, // a file where the note file's folder was: no save can work
        UnblockSaving,
    };
    Kind kind;
    QByteArray text;
    QDateTime time;
};

Step type(const QByteArray &text)
{
    return {Step::Type, text, {}};
}
const Step Next{Step::Next, {}, {}};
const Step Delete{Step::Delete, {}, {}};
const Step Add{Step::Add, {}, {}};
const Step Autosave{Step::Autosave, {}, {}};
const Step Save{Step::Save, {}, {}};
const Step BlockSaving{Step::BlockSaving, {}, {}};
const Step UnblockSaving{Step::UnblockSaving, {}, {}};
Step clockTo(const QDateTime &time)
{
    return {Step::ClockTo, {}, time};
}
Step outside(const QByteArray &file)
{
    return {Step::Outside, file, {}};
}
Step priorVersion(const QByteArray &file, const QDateTime &time)
{
    return {Step::PriorVersion, file, time};
}
Step priorRestore(const QByteArray &file, const QDateTime &time)
{
    return {Step::PriorRestore, file, time};
}

struct Kept
{
    VersionReason reason;
    QByteArray content;
};

QString describe(VersionReason reason, const QByteArray &content)
{
    static const char *const names[] = {"day",      "removed", "shortened",
                                        "replaced", "nul",     "restore"};
    return QString::fromLatin1(names[int(reason)]) + u": "_s
           + QString::fromLatin1(content.toPercentEncoding(" !"));
}

QStringList describe(const QList<Kept> &versions)
{
    QStringList described;
    for (const Kept &version : versions)
        described << describe(version.reason, version.content);
    return described;
}

// No version was due: none kept, none failed.
bool noneDue(const VersionKeeping &keeping)
{
    return keeping && !*keeping;
}

int modeOf(const QString &path)
{
    struct stat info
    {
    };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Points XDG_STATE_HOME at `folder` while it lives.
class StateHome
{
public:
    explicit StateHome(const QString &folder) : before(qgetenv("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder));
    }
    ~StateHome() { qputenv("XDG_STATE_HOME", before); }
    StateHome(const StateHome &) = delete;
    StateHome &operator=(const StateHome &) = delete;

private:
    QByteArray before;
};

// A note file in a folder of its own, a state folder, a keeper over them with millisecond
// delays and a clock of the test's, and a stand-in for the window's editor.
struct Keeper
{
    QTemporaryDir dir;
    QString folder = dir.filePath(u"notes"_s);
    QString path = dir.filePath(u"notes/notes.dat"_s);
    QString stateHome = dir.filePath(u"state"_s);
    QString state = stateHome + u"/vpagly"_s;
    StateHome home{stateHome};
    QDateTime now = Morning;
    NoteKeeper keeper;
    std::string shown; // what the editor holds
    QSignalSpy autosaves{&keeper, &NoteKeeper::autosaveFinished};
    QSignalSpy reloads{&keeper, &NoteKeeper::notesReloaded};
    QSignalSpy failures{&keeper, &NoteKeeper::saveFailed};

    Keeper()
    {
        NoteKeeperTester(keeper).setAutosaveDelay(1ms);
        NoteKeeperTester(keeper).setClock([this] { return now; });
        QObject::connect(&keeper, &NoteKeeper::aboutToSave, &keeper,
                         [this] { session().storeCurrentNote(shown); });
    }

    NoteSession &session() { return keeper.session(); }
    bool open(const QByteArray &content)
    {
        if (!QDir(dir.path()).mkdir(u"notes"_s) || !writeFile(path, content) || !keeper.load(path))
            return false;
        show();
        return true;
    }
    void show() { shown = session().showCurrentNote().text; }
    NoteVersions versions() const { return NoteVersions(path, state); }
    QList<Kept> kept() const
    {
        QList<Kept> found;
        for (const KeptVersion &version : versions().list())
            found.push_back({version.reason, readFile(version.fileName)});
        return found;
    }
    bool blockSaving() const
    {
        return QDir(folder).removeRecursively() && QFile(folder).open(QIODevice::WriteOnly);
    }
    bool unblockSaving() const
    {
        return QFile::remove(folder) && QDir(dir.path()).mkdir(u"notes"_s);
    }
    bool replaceFile(const QByteArray &content) const
    {
        const QString incoming = dir.filePath(u"incoming"_s);
        return writeFile(incoming, content) && QFile::remove(path) && QFile::rename(incoming, path);
    }
    // What the file should hold once nothing is unsaved.
    bool savedAsShown()
    {
        return !NoteKeeperTester(keeper).hasUnsavedChanges()
               && readFile(path) == fileContent(keeper.session().notes().lines());
    }
};

// Counts, in a child, the warnings that a version was not kept, and every other message.
int versionWarnings = 0;
int otherMessages = 0;

void countMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String(VersionWarning)))
        ++versionWarnings;
    else
        ++otherMessages;
}

// How a fault in the state folder is made in this process, and taken away again.
enum class StateFault {
    FileForTheStateFolder, // a plain file where the program's state folder should be
    LinkForTheVersionsFolder, // a symbolic link where the versions folder should be
    FileSizeLimit, // below the size of the version to keep, above the note file's new size
};

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Kept)
Q_DECLARE_METATYPE(StateFault)

class tst_VersionKeeping : public QObject
{
    Q_OBJECT

private slots:
    // First: they fork, which is safest before any save thread has started.
    void fullDiskOrReadOnlyStateFolderDoesNotStopTheSave_data();
    void fullDiskOrReadOnlyStateFolderDoesNotStopTheSave();

    void changesKeepVersions_data();
    void changesKeepVersions();
    void versionFailureDoesNotStopTheSave_data();
    void versionFailureDoesNotStopTheSave();
    void failedAutosaveKeepsItsVersionWhenTriedAgain();
    void saveBoundToFailKeepsNoVersion_data();
    void saveBoundToFailKeepsNoVersion();
    void failedReloadKeepsNoVersion_data();
    void failedReloadKeepsNoVersion();
    void largeFileIsKeptWithoutACopyInMemory_data();
    void largeFileIsKeptWithoutACopyInMemory();
    void readOnlyFileIsNeverWritten_data();
    void readOnlyFileIsNeverWritten();
    void anotherUsersVersionIsNotOpened();
};

void tst_VersionKeeping::fullDiskOrReadOnlyStateFolderDoesNotStopTheSave_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a read-only state folder

    QTest::newRow("read-only state folder (0500)") << false;
    QTest::newRow("full disk under the state folder") << true;
}

// The saves on the spot (a quit, the end) in a child, whose state folder cannot take a version:
// each save writes the note file and succeeds, and one warning in all says why no version is kept.
void tst_VersionKeeping::fullDiskOrReadOnlyStateFolderDoesNotStopTheSave()
{
    QFETCH(bool, fullDisk);

    QTemporaryDir dir;
    const QString folder = dir.filePath(u"notes"_s);
    const QString path = folder + u"/notes.dat"_s;
    const QString stateHome = dir.filePath(u"state"_s);
    const QString state = stateHome + u"/vpagly"_s;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(state));
    QVERIFY(writeFile(path, Initial));
    for (const QString &mine : {dir.path(), folder, path, stateHome, state})
        QVERIFY(giveToUnprivilegedUser(mine));
    if (!fullDisk)
        QVERIFY(chmod(QFile::encodeName(state).constData(), 0500) == 0);
    const StateHome home(stateHome);

    enum Outcome {
        AllHeld,
        FaultNotProduced,
        LoadFailed,
        SaveFailed,
        NotSaved,
        NotOneWarning,
        OtherMessages,
    };
    const int outcome = runInChild(
            [&] {
                if (fullDisk
                    && (!mountSmallFileSystem(stateHome, "64k")
                        || !fillDisk(stateHome + u"/filler"_s)))
                    return FaultNotProduced;
                qInstallMessageHandler(countMessages);
                NoteKeeper keeper;
                NoteKeeperTester(keeper).setClock([] { return Morning; });
                if (!keeper.load(path))
                    return LoadFailed;
                for (int round = 0; round < 2; ++round) {
                    keeper.session().deleteCurrentNote();
                    if (!keeper.saveToQuit())
                        return SaveFailed;
                    if (readFile(path) != fileContent(keeper.session().notes().lines()))
                        return NotSaved;
                    if (versionWarnings != 1)
                        return NotOneWarning;
                }
                return otherMessages == 0 ? AllHeld : OtherMessages;
            },
            fullDisk ? RunAs::Same : RunAs::Unprivileged);

    if (outcome == FaultNotProduced)
        QSKIP("No small file system can be mounted here, so no disk can be filled");
    QCOMPARE(outcome, int(AllHeld));
    QCOMPARE(readFile(path), QByteArray("a long third note\x01\r\n"));
    if (!fullDisk) {
        QCOMPARE(filesBelow(state), QStringList());
        struct stat info
        {
        };
        QVERIFY(stat(QFile::encodeName(state).constData(), &info) == 0);
        QCOMPARE(QString::number(info.st_mode & 07777, 8), u"500"_s);
    }
}

void tst_VersionKeeping::changesKeepVersions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<Kept>>("expected"); // the oldest first
    QTest::addColumn<QStringList>("warnings"); // each given once

    using R = VersionReason;
    const QDateTime lateEvening(Morning.date(), QTime(23, 59, 59));
    const QDateTime nextDay(Morning.date().addDays(1), QTime(0, 0, 1));

    QTest::newRow("the day's first save keeps the file as it was")
            << Initial << QList<Step>{type("first note!"), Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}} << QStringList();
    QTest::newRow("a second save that day keeps none")
            << Initial
            << QList<Step>{type("first note!"), Autosave, type("first note!!"), Autosave, Save}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}} << QStringList();
    QTest::newRow("the first save after midnight keeps another")
            << Initial << QList<Step>{clockTo(lateEvening), type("first note!"),  Autosave,
                                      clockTo(nextDay),     type("first note!!"), Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::FirstSaveOfDay, FirstTyped}}
            << QStringList();
    QTest::newRow("a note deleted: kept as removed, not as the day's")
            << Initial << QList<Step>{Delete, Autosave} << QList<Kept>{{R::NoteRemoved, Initial}}
            << QStringList();
    QTest::newRow("a note deleted after the day's first save")
            << Initial << QList<Step>{type("first note!"), Autosave, Delete, Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteRemoved, FirstTyped}}
            << QStringList();
    QTest::newRow("a note deleted, saved on the spot")
            << Initial << QList<Step>{type("first note!"), Save, Delete, Save}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteRemoved, FirstTyped}}
            << QStringList();
    QTest::newRow("a note cut to less than half")
            << Initial << QList<Step>{type("firs"), Autosave}
            << QList<Kept>{{R::NoteShortened, Initial}} << QStringList();
    QTest::newRow("a note cut to half: the day's version only")
            << Initial << QList<Step>{type("first"), Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}} << QStringList();
    QTest::newRow("a later note cut to less than half after the day's first save")
            << Initial
            << QList<Step>{type("first note!"), Autosave, Next, Next, type("a long"), Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteShortened, FirstTyped}}
            << QStringList();
    // Erased key by key, a note loses less than half in each autosave: what counts is the longest
    // form it had since the last version.
    const QByteArray thirdCut("first note\x01\r\nsecond note\x02\r\na long third no\x01\r\n");
    const QByteArray thirdGrown(
            "first note\x01\r\nsecond note\x02\r\na long third note, longer\x01\r\n");
    QTest::newRow("a note erased key by key over autosaves: its longest form is kept")
            << Initial << QList<Step>{type("first note!"),
                                      Autosave,
                                      Next,
                                      Next,
                                      type("a long third no"),
                                      Autosave,
                                      type("a long thi"),
                                      Autosave,
                                      type("a long"),
                                      Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteShortened, FirstTyped}}
            << QStringList();
    QTest::newRow("a note erased key by key, saved on the spot: its longest form is kept")
            << Initial << QList<Step>{type("first note!"),
                                      Save,
                                      Next,
                                      Next,
                                      type("a long third no"),
                                      Save,
                                      type("a long thi"),
                                      Save,
                                      type("a long"),
                                      Save}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteShortened, FirstTyped}}
            << QStringList();
    QTest::newRow("erased key by key after the day's version: the longest form since it")
            << Initial << QList<Step>{Next,
                                      Next,
                                      type("a long third no"),
                                      Autosave,
                                      type("a long thi"),
                                      Autosave,
                                      type("a long"),
                                      Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteShortened, thirdCut}}
            << QStringList();
    QTest::newRow("a note grown, then erased over autosaves: the grown form is kept")
            << Initial
            << QList<Step>{Next,
                           Next,
                           type("a long third note, longer"),
                           Autosave,
                           type("a long third n"),
                           Autosave,
                           type("a long th"),
                           Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::NoteShortened, thirdGrown}}
            << QStringList();
    QTest::newRow("a note cut by a third over autosaves: the day's version only")
            << Initial
            << QList<Step>{Next,
                           Next,
                           type("a long third no"),
                           Autosave,
                           type("a long thir"),
                           Autosave,
                           type("a long thir!"),
                           Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}} << QStringList();
    QTest::newRow("a note typed over, as long: the day's version only")
            << Initial << QList<Step>{type("typed over"), Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}} << QStringList();
    QTest::newRow("a note added: the day's version only")
            << Initial << QList<Step>{Add, Autosave} << QList<Kept>{{R::FirstSaveOfDay, Initial}}
            << QStringList();
    QTest::newRow("another program's version taken in, then the day's first save")
            << Initial << QList<Step>{outside(FromAfar), type("from afar!"), Autosave}
            << QList<Kept>{{R::ReplacedFromOutside, Initial}, {R::FirstSaveOfDay, FromAfar}}
            << QStringList();
    QTest::newRow("another program's version taken in after a save")
            << Initial << QList<Step>{type("first note!"), Autosave, outside(FromAfar)}
            << QList<Kept>{{R::FirstSaveOfDay, Initial}, {R::ReplacedFromOutside, FirstTyped}}
            << QStringList();
    QTest::newRow("a version kept earlier today by another run: no day version")
            << Initial
            << QList<Step>{priorVersion(FromAfar, Morning.addSecs(-3600)), type("first note!"),
                           Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, FromAfar}} << QStringList();
    QTest::newRow("a version kept yesterday by another run: the day's version")
            << Initial
            << QList<Step>{priorVersion(FromAfar, Morning.addDays(-1)), type("first note!"),
                           Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, FromAfar}, {R::FirstSaveOfDay, Initial}}
            << QStringList();
    QTest::newRow("a restore earlier today by another run: the day's version all the same")
            << Initial
            << QList<Step>{priorRestore(FromAfar, Morning.addSecs(-3600)), type("first note!"),
                           Autosave}
            << QList<Kept>{{R::BeforeRestore, FromAfar}, {R::FirstSaveOfDay, Initial}}
            << QStringList();
    QTest::newRow("a save bound to fail keeps none; tried again, it keeps the removal once")
            << Initial << QList<Step>{BlockSaving, Delete, Save, UnblockSaving, Save}
            << QList<Kept>{{R::NoteRemoved, Initial}}
            << QStringList{u"^Cannot save .*notes\\.dat: "_s};

    const QByteArray withNul = bytes("one\x01\r\ntwo\x01\r\nthree\0after\r\nthe NUL"s);
    const QString nulWarning = u"notes\\.dat: the %1 bytes from its first NUL byte on were not "
                               "read; the whole file will be kept as a version before the first "
                               "save$"_s.arg(withNul.size() - withNul.indexOf('\0'));
    QTest::newRow("a NUL: the first save keeps the whole file, once")
            << withNul << QList<Step>{type("one!"), Autosave, type("one!!"), Autosave}
            << QList<Kept>{{R::BytesAfterNul, withNul}} << QStringList{nulWarning};
    QTest::newRow("a NUL: whole, when the first save deletes a note")
            << withNul << QList<Step>{Delete, Autosave} << QList<Kept>{{R::BytesAfterNul, withNul}}
            << QStringList{nulWarning};
    QTest::newRow("a NUL: whole, when another program's version is taken in")
            << withNul << QList<Step>{outside(FromAfar)} << QList<Kept>{{R::BytesAfterNul, withNul}}
            << QStringList{nulWarning};
    const QByteArray nulFromAfar("far\x01\r\n\0junk", 11);
    QTest::newRow("another program's version with a NUL: whole, before the next save")
            << Initial << QList<Step>{outside(nulFromAfar), type("x"), Autosave}
            << QList<Kept>{{R::ReplacedFromOutside, Initial}, {R::BytesAfterNul, nulFromAfar}}
            << QStringList{u"notes\\.dat: the 5 bytes from its first NUL byte on were not read; "
                           "the whole file will be kept"_s};
    const QByteArray shortNul("first\x01\r\n\0tail\r\n", 15);
    QTest::newRow("a NUL, saved on the spot: a note added then deleted is kept as removed")
            << shortNul
            << QList<Step>{type("first!"), Save, Add, type("precious note X"), Save, Delete, Save}
            << QList<Kept>{{R::BytesAfterNul, shortNul},
                           {R::NoteRemoved, "first!\x01\r\nprecious note X\x01\r\n"}}
            << QStringList{u"notes\\.dat: the 7 bytes from its first NUL byte on were not read; "
                           "the whole file will be kept"_s};
    QTest::newRow("a NUL, autosaved: a note added then deleted is kept as removed")
            << shortNul << QList<Step>{type("first!"), Autosave, Add,     type("precious note X"),
                                       Autosave,       Delete,   Autosave}
            << QList<Kept>{{R::BytesAfterNul, shortNul},
                           {R::NoteRemoved, "first!\x01\r\nprecious note X\x01\r\n"}}
            << QStringList{u"notes\\.dat: the 7 bytes from its first NUL byte on were not read; "
                           "the whole file will be kept"_s};

    // What the file held, not the lines a save would have written of it.
    const QByteArray lineFeeds("one\x01\ntwo\x02\n\nthree\x01");
    QTest::newRow("LF line ends and a blank line: the day's version holds the file's bytes")
            << lineFeeds << QList<Step>{type("one!"), Autosave}
            << QList<Kept>{{R::FirstSaveOfDay, lineFeeds}} << QStringList();
    QTest::newRow("LF line ends: a deletion keeps the file's bytes")
            << lineFeeds << QList<Step>{Delete, Save} << QList<Kept>{{R::NoteRemoved, lineFeeds}}
            << QStringList();
    QTest::newRow("LF line ends: after a save, what that save wrote")
            << lineFeeds << QList<Step>{type("one!"), Save, Delete, Save}
            << QList<Kept>{{R::FirstSaveOfDay, lineFeeds},
                           {R::NoteRemoved, "one!\x01\r\ntwo\x02\r\n\r\nthree\x01\r\n"}}
            << QStringList();
    QTest::newRow("another program's version with LF line ends: its bytes")
            << Initial << QList<Step>{outside("far\x01\nfar\x01\n"), type("far!"), Autosave}
            << QList<Kept>{{R::ReplacedFromOutside, Initial},
                           {R::FirstSaveOfDay, "far\x01\nfar\x01\n"}}
            << QStringList();
    QTest::newRow("an empty file: nothing to keep")
            << QByteArray() << QList<Step>{type("x"), Autosave} << QList<Kept>{} << QStringList();
}

// The versions kept as the user works: before the day's first save, a removal, a note cut to
// less than half, a NUL file's first save, and another program's version taken in.
void tst_VersionKeeping::changesKeepVersions()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<Step>, steps);
    QFETCH(QList<Kept>, expected);
    QFETCH(QStringList, warnings);

    for (const QString &warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QTest::failOnWarning(QRegularExpression(u"."_s));
    Keeper k;
    QVERIFY2(k.open(file), "the note file opens");

    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Type:
            k.shown = step.text.toStdString();
            k.session().noteEdited();
            break;
        case Step::Next:
            k.session().step(+1, k.shown);
            k.show();
            break;
        case Step::Delete:
            k.session().deleteCurrentNote();
            k.show();
            break;
        case Step::Add:
            k.session().addNote(k.shown);
            k.show();
            break;
        case Step::Autosave: {
            const qsizetype before = k.autosaves.count();
            k.keeper.noteChanged();
            QVERIFY2(k.keeper.findChild<QTimer *>(u"autosaveTimer"_s)->isActive(),
                     "a change starts the autosave");
            QTRY_COMPARE(k.autosaves.count(), before + 1);
            QCOMPARE(k.autosaves.last().first().toBool(), true);
            break;
        }
        case Step::Save:
            k.session().storeCurrentNote(k.shown); // as a close does
            k.keeper.saveAndTell();
            break;
        case Step::ClockTo:
            k.now = step.time;
            break;
        case Step::Outside: {
            const qsizetype before = k.reloads.count();
            QVERIFY2(k.replaceFile(step.text), "another program's version lands by a rename");
            QTRY_COMPARE(k.reloads.count(), before + 1);
            k.show();
            break;
        }
        case Step::PriorVersion:
            QVERIFY(k.versions().keep(step.text.toStdString(), VersionReason::FirstSaveOfDay,
                                      std::uint32_t(modeOf(k.path)), step.time));
            break;
        case Step::PriorRestore:
            QVERIFY(k.versions().keep(step.text.toStdString(), VersionReason::BeforeRestore, 0600,
                                      step.time));
            break;
        case Step::BlockSaving:
            QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");
            break;
        case Step::UnblockSaving:
            QVERIFY(k.unblockSaving());
            break;
        }
    }

    QCOMPARE(describe(k.kept()), describe(expected));
    QVERIFY2(k.savedAsShown(), "the note file holds the notes as they are");
    // With the note file's permissions; another run's version has its own.
    for (const KeptVersion &version : k.versions().list()) {
        if (version.reason != VersionReason::BeforeRestore)
            QCOMPARE(QString::number(modeOf(version.fileName), 8),
                     QString::number(modeOf(k.path), 8));
    }
}

void tst_VersionKeeping::versionFailureDoesNotStopTheSave_data()
{
    QTest::addColumn<StateFault>("fault");

    QTest::newRow("a file where the state folder should be") << StateFault::FileForTheStateFolder;
    QTest::newRow("a link where the versions folder should be")
            << StateFault::LinkForTheVersionsFolder;
    QTest::newRow("a file size limit below the version's size") << StateFault::FileSizeLimit;
}

// The autosave goes on whatever keeps a version from the state folder, the note file saved each
// time; the log says it once per run of failures, and again after a version was kept.
void tst_VersionKeeping::versionFailureDoesNotStopTheSave()
{
    QFETCH(StateFault, fault);

    QTest::failOnWarning(QRegularExpression(u"."_s));
    Keeper k;
    QVERIFY2(k.open("a first note, the longest of them all\x01\r\ntwo\x01\r\nthree\x01\r\n"
                    "four\x01\r\nfive\x01\r\n"),
             "the note file opens");
    const QString moved = k.stateHome + u"/moved"_s;
    const QString versionsFolder = k.state + u"/versions"_s;
    QVERIFY(QDir().mkpath(k.state));
    const auto noLimit = qScopeGuard([] {
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        signal(SIGXFSZ, SIG_DFL);
    });
    const auto makeFault = [&] {
        switch (fault) {
        case StateFault::FileForTheStateFolder:
            return QFile::rename(k.state, moved) && writeFile(k.state, "not a folder");
        case StateFault::LinkForTheVersionsFolder:
            return QDir().mkpath(versionsFolder) && QFile::rename(versionsFolder, moved)
                   && QDir().mkpath(k.dir.filePath(u"elsewhere"_s))
                   && QFile::link(k.dir.filePath(u"elsewhere"_s), versionsFolder);
        case StateFault::FileSizeLimit: {
            // The version holds what the file holds now; the save writes less.
            const rlimit limit{rlim_t(QFileInfo(k.path).size() - 1), RLIM_INFINITY};
            signal(SIGXFSZ, SIG_IGN);
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        }
        return false;
    };
    const auto takeFaultAway = [&] {
        switch (fault) {
        case StateFault::FileForTheStateFolder:
            return QFile::remove(k.state) && QFile::rename(moved, k.state);
        case StateFault::LinkForTheVersionsFolder:
            return QFile::remove(versionsFolder) && QFile::rename(moved, versionsFolder);
        case StateFault::FileSizeLimit: {
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &none) == 0;
        }
        }
        return false;
    };
    // Deletes the shown note, the longest left, and waits for the autosave.
    const auto deleteAndAutosave = [&] {
        const qsizetype before = k.autosaves.count();
        k.session().deleteCurrentNote();
        k.show();
        k.keeper.noteChanged();
        QTRY_COMPARE(k.autosaves.count(), before + 1);
        QVERIFY2(k.autosaves.last().first().toBool(), "the autosave saved the notes");
        QVERIFY2(k.savedAsShown(), "the note file holds the notes as they are");
        QCOMPARE(k.failures.count(), 0);
    };
    const QRegularExpression warning(u"^"_s + QLatin1String(VersionWarning)
                                     + QRegularExpression::escape(k.path)
                                     + u" \\(.+\\); the save goes on without it$"_s);

    QVERIFY2(makeFault(), "the fault is made");
    QTest::ignoreMessage(QtWarningMsg, warning);
    deleteAndAutosave();
    if (QTest::currentTestFailed())
        return;
    if (fault == StateFault::FileSizeLimit) {
        QVERIFY(takeFaultAway());
        QVERIFY(makeFault());
    }
    deleteAndAutosave(); // failing again: nothing more said
    if (QTest::currentTestFailed())
        return;
    QVERIFY(takeFaultAway());
    QCOMPARE(k.kept().size(), 0);

    deleteAndAutosave();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(k.kept().size(), 1);

    QVERIFY(makeFault());
    QTest::ignoreMessage(QtWarningMsg, warning);
    deleteAndAutosave(); // failing after a success: said again
    if (QTest::currentTestFailed())
        return;
    QVERIFY(takeFaultAway());
    QCOMPARE(k.kept().size(), 1);
    QCOMPARE(k.session().notes().count(), std::size_t(1));
    QCOMPARE(readFile(k.path), QByteArray("five\x01\r\n"));
}

// A disk that fails both the version and the note file: the autosave bound to fail keeps nothing
// and says nothing of versions; tried again by itself once the disk works, it keeps the version
// that was due, for the reason it was due.
void tst_VersionKeeping::failedAutosaveKeepsItsVersionWhenTriedAgain()
{
    // The failed saves are tried again every few milliseconds, each one said in the log.
    QTest::failOnWarning(QRegularExpression(u"^(?!Cannot save .*: Not a directory$)"_s));
    Keeper k;
    QVERIFY2(k.open(Initial), "the note file opens");
    QVERIFY(QDir().mkpath(k.stateHome));
    QVERIFY(writeFile(k.state, "not a folder"));
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");

    k.session().deleteCurrentNote();
    k.show();
    k.keeper.noteChanged();
    QTRY_VERIFY(!k.autosaves.isEmpty());
    QCOMPARE(k.autosaves.first().first().toBool(), false);
    QVERIFY(QFile::remove(k.state));
    QVERIFY(k.unblockSaving());

    QTRY_VERIFY(k.autosaves.last().first().toBool());
    QVERIFY2(k.savedAsShown(), "the note file holds the notes as they are");
    QCOMPARE(describe(k.kept()), describe({{VersionReason::NoteRemoved, Initial}}));
}

// How a note file stops being one that a save or a reload can use.
enum class NoteFileFault {
    LinkInItsPlace, // a symbolic link to another file of the user's
    FolderInItsPlace,
};

bool makeFault(NoteFileFault fault, const QString &path)
{
    if (!QFile::remove(path))
        return false;
    switch (fault) {
    case NoteFileFault::LinkInItsPlace: {
        const QString other = QFileInfo(path).dir().filePath(u"other.dat"_s);
        return writeFile(other, FromAfar) && QFile::link(other, path);
    }
    case NoteFileFault::FolderInItsPlace:
        return QDir().mkdir(path);
    }
    return false;
}

Q_DECLARE_METATYPE(NoteFileFault)

void tst_VersionKeeping::saveBoundToFailKeepsNoVersion_data()
{
    QTest::addColumn<NoteFileFault>("fault");
    QTest::addColumn<bool>("inTheBackground");

    QTest::newRow("a link in its place, saved on the spot")
            << NoteFileFault::LinkInItsPlace << false;
    QTest::newRow("a link in its place, in the background")
            << NoteFileFault::LinkInItsPlace << true;
    QTest::newRow("a folder in its place, saved on the spot")
            << NoteFileFault::FolderInItsPlace << false;
    QTest::newRow("a folder in its place, in the background")
            << NoteFileFault::FolderInItsPlace << true;
}

// A save that cannot write the note file replaces nothing: it keeps no version either.
void tst_VersionKeeping::saveBoundToFailKeepsNoVersion()
{
    QFETCH(NoteFileFault, fault);
    QFETCH(bool, inTheBackground);

    Keeper k;
    QVERIFY2(k.open(Initial), "the note file opens");
    k.session().deleteCurrentNote();
    QVERIFY2(makeFault(fault, k.path), "the note file's place can be taken");

    Result<> saved;
    if (inTheBackground) {
        QVERIFY2(NoteKeeperTester(k.keeper).startSave(), "a save starts");
        saved = NoteKeeperTester(k.keeper).finishSave();
    } else {
        saved = NoteKeeperTester(k.keeper).save();
    }
    QVERIFY2(!saved, "the save fails");
    QCOMPARE(describe(k.kept()), QStringList());
    QVERIFY2(noneDue(NoteKeeperTester(k.keeper).takeVersionKeeping()), "no version was due");
}

void tst_VersionKeeping::failedReloadKeepsNoVersion_data()
{
    QTest::addColumn<NoteFileFault>("fault");

    QTest::newRow("a link in its place") << NoteFileFault::LinkInItsPlace;
    QTest::newRow("a folder in its place") << NoteFileFault::FolderInItsPlace;
}

// Only another program's version taken in replaces the notes: a reload that fails keeps nothing,
// and the notes stay as they were.
void tst_VersionKeeping::failedReloadKeepsNoVersion()
{
    QFETCH(NoteFileFault, fault);

    Keeper k;
    QVERIFY2(k.open(Initial), "the note file opens");
    QVERIFY2(makeFault(fault, k.path), "the note file's place can be taken");

    QVERIFY2(!NoteKeeperTester(k.keeper).reload(), "the reload fails");
    QCOMPARE(describe(k.kept()), QStringList());
    QVERIFY2(noneDue(NoteKeeperTester(k.keeper).takeVersionKeeping()), "no version was due");
    QCOMPARE(fileContent(k.session().notes().lines()), Initial);
}

void tst_VersionKeeping::largeFileIsKeptWithoutACopyInMemory_data()
{
    QTest::addColumn<bool>("inTheBackground");
    QTest::addColumn<bool>("savedBefore"); // the version is the lines a save wrote

    QTest::newRow("as loaded, saved on the spot") << false << false;
    QTest::newRow("as loaded, in the background") << true << false;
    QTest::newRow("as saved, saved on the spot") << false << true;
    QTest::newRow("as saved, in the background") << true << true;
}

// A large note file is kept as a version without a copy of it in memory, so that a version never
// costs the save the memory it needs: here any allocation of a megabyte or more fails.
void tst_VersionKeeping::largeFileIsKeptWithoutACopyInMemory()
{
    QFETCH(bool, inTheBackground);
    QFETCH(bool, savedBefore);

    Keeper k;
    const std::string note(3 * 1024 * 1024, 'n');
    const QByteArray file = bytes(note + "1\x01\r\n" + note + "2\x01\r\n" + note + "3\x01\r\n");
    QVERIFY2(k.open(file), "the note file opens");
    if (savedBefore) {
        k.session().addNote(k.shown);
        QVERIFY(NoteKeeperTester(k.keeper).save());
    }
    const QByteArray before = readFile(k.path);
    k.session().pick(1, k.shown);
    k.session().deleteCurrentNote();

    Result<> saved;
    {
        failAllocationsFrom = 1024 * 1024;
        const auto allowAgain = qScopeGuard([] { failAllocationsFrom = 0; });
        if (inTheBackground) {
            QVERIFY2(NoteKeeperTester(k.keeper).startSave(), "a save starts");
            saved = NoteKeeperTester(k.keeper).finishSave();
        } else {
            saved = NoteKeeperTester(k.keeper).save();
        }
    }
    QVERIFY2(saved, expecting("the save works", saved).constData());
    const VersionKeeping keeping = NoteKeeperTester(k.keeper).takeVersionKeeping();
    QVERIFY2(keeping && *keeping, expecting("the version is kept", keeping).constData());
    // Saved before, the day's version came first.
    const QList<Kept> kept = k.kept();
    QCOMPARE(kept.size(), savedBefore ? 2 : 1);
    QCOMPARE(int(kept.last().reason), int(VersionReason::NoteRemoved));
    QVERIFY2(kept.last().content == before, "the version holds the file as it was");
    QVERIFY2(k.savedAsShown(), "the note file holds the notes as they are");
}

void tst_VersionKeeping::readOnlyFileIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");

    QTest::newRow("a version") << Initial << QString();
    QTest::newRow("a version that holds a NUL")
            << QByteArray("one\x01\r\n\0rest", 11)
            << u"the 5 bytes from its first NUL byte on were not read$"_s;
}

// A file opened read-only (a kept version) is never written, autosaved or watched, keeps no
// version of its own, and every save point lets the program go.
void tst_VersionKeeping::readOnlyFileIsNeverWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QTest::failOnWarning(QRegularExpression(u"."_s));
    Keeper k;
    NoteVersions versions(k.dir.filePath(u"notes.dat"_s), k.state);
    QVERIFY(versions.keep(content.toStdString(), VersionReason::NoteRemoved, 0600, Morning));
    const QString version = versions.list().front().fileName;
    QFile::FileTime modified = QFile::FileModificationTime;
    const QDateTime before = QFileInfo(version).fileTime(modified);

    QVERIFY(k.keeper.loadReadOnly(version));
    QVERIFY(k.keeper.readOnly());
    k.show();
    QVERIFY2(!k.keeper.findChild<NoteFileWatcher *>(), "a read-only file is not watched");
    k.shown += "typed";
    k.session().noteEdited();
    k.keeper.noteChanged();
    QVERIFY2(!k.keeper.findChild<QTimer *>(u"autosaveTimer"_s)->isActive(),
             "no autosave for a read-only file");
    k.session().deleteCurrentNote();
    k.keeper.noteChanged();
    k.keeper.saveAndTell();
    k.keeper.saveForSession(true);
    QVERIFY(k.keeper.saveToQuit());
    QVERIFY(k.keeper.saveBeforeExit());
    QVERIFY(k.keeper.saveWithoutDisplay());
    k.now = Morning.addDays(1); // a new day changes nothing either
    QVERIFY(k.keeper.saveToQuit());

    QCOMPARE(readFile(version), content);
    QCOMPARE(QFileInfo(version).fileTime(modified), before);
    QCOMPARE(versions.list().size(), std::size_t(1));
    QCOMPARE(NoteVersions(version, k.state).list().size(), std::size_t(0));
    QCOMPARE(k.failures.count(), 0);
    QCOMPARE(filesBelow(k.state).size(), 2); // the version and its folder's record
    QCOMPARE(filesBelow(k.stateHome).size(), 2); // no emergency copy either
}

// A version is opened in a window as --restore opens it: a file that another user put in the
// versions folder by a version's name is refused.
void tst_VersionKeeping::anotherUsersVersionIsNotOpened()
{
    if (geteuid() != 0)
        QSKIP("Only root can make files of another user's here");
    Keeper k;
    NoteVersions versions(k.dir.filePath(u"notes.dat"_s), k.state);
    QVERIFY(versions.keep(Initial.toStdString(), VersionReason::NoteRemoved, 0600, Morning));
    const QString own = versions.list().front().fileName;
    const QString planted = versions.folder() + u"/20261215T120000Z-day"_s;
    QVERIFY(writeFile(planted, "planted\x01\r\n"));
    QVERIFY(giveToUnprivilegedUser(planted));

    const auto refused = k.keeper.loadReadOnly(planted);

    QVERIFY2(!refused, "another user's file is not opened");
    QCOMPARE(refused.error().fileName, planted);
    QVERIFY2(k.keeper.loadReadOnly(own), "the user's own version opens");
    QCOMPARE(NoteKeeperTester(k.keeper).file().loadedFile(),
             std::string_view(Initial.constData(), Initial.size()));
}

QTEST_GUILESS_MAIN(tst_VersionKeeping)

#include "tst_versionkeeping.moc"
