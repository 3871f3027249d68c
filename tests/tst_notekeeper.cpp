#include "NoteFileLines.h"
#include "NoteFileWatcher.h"
#include "NoteKeeper.h"
#include "NoteKeeperTester.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Short enough that a test never waits long; the rules are the same at two seconds.
constexpr std::chrono::milliseconds ShortDelay = 5ms;
// Only a test that has gone wrong waits this long.
constexpr int WaitLimit = 10000;

// Holds the next save once armed, its file written and flushed but not yet in the note file's
// place, until let go. A plain function pointer carries no state, hence the globals.
namespace saveHold {

std::atomic<bool> armed = false;
std::atomic<bool> reached = false;
QSemaphore letGo;
// A keeper that wrongly waits for the held save on its own thread is stuck this long, and then
// finds the save taken in: the test fails instead of hanging.
constexpr int HoldLimit = 5000;

void hook(SaveStep step)
{
    if (step != SaveStep::Flushed || !armed.exchange(false))
        return;
    reached = true;
    letGo.tryAcquire(1, HoldLimit);
}

// The hook in place for one test, nothing reached and no release left over from before; on
// the way out, whatever is held goes on.
struct Installed
{
    Installed()
    {
        reached = false;
        letGo.acquire(letGo.available());
        setSaveStepHookForTesting(hook);
    }
    ~Installed()
    {
        setSaveStepHookForTesting(nullptr);
        armed = false;
        letGo.release();
    }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;
};

} // namespace saveHold

// A note file in a folder of its own, a keeper over it with millisecond delays, and a stand-in
// for the window: the shown note's text, a dialog that may be open, and what was reported.
struct Keeper
{
    QTemporaryDir dir;
    QString folder = dir.filePath(u"sub"_s);
    QString path = dir.filePath(u"sub/notes.dat"_s);
    NoteKeeper keeper;
    std::string shown; // what the editor holds
    QSignalSpy failures{&keeper, &NoteKeeper::saveFailed};
    QSignalSpy copiesTold{&keeper, &NoteKeeper::conflictCopiesKept};
    QSignalSpy reloads{&keeper, &NoteKeeper::notesReloaded};
    QSignalSpy autosaves{&keeper, &NoteKeeper::autosaveFinished};

    Keeper()
    {
        NoteKeeperTester(keeper).setAutosaveDelay(ShortDelay);
        QObject::connect(&keeper, &NoteKeeper::aboutToSave, &keeper,
                         [this] { session().storeCurrentNote(shown); });
    }

    NoteSession &session() { return keeper.session(); }
    QTimer *timer() const { return keeper.findChild<QTimer *>(u"autosaveTimer"_s); }
    // An autosave is waiting for its time.
    bool autosavePending() const { return timer()->isActive(); }

    bool open(const QByteArrayList &lines)
    {
        if (!QDir(dir.path()).mkdir(u"sub"_s) || !writeFile(path, fileContent(lines))
            || !keeper.load(path))
            return false;
        shown = session().showCurrentNote().text;
        return true;
    }
    // Typing in the editor, as the window reports it.
    void type(const std::string &text)
    {
        shown += text;
        session().noteEdited();
        keeper.noteChanged();
    }
    // A plain file where the note file's folder was: no save can succeed, not even for root.
    bool blockSaving() const
    {
        return QDir(folder).removeRecursively() && QFile(folder).open(QIODevice::WriteOnly);
    }
    // The folder back, empty, as when the user has freed space.
    bool unblockSaving() const { return QFile::remove(folder) && QDir(dir.path()).mkdir(u"sub"_s); }
    // Another program puts its version in place by a rename, as sync tools do.
    bool replaceFile(const QByteArrayList &lines) const
    {
        const QString incoming = dir.filePath(u"incoming"_s);
        return writeFile(incoming, fileContent(lines)) && QFile::remove(path)
               && QFile::rename(incoming, path);
    }
    QByteArray readFile() const { return ::readFile(path); }
    QStringList conflictCopies() const
    {
        return QDir(folder).entryList({u"notes.dat.conflict-*"_s}, QDir::Files);
    }
    SaveFailure failure(qsizetype index) const
    {
        return qvariant_cast<SaveFailure>(failures.at(index).at(0));
    }
};

} // namespace

class tst_NoteKeeper : public QObject
{
    Q_OBJECT

private slots:
    void autosaveAfterAPause_data();
    void autosaveAfterAPause();
    void autosaveCountedFromTheFirstChange();
    void failureToldOncePerRunOfFailures();
    void retryBacksOffAndStartsOverAfterASuccess();
    void saveToQuitFailsAndIsTriedAgain();
    void savePointWaitsForTheAutosave();
    void autosaveDuringASaveComesAgain();
    void reportOfATakenInSaveTakesNothingIn();
    void conflictCopyIsTold_data();
    void conflictCopyIsTold();
    void linkInTheFilesPlaceIsToldAsSuch();
    void saveForSessionTellsOnlyWhenAllowed_data();
    void saveForSessionTellsOnlyWhenAllowed();
    void emergencyCopyWhenTheLastSaveFails();
    void outsideChangeIsTakenIn();
    void outsideChangeWaitsForTheDialog();
    void outsideChangeOverUnsavedNotesIsKeptAside();
};

void tst_NoteKeeper::autosaveAfterAPause_data()
{
    QTest::addColumn<std::function<void(Keeper &)>>("change");
    QTest::addColumn<QByteArrayList>("saved");

    QTest::newRow("typing") << std::function<void(Keeper &)>([](Keeper &k) { k.type(" typed"); })
                            << QByteArrayList{"one typed\x01", "two\x01"};
    QTest::newRow("a priority toggle") << std::function<void(Keeper &)>([](Keeper &k) {
        k.session().togglePriority();
        k.keeper.noteChanged();
    }) << QByteArrayList{"one\x02", "two\x01"};
    QTest::newRow("a new note") << std::function<void(Keeper &)>([](Keeper &k) {
        k.session().addNote(k.shown);
        k.shown = k.session().showCurrentNote().text;
        k.keeper.noteChanged();
    }) << QByteArrayList{"one\x01", "two\x01", "New Note 3\x01"};
}

// What changed reaches the file after a pause, without a save asked for, and nothing is told.
void tst_NoteKeeper::autosaveAfterAPause()
{
    QFETCH(std::function<void(Keeper &)>, change);
    QFETCH(QByteArrayList, saved);

    Keeper k;
    QVERIFY2(k.open({"one\x01", "two\x01"}), "the note file opens");
    k.session().step(+1, k.shown);
    k.shown = k.session().showCurrentNote().text;
    k.session().step(-1, k.shown);
    k.shown = k.session().showCurrentNote().text;
    k.keeper.noteChanged();
    QVERIFY2(!k.autosavePending(), "looking at notes is no change to save");

    change(k);
    QVERIFY2(k.autosavePending(), "a change did not start the autosave's wait");
    QTRY_COMPARE_WITH_TIMEOUT(k.autosaves.count(), 1, WaitLimit);
    QCOMPARE(k.autosaves.first().first().toBool(), true);
    QCOMPARE(k.readFile(), fileContent(saved));
    QCOMPARE(k.failures.count(), 0);
    QCOMPARE(k.copiesTold.count(), 0);
    QVERIFY2(!NoteKeeperTester(k.keeper).hasUnsavedChanges(),
             "the autosave leaves nothing unsaved");
}

// Typing on without a pause must not hold the save back: the wait runs from the first change not
// saved yet, and later changes do not start it again.
void tst_NoteKeeper::autosaveCountedFromTheFirstChange()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    NoteKeeperTester(k.keeper).setAutosaveDelay(50ms);
    // A key every 10 ms, far more often than the delay, for up to two seconds: a wait started
    // again by each key would never end.
    for (int key = 0; key < 200 && k.autosaves.isEmpty(); ++key) {
        k.type("x");
        QTest::qWait(10);
    }
    QVERIFY2(!k.autosaves.isEmpty(), "nothing was saved while the typing went on");
    QVERIFY2(k.readFile().startsWith("onex"),
             qPrintable(u"the first key reaches the file; it holds %1"_s.arg(
                     QString::fromLatin1(k.readFile()))));
}

void tst_NoteKeeper::failureToldOncePerRunOfFailures()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");

    k.type("a");
    // Tried again by itself every few milliseconds from here on.
    QTRY_VERIFY2_WITH_TIMEOUT(!k.autosaves.isEmpty(), "a failing autosave is reported", WaitLimit);
    QCOMPARE(k.autosaves.at(0).at(0).toBool(), false);
    QCOMPARE(k.failures.count(), 1);
    QCOMPARE(k.failure(0), SaveFailure::NotWritten);
    k.type("b");
    // The same run of failures, tried again by itself: not told again.
    const qsizetype triesBefore = k.autosaves.count();
    QTRY_VERIFY2_WITH_TIMEOUT(k.autosaves.count() >= triesBefore + 2,
                              "a failing save is tried again by itself", WaitLimit);
    QCOMPARE(k.failures.count(), 1);

    // A close still reports its own failure.
    k.keeper.saveAndTell();
    QCOMPARE(k.failures.count(), 2);

    // Once there is room again, the next try saves without a change made.
    QVERIFY2(k.unblockSaving(), "the note file's folder can be put back");
    QTRY_COMPARE_WITH_TIMEOUT(k.readFile(), fileContent(QByteArrayList{"oneab\x01"}), WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(k.autosaves.last().at(0).toBool(), true, WaitLimit);
    QCOMPARE(k.failures.count(), 2);

    // A new run of failures is told again.
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");
    const qsizetype before = k.autosaves.count();
    k.type("c");
    QTRY_VERIFY2_WITH_TIMEOUT(k.autosaves.count() > before,
                              "a change after a working save is autosaved", WaitLimit);
    QCOMPARE(k.failures.count(), 3);
}

// Each failed try waits twice as long as the one before, up to thirty times the autosave's
// delay; a save that works starts the count over.
void tst_NoteKeeper::retryBacksOffAndStartsOverAfterASuccess()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    NoteKeeperTester(k.keeper).setAutosaveDelay(2ms);
    QList<int> waits;
    connect(&k.keeper, &NoteKeeper::autosaveFinished, &k.keeper, [&](bool saved) {
        if (!saved && k.autosavePending())
            waits << k.timer()->interval();
    });
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");

    k.type("a");
    QTRY_VERIFY2_WITH_TIMEOUT(waits.size() >= 7, "a failing save is tried again and again",
                              WaitLimit);
    QCOMPARE(waits.mid(0, 7), (QList<int>{2, 4, 8, 16, 32, 60, 60}));

    QVERIFY2(k.unblockSaving(), "the note file's folder can be put back");
    QTRY_COMPARE_WITH_TIMEOUT(k.readFile(), fileContent(QByteArrayList{"onea\x01"}), WaitLimit);
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");
    waits.clear();
    k.type("b");
    QTRY_VERIFY2_WITH_TIMEOUT(waits.size() >= 2, "a new run of failures is tried again", WaitLimit);
    QCOMPARE(waits.mid(0, 2), (QList<int>{2, 4}));
}

// "Q" with a failing save: told, the program must stay, and the save is tried again by itself.
void tst_NoteKeeper::saveToQuitFailsAndIsTriedAgain()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    k.type(" kept");
    k.session().storeCurrentNote(k.shown);
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");

    QVERIFY2(!k.keeper.saveToQuit(), "a quit into a blocked folder fails");
    QCOMPARE(k.failures.count(), 1);
    QCOMPARE(k.failure(0), SaveFailure::NotWritten);
    QVERIFY2(k.autosavePending(), "a failed save was not tried again");

    QVERIFY2(k.unblockSaving(), "the note file's folder can be put back");
    QTRY_VERIFY2_WITH_TIMEOUT(!k.autosaves.isEmpty() && k.autosaves.last().at(0).toBool(),
                              "the save is tried again once there is room", WaitLimit);
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one kept\x01"}));
    QCOMPARE(k.failures.count(), 1);

    k.type(" more");
    k.session().storeCurrentNote(k.shown);
    QVERIFY2(k.keeper.saveToQuit(), "the quit saves");
    QVERIFY2(!k.autosavePending(), "the autosave outlived the quit");
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one kept more\x01"}));
}

// A save point while an autosave is under way waits for it and takes its outcome in; the report
// of that autosave, arriving later, takes in nothing, nor a later save still being written.
void tst_NoteKeeper::savePointWaitsForTheAutosave()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    bool savingWhenCaught = false;
    bool savedAtOnce = false;
    // Connected after the keeper's own: runs once the autosave has started.
    connect(
            k.timer(), &QTimer::timeout, &k.keeper,
            [&] {
                savingWhenCaught = NoteKeeperTester(k.keeper).saving();
                k.type(" more");
                savedAtOnce = k.keeper.saveWithoutDisplay();
            },
            Qt::SingleShotConnection);

    k.type(" first");
    QTRY_VERIFY2_WITH_TIMEOUT(savedAtOnce, "the save point during the autosave saves", WaitLimit);
    QVERIFY2(savingWhenCaught, "the autosave is under way when the save point comes");
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one first more\x01"}));
    QVERIFY2(!NoteKeeperTester(k.keeper).saving(), "the save point takes the autosave in");

    // The next autosave is reported once, with its own outcome.
    k.type(" last");
    QTRY_COMPARE_WITH_TIMEOUT(k.readFile(), fileContent(QByteArrayList{"one first more last\x01"}),
                              WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(k.autosaves.count(), 1, WaitLimit);
    QCOMPARE(k.autosaves.first().first().toBool(), true);
    QCOMPARE(k.failures.count(), 0);
}

// Typing goes on while an autosave is written; the pause after it ends while that save still
// runs. The next pause must save what was typed, with no further key to start it.
void tst_NoteKeeper::autosaveDuringASaveComesAgain()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    const saveHold::Installed hold;
    saveHold::armed = true;
    k.type(" first");
    QTRY_VERIFY2_WITH_TIMEOUT(saveHold::reached, "the first autosave reaches its hold", WaitLimit);

    int firedWhileSaving = 0;
    bool armedAgain = false;
    // Connected after the keeper's own: runs once the keeper has handled the pause.
    connect(k.timer(), &QTimer::timeout, &k.keeper, [&] {
        if (firedWhileSaving++ == 0)
            armedAgain = k.timer()->isActive();
    });
    k.type(" more");
    QTRY_VERIFY2_WITH_TIMEOUT(firedWhileSaving > 0, "the pause after the typing ends", WaitLimit);
    QVERIFY2(NoteKeeperTester(k.keeper).saving(),
             "the held autosave still runs when the pause ends");
    QVERIFY2(armedAgain, "a pause that ends during a save starts another pause");

    // Let go, no key is pressed again: the text typed meanwhile is saved all the same.
    saveHold::letGo.release();
    QTRY_COMPARE_WITH_TIMEOUT(k.readFile(), fileContent(QByteArrayList{"one first more\x01"}),
                              WaitLimit);
    QTRY_VERIFY2_WITH_TIMEOUT(!NoteKeeperTester(k.keeper).hasUnsavedChanges(),
                              "nothing is left unsaved", WaitLimit);
    QCOMPARE(k.failures.count(), 0);
}

// A save point has taken the autosave under way in, and that save's report comes later, while
// another save is being written: the report must neither wait for that save nor tell its outcome
// as the autosave's. The watcher drops an undelivered report when it is given the next
// autosave, so the save under way here is started on the session itself: the report then
// surely arrives while that save is held before its rename.
void tst_NoteKeeper::reportOfATakenInSaveTakesNothingIn()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    const saveHold::Installed hold;
    bool autosaveCaught = false;
    bool savePointTook = false;
    QByteArray savedByTheSavePoint;
    std::optional<QFuture<void>> heldSave;
    // Connected after the keeper's own: runs once the autosave has started.
    connect(
            k.timer(), &QTimer::timeout, &k.keeper,
            [&] {
                autosaveCaught = NoteKeeperTester(k.keeper).saving();
                k.type(" more");
                k.session().storeCurrentNote(k.shown);
                k.keeper.saveAndTell();
                savePointTook = !NoteKeeperTester(k.keeper).saving();
                savedByTheSavePoint = k.readFile();
                // The autosave's report is queued by now; the next save starts before it
                // arrives. Typed past the keeper, so that no autosave of its own runs meanwhile.
                k.shown += " later";
                k.session().noteEdited();
                k.session().storeCurrentNote(k.shown);
                saveHold::armed = true;
                heldSave = NoteKeeperTester(k.keeper).startSave();
            },
            Qt::SingleShotConnection);

    k.type(" first");
    QTRY_VERIFY2_WITH_TIMEOUT(heldSave.has_value(), "a second save starts", WaitLimit);
    QVERIFY2(autosaveCaught, "the autosave is under way when the save point comes");
    QVERIFY2(savePointTook, "the save point takes the autosave in");
    QCOMPARE(savedByTheSavePoint, fileContent(QByteArrayList{"one first more\x01"}));
    QTRY_VERIFY2_WITH_TIMEOUT(saveHold::reached, "the second save reaches its hold", WaitLimit);
    const bool unsavedBefore = NoteKeeperTester(k.keeper).hasUnsavedChanges();
    // Posted after the autosave's report: once this has run, the report has been delivered.
    bool reportDelivered = false;
    QMetaObject::invokeMethod(
            &k.keeper, [&] { reportDelivered = true; }, Qt::QueuedConnection);
    QTRY_VERIFY2_WITH_TIMEOUT(reportDelivered, "the event loop delivers what was posted",
                              WaitLimit);

    QVERIFY2(k.autosaves.isEmpty(), "a taken-in save's report tells no autosave's outcome");
    QVERIFY2(NoteKeeperTester(k.keeper).saving(), "the save being written stays under way");
    QCOMPARE(NoteKeeperTester(k.keeper).hasUnsavedChanges(), unsavedBefore);
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one first more\x01"}));
    QCOMPARE(k.failures.count(), 0);

    // Let go, the held save ends as any other.
    saveHold::letGo.release();
    QVERIFY2(NoteKeeperTester(k.keeper).finishSave(), "the held save, let go, works");
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one first more later\x01"}));
    QVERIFY2(!NoteKeeperTester(k.keeper).hasUnsavedChanges(),
             "the held save leaves nothing unsaved");
}

void tst_NoteKeeper::conflictCopyIsTold_data()
{
    QTest::addColumn<bool>("atTheSessionsEnd");

    QTest::newRow("by a close, at once") << false;
    QTest::newRow("at the session's end, at the next close") << true;
}

// Another program replaced the note file over unsaved notes: its version is kept beside it and
// named once, when the user can be told.
void tst_NoteKeeper::conflictCopyIsTold()
{
    QFETCH(bool, atTheSessionsEnd);

    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    k.type(" mine");
    k.session().storeCurrentNote(k.shown);
    QVERIFY2(k.replaceFile({"theirs\x01"}), "the other program's version lands by a rename");

    if (atTheSessionsEnd) {
        k.keeper.saveForSession(false);
        QCOMPARE(k.copiesTold.count(), 0);
    }
    k.keeper.saveAndTell();

    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one mine\x01"}));
    const QStringList copies = k.conflictCopies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(QDir(k.folder).filePath(copies.front())),
             fileContent(QByteArrayList{"theirs\x01"}));
    QCOMPARE(k.copiesTold.count(), 1);
    const auto told = qvariant_cast<QList<ConflictCopy>>(k.copiesTold.first().first());
    QCOMPARE(told.size(), 1);
    QCOMPARE(QFileInfo(told.front().fileName).fileName(), copies.front());
    QVERIFY2(!told.front().mayBeIncomplete,
             "a version that stood still is not told as maybe incomplete");
    QCOMPARE(k.failures.count(), 0);

    k.keeper.saveAndTell();
    QCOMPARE(k.copiesTold.count(), 1); // told once
}

// A link in the note file's place: nothing written through it, and the failure says so.
void tst_NoteKeeper::linkInTheFilesPlaceIsToldAsSuch()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    k.type(" typed");
    k.session().storeCurrentNote(k.shown);
    const QString target = k.dir.filePath(u"precious"_s);
    QVERIFY2(writeFile(target, "not notes"), "the link's target can be written");
    QVERIFY2(QFile::remove(k.path), "the note file can be removed");
    QVERIFY2(QFile::link(target, k.path), "a link can take the note file's place");

    k.keeper.saveAndTell();

    QCOMPARE(readFile(target), QByteArray("not notes"));
    QCOMPARE(k.failures.count(), 1);
    QCOMPARE(k.failure(0), SaveFailure::NoteFileTakenOver);
    // Once the link is gone the notes are saved again.
    QVERIFY2(QFile::remove(k.path), "the link can be removed");
    k.keeper.saveAndTell();
    QCOMPARE(k.failures.count(), 1);
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one typed\x01"}));
}

void tst_NoteKeeper::saveForSessionTellsOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("mayTellUser");

    QTest::newRow("the user may be asked: told") << true;
    QTest::newRow("nobody to ask: silent") << false;
}

// The session manager's save stores the shown note first, and tells a failure only when asked
// to.
void tst_NoteKeeper::saveForSessionTellsOnlyWhenAllowed()
{
    QFETCH(bool, mayTellUser);

    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    k.type(" typed");
    k.keeper.saveForSession(mayTellUser);
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one typed\x01"}));
    QCOMPARE(k.failures.count(), 0);

    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");
    k.type(" more");
    k.keeper.saveForSession(mayTellUser);
    QCOMPARE(k.failures.count(), mayTellUser ? 1 : 0);
}

// The last save fails where nobody may read a message: the notes, the shown one's typing
// included, go to an emergency copy in the state folder; a working save makes none.
void tst_NoteKeeper::emergencyCopyWhenTheLastSaveFails()
{
    Keeper k;
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    const auto restoreState = qScopeGuard([&] { qputenv("XDG_STATE_HOME", stateHome); });
    qputenv("XDG_STATE_HOME", QFile::encodeName(k.dir.filePath(u"state"_s)));
    const QDir state(k.dir.filePath(u"state/vpagly"_s));
    QVERIFY2(k.open({"one\x01", "two\x01"}), "the note file opens");
    k.type(" saved");
    QVERIFY2(k.keeper.saveWithoutDisplay(), "the last save works on a working disk");
    QCOMPARE(state.entryList(QDir::Files), QStringList());

    k.type(" unsaved");
    QVERIFY2(k.blockSaving(), "the note file's folder can be blocked");
    QVERIFY2(!k.keeper.saveWithoutDisplay(), "the last save into a blocked folder fails");

    QCOMPARE(k.failures.count(), 0);
    const QStringList copies = state.entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(state.filePath(copies.front())),
             fileContent(QByteArrayList{"one saved unsaved\x01", "two\x01"}));
}

// Another machine's notes arrive through a sync tool while nothing here is unsaved: taken in.
void tst_NoteKeeper::outsideChangeIsTakenIn()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01", "two\x01"}), "the note file opens");
    k.session().step(+1, k.shown);

    QVERIFY2(k.replaceFile({"one\x01", "two from afar\x02", "three\x01"}),
             "the other program's version lands by a rename");

    QTRY_COMPARE_WITH_TIMEOUT(k.reloads.count(), 1, WaitLimit);
    QCOMPARE(k.session().notes().count(), std::size_t(3));
    QCOMPARE(k.session().currentIndex(), std::size_t(1));
    QCOMPARE(k.session().showCurrentNote(), (EditorNote{"two from afar", true}));
    k.keeper.saveAndTell();
    QCOMPARE(k.readFile(),
             fileContent(QByteArrayList{"one\x01", "two from afar\x02", "three\x01"}));
    QCOMPARE(k.conflictCopies(), QStringList());
    QCOMPARE(k.copiesTold.count(), 0);
}

// A change that lands while a dialog is open is not taken in under it, nor forgotten.
void tst_NoteKeeper::outsideChangeWaitsForTheDialog()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    auto *watcher = k.keeper.findChild<NoteFileWatcher *>();
    QVERIFY2(watcher, "the keeper watches the note file");
    QSignalSpy looked(watcher, &NoteFileWatcher::changed);
    k.keeper.dialogOpened();

    QVERIFY2(writeFile(k.path, fileContent(QByteArrayList{"from afar\x01"})),
             "the other program can write the note file");
    QTRY_VERIFY2_WITH_TIMEOUT(looked.count() >= 1, "the watcher sees the other program's change",
                              WaitLimit);
    QCOMPARE(k.reloads.count(), 0);
    QCOMPARE(k.session().showCurrentNote().text, std::string("one"));

    k.keeper.dialogClosed();
    QTRY_COMPARE_WITH_TIMEOUT(k.reloads.count(), 1, WaitLimit);
    QCOMPARE(k.session().showCurrentNote().text, std::string("from afar"));
}

// Over unsaved notes another program's version is not taken in: the next save keeps it aside.
void tst_NoteKeeper::outsideChangeOverUnsavedNotesIsKeptAside()
{
    Keeper k;
    QVERIFY2(k.open({"one\x01"}), "the note file opens");
    auto *watcher = k.keeper.findChild<NoteFileWatcher *>();
    QVERIFY2(watcher, "the keeper watches the note file");
    QSignalSpy looked(watcher, &NoteFileWatcher::changed);
    NoteKeeperTester(k.keeper).setAutosaveDelay(10min); // the save only when asked for
    k.type(" mine");

    QVERIFY2(k.replaceFile({"theirs\x01"}), "the other program's version lands by a rename");
    QTRY_VERIFY2_WITH_TIMEOUT(looked.count() >= 1, "the watcher sees the other program's change",
                              WaitLimit);
    QCOMPARE(k.reloads.count(), 0);

    QVERIFY2(k.keeper.saveWithoutDisplay(), "the save over the other version works");
    QCOMPARE(k.readFile(), fileContent(QByteArrayList{"one mine\x01"}));
    QCOMPARE(k.conflictCopies().size(), 1);
}

QTEST_GUILESS_MAIN(tst_NoteKeeper)
#include "tst_notekeeper.moc"
