#include "ChildProcess.h"
#include "FileName.h"
#include "SessionDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The permission bits in octal, as chmod takes them.
QString modeOf(const QString &path)
{
    struct stat info
    {
    };
    if (stat(nativeFileName(path).constData(), &info) != 0)
        return QStringLiteral("<missing>");
    return QString::number(info.st_mode & 07777, 8);
}

// Sets an environment variable, or unsets it for a null value, until the object goes.
class EnvironmentOverride
{
public:
    EnvironmentOverride(const char *name, const QByteArray &value)
        : name(name), wasSet(qEnvironmentVariableIsSet(name)), previous(qgetenv(name))
    {
        set(value.isNull() ? std::nullopt : std::optional(value));
    }
    ~EnvironmentOverride() { set(wasSet ? std::optional(previous) : std::nullopt); }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    const char *name;
    bool wasSet;
    QByteArray previous;
};

// "<note file's name>.emergency-<local date>-<time>" and a number when the name was taken.
const QRegularExpression
        emergencyName(QStringLiteral(R"(notes\.dat\.emergency-(\d{8}-\d{6})(-\d+)?)"));

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(SaveStep)

// The keeper's saves, driven without its timers: what is unsaved, the save in the background, a
// save with nothing unsaved, another program's version taken in, a link in the file's place,
// conflict copies told once, and the emergency copy.
class tst_KeeperSaves : public QObject
{
    Q_OBJECT

private slots:
    void unsavedChanges();
    void failedSaveStaysUnsaved();
    void saveInTheBackground_data();
    void saveInTheBackground();
    void failedBackgroundSaveIsTriedAgain_data();
    void failedBackgroundSaveIsTriedAgain();
    void conflictCopyOfABackgroundSaveIsTold();
    void conflictCopyOfAFailedSave_data();
    void conflictCopyOfAFailedSave();
    void versionSwappedOutAcrossFolders();
    void saveWithNothingUnsaved_data();
    void saveWithNothingUnsaved();
    void loadFailureChangesNothing();
    void outsideChange_data();
    void outsideChange();
    void failedReloadKeepsTheNotes();
    void linkInTheNoteFilesPlaceIsNeverFollowed_data();
    void linkInTheNoteFilesPlaceIsNeverFollowed();
    void everyConflictCopyIsToldOnce();
    void noteFileNameThatIsNotUtf8();
    void emergencyCopyHoldsWhatASaveWrites_data();
    void emergencyCopyHoldsWhatASaveWrites();
    void emergencyCopyFolder_data();
    void emergencyCopyFolder();
    void emergencyCopiesNeverShareAName();
    void emergencyCopyFailures_data();
    void emergencyCopyFailures();

private:
    // The user's folders for emergency copies, in a temporary folder of the test's own.
    std::unique_ptr<QTemporaryDir> home;
    QString stateHome() const { return home->filePath(QStringLiteral("state")); }
    QString emergencyFolder() const { return stateHome() + QStringLiteral("/vpagly"); }
    void useTemporaryHome();
};

void tst_KeeperSaves::unsavedChanges()
{
    Driver driver;
    QVERIFY2(driver.open({"one\x01", "two\x01"}), "the note file opens");
    NoteSession &session = driver.session;
    NoteKeeper &keeper = driver.keeper;
    QVERIFY2(!NoteKeeperTester(keeper).hasUnsavedChanges(),
             "a note file just opened has nothing unsaved");

    driver.perform(next);
    driver.perform(previous);
    QVERIFY2(!NoteKeeperTester(keeper).hasUnsavedChanges(), "moving around changes nothing");

    driver.perform(type("x"));
    QVERIFY2(NoteKeeperTester(keeper).hasUnsavedChanges(), "typing makes the notes unsaved");
    QVERIFY2(NoteKeeperTester(keeper).save(), "the save works");
    QVERIFY2(NoteKeeperTester(keeper).hasUnsavedChanges(),
             "typed text is not saved until it is stored");
    session.storeCurrentNote(driver.editor);
    QVERIFY2(NoteKeeperTester(keeper).save(), "the save works");
    QVERIFY2(!NoteKeeperTester(keeper).hasUnsavedChanges(),
             "a save of the stored note leaves nothing unsaved");

    driver.perform(priority);
    QVERIFY2(NoteKeeperTester(keeper).hasUnsavedChanges(),
             "a priority toggle makes the notes unsaved");
    driver.perform(priority);
    session.storeCurrentNote(driver.editor);
    QVERIFY2(!NoteKeeperTester(keeper).hasUnsavedChanges(),
             "the same line stored again is no change");

    driver.perform(newNote);
    QVERIFY2(NoteKeeperTester(keeper).hasUnsavedChanges(), "a new note makes the notes unsaved");
    QVERIFY2(NoteKeeperTester(keeper).save(), "the save works");
    driver.perform(deleteNote);
    QVERIFY2(NoteKeeperTester(keeper).hasUnsavedChanges(),
             "a deleted note makes the notes unsaved");
}

void tst_KeeperSaves::saveWithNothingUnsaved_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<Lines>("fileAfterSave");

    QTest::newRow("unchanged: not rewritten") << false << false << three;
    // A sync tool brought a newer version that the watcher has not taken in yet: it stays.
    QTest::newRow("replaced by another program: its version stays")
            << true << false << Lines{"theirs\x01"};
    QTest::newRow("gone: written again") << false << true << three;
}

void tst_KeeperSaves::saveWithNothingUnsaved()
{
    QFETCH(bool, replaced);
    QFETCH(bool, removed);
    QFETCH(Lines, fileAfterSave);

    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(next);
    const QString incoming = driver.dir.filePath(QStringLiteral("incoming"));
    if (replaced) {
        QVERIFY2(writeFile(incoming, fileContent(Lines{"theirs\x01"})),
                 "the other program's version can be written");
        QVERIFY2(::rename(qPrintable(incoming), qPrintable(driver.path)) == 0,
                 "the other program's version lands by a rename");
    }
    if (removed)
        QVERIFY2(QFile::remove(driver.path), "the note file can be removed");
    const QDateTime modified = QFileInfo(driver.path).lastModified();

    QVERIFY2(NoteKeeperTester(driver.keeper).save(), "the save with nothing unsaved works");

    QCOMPARE(linesOf(readFile(driver.path)), fileAfterSave);
    if (!removed)
        QCOMPARE(QFileInfo(driver.path).lastModified(), modified);
    QCOMPARE(QDir(driver.dir.path()).entryList({QStringLiteral("*.conflict-*")}), QStringList());
}

void tst_KeeperSaves::failedSaveStaysUnsaved()
{
    Driver driver;
    QVERIFY2(driver.open({"one\x01"}), "the note file opens");
    driver.perform(newNote);
    // A folder where the note file was: no save can succeed, not even for root.
    QVERIFY2(QFile::remove(driver.path), "the note file can be removed");
    QVERIFY2(QDir().mkdir(driver.path), "a folder can take the note file's place");

    QVERIFY2(!NoteKeeperTester(driver.keeper).save(), "a save onto a folder fails");
    QVERIFY2(NoteKeeperTester(driver.keeper).hasUnsavedChanges(),
             "a failed save leaves the new note unsaved");
}

namespace {

// Far beyond any save of a few notes, even on a loaded machine: a save that never gets there
// fails the test instead of hanging it.
constexpr auto WaitLimit = std::chrono::seconds(30);

// Holds a save on its thread at one of its steps until the test has done what it does meanwhile.
struct SavePause
{
    static inline SaveStep step;
    static inline std::binary_semaphore reached{0};
    static inline std::binary_semaphore resume{0};

    explicit SavePause(SaveStep at)
    {
        step = at;
        // Nothing left over from a test that failed before its save started.
        while (reached.try_acquire() || resume.try_acquire()) { }
        setSaveStepHookForTesting([](SaveStep reachedStep) {
            if (reachedStep == step) {
                reached.release();
                resume.acquire();
            }
        });
    }
    void resumeSave()
    {
        resume.release();
        resumed = true;
    }
    // A test that failed half-way must not leave the save waiting for ever.
    ~SavePause()
    {
        if (!resumed)
            resume.release();
        setSaveStepHookForTesting(nullptr);
    }

    bool resumed = false;
};

// Limits the size of the files this process writes until the object goes. A write beyond the
// limit fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &before) != 0)
            return;
        const rlimit limit{bytes, before.rlim_max};
        set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return set; }
    bool lift()
    {
        if (set && setrlimit(RLIMIT_FSIZE, &before) != 0)
            return false;
        set = false;
        return true;
    }

private:
    rlimit before{};
    bool set = false;
};

} // namespace

void tst_KeeperSaves::saveInTheBackground_data()
{
    QTest::addColumn<SaveStep>("pauseAt");
    QTest::addColumn<std::vector<Step>>("meanwhile");
    QTest::addColumn<Lines>("savedInTheBackground");
    QTest::addColumn<bool>("unsavedAfter");

    // Before each row the first note was typed into, stored, and the save started.
    const Lines saved{"onex\x01", "two\x01", "three\x01"};
    QTest::newRow("nothing meanwhile: clean")
            << SaveStep::Renamed << std::vector<Step>{} << saved << false;
    QTest::newRow("typed and stored meanwhile: still unsaved")
            << SaveStep::HalfWritten << std::vector<Step>{type("y"), next} << saved << true;
    QTest::newRow("a new note meanwhile: still unsaved")
            << SaveStep::Renamed << std::vector<Step>{newNote} << saved << true;
    QTest::newRow("the note in the copy replaced meanwhile: its bytes stay")
            << SaveStep::TemporaryFileOpened << std::vector<Step>{type("z"), next, previous}
            << saved << true;
    QTest::newRow("the note in the copy deleted meanwhile: its bytes stay")
            << SaveStep::TemporaryFileOpened << std::vector<Step>{deleteNote} << saved << true;
}

// The save of the notes as they were when it started runs on a thread of its own while the user
// goes on; what changed meanwhile is still unsaved, and the next save writes it.
void tst_KeeperSaves::saveInTheBackground()
{
    QFETCH(SaveStep, pauseAt);
    QFETCH(std::vector<Step>, meanwhile);
    QFETCH(Lines, savedInTheBackground);
    QFETCH(bool, unsavedAfter);

    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(type("x"));
    driver.session.storeCurrentNote(driver.editor);
    std::optional<QFuture<void>> started;
    {
        SavePause pause(pauseAt);
        started = NoteKeeperTester(driver.keeper).startSave();
        QVERIFY2(started, "the save starts");
        QVERIFY2(SavePause::reached.try_acquire_for(WaitLimit), "the save never got there");
        QVERIFY2(!started->isFinished(), "the save ended while it was held");
        QVERIFY2(NoteKeeperTester(driver.keeper).saving(),
                 "the session is saving while the save is held");
        for (const Step &step : meanwhile)
            driver.perform(step);
        QVERIFY2(!NoteKeeperTester(driver.keeper).shouldReload(),
                 "a save under way is no other program's change");
        pause.resumeSave();
        QVERIFY2(NoteKeeperTester(driver.keeper).finishSave(), "the save in the background works");
    }
    QVERIFY2(started->isFinished(), "the save's future did not finish with it");
    QVERIFY2(!NoteKeeperTester(driver.keeper).saving(), "the save is taken in");
    QCOMPARE(linesOf(readFile(driver.path)), savedInTheBackground);
    QCOMPARE(NoteKeeperTester(driver.keeper).hasUnsavedChanges(), unsavedAfter);
    QVERIFY2(!NoteKeeperTester(driver.keeper).shouldReload(), "the file is the one the save wrote");

    const NoteLines now = driver.session.notes().lines();
    const Lines lastSaved = driver.saveAndRead();
    QVERIFY2(std::ranges::equal(lastSaved, now), "the next save writes the notes as they are now");
    QVERIFY2(!NoteKeeperTester(driver.keeper).hasUnsavedChanges(),
             "the next save leaves nothing unsaved");
}

void tst_KeeperSaves::failedBackgroundSaveIsTriedAgain_data()
{
    QTest::addColumn<bool>("addNote");
    QTest::addColumn<bool>("unsavedAfterFailure");

    QTest::newRow("a new note: still unsaved") << true << true;
    // Only the file was missing: nothing here is unsaved, and another program may bring it back.
    QTest::newRow("the file gone: still clean") << false << false;
}

// A save that failed in the background leaves unsaved what was; a save after it, waiting for it
// or not, writes it.
void tst_KeeperSaves::failedBackgroundSaveIsTriedAgain()
{
    QFETCH(bool, addNote);
    QFETCH(bool, unsavedAfterFailure);

    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    if (addNote)
        driver.perform(newNote);
    else
        QVERIFY2(QFile::remove(driver.path), "the note file can be removed");
    const Lines expected = addNote ? Lines{"one\x01", "two\x01", "three\x01", "New Note 4\x01"}
                                   : three;
    // A file size limit of one byte fails every save, even root's: the limit is the process's,
    // the save's thread's too.
    FileSizeLimit limit(1);
    QVERIFY2(limit.isSet(), "the file size limit can be set");
    std::optional<QFuture<void>> started = NoteKeeperTester(driver.keeper).startSave();
    QVERIFY2(started, "the save starts");
    started->waitForFinished();
    QVERIFY2(NoteKeeperTester(driver.keeper).saveEnded(),
             "the save has ended once its future has finished");
    QVERIFY2(!NoteKeeperTester(driver.keeper).finishSave(),
             "a save over the file size limit fails");
    QCOMPARE(NoteKeeperTester(driver.keeper).hasUnsavedChanges(), unsavedAfterFailure);

    started = NoteKeeperTester(driver.keeper).startSave();
    QVERIFY2(started, "the second save starts");
    started->waitForFinished();
    QVERIFY2(limit.lift(), "the file size limit can be lifted");
    QVERIFY2(NoteKeeperTester(driver.keeper).save(),
             "a save after the failed one works"); // takes the failure in, then writes
    QCOMPARE(linesOf(readFile(driver.path)), expected);
    QVERIFY2(!NoteKeeperTester(driver.keeper).hasUnsavedChanges(),
             "the save after the failure leaves nothing unsaved");
}

// Another program's version that a save in the background kept aside is told of once, also when
// a save after it (a close) took that save in and wrote again.
void tst_KeeperSaves::conflictCopyOfABackgroundSaveIsTold()
{
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(type("x"));
    driver.session.storeCurrentNote(driver.editor);
    const QString incoming = driver.dir.filePath(QStringLiteral("incoming"));
    const Lines theirs{"theirs\x01"};
    QVERIFY2(writeFile(incoming, fileContent(theirs)),
             "the other program's version can be written");
    QVERIFY2(::rename(qPrintable(incoming), qPrintable(driver.path)) == 0,
             "the other program's version lands by a rename");
    std::optional<QFuture<void>> started = NoteKeeperTester(driver.keeper).startSave();
    QVERIFY2(started, "the save starts");
    started->waitForFinished();
    driver.perform(type("y"));
    QVERIFY2(!driver.saveAndRead().empty(), "the close saves");

    const std::vector<ConflictCopy> copies = NoteKeeperTester(driver.keeper).takeConflictCopies();
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(linesOf(readFile(copies.front().fileName)), theirs);
    QCOMPARE(linesOf(readFile(driver.path)), (Lines{"onexy\x01", "two\x01", "three\x01"}));
    QVERIFY2(NoteKeeperTester(driver.keeper).takeConflictCopies().empty(),
             "the conflict copy is told once");
}

namespace {

// The save's new file, removed just before it would be renamed over the note file: the save
// fails after it has copied another program's version aside.
QString temporaryToRemove;

void removeTemporaryBeforeRename(SaveStep step)
{
    if (step != SaveStep::ReadyToRename || temporaryToRemove.isEmpty())
        return;
    ::unlink(qPrintable(std::exchange(temporaryToRemove, QString())));
}

// Another program's version, renamed over the note file after the save's last look at it.
QString versionToLand;

void landVersionBeforeRename(SaveStep step)
{
    if (step != SaveStep::ReadyToRename || versionToLand.isEmpty())
        return;
    const QString target = std::exchange(versionToLand, QString());
    const QString side = target + QStringLiteral(".sync-tmp");
    if (!writeFile(side, fileContent(Lines{"late\x01"}))
        || ::rename(qPrintable(side), qPrintable(target)) != 0)
        qFatal("cannot land the late version");
}

QStringList conflictFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("notes.dat.conflict-*")}, QDir::Files);
}

} // namespace

void tst_KeeperSaves::conflictCopyOfAFailedSave_data()
{
    QTest::addColumn<bool>("inTheBackground");
    QTest::newRow("save point") << false;
    QTest::newRow("autosave in the background") << true;
}

// Another program's version copied aside by a save that then failed is told, and the retry does
// not copy the same version a second time.
void tst_KeeperSaves::conflictCopyOfAFailedSave()
{
    QFETCH(bool, inTheBackground);
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(type("x"));
    driver.session.storeCurrentNote(driver.editor);
    const QString incoming = driver.dir.filePath(QStringLiteral("incoming"));
    QVERIFY2(writeFile(incoming, fileContent(Lines{"theirs\x01"})), "their version is written");
    QVERIFY2(::rename(qPrintable(incoming), qPrintable(driver.path)) == 0,
             "their version lands by a rename");

    temporaryToRemove = driver.path + QStringLiteral(".vpagly-save");
    setSaveStepHookForTesting(removeTemporaryBeforeRename);
    NoteKeeperTester keeper(driver.keeper);
    Result<> saved;
    if (inTheBackground) {
        std::optional<QFuture<void>> started = keeper.startSave();
        QVERIFY2(started, "the save starts");
        started->waitForFinished();
        saved = keeper.finishSave();
    } else {
        saved = keeper.save();
    }
    setSaveStepHookForTesting(nullptr);
    QVERIFY2(!saved, "the save fails once its new file is gone");
    QCOMPARE(conflictFiles(driver.dir.path()).size(), qsizetype(1));

    QVERIFY2(keeper.save(), "the retry saves");
    QVERIFY2(conflictFiles(driver.dir.path()).size() == 1,
             qPrintable(QStringLiteral("their one version is kept once, found: %1")
                                .arg(conflictFiles(driver.dir.path()).join(u' '))));
    QCOMPARE(keeper.takeConflictCopies().size(), std::size_t(1));
}

// A version that lands between the save's last look and its rename is swapped out and kept; where
// it cannot go beside the name (the name is a link into another file system), it must still
// survive the next save.
void tst_KeeperSaves::versionSwappedOutAcrossFolders()
{
    QTemporaryDir nameFolder;
    QTemporaryDir fileFolder(QStringLiteral("/dev/shm/vpagly-keepersaves-XXXXXX"));
    QVERIFY2(nameFolder.isValid() && fileFolder.isValid(), "both folders can be made");
    struct stat a
    {
    }, b{};
    if (::stat(qPrintable(nameFolder.path()), &a) != 0
        || ::stat(qPrintable(fileFolder.path()), &b) != 0 || a.st_dev == b.st_dev)
        QSKIP("needs /dev/shm on another file system than the temporary folder");
    const QString file = fileFolder.filePath(QStringLiteral("notes.dat"));
    const QString name = nameFolder.filePath(QStringLiteral("notes.dat"));
    QVERIFY2(writeFile(file, fileContent(three)), "the note file is written");
    QVERIFY2(::symlink(qPrintable(file), qPrintable(name)) == 0, "the name links to it");

    NoteKeeper noteKeeper;
    NoteKeeperTester keeper(noteKeeper);
    QVERIFY2(noteKeeper.load(name), "the note file loads through the link");
    std::string editor = noteKeeper.session().showCurrentNote().text + "x";
    noteKeeper.session().noteEdited();
    noteKeeper.session().storeCurrentNote(editor);
    versionToLand = file;
    setSaveStepHookForTesting(landVersionBeforeRename);
    const Result<> saved = keeper.save();
    setSaveStepHookForTesting(nullptr);
    QVERIFY2(saved, "the save works");
    const std::vector<ConflictCopy> told = keeper.takeConflictCopies();
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(readFile(told.front().fileName), fileContent(Lines{"late\x01"}));

    editor += "y";
    noteKeeper.session().noteEdited();
    noteKeeper.session().storeCurrentNote(editor);
    QVERIFY2(keeper.save(), "the next save works");
    QVERIFY2(QFileInfo::exists(told.front().fileName),
             qPrintable(QStringLiteral("the late version told as %1 is still there")
                                .arg(told.front().fileName)));
}

void tst_KeeperSaves::loadFailureChangesNothing()
{
    Driver driver;
    QVERIFY2(driver.open({"one\x01", "two\x01"}), "the note file opens");
    driver.perform(next);

    QVERIFY2(!driver.keeper.load(driver.dir.filePath(QStringLiteral("missing.dat"))),
             "a missing file does not load");

    QCOMPARE(driver.session.currentIndex(), std::size_t(1));
    QCOMPARE(driver.session.notes().count(), std::size_t(2));
}

void tst_KeeperSaves::outsideChange_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<Lines>("theirs");
    QTest::addColumn<bool>("reloads");
    QTest::addColumn<std::size_t>("shownIndex");
    QTest::addColumn<std::string>("shownText");
    QTest::addColumn<std::size_t>("nextHit"); // where "FN" for "t" goes after the reload

    // A search for "t" has shown note 2 before each row's steps.
    const Lines theirs{"uno\x01", "dos\x01", "tres\x01", "cuatro\x01"};
    QTest::newRow("nothing unsaved: taken in, the place kept")
            << std::vector<Step>{next} << theirs << true << std::size_t(2) << "tres"s
            << std::size_t(2);
    QTest::newRow("a shorter list: the place clamped, nothing found")
            << std::vector<Step>{last} << Lines{"solo\x01"} << true << std::size_t(0) << "solo"s
            << std::size_t(0);
    QTest::newRow("typed and not stored: ours wins")
            << std::vector<Step>{type("x")} << theirs << false << std::size_t(1) << "twox"s
            << std::size_t(0);
    QTest::newRow("stored and not saved: ours wins")
            << std::vector<Step>{type("x"), next} << theirs << false << std::size_t(2) << "three"s
            << std::size_t(0);
    QTest::newRow("a priority toggle not saved: ours wins")
            << std::vector<Step>{priority} << theirs << false << std::size_t(1) << "two"s
            << std::size_t(0);
}

void tst_KeeperSaves::outsideChange()
{
    QFETCH(std::vector<Step>, steps);
    QFETCH(Lines, theirs);
    QFETCH(bool, reloads);
    QFETCH(std::size_t, shownIndex);
    QFETCH(std::string, shownText);
    QFETCH(std::size_t, nextHit);

    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(search("t"));
    QCOMPARE(driver.session.currentIndex(), std::size_t(1)); // the next search starts at 2
    for (const Step &step : steps)
        driver.perform(step);
    // As a sync tool does it: a new file renamed over the old one.
    const QString incoming = driver.dir.filePath(QStringLiteral("incoming"));
    QVERIFY2(writeFile(incoming, fileContent(theirs)),
             "the other program's version can be written");
    QVERIFY2(::rename(qPrintable(incoming), qPrintable(driver.path)) == 0,
             "the other program's version lands by a rename");

    QCOMPARE(NoteKeeperTester(driver.keeper).shouldReload(), reloads);
    if (!reloads) {
        QCOMPARE(driver.session.currentIndex(), shownIndex);
        QCOMPARE(driver.editor, shownText);
        return;
    }
    QVERIFY2(NoteKeeperTester(driver.keeper).reload(), "the other program's version is taken in");
    driver.show();
    QCOMPARE(driver.session.currentIndex(), shownIndex);
    QCOMPARE(driver.editor, shownText);
    QVERIFY2(!NoteKeeperTester(driver.keeper).shouldReload(),
             "a version taken in is not taken in again");
    QCOMPARE(driver.session.searchText(), "t"s);
    driver.perform(findNext);
    QCOMPARE(driver.session.currentIndex(), nextHit);
}

void tst_KeeperSaves::failedReloadKeepsTheNotes()
{
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(next);
    QVERIFY2(QFile::remove(driver.path), "the note file can be removed");

    QVERIFY2(NoteKeeperTester(driver.keeper).shouldReload(),
             "a removed note file counts as another program's change");
    QVERIFY2(!NoteKeeperTester(driver.keeper).reload(), "a reload of a missing file fails");
    QCOMPARE(linesOf(driver.session.notes()), three);
    QCOMPARE(driver.session.currentIndex(), std::size_t(1));
    // Still to be taken in once the file is back.
    QVERIFY2(NoteKeeperTester(driver.keeper).shouldReload(), "the change is still to be taken in");
}

void tst_KeeperSaves::linkInTheNoteFilesPlaceIsNeverFollowed_data()
{
    QTest::addColumn<bool>("dangling");

    QTest::newRow("a dangling link") << true;
    QTest::newRow("a link to another file") << false;
}

// Another program (another user, in a folder they may write) puts a symbolic link where the note
// file was. Even with nothing unsaved the session tells that its notes are nowhere on the disk
// now: the save that a close makes fails, creates nothing at the link's end and writes nothing
// there; a reload reads nothing. Once the user's own file is back, all is as before.
void tst_KeeperSaves::linkInTheNoteFilesPlaceIsNeverFollowed()
{
    QFETCH(bool, dangling);

    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(next);
    const QString target = driver.dir.filePath(dangling ? QStringLiteral("made by a close")
                                                        : QStringLiteral("other.dat"));
    if (!dangling)
        QVERIFY2(writeFile(target, "other\n"), "the link's target can be written");
    QVERIFY2(QFile::remove(driver.path), "the note file can be removed");
    QVERIFY2(QFile::link(target, driver.path), "a link can take the note file's place");
    QVERIFY2(!NoteKeeperTester(driver.keeper).hasUnsavedChanges(),
             "nothing is unsaved before the close");

    const auto saved = NoteKeeperTester(driver.keeper).save();
    QCOMPARE(QFileInfo::exists(target), !dangling);
    if (!dangling)
        QCOMPARE(readFile(target), QByteArray("other\n"));
    QVERIFY2(QFileInfo(driver.path).isSymLink(), "the link stays in the note file's place");
    QVERIFY2(!saved, "a close with nothing unsaved said the notes were saved");
    QCOMPARE(saved.error().kind, FileError::Kind::NotTheNoteFile);
    QVERIFY2(NoteKeeperTester(driver.keeper).noteFileTakenOver(),
             "the session sees the note file taken over");
    QVERIFY2(NoteKeeperTester(driver.keeper).shouldReload(),
             "the link counts as another program's change");
    const auto reloaded = NoteKeeperTester(driver.keeper).reload();
    QVERIFY2(!reloaded, "a reload through the link is refused");
    QCOMPARE(reloaded.error().kind, FileError::Kind::NotTheNoteFile);
    QCOMPARE(linesOf(driver.session.notes()), three);
    QCOMPARE(driver.session.currentIndex(), std::size_t(1));

    // The user's own file back at the name: taken in, and saved as usual.
    QVERIFY2(QFile::remove(driver.path), "the link can be removed");
    QVERIFY2(writeFile(driver.path, fileContent(Lines{"back\x01"})),
             "the user's own file can be put back");
    QVERIFY2(!NoteKeeperTester(driver.keeper).noteFileTakenOver(),
             "the user's own file back is not taken over");
    QVERIFY2(NoteKeeperTester(driver.keeper).reload(), "the user's own file back is taken in");
    QCOMPARE(linesOf(driver.session.notes()), Lines{"back\x01"});
    driver.perform(newNote);
    QCOMPARE(driver.saveAndRead(), (Lines{"back\x01", "New Note 2\x01"}));
}

namespace {

// The version that another program renames over the note file while a save copies the one
// before it.
QString thirdVersionPath;

void landThirdVersionOnce(SaveStep step)
{
    static bool landed = false;
    if (step != SaveStep::ConflictCopied || std::exchange(landed, true))
        return;
    const QString side = thirdVersionPath + QStringLiteral(".sync-tmp");
    if (!writeFile(side, fileContent(Lines{"third\x01"}))
        || ::rename(qPrintable(side), qPrintable(thirdVersionPath)) != 0)
        qFatal("cannot land the third version");
}

} // namespace

// A save that kept two other versions aside tells both, the oldest first, each once.
void tst_KeeperSaves::everyConflictCopyIsToldOnce()
{
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(type("x"));
    const QString incoming = driver.dir.filePath(QStringLiteral("incoming"));
    QVERIFY2(writeFile(incoming, fileContent(Lines{"theirs\x01"})),
             "the other program's version can be written");
    QVERIFY2(::rename(qPrintable(incoming), qPrintable(driver.path)) == 0,
             "the other program's version lands by a rename");

    thirdVersionPath = driver.path;
    setSaveStepHookForTesting(landThirdVersionOnce);
    const Lines saved = driver.saveAndRead();
    setSaveStepHookForTesting(nullptr);
    QCOMPARE(saved, (Lines{"onex\x01", "two\x01", "three\x01"}));

    const std::vector<ConflictCopy> copies = NoteKeeperTester(driver.keeper).takeConflictCopies();
    QCOMPARE(copies.size(), std::size_t(2));
    QCOMPARE(linesOf(readFile(copies[0].fileName)), Lines{"theirs\x01"});
    QCOMPARE(linesOf(readFile(copies[1].fileName)), Lines{"third\x01"});
    QVERIFY2(NoteKeeperTester(driver.keeper).takeConflictCopies().empty(),
             "every conflict copy is told once");
}

// A note file whose name is not UTF-8: a session with nothing unsaved leaves it as it is, and an
// emergency copy is named after the same bytes.
void tst_KeeperSaves::noteFileNameThatIsNotUtf8()
{
    useTemporaryHome();
    const EnvironmentOverride state("XDG_STATE_HOME", QFile::encodeName(stateHome()));
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/m\xe9mo";
    QCOMPARE(mkdir(folder.constData(), 0700), 0);
    // QTemporaryDir finds its files through QFile::decodeName(), which loses these names.
    const auto removeFolders = qScopeGuard([&] {
        std::error_code ignored;
        std::filesystem::remove_all(folder.toStdString(), ignored);
        std::filesystem::remove_all(nativeFileName(emergencyFolder()).toStdString(), ignored);
    });
    const QByteArray path = folder + "/caf\xe9.dat";
    QVERIFY2(writeFileAt(path, fileContent(three)), "the note file can be written");
    struct stat before
    {
    };
    QCOMPARE(stat(path.constData(), &before), 0);

    NoteKeeper keeper;
    QVERIFY2(keeper.load(fileNameFromNative(path)), "a note file whose name is not UTF-8 opens");
    QVERIFY2(NoteKeeperTester(keeper).save(), "the save with nothing unsaved works");
    struct stat after
    {
    };
    QCOMPARE(stat(path.constData(), &after), 0);
    QVERIFY2(after.st_ino == before.st_ino && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec
                     && after.st_mtim.tv_sec == before.st_mtim.tv_sec,
             "a note file with nothing unsaved was written again");

    const Result<QString> copy = NoteKeeperTester(keeper).writeEmergencyCopy();
    QVERIFY2(copy, expecting("the emergency copy is written", copy).constData());
    const QByteArray copyName = nativeFileName(*copy);
    QVERIFY2(copyName.startsWith(QFile::encodeName(emergencyFolder()) + "/caf\xe9.dat.emergency-"),
             copyName.constData());
    QCOMPARE(readFileAt(copyName), fileContent(three));
}

void tst_KeeperSaves::useTemporaryHome()
{
    home = std::make_unique<QTemporaryDir>();
    QVERIFY2(home->isValid(), "a temporary home can be made");
}

void tst_KeeperSaves::emergencyCopyHoldsWhatASaveWrites_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::vector<Step>>("steps");

    QTest::newRow("notes as loaded") << fileContent(three) << std::vector<Step>{};
    QTest::newRow("lone line breaks and no final break")
            << QByteArray("one\x01\ntwo\x02\rthree") << std::vector<Step>{};
    QTest::newRow("typed, added, deleted, priority changed")
            << fileContent(three)
            << std::vector<Step>{type("x"), next, deleteNote, newNote, type(" y"), priority};
    QTest::newRow("one empty note") << QByteArray() << std::vector<Step>{type("z")};
}

// An emergency copy holds every stored note as a save would write it, in a new file only its
// owner may read, in a folder only its owner may enter; the note file is not touched.
void tst_KeeperSaves::emergencyCopyHoldsWhatASaveWrites()
{
    QFETCH(QByteArray, file);
    QFETCH(std::vector<Step>, steps);

    useTemporaryHome();
    const EnvironmentOverride state("XDG_STATE_HOME", QFile::encodeName(stateHome()));
    // A umask that would leave the file readable by all if it were left to decide.
    const mode_t umaskBefore = umask(022);
    const auto restoreUmask = qScopeGuard([&] { umask(umaskBefore); });
    Driver driver;
    QVERIFY2(writeFile(driver.path, file), "the note file can be written");
    QVERIFY2(driver.keeper.load(driver.path), "the note file opens");
    driver.show();
    for (const Step &step : steps)
        driver.perform(step);
    driver.session.storeCurrentNote(driver.editor);

    const QDateTime before = QDateTime::currentDateTime();
    const Result<QString> copy = NoteKeeperTester(driver.keeper).writeEmergencyCopy();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY2(copy, expecting("the emergency copy is written", copy).constData());

    QCOMPARE(QFileInfo(*copy).path(), emergencyFolder());
    const QRegularExpressionMatch match = emergencyName.match(QFileInfo(*copy).fileName());
    QVERIFY2(match.hasMatch() && match.capturedLength() == QFileInfo(*copy).fileName().size(),
             qPrintable(*copy));
    QCOMPARE(match.captured(2), QString());
    const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd-HHmmss");
    QVERIFY2(stamp.secsTo(before) <= 0 && stamp.secsTo(after) >= 0, qPrintable(*copy));
    QCOMPARE(readFile(*copy), fileContent(driver.session.notes().lines()));
    QCOMPARE(modeOf(*copy), QStringLiteral("600"));
    QCOMPARE(modeOf(emergencyFolder()), QStringLiteral("700"));
    QCOMPARE(modeOf(stateHome()), QStringLiteral("700"));
    QCOMPARE(readFile(driver.path), file);

    // A save then writes the very same bytes to the note file.
    if (NoteKeeperTester(driver.keeper).hasUnsavedChanges()) {
        QVERIFY2(NoteKeeperTester(driver.keeper).save(), "the save after the emergency copy works");
        QCOMPARE(readFile(driver.path), readFile(*copy));
    }
}

void tst_KeeperSaves::emergencyCopyFolder_data()
{
    QTest::addColumn<QByteArray>("stateHome"); // null: unset
    QTest::addColumn<QString>("folder"); // under the test's home

    QTest::newRow("XDG_STATE_HOME set")
            << QByteArray("<home>/my state") << QStringLiteral("my state/vpagly");
    QTest::newRow("XDG_STATE_HOME unset") << QByteArray() << QStringLiteral(".local/state/vpagly");
    QTest::newRow("XDG_STATE_HOME empty")
            << QByteArray("") << QStringLiteral(".local/state/vpagly");
    // The rules say a relative path is to be ignored.
    QTest::newRow("XDG_STATE_HOME relative")
            << QByteArray("relative/state") << QStringLiteral(".local/state/vpagly");
}

void tst_KeeperSaves::emergencyCopyFolder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, folder);

    useTemporaryHome();
    const QByteArray homeName = QFile::encodeName(home->path());
    const EnvironmentOverride homeVariable("HOME", homeName);
    const EnvironmentOverride state(
            "XDG_STATE_HOME",
            stateHome.isNull() ? QByteArray() : QByteArray(stateHome).replace("<home>", homeName));
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");

    const Result<QString> copy = NoteKeeperTester(driver.keeper).writeEmergencyCopy();
    QVERIFY2(copy, expecting("the emergency copy is written", copy).constData());
    QCOMPARE(QFileInfo(*copy).path(), home->filePath(folder));
    QCOMPARE(readFile(*copy), fileContent(three));
    QVERIFY2(!QFileInfo::exists(home->filePath("relative")),
             "a relative XDG_STATE_HOME is ignored");
}

// Copies made in the same second, or at a name taken already, each get a new file, and no file
// that was there is written over.
void tst_KeeperSaves::emergencyCopiesNeverShareAName()
{
    useTemporaryHome();
    const EnvironmentOverride state("XDG_STATE_HOME", QFile::encodeName(stateHome()));
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    // The plain names of every second the copies may fall in are taken.
    QVERIFY2(QDir().mkpath(emergencyFolder()), "the emergency folder can be made");
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int second = 0; second < 60; ++second) {
        taken << emergencyFolder() + "/notes.dat.emergency-"
                         + now.addSecs(second).toString("yyyyMMdd-HHmmss");
        QVERIFY2(writeFile(taken.last(), "taken"), "a taken name can be written");
    }

    const Result<QString> first = NoteKeeperTester(driver.keeper).writeEmergencyCopy();
    driver.perform(newNote);
    driver.session.storeCurrentNote(driver.editor);
    const Result<QString> second = NoteKeeperTester(driver.keeper).writeEmergencyCopy();
    QVERIFY2(first && second, "both emergency copies are written");

    const QRegularExpressionMatch firstName = emergencyName.match(*first);
    const QRegularExpressionMatch secondName = emergencyName.match(*second);
    QVERIFY2(firstName.hasMatch() && secondName.hasMatch(), qPrintable(*first + ' ' + *second));
    QCOMPARE(firstName.captured(2), QStringLiteral("-2"));
    // In the same second the next number, in a later one that second's first free name.
    const bool sameSecond = firstName.captured(1) == secondName.captured(1);
    QCOMPARE(secondName.captured(2), sameSecond ? QStringLiteral("-3") : QStringLiteral("-2"));
    QCOMPARE_NE(*first, *second);
    QCOMPARE(readFile(*first), fileContent(three));
    QCOMPARE(readFile(*second), fileContent(driver.session.notes().lines()));
    for (const QString &name : taken)
        QCOMPARE(readFile(name), QByteArray("taken"));
}

void tst_KeeperSaves::emergencyCopyFailures_data()
{
    QTest::addColumn<QString>("fault");

    QTest::newRow("a file where the folder would be") << QStringLiteral("file");
    QTest::newRow("state folder that cannot be written") << QStringLiteral("state read-only");
    QTest::newRow("copy folder that cannot be written") << QStringLiteral("folder read-only");
}

// A copy that cannot be written says so and leaves nothing behind.
void tst_KeeperSaves::emergencyCopyFailures()
{
    QFETCH(QString, fault);

    useTemporaryHome();
    const EnvironmentOverride state("XDG_STATE_HOME", QFile::encodeName(stateHome()));
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    QVERIFY2(QDir().mkpath(stateHome()), "the state folder can be made");
    QVERIFY2(giveToUnprivilegedUser(home->path()) && giveToUnprivilegedUser(stateHome()),
             "the folders can be given to the unprivileged user");
    if (fault == "file")
        QVERIFY2(writeFile(emergencyFolder(), "in the way"),
                 "a file can stand where the folder would be");
    if (fault == "state read-only")
        QVERIFY2(QFile::setPermissions(stateHome(), QFile::ReadOwner | QFile::ExeOwner),
                 "the state folder can be made read-only");
    if (fault == "folder read-only") {
        QVERIFY2(QDir().mkpath(emergencyFolder()), "the emergency folder can be made");
        QVERIFY2(giveToUnprivilegedUser(emergencyFolder()),
                 "the emergency folder can be given to the unprivileged user");
        QVERIFY2(QFile::setPermissions(emergencyFolder(), QFile::ReadOwner | QFile::ExeOwner),
                 "the emergency folder can be made read-only");
    }
    const auto entries = [this] {
        return QDir(stateHome()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
               + QDir(emergencyFolder())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();

    // As a user whom the permission bits stop, as root is not stopped.
    enum { Failed = 0, NoError, WrongError };
    const int result = runInChild(
            [&] {
                const Result<QString> copy = NoteKeeperTester(driver.keeper).writeEmergencyCopy();
                if (copy)
                    return int(NoError);
                return copy.error().kind == FileError::Kind::SaveFailed
                                       && !copy.error().reason.isEmpty()
                                       && copy.error().fileName.startsWith(stateHome())
                               ? int(Failed)
                               : int(WrongError);
            },
            RunAs::Unprivileged);
    QVERIFY2(QFile::setPermissions(stateHome(),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             "the state folder can be made writable again");
    QFile::setPermissions(emergencyFolder(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, int(Failed));
    QCOMPARE(entries(), before);
    QCOMPARE(readFile(driver.path), fileContent(three));
}

QTEST_GUILESS_MAIN(tst_KeeperSaves)
#include "tst_keepersaves.moc"
