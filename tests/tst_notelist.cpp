/*
 * Checks how a list of notes is loaded, edited and saved, against real files in a temporary folder
 * made anew for each test row. A typical test writes bytes, loads them into a NoteFile, edits
 * through notes(), saves, then compares the file, the folder's entries and changedOnDisk(). Tests
 * that need permission bits or a size limit to take effect save in an unprivileged child process,
 * which answers with an exit code. Others hook into the steps of a save; the hooks take only the
 * step, so they share namespace-level variables that have to be set or cleared before the save.
 * Slots ending in _data supply the rows for the test of the same name.
 */
#include "ChildProcess.h"
#include "FileName.h"
#include "NoteFile.h"
#include "NoteFileTesting.h"
#include "NoteFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Test data travels through QVariant, so a type of our own used in addColumn() and QFETCH must be
// declared as a metatype, at global scope and before its first use there.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Lines)

namespace {

// A failed load only prints a warning and the list comes back without lines, so it is the caller's
// next comparison that fails. Tests about the load itself call load() and look at its result
// instead.
NoteFile loadedList(const QString &path)
{
    NoteFile notes;
    const auto loaded = notes.load(path);
    if (!loaded)
        qWarning() << "load failed:" << loaded.error().reason;
    return notes;
}

// One change to a loaded list, as the session makes them.
struct Edit
{
    // Replace uses both index and line, Remove only the index, Append neither: the appended text
    // comes from appendNewNote().
    enum Kind { Replace, Remove, Append };
    Kind kind;
    std::size_t index = 0;
    std::string line;
};
using Edits = std::vector<Edit>;

// Exit codes of a child that checks a fault.
enum ChildResult { FaultReported = 0, NoFailure = 1, FaultNotProduced = 2 };

// What another program may do to the note file while the list is in memory.
enum class OutsideChange {
    // The control case: no change on disk, so the save must make no conflict copy.
    None,
    ReplacedByRename,
    RewrittenOtherSize,
    RewrittenSameSizeOtherTime,
    Vanished,
    ReplacedWithConflictNamesTaken,
    LinkTargetReplaced,
};

// Empty until the hook has run at least once, so a save that fails before its first step is told
// apart from one that stopped at a known step.
std::optional<SaveStep> lastStepReached;

// Each call overwrites the one before: after a failed save the variable holds the last step the
// save got to. recordStep() keeps the whole sequence instead.
void rememberStep(SaveStep step)
{
    lastStepReached = step;
}

// The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file
// type. A failed stat gives mode_t(-1), which no masked mode can equal.
mode_t modeOf(const QString &path)
{
    // With its braces on lines of their own this looks like a type, but it declares a zeroed
    // variable named info; the word struct is needed because stat is also a function.
    struct stat info
    {
    };
    return stat(QFile::encodeName(path), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Rewrites a file in place with content of the same size, then gives it the old modification
// time but one nanosecond: only the time's nanoseconds tell the versions apart.
bool rewriteKeepingSizeAndAlmostTime(const QString &path, const QByteArray &content)
{
    // Taken before the write, since writing sets a new modification time and the old one could not
    // be read afterwards.
    struct stat before
    {
    };
    const QByteArray name = QFile::encodeName(path);
    // Content of another size is refused before anything is written: the size would then tell the
    // versions apart and the nanoseconds would no longer be what is tested.
    if (stat(name, &before) != 0 || before.st_size != content.size() || !writeFile(path, content))
        return false;
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time from before the write.
    timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    // Flipping the lowest bit moves the time by one either way and stays in range: 500 becomes
    // 501, 501 becomes 500, and the largest value, 999999999, is odd and becomes 999999998. Adding
    // one could overflow into an invalid time.
    times[1].tv_nsec ^= 1;
    // AT_FDCWD only matters for a relative path. The 0 for flags means that a symbolic link is
    // followed, as stat above does.
    return utimensat(AT_FDCWD, name, times, 0) == 0;
}

// Another program's version put in place as sync tools and editors do: a new file renamed over.
bool replaceByRename(const QString &path, const QByteArray &content)
{
    // The side file lies in the same folder, so the rename stays within one file system and
    // replaces the target in one step. On success its name is gone again, and listings of the
    // folder show no trace of it.
    const QString side = path + QStringLiteral(".sync-tmp");
    return writeFile(side, content)
           && QFile::setPermissions(side, QFile::ReadOwner | QFile::WriteOwner)
           && std::rename(QFile::encodeName(side), QFile::encodeName(path)) == 0;
}

// Whatever stands in the way of a save by rename, so that the note file is rewritten in place.
// (A name taken at the temporary file's place is no such thing: the save takes a random name.)
enum class Obstacle {
    // A save by rename has to create its temporary file in this folder, which the missing write
    // permission forbids.
    FolderNotWritable,
    // A rename would give the new notes to one name only and leave the old ones under the other.
    SecondName, // a hard link
};

// What a child that saves in place found. Every check has its own code, so a failure says where.
enum InPlaceOutcome {
    // The values run from 0 without a gap, because inPlaceOutcomeName() uses them as indexes. They
    // travel as the child's exit code.
    SavedInPlace = 0,
    CannotPrepare,
    InPlaceSaveFailed,
    WrongContent,
    WrongLength,
    OtherFileNow,
    NotTheStepsOfAnInPlaceSave,
    OwnWriteSeenAsOutsideChange,
    FolderChanged,
    SecondNameHasOldNotes,
    NextSaveWrong,
};

// Turns the child's exit code into words, so that a failed comparison prints the reason and not a
// number. The strings are static, so the pointer stays valid.
const char *inPlaceOutcomeName(int outcome)
{
    // In the order of InPlaceOutcome: a new outcome needs its text at the same position, and one
    // added at the end also moves the upper bound in the last line of this function.
    static const char *const names[] = {"saved in place",
                                        "cannot prepare",
                                        "save failed",
                                        "wrong content",
                                        "wrong length",
                                        "another file now has the name",
                                        "not the steps of a save in place",
                                        "own write seen as an outside change",
                                        "folder changed",
                                        "second name has the old notes",
                                        "next save wrong"};
    // This code and the next belong to runInChild(), not to InPlaceOutcome, so they are sorted out
    // before the number is used as an index.
    if (outcome == ChildDidNotExit)
        return "child died";
    if (outcome == CannotDropPrivileges)
        return "cannot become an unprivileged user";
    // The bounds check keeps an unexpected exit code from reading past the array.
    return outcome >= 0 && outcome <= NextSaveWrong ? names[outcome] : "unknown";
}

// Grows with every step of every save while recordStep() is the hook, so it has to be cleared
// before the save whose steps are to be compared.
std::vector<SaveStep> stepsTaken;

// Keeps order and repeats, so a test can ask for the exact sequence and also notice a step too
// many.
void recordStep(SaveStep step)
{
    stepsTaken.push_back(step);
}

// Tells whether a path still leads to the same file: writing in place keeps the inode, a rename
// brings another. 0 means that stat failed.
ino_t inodeOf(const QString &path)
{
    struct stat info
    {
    };
    return stat(QFile::encodeName(path), &info) == 0 ? info.st_ino : 0;
}

// What another program does to the note file while a save runs, at the moment the save's step
// hook names: no timing decides whether it lands between the save's looks.
enum class Landing {
    ThirdVersionAfterTheCopy, // a new file renamed over it once its other version is copied
    ThirdVersionAfterTheLastLook, // the same after the save's last look before its rename
    FirstVersionAfterTheLastLook, // the file was gone; a new one comes after the last look
    RewrittenDuringTheFirstCopy, // more written in place while its version is copied, once
    RewrittenDuringEveryCopy, // ... while every copy of it is made
};

struct LandingScript
{
    // The defaults are only placeholders; a test assigns the whole script before it installs the
    // hook.
    Landing landing = Landing::ThirdVersionAfterTheCopy;
    QString path;
    // Counts the changes made so far. land() uses it to act only once where that is wanted, to
    // number appended lines, and the test reads it to see that anything happened at all.
    int landed = 0;
};
// Shared between the test, which fills it in, and land(), which receives nothing but the step.
LandingScript script;

// Adds to the same file, keeping its inode, as a program does that is still writing. The file is
// closed, and so flushed, when the function returns, so the bytes are there before the save goes
// on.
bool appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// The number makes each landing recognisable in the copies: appendedLine(2) is "more 2", the byte
// 0x01, then CR LF.
QByteArray appendedLine(int number)
{
    return "more " + QByteArray::number(number) + "\x01\r\n";
}

// Runs inside save() at every step it reports. A step that is not the script's moment returns at
// once; only a change really made gets to the end, where it is counted.
void land(SaveStep step)
{
    const bool afterCopy = step == SaveStep::ConflictCopied;
    const bool afterLastLook = step == SaveStep::ReadyToRename;
    bool done = true;
    switch (script.landing) {
    case Landing::ThirdVersionAfterTheCopy:
        // Renames a third version in after the copying is done, so the copy just made no longer
        // matches what the name leads to. Acting once keeps a repeated step from bringing a
        // fourth.
        if (afterCopy && script.landed == 0)
            done = replaceByRename(script.path, "third\x01\r\n");
        else
            return;
        break;
    case Landing::ThirdVersionAfterTheLastLook:
    case Landing::FirstVersionAfterTheLastLook:
        // Both cases do the same thing at the same moment; they differ in what the test did
        // before, which either left a version in place or deleted the file.
        if (afterLastLook && script.landed == 0)
            done = replaceByRename(script.path, "third\x01\r\n");
        else
            return;
        break;
    case Landing::RewrittenDuringTheFirstCopy:
        // Disturbs only the first copy: the next attempt finds the file at rest and can be
        // complete.
        if (afterCopy && script.landed == 0)
            done = appendTo(script.path, appendedLine(1));
        else
            return;
        break;
    case Landing::RewrittenDuringEveryCopy:
        if (afterCopy)
            done = appendTo(script.path, appendedLine(script.landed + 1));
        else
            return;
        break;
    }
    // A hook has no way to return an error to the test. Going on would check a save that nothing
    // had disturbed, so the program is ended here.
    if (!done)
        qFatal("the other program's change could not be made");
    // Counted after the change, so the cases above see 0 at the first landing.
    ++script.landed;
}

// A conflict copy as a test expects it: the bytes it holds and whether it may be incomplete.
using ExpectedCopies = std::vector<std::pair<QByteArray, bool>>;

} // namespace

// These types live in the unnamed namespace, yet the macro specialises a Qt template and has to
// stand outside it, after the types are complete.
Q_DECLARE_METATYPE(Obstacle)
Q_DECLARE_METATYPE(Landing)
Q_DECLARE_METATYPE(ExpectedCopies)
Q_DECLARE_METATYPE(OutsideChange)
Q_DECLARE_METATYPE(Edits)

class tst_NoteList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before all tests, and init() before each test function and each of
    // its data rows.
    void initTestCase();
    void init();

    void fileName_data();
    void fileName();
    void moveKeepsEveryLine_data();
    void moveKeepsEveryLine();
    void fileNameBytesSurviveTheRoundTrip_data();
    void fileNameBytesSurviveTheRoundTrip();
    void fileNameThatIsNotUtf8LoadsAndSaves_data();
    void fileNameThatIsNotUtf8LoadsAndSaves();
    void load_data();
    void load();
    void saveWritesEveryLineWithCrLf_data();
    void saveWritesEveryLineWithCrLf();
    void saveThenLoadGivesTheSameLines();
    void loadThenSaveKeepsTheBytes();
    void changes();
    void saveAfterEdits_data();
    void saveAfterEdits();
    void fileLargerThanItsSizeLoadsWhole();

    void loadFailures_data();
    void loadFailures();
    void unreadableFileIsALoadFailure();
    void saveFailures_data();
    void saveFailures();
    void saveFailingHalfWayKeepsTheOldFile();
    void saveKeepsPermissions();
    void saveKeepsTheOwner();
    void saveInPlaceWhereNoRenameCan_data();
    void saveInPlaceWhereNoRenameCan();
    void saveThroughSymbolicLink_data();
    void saveThroughSymbolicLink();
    void saveKeepsAConflictCopy_data();
    void saveKeepsAConflictCopy();
    void versionsLandingDuringTheSave_data();
    void versionsLandingDuringTheSave();

private:
    // Replaced by init() for each row. Dropping the old object deletes its folder, so no file of
    // one row can be seen by the next.
    std::unique_ptr<QTemporaryDir> dir;
    // Usable only once init() has made the folder, as dir is null before.
    QString notePath() const { return dir->filePath("notes.dat"); }
    // Hidden entries are included, so a temporary file left behind under a name with a leading dot
    // makes a comparison fail too.
    QStringList dirEntries() const
    {
        return QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

void tst_NoteList::initTestCase()
{
    // Far from UTC, so that a conflict copy named by UTC instead of local time shows.
    qputenv("TZ", "VPG-5:30");
    // Makes the C library read TZ anew. In POSIX notation the sign counts westwards, so -5:30 puts
    // local time five and a half hours ahead: 00:00 UTC is 05:30 here. It has to come before the
    // first conversion to local time.
    tzset();
}

void tst_NoteList::init()
{
    // The new folder is made before the old one is deleted, because the assignment destroys the
    // previous object last.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(),
             qPrintable(QStringLiteral("a temporary folder is made: %1").arg(dir->errorString())));
    // Children that dropped their privileges work in the folder as its owner.
    QVERIFY2(giveToUnprivilegedUser(dir->path()), "the folder goes to the unprivileged user");
}

void tst_NoteList::fileName_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain name") << QStringLiteral("VPagly.dat");
    QTest::newRow("name with a blank") << QStringLiteral("my notes.dat");
    // Would come back as "notes.dat" if load() cleaned the path; the test wants the text as given.
    QTest::newRow("dot-slash") << QStringLiteral("./notes.dat");
}

void tst_NoteList::fileName()
{
    QFETCH(QString, name);

    // A relative name is looked up in the current folder, and kept as given.
    const QString previous = QDir::currentPath();
    // The process has only one current folder, so it is remembered above and set back as soon as
    // the load is over.
    QVERIFY2(QDir::setCurrent(dir->path()), "the test folder becomes the current folder");
    QVERIFY2(writeFile(name, "x\x01\r\n"), "the note file is written");

    NoteFile notes;
    const auto loaded = notes.load(name);
    // Set back before the result is checked: a failing QVERIFY2 returns from the test at once and
    // would leave the process in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    QVERIFY2(loaded,
             expecting("a relative name loads from the current folder", loaded).constData());
    QCOMPARE(notes.fileName(), name);
    // The byte 0x01 at the end is part of the line as the list holds it; only the break is taken
    // off.
    QCOMPARE(linesOf(notes), Lines{"x\x01"s});
}

void tst_NoteList::fileNameBytesSurviveTheRoundTrip_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QString>("name");

    // A byte that is no part of valid UTF-8 stands for itself as U+DC00 + the byte.
    const auto escaped = [](std::initializer_list<int> bytes) {
        // Builds one UTF-16 unit per byte: 0xE9 becomes U+DCE9. These are lone low surrogates,
        // which valid UTF-8 cannot produce, so they cannot be mixed up with a real character.
        QString name;
        for (const int byte : bytes)
            name += QChar(char16_t(0xDC00 + byte));
        return name;
    };
    QTest::newRow("ASCII") << QByteArray("notes.dat") << QStringLiteral("notes.dat");
    QTest::newRow("UTF-8 of two bytes")
            << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("UTF-8 of three bytes") << QByteArray("\xe2\x82\xac") << QString(QChar(0x20AC));
    QTest::newRow("UTF-8 of four bytes, a surrogate pair")
            << QByteArray("\xf0\x9f\x93\x9d") << QString::fromUcs4(U"\U0001F4DD");
    // 0xE9 would open a three-byte sequence, but the dot after it cannot continue one. Only this
    // byte is escaped and ".dat" stays as it is.
    QTest::newRow("Latin-1 byte") << QByteArray(
            "caf\xe9.dat") << QStringLiteral("caf") + escaped({0xE9}) + QStringLiteral(".dat");
    QTest::newRow("lone 0xFF") << QByteArray("\xff") << escaped({0xFF});
    QTest::newRow("stray continuation byte") << QByteArray("a\x80") << "a" + escaped({0x80});
    QTest::newRow("two-byte sequence cut at the end")
            << QByteArray("a\xc3") << "a" + escaped({0xC3});
    // The two bytes of the broken sequence are escaped one by one, and the x that ended it is kept
    // as a character.
    QTest::newRow("three-byte sequence cut before ASCII")
            << QByteArray("\xe2\x82x") << escaped({0xE2, 0x82}) + "x";
    QTest::newRow("four-byte sequence cut at the end")
            << QByteArray("\xf0\x9f\x93") << escaped({0xF0, 0x9F, 0x93});
    // Decoded naively these bytes give U+DC80, which is the escape for the single byte 0x80: three
    // bytes would come back as one. Each of them must be escaped by itself.
    QTest::newRow("encoded low surrogate, as an escape looks in UTF-8")
            << QByteArray("\xed\xb2\x80") << escaped({0xED, 0xB2, 0x80});
    // The same form with the other half of a surrogate pair, U+D800, which is no character in
    // UTF-8 either.
    QTest::newRow("encoded high surrogate")
            << QByteArray("\xed\xa0\x80") << escaped({0xED, 0xA0, 0x80});
    // A lenient decoder reads this pair as U+002F, a slash, and so turns one name into a path with
    // two parts.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << escaped({0xC0, 0xAF});
    // The four bytes spell U+110000, the first number past the end of Unicode.
    QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << escaped({0xF4, 0x90, 0x80, 0x80});
    // After an escape the decoder has to start afresh at the very next byte and still find the
    // two-byte character there.
    QTest::newRow("valid sequence right after an invalid byte")
            << QByteArray("\xff\xc3\xa9") << escaped({0xFF}) + QChar(0xE9);
    // In UTF-16 the character is D83D DCDD, and its second half looks just like the escape for
    // 0xDD. Followed by DCB2, the way back must take the first two units as a pair and only the
    // third as the byte 0xB2.
    QTest::newRow("escaped byte right after a surrogate pair")
            << QByteArray("\xf0\x9f\x93\x9d\xb2")
            << QString::fromUcs4(U"\U0001F4DD") + escaped({0xB2});
    QByteArray everyByte;
    QString everyName;
    // Starts at 1, as a NUL cannot be part of a Linux name. The slash is included, since whole
    // paths are converted too.
    for (int byte = 1; byte < 256; ++byte) {
        everyByte += char(byte);
        // Every byte from 0x80 on is followed by one that cannot continue it.
        everyName += byte < 0x80 ? QChar(char16_t(byte)) : QChar(char16_t(0xDC00 + byte));
    }
    QTest::newRow("every byte but NUL, in order") << everyByte << everyName;
}

// Any bytes a Linux name may hold come back as they were; valid UTF-8 decodes as usual.
void tst_NoteList::fileNameBytesSurviveTheRoundTrip()
{
    QFETCH(QByteArray, native);
    QFETCH(QString, name);

    // Each direction is compared with a fixed value before both are chained: two conversions with
    // matching errors could pass the round trip alone.
    QCOMPARE(fileNameFromNative(native), name);
    QCOMPARE(nativeFileName(name), native);
    QCOMPARE(nativeFileName(fileNameFromNative(native)), native);
}

void tst_NoteList::fileNameThatIsNotUtf8LoadsAndSaves_data()
{
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<QByteArray>("fileName");

    QTest::newRow("UTF-8 name") << QByteArray("notes") << QByteArray("caf\xc3\xa9.dat");
    QTest::newRow("Latin-1 name") << QByteArray("notes") << QByteArray("caf\xe9.dat");
    QTest::newRow("lone 0xFF") << QByteArray("notes") << QByteArray("\xff");
    QTest::newRow("cut UTF-8 sequence") << QByteArray("notes") << QByteArray("n\xe2\x82.dat");
    QTest::newRow("bytes like an encoded surrogate")
            << QByteArray("notes") << QByteArray("\xed\xb2\x80.dat");
    // Here the odd byte is in the folder, so the file can only be found if the whole path is
    // converted and not just its last part.
    QTest::newRow("Latin-1 folder name") << QByteArray("m\xe9mo") << QByteArray("notes.dat");
}

// A note file whose name is not UTF-8 loads, saves by rename, keeps another program's version
// aside under a name of the same bytes, and is not taken for changed by its own saves.
void tst_NoteList::fileNameThatIsNotUtf8LoadsAndSaves()
{
    QFETCH(QByteArray, folderName);
    QFETCH(QByteArray, fileName);

    // The path is put together as bytes; a detour through a QString made by QFile would already
    // lose the names under test.
    const QByteArray folder = QFile::encodeName(dir->path()) + '/' + folderName;
    QCOMPARE(mkdir(folder.constData(), 0755), 0);
    // QTemporaryDir finds its files through QFile::decodeName(), which loses these names.
    const auto removeFolder = qScopeGuard([&] {
        std::error_code ignored;
        // Works on the raw bytes and reports errors through a code instead of throwing. As a scope
        // guard it also runs when a check fails and the test returns early.
        std::filesystem::remove_all(folder.toStdString(), ignored);
    });
    const QByteArray path = folder + '/' + fileName;
    QVERIFY2(writeFileAt(path, "mine\x01\r\n"), "the note file is written");

    NoteFile notes;
    // From here on the name passes through the program as a QString with escapes, and the native
    // bytes have to come out of it again.
    const auto loaded = notes.load(fileNameFromNative(path));
    QVERIFY2(loaded, expecting("the note file loads by its name", loaded).constData());
    QCOMPARE(nativeFileName(notes.fileName()), path);
    QCOMPARE(linesOf(notes), Lines{"mine\x01"});
    // A starting point for the later checks: a list that saw a change here would also pass the
    // check after the foreign rename, for the wrong reason.
    QVERIFY2(!notes.changedOnDisk(), "the loaded file is not taken for changed");
    notes.notes().appendNewNote();
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("the list saves under the same name", saved).constData());
    // The list had one note, so the appended one is number 2.
    QCOMPARE(readFileAt(path), QByteArray("mine\x01\r\nNew Note 2\x01\r\n"));
    // Exactly one entry: the temporary file of the save is gone, and the new notes did not go to a
    // file with a re-encoded name.
    QCOMPARE(entriesAt(folder), QList<QByteArray>{fileName});
    QVERIFY2(!notes.changedOnDisk(), "the save's own write is not taken for a change");

    // Another program's version, put in place by a rename.
    const QByteArray theirs("theirs\x02\r\n");
    QVERIFY2(writeFileAt(folder + "/incoming", theirs), "another program's version is written");
    // Renamed by bytes with the C function, within the same folder, so the foreign version
    // replaces the note file in one step.
    QCOMPARE(std::rename(folder + "/incoming", path.constData()), 0);
    QVERIFY2(notes.changedOnDisk(), "the list sees the other program's version");
    notes.notes().appendNewNote();
    const auto conflictSave = notes.save();
    QVERIFY2(conflictSave,
             expecting("the list saves and keeps the other version aside", conflictSave)
                     .constData());
    // Turned back into bytes before it is used, because the copy carries the odd bytes of the note
    // file in its own path.
    const QByteArray copy = nativeFileName(firstConflictCopy(notes));
    QVERIFY2(copy.startsWith(path + ".conflict-"),
             ("the copy is named after the note file, with .conflict-: " + copy).constData());
    QCOMPARE(readFileAt(copy), theirs);
    // Compared with the list in memory, which by now holds the loaded note and two appended ones.
    QCOMPARE(readFileAt(path), fileContent(notes.notes().lines()));
    // Cutting folder.size() + 1 characters takes off the folder and its slash and leaves the bare
    // name. Two entries mean one copy and no leftovers.
    QCOMPARE(entriesAt(folder), (QList<QByteArray>{fileName, copy.mid(folder.size() + 1)}));
    QVERIFY2(!notes.changedOnDisk(), "after the save, the note file is the list's own");
}

void tst_NoteList::load_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<Lines>("lines");

    // The s suffix matters in this table: it makes strings of known length, while a plain literal
    // would end at the first NUL and the rows about NUL would test nothing.
    QTest::newRow("CR LF") << "a\r\n"s << Lines{"a"};
    QTest::newRow("no final break") << "a"s << Lines{"a"};
    QTest::newRow("empty line between") << "a\r\n\r\n"s << Lines{"a", ""};
    QTest::newRow("lone CR") << "a\rb\r"s << Lines{"a", "b"};
    QTest::newRow("lone LF") << "a\nb\n"s << Lines{"a", "b"};
    // Only CR LF in this order is a single break. LF ends "a", then the CR ends a line with
    // nothing in it.
    QTest::newRow("LF CR is two breaks") << "a\n\rb"s << Lines{"a", "", "b"};
    QTest::newRow("mixed") << "a\r\nb\nc\rd"s << Lines{"a", "b", "c", "d"};
    QTest::newRow("NUL ends the content") << "a\r\nb\0c\r\nd\r\n"s << Lines{"a", "b"};
    // With the NUL as the first byte there is no content at all, so the result is the same as for
    // the empty file below: one note with only the byte 0x01.
    QTest::newRow("NUL first") << "\0a\r\n"s << Lines{"\x01"};
    // A single break is content: it gives one line of zero bytes, unlike an empty file, which
    // gives a line holding 0x01.
    QTest::newRow("one empty line") << "\r\n"s << Lines{""};
    QTest::newRow("empty file is one empty note") << ""s << Lines{"\x01"};
    QTest::newRow("high bytes") << "\x80\xff\x02\r\n"s << Lines{"\x80\xff\x02"};
    // The file is read and cut in pieces of 256 KiB: a break or a line may straddle two of them.
    constexpr std::size_t ReadSize = 256 * 1024;
    // One byte less than a read, that is 262,143: the byte after it is the last of the first read
    // and the one after that the first of the second.
    const std::string chunk(ReadSize - 1, 'x');
    // CR ends the first read and LF begins the second. Taking them for two breaks would put an
    // empty line between the chunk and "b".
    QTest::newRow("CR LF across two reads") << chunk + "\r\nb"s << Lines{chunk, "b"};
    // The CR is the last byte read so far, so whether it stands alone is known only once the "b"
    // of the next read is seen.
    QTest::newRow("lone CR ending a read") << chunk + "\rb"s << Lines{chunk, "b"};
    // The y is the last byte of the first read and the z the first of the second; both must end up
    // in one line.
    QTest::newRow("line across two reads") << chunk + "yz\r\n"s << Lines{chunk + "yz"};
    QTest::newRow("NUL in the second read") << chunk + "y\0z"s << Lines{chunk + "y"};
    // A NUL in an early piece ends the content: the lines in the pieces after it are not notes.
    const std::string laterReads = std::string(ReadSize, 'y') + "\r\nlost\x01\r\n"
                                   + std::string(ReadSize + 70000, 'z') + "\r\nlost too\x01\r\n";
    QTest::newRow("NUL in the first of several reads")
            << "a\r\nb\0c\r\n"s + laterReads << Lines{"a", "b"};
    // The NUL takes the place 262,143, counted from 0, so the search has to cover the very last
    // byte of a read.
    QTest::newRow("NUL as the last byte of the first read")
            << chunk + '\0' + laterReads << Lines{chunk};
    // The CR ends its line and waits for a possible LF, but the next byte is a NUL. The LF behind
    // it is past the end of the content and adds no line.
    QTest::newRow("NUL after a CR that ends the first read")
            << chunk + "\r\0\nlost"s + laterReads << Lines{chunk};
    QTest::newRow("NUL in a middle read")
            << chunk + "\r\n" + std::string(ReadSize + 70000, 'm') + "\r\nw\0"s + laterReads
            << Lines{chunk, std::string(ReadSize + 70000, 'm'), "w"};
}

void tst_NoteList::load()
{
    QFETCH(std::string, content);
    QFETCH(Lines, lines);

    QVERIFY2(writeFile(notePath(), bytes(content)), "the note file is written");
    NoteFile notes;
    const auto loaded = notes.load(notePath());
    QVERIFY2(loaded, expecting("the file loads", loaded).constData());
    // The whole list is compared, so a line too many from after a NUL shows as well as a missing
    // one.
    QCOMPARE(linesOf(notes), lines);
}

void tst_NoteList::saveWritesEveryLineWithCrLf_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<std::string>("saved");

    // The content has no break at its end; the save adds one, so the last line is written like the
    // others.
    QTest::newRow("one line") << "a\x01"s
                              << "a\x01\r\n"s;
    QTest::newRow("breaks normalised") << "a\nb\rc"s
                                       << "a\r\nb\r\nc\r\n"s;
    // The empty line stays empty: a save does not add the byte 0x01 to a line that came without
    // it.
    QTest::newRow("one empty line") << "\r\n"s
                                    << "\r\n"s;
}

void tst_NoteList::saveWritesEveryLineWithCrLf()
{
    QFETCH(std::string, content);
    QFETCH(std::string, saved);

    QVERIFY2(writeFile(notePath(), bytes(content)), "the note file is written");
    NoteFile notes = loadedList(notePath());
    const auto saving = notes.save();
    QVERIFY2(saving, expecting("the list saves", saving).constData());
    QCOMPARE(readFile(notePath()), bytes(saved));
    // Only the note file is left: the save cleans up its temporary file and makes no copy when
    // nobody else wrote.
    QCOMPARE(dirEntries(), QStringList{"notes.dat"});
}

void tst_NoteList::saveThenLoadGivesTheSameLines()
{
    // A fixed seed gives the same contents in each run, so a failure can be repeated.
    QRandomGenerator random(42);
    std::string plain;
    // NUL is left out because it ends the content, CR and LF because they would split a line. 253
    // byte values remain.
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n')
            plain += char(c);
    }
    for (int round = 0; round < 50; ++round) {
        std::string content;
        // One to 29 lines. Zero would not survive the round trip, since an empty file loads as one
        // note.
        Lines lines(random.bounded(1, 30));
        for (std::string &line : lines) {
            // Lengths from 0 to 19, so empty lines turn up among the others.
            line.resize(random.bounded(20));
            for (char &c : line)
                c = plain[random.bounded(int(plain.size()))];
            content += line + "\r\n";
        }
        QVERIFY2(writeFile(notePath(), bytes(content)), "the note file is written");
        NoteFile notes = loadedList(notePath());
        QCOMPARE(linesOf(notes), lines);
        const auto saved = notes.save();
        QVERIFY2(saved, expecting("the list saves", saved).constData());
        // The content was built with CR LF after every line, the form a save writes, so the file
        // must come out byte for byte as it went in.
        QCOMPARE(readFile(notePath()), bytes(content));
        // A new list reads the file from disk, so nothing that the saving list still holds in
        // memory can hide an error.
        QCOMPARE(linesOf(loadedList(notePath())), lines);
    }
}

void tst_NoteList::loadThenSaveKeepsTheBytes()
{
    // Mixes endings on purpose: lines closed by 0x01 or 0x02, one that is nothing but 0x01, and
    // one that is empty, with control characters inside the text.
    const QByteArray content("first\x01\r\nsecond\t\bline\x02\r\n\x01\r\n\r\n");
    QVERIFY2(writeFile(notePath(), content), "the note file is written");
    const auto saved = loadedList(notePath()).save();
    QVERIFY2(saved, expecting("the loaded list saves", saved).constData());
    QCOMPARE(readFile(notePath()), content);
}

void tst_NoteList::changes()
{
    QVERIFY2(writeFile(notePath(), "one\x01\r\n"), "the note file is written");
    NoteFile notes = loadedList(notePath());

    notes.notes().appendNewNote();
    // The number is the count after appending: one note was there, so the new one is number 2.
    QCOMPARE(linesOf(notes), (Lines{"one\x01", "New Note 2\x01"}));
    notes.notes().appendNewNote();
    notes.notes().replace(0, "changed\x02");
    // At this point the list is "changed", "New Note 2", "New Note 3". Removing index 1 takes out
    // number 2 and number 3 moves up to its place.
    notes.notes().remove(1);
    QCOMPARE(notes.notes().count(), 2u);
    QCOMPARE(notes.notes().line(0), "changed\x02"s);
    // The number is only text: after a delete it may repeat.
    notes.notes().appendNewNote();
    QCOMPARE(linesOf(notes), (Lines{"changed\x02", "New Note 3\x01", "New Note 3\x01"}));
    // The argument is the number of notes already there, so 3 gives the text for the fourth.
    QCOMPARE(newNoteLine(3), "New Note 4\x01"s);
}

void tst_NoteList::saveAfterEdits_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<std::string>("saved");

    const std::string abc = "a\r\nb\r\nc\r\n";
    QTest::newRow("unchanged") << abc << Edits{} << abc;
    QTest::newRow("middle line replaced")
            << abc << Edits{{Edit::Replace, 1, "B"}} << "a\r\nB\r\nc\r\n"s;
    // A replaced line comes from its own bytes even when they equal the old ones; the result must
    // not differ from the unchanged file.
    QTest::newRow("replaced by its own bytes") << abc << Edits{{Edit::Replace, 2, "c"}} << abc;
    QTest::newRow("replaced by an empty line")
            << abc << Edits{{Edit::Replace, 0, ""}} << "\r\nb\r\nc\r\n"s;
    // Indexes count in the list as it stands after the edits before: once "a" is gone, index 1 is
    // "c" and no longer "b".
    QTest::newRow("first and last removed")
            << abc << Edits{{Edit::Remove, 0, ""}, {Edit::Remove, 1, ""}} << "b\r\n"s;
    QTest::newRow("lines swapped")
            << abc << Edits{{Edit::Replace, 0, "b"}, {Edit::Replace, 1, "a"}} << "b\r\na\r\nc\r\n"s;
    // Only the last state counts: neither "x" nor "y" may reach the file once the line is removed.
    QTest::newRow("replaced twice, then removed")
            << abc << Edits{{Edit::Replace, 1, "x"}, {Edit::Replace, 1, "y"}, {Edit::Remove, 1, ""}}
            << "a\r\nc\r\n"s;
    // "b" has no break behind it in the file, so a save that just copies the old bytes would join
    // it with the appended note.
    QTest::newRow("appended to a file without a final break")
            << "a\r\nb"s << Edits{{Edit::Append, 0, ""}} << "a\r\nb\r\nNew Note 3\x01\r\n"s;
    QTest::newRow("lone breaks become CR LF")
            << "a\nb\rc\r\nd"s << Edits{{Edit::Replace, 2, "C"}} << "a\r\nb\r\nC\r\nd\r\n"s;
    // In the file "b" is followed by a NUL and not by CR LF. The break must be added, and "c" must
    // not come back.
    QTest::newRow("line before a NUL, then the lines after it")
            << "a\r\nb\0c\r\n"s << Edits{{Edit::Append, 0, ""}} << "a\r\nb\r\nNew Note 3\x01\r\n"s;
    // An empty file loads as one note, so index 0 exists and can be replaced, and the appended
    // note gets number 2.
    QTest::newRow("the empty file's note replaced")
            << ""s << Edits{{Edit::Replace, 0, "x\x02"}, {Edit::Append, 0, ""}}
            << "x\x02\r\nNew Note 2\x01\r\n"s;
    // Lines without CR LF after them in the file each go out in two pieces: thousands of them
    // take many batches of writes.
    std::string lfLines, crLfLines;
    // Both strings grow together, one as it is loaded and one as it has to be saved: "0", "1", up
    // to "2999".
    for (int i = 0; i < 3000; ++i) {
        lfLines += std::to_string(i) + '\n';
        crLfLines += std::to_string(i) + "\r\n";
    }
    QTest::newRow("3,000 lines with LF") << lfLines << Edits{} << crLfLines;
    // The first line is "0" with CR LF, three bytes, and substr(3) cuts off just that.
    QTest::newRow("3,000 lines with LF, the first removed")
            << lfLines << Edits{{Edit::Remove, 0, ""}} << crLfLines.substr(3);
}

// Unchanged lines are written from the file's bytes, changed ones from their own: whatever the
// mix, the file holds every line with CR LF, in order.
void tst_NoteList::saveAfterEdits()
{
    QFETCH(std::string, content);
    QFETCH(Edits, edits);
    QFETCH(std::string, saved);

    QVERIFY2(writeFile(notePath(), bytes(content)), "the note file is written");
    NoteFile notes = loadedList(notePath());
    for (const Edit &edit : edits) {
        // The edits are applied one after another to the same list, so their order in the row
        // matters.
        switch (edit.kind) {
        case Edit::Replace:
            notes.notes().replace(edit.index, edit.line);
            break;
        case Edit::Remove:
            notes.notes().remove(edit.index);
            break;
        case Edit::Append:
            notes.notes().appendNewNote();
            break;
        }
    }
    const auto saving = notes.save();
    QVERIFY2(saving, expecting("the edited list saves", saving).constData());
    QCOMPARE(readFile(notePath()), bytes(saved));
    // The list in memory must also give the right bytes after the save, though its unchanged lines
    // relied on bytes of the file that was just replaced.
    QCOMPARE(fileContent(notes.notes().lines()), bytes(saved));
    // Saving twice without a change shows that the first save left the list in a state that can be
    // written again, with the same result.
    const auto savedAgain = notes.save();
    QVERIFY2(savedAgain, expecting("the list saves again", savedAgain).constData());
    QCOMPARE(readFile(notePath()), bytes(saved));
}

// A file whose size says less than it holds (as /proc's files say 0) is read to its end.
void tst_NoteList::fileLargerThanItsSizeLoadsWhole()
{
    const QString path = QStringLiteral("/proc/version");
    QFile file(path);
    // Where this file is missing, or gives its true size, the case cannot be tested, and skipping
    // is more honest than passing.
    if (!file.open(QIODevice::ReadOnly) || file.size() != 0)
        QSKIP("no file here says it is empty while it is not");
    QByteArray content = file.readAll();
    QVERIFY2(content.endsWith('\n'), "the file ends with a line break");
    // The break is not part of the line, so it is taken off the expected text.
    content.chop(1);

    NoteFile notes;
    const auto loaded = notes.load(path);
    QVERIFY2(loaded, expecting("the file loads", loaded).constData());
    // The file has a single line. Trusting the size of 0 would give one note as well, but with
    // 0x01 in place of this text, which the next comparison would show.
    QCOMPARE(notes.notes().count(), 1u);
    QCOMPARE(QByteArrayView(notes.notes().line(0)), QByteArrayView(content));
}

void tst_NoteList::loadFailures_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("folder named as the note file") << QStringLiteral("folder");
    QTest::newRow("named pipe, which would never end") << QStringLiteral("pipe");
    QTest::newRow("device") << QStringLiteral("device");
}

void tst_NoteList::loadFailures()
{
    QFETCH(QString, kind);

    // For "missing" nothing further is done: the folder is new and the path leads nowhere.
    QString path = dir->filePath("notes.dat");
    if (kind == "folder")
        QVERIFY2(QDir().mkdir(path), "a folder takes the note file's name");
    else if (kind == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path), 0600), 0);
    else if (kind == "device")
        path = QStringLiteral("/dev/zero");

    NoteFile notes;
    const auto loaded = notes.load(path);
    // Each row must fail in the same way: the error names the path that was asked for, while the
    // list stays as new, with no lines and no file name.
    QVERIFY2(!loaded, "the load fails");
    QCOMPARE(loaded.error().kind, FileError::Kind::LoadFailed);
    QCOMPARE(loaded.error().fileName, path);
    QCOMPARE(notes.notes().count(), 0u);
    QCOMPARE(notes.fileName(), QString());
    // Without a loaded file there is no version to compare with, so the answer has to be no even
    // where something exists at the path.
    QVERIFY2(!notes.changedOnDisk(), "a list that failed to load sees no change on disk");
    // A missing file is never created at load.
    QCOMPARE(QFileInfo::exists(path), kind != "missing");
}

void tst_NoteList::unreadableFileIsALoadFailure()
{
    const QByteArray content("secret\x01\r\n");
    QVERIFY2(writeFile(notePath(), content), "the note file is written");
    QVERIFY2(QFile::setPermissions(notePath(), QFile::WriteOwner),
             "the note file is made unreadable");

    const QString path = notePath();
    // Root may read a file whatever its permission bits say, so the load runs in a child that has
    // given up such rights.
    const int result = runInChild(
            [&] {
                // If the file can be read all the same, the fault does not exist here, and a
                // successful load would prove nothing about the handling.
                if (access(QFile::encodeName(path), R_OK) == 0)
                    return FaultNotProduced;
                NoteFile notes;
                const auto loaded = notes.load(path);
                // Only a failure of the right kind counts; an empty list without an error would
                // let the user save over notes that could not be read.
                return !loaded && loaded.error().kind == FileError::Kind::LoadFailed ? FaultReported
                                                                                     : NoFailure;
            },
            RunAs::Unprivileged);
    QCOMPARE(result, int(FaultReported));
    // Needed before the next line, which reads the file in this process to show that the failed
    // load left it alone.
    QVERIFY2(QFile::setPermissions(notePath(), QFile::ReadOwner | QFile::WriteOwner),
             "the note file is made readable again");
    QCOMPARE(readFile(notePath()), content);
}

void tst_NoteList::saveFailures_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("secondName");

    // A read-only note file is refused whichever way the save would take.
    QTest::newRow("read-only note file") << false << false;
    // Replacing a file by rename takes write permission on the folder only, so the save has to
    // look at the note file itself. The folder and the second name call for the other way, writing
    // in place, where the refusal must come as well.
    QTest::newRow("read-only note file in a folder that cannot be written") << true << false;
    QTest::newRow("read-only note file with a second name") << false << true;
}

void tst_NoteList::saveFailures()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, secondName);

    // Kept for the comparisons after the child has ended: neither name may have lost a byte.
    const QByteArray old("old\x01\r\n");
    QVERIFY2(writeFile(notePath(), old), "the note file is written");
    const QString secondPath = dir->filePath("second name.dat");
    // The link is made before the folder loses its write permission, which would forbid a new
    // entry.
    if (secondName)
        QCOMPARE(link(QFile::encodeName(notePath()), QFile::encodeName(secondPath)), 0);
    // The child writes as the file's owner, so only the permission bits can stop it.
    QVERIFY2(giveToUnprivilegedUser(notePath()), "the note file goes to the unprivileged user");
    QVERIFY2(QFile::setPermissions(notePath(), QFile::ReadOwner),
             "the note file is made read-only");
    // The execute bit stays, because without it the files in the folder could not be reached at
    // all.
    if (readOnlyFolder)
        QVERIFY2(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner),
                 "the folder is made read-only");
    // Taken after all preparation, so any difference later comes from the save.
    const QStringList entriesBefore = dirEntries();

    const QString path = notePath();
    const QString folder = dir->path();
    const int result = runInChild(
            [&] {
                // Checks that the row's situation is real: the note file must not be writable, and
                // the folder must be writable exactly when the row does not make it read-only. If
                // both values are equal, the folder is not as wanted.
                const bool canWriteFolder = access(QFile::encodeName(folder), W_OK) == 0;
                if (access(QFile::encodeName(path), W_OK) == 0 || canWriteFolder == readOnlyFolder)
                    return FaultNotProduced;
                NoteFile notes = loadedList(path);
                // Without a change the old content and the refused new one would be the same, and
                // the comparisons in the parent could not tell them apart.
                notes.notes().replace(0, "new\x01");
                const auto saved = notes.save();
                if (saved || saved.error().kind != FileError::Kind::SaveFailed)
                    return NoFailure;
                // A refused save must not cost the user the edit: it is still in the list and can
                // be saved later.
                return notes.notes().line(0) == "new\x01" ? FaultReported : NoFailure;
            },
            RunAs::Unprivileged);
    // Undone before the first comparison, since a failed check returns at once and a folder
    // without write permission could not be emptied by its owner.
    QVERIFY2(QFile::setPermissions(dir->path(),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             "the folder is made writable again");
    QCOMPARE(result, int(FaultReported));
    QCOMPARE(readFile(notePath()), old);
    // Asks the file system for the size as well, so a file cut or extended without new content is
    // noticed.
    QCOMPARE(QFileInfo(notePath()).size(), old.size());
    if (secondName)
        QCOMPARE(readFile(secondPath), old);
    // No temporary file and no conflict copy may stay behind from the refused save.
    QCOMPARE(dirEntries(), entriesBefore);
}

void tst_NoteList::saveInPlaceWhereNoRenameCan_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<bool>("shorter");

    const std::pair<const char *, Obstacle> obstacles[] = {
            {"folder that cannot be written", Obstacle::FolderNotWritable},
            {"second name (hard link)", Obstacle::SecondName},
    };
    // Two obstacles by two lengths give four rows, named by a printf-style format.
    for (const auto &[name, obstacle] : obstacles) {
        // Shorter: the old content's tail must not stay behind the new one.
        QTest::addRow("%s, new notes shorter", name) << obstacle << true;
        // Longer: the file has to grow beyond its old end while it keeps its place.
        QTest::addRow("%s, new notes longer", name) << obstacle << false;
    }
}

// Where a rename cannot put the new notes in place, the note file itself is rewritten: whole,
// exactly as long as the new content, the same file under every name, and the save's own write
// is not taken for another program's change.
void tst_NoteList::saveInPlaceWhereNoRenameCan()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(bool, shorter);

    // A folder below the test's own, so that its permissions can be taken away while the temporary
    // folder stays as it is.
    const QString folder = dir->filePath("notes");
    QVERIFY2(QDir().mkdir(folder), "the notes folder is made");
    const QString path = folder + "/notes.dat";
    const QString secondPath = folder + "/second name.dat";
    // Fifty lines of 60 letters, 0x01 and CR LF make 3,150 bytes. Against them stand the 14 bytes
    // of the two short notes, or the 6 bytes of the old one, so the length changes a lot either
    // way.
    const Lines oldNotes = shorter ? Lines(50, std::string(60, 'o') + '\x01') : Lines{"old\x01"};
    const Lines newNotes = shorter ? Lines{"new\x02", "notes\x01"}
                                   : Lines(50, std::string(60, 'n') + '\x01');
    QVERIFY2(writeFile(path, fileContent(oldNotes)), "the note file is written");
    QVERIFY2(giveToUnprivilegedUser(path), "the note file goes to the unprivileged user");
    switch (obstacle) {
    case Obstacle::FolderNotWritable:
        break;
    case Obstacle::SecondName:
        // Made before the folder changes hands and mode, while this process can still add an entry
        // to it.
        QCOMPARE(link(QFile::encodeName(path), QFile::encodeName(secondPath)), 0);
        break;
    }
    QVERIFY2(giveToUnprivilegedUser(folder), "the notes folder goes to the unprivileged user");
    // Comes last of the preparations, because no entry can be made by the owner afterwards.
    if (obstacle == Obstacle::FolderNotWritable)
        QVERIFY2(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                       | QFile::ExeOther),
                 "the notes folder is made read-only");
    // Names only; together with the inode below it describes what the save in the child must leave
    // as it was.
    const QStringList entriesBefore = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                             | QDir::NoDotAndDotDot);
    // The child compares against this number: the name has to lead to the same file after the
    // save.
    const ino_t inode = inodeOf(path);

    // The permissions of the folder do not bind root, so the save would take the usual way by
    // rename if it ran with root's rights.
    const int outcome = runInChild(
            [&] {
                NoteFile notes;
                if (!notes.load(path))
                    return CannotPrepare;
                editInto(notes, newNotes);
                // Cleared right before the hook goes in, so the list of steps belongs to this one
                // save.
                stepsTaken.clear();
                setSaveStepHookForTesting(recordStep);
                const auto saved = notes.save();
                // Taken out before the checks, as the second save further down must not add to the
                // steps.
                setSaveStepHookForTesting(nullptr);
                if (!saved) {
                    qWarning() << "save failed:" << saved.error().reason;
                    return InPlaceSaveFailed;
                }
                const QByteArray content = fileContent(newNotes);
                if (readFile(path) != content)
                    return WrongContent;
                // A leftover tail of longer old notes would show here.
                if (QFileInfo(path).size() != content.size())
                    return WrongLength;
                // A new inode would mean that the file was replaced after all and that a second
                // name was cut off from it.
                if (inodeOf(path) != inode)
                    return OtherFileNow;
                // The exact sequence is asked for, without TemporaryFileOpened or ReadyToRename:
                // the note file itself was opened, written and flushed, and nothing was tried by
                // rename.
                if (stepsTaken
                    != std::vector{SaveStep::NoteFileOpened, SaveStep::HalfWritten,
                                   SaveStep::Written, SaveStep::Flushed})
                    return NotTheStepsOfAnInPlaceSave;
                // Writing in place changes size and time of the very file the list watches, so the
                // save has to remember the new state as its own.
                if (notes.changedOnDisk())
                    return OwnWriteSeenAsOutsideChange;
                if (QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    != entriesBefore)
                    return FolderChanged;
                // Both names lead to one file, so the second must show the new notes without being
                // written separately.
                if (obstacle == Obstacle::SecondName && readFile(secondPath) != content)
                    return SecondNameHasOldNotes;
                // The next save takes the file for its own: no conflict copy, the right bytes.
                notes.notes().appendNewNote();
                if (!notes.save() || !firstConflictCopy(notes).isEmpty()
                    || readFile(path) != fileContent(notes.notes().lines()))
                    return NextSaveWrong;
                return SavedInPlace;
            },
            RunAs::Unprivileged);
    // Given back before the comparison, so that the temporary folder can be deleted even if the
    // check fails.
    QVERIFY2(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             "the notes folder is made writable again");
    // Compares texts instead of codes, so a failure prints which check in the child did not hold.
    QCOMPARE(inPlaceOutcomeName(outcome), inPlaceOutcomeName(SavedInPlace));
}

// A write cut short (disk full, quota, file size limit) must leave the old file in place.
void tst_NoteList::saveFailingHalfWayKeepsTheOldFile()
{
    const QByteArray old("old\x01\r\n");
    QVERIFY2(writeFile(notePath(), old), "the note file is written");
    // The child writes as the file's owner, so only the size limit can stop it.
    QVERIFY2(giveToUnprivilegedUser(notePath()), "the note file goes to the unprivileged user");
    const QString path = notePath();
    const QString folder = dir->path();

    const int result = runInChild(
            [&] {
                // Excludes the other reason for a failure: if permissions already stopped the
                // save, the size limit would not be tested.
                if (access(QFile::encodeName(path), W_OK) != 0
                    || access(QFile::encodeName(folder), W_OK) != 0)
                    return FaultNotProduced;
                NoteFile notes = loadedList(path);
                // The new line alone has more than 64 KiB against a limit of 4,096 bytes, so the
                // writing stops well before its half.
                notes.notes().replace(0, std::string(64 * 1024, 'x') + NormalMark);
                const rlimit limit{4096, 4096};
                // A write past the limit sends this signal, which ends the process by default.
                // Ignored, the write returns an error instead, and that is the path to be tested.
                signal(SIGXFSZ, SIG_IGN);
                // Holds for the child process only; the save at the end of the test runs in the
                // parent without a limit.
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return FaultNotProduced;
                // Goes in after the load, so the step remembered belongs to this save.
                setSaveStepHookForTesting(rememberStep);
                const auto saved = notes.save();
                // The write began and stopped within its first half: the limit cut it short.
                if (lastStepReached != SaveStep::TemporaryFileOpened)
                    return FaultNotProduced;
                return !saved && saved.error().kind == FileError::Kind::SaveFailed ? FaultReported
                                                                                   : NoFailure;
            },
            RunAs::Unprivileged);
    QCOMPARE(result, int(FaultReported));
    QCOMPARE(readFile(notePath()), old);
    // The temporary file that was begun has been removed again.
    QCOMPARE(dirEntries(), QStringList{"notes.dat"});

    // Once the fault is gone, a save succeeds.
    NoteFile notes = loadedList(notePath());
    notes.notes().appendNewNote();
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("once the fault is gone, a save succeeds", saved).constData());
    // The loaded list still has the one old note, so the appended one is number 2.
    QCOMPARE(readFile(notePath()), old + "New Note 2\x01\r\n");
}

void tst_NoteList::saveKeepsPermissions()
{
    QVERIFY2(writeFile(notePath(), "a\x01\r\n"), "the note file is written");
    // Stricter than the usual default for new files, so a mode that is not carried over shows.
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY2(QFile::setPermissions(notePath(), privateMode), "the note file is made private");

    NoteFile notes = loadedList(notePath());
    notes.notes().appendNewNote();
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("the list saves", saved).constData());
    QCOMPARE(readFile(notePath()), QByteArray("a\x01\r\nNew Note 2\x01\r\n"));
    struct stat info
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &info), 0);
    // A save by rename makes a new file with a mode of its own, and notes readable by the owner
    // alone would become readable by others if the old mode were not applied.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

// Root saving a user's notes (sudo, a rescue shell) must leave them the user's.
void tst_NoteList::saveKeepsTheOwner()
{
    // Giving a file to another user takes root's rights, so there is nothing to test without them.
    if (geteuid() != 0)
        QSKIP("only root can save a file that belongs to someone else");
    const passwd *nobody = getpwnam("nobody");
    QVERIFY2(nobody, "the system has a user named nobody");
    QVERIFY2(writeFile(notePath(), "a\x01\r\n"), "the note file is written");
    // The file belongs to nobody from here on, while the process that saves it stays root.
    QCOMPARE(chown(QFile::encodeName(notePath()), nobody->pw_uid, nobody->pw_gid), 0);

    NoteFile notes = loadedList(notePath());
    notes.notes().appendNewNote();
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("root saves the list of another user", saved).constData());

    struct stat info
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &info), 0);
    // A file made by root belongs to root. After a rename, owner and group are right only if the
    // save handed the new file over.
    QCOMPARE(info.st_uid, nobody->pw_uid);
    QCOMPARE(info.st_gid, nobody->pw_gid);
}

void tst_NoteList::saveThroughSymbolicLink_data()
{
    // Each link as "name -> what it says", in the folder `links/` or elsewhere under the test's
    // folder; the note file is links/notes.dat, the file it leads to last.
    QTest::addColumn<QStringList>("links");
    // Written relative to the test's folder: the place where the new notes have to arrive.
    QTest::addColumn<QString>("target");

    // The test replaces <dir> by the temporary folder, whose name is not known when the rows are
    // made.
    QTest::newRow("absolute link") << QStringList{"links/notes.dat -> <dir>/links/target.dat"}
                                   << QStringLiteral("links/target.dat");
    QTest::newRow("relative link into the same folder")
            << QStringList{"links/notes.dat -> target.dat"} << QStringLiteral("links/target.dat");
    QTest::newRow("relative link into a subfolder")
            << QStringList{"links/notes.dat -> sub/target.dat"}
            << QStringLiteral("links/sub/target.dat");
    QTest::newRow("relative link into a sibling folder")
            << QStringList{"links/notes.dat -> ../elsewhere/target.dat"}
            << QStringLiteral("elsewhere/target.dat");
    // Two links in a row, each read from its own folder: "../hop/link.dat" leads from links/ to
    // hop/, and "deep/target.dat" counts from hop/, not from links/.
    QTest::newRow("relative link to a relative link in another folder")
            << QStringList{"links/notes.dat -> ../hop/link.dat", "hop/link.dat -> deep/target.dat"}
            << QStringLiteral("hop/deep/target.dat");
}

// A symbolic link stays a link and the file it leads to gets the new notes. A relative link is
// read from the link's folder, never from the working folder, which here holds decoys at the
// places the links' texts name.
void tst_NoteList::saveThroughSymbolicLink()
{
    QFETCH(QStringList, links);
    QFETCH(QString, target);

    const QDir root(dir->path());
    // Two levels down, so that a text starting with "../" still ends up inside decoys/:
    // "../elsewhere/target.dat" gives decoys/elsewhere/target.dat and does not meet the real
    // target.
    const QString workingFolder = root.filePath("decoys/working");
    QVERIFY2(root.mkpath("decoys/working"), "the working folder is made");
    const QByteArray decoyContent("decoy\x01\r\n");
    QStringList decoys;
    for (const QString &link : links) {
        const QStringList parts = link.split(" -> ");
        QCOMPARE(parts.size(), 2);
        const QString linkPath = root.filePath(parts[0]);
        const QString linkText = QString(parts[1]).replace("<dir>", dir->path());
        QVERIFY2(root.mkpath(QFileInfo(linkPath).path()), "the link's folder is made");
        // The link may be made before its target exists, as it stores only the text.
        QCOMPARE(symlink(QFile::encodeName(linkText), QFile::encodeName(linkPath)), 0);
        // An absolute text means the same from any folder, so there is no wrong place to put a
        // decoy.
        if (QDir::isRelativePath(linkText)) {
            // The file that the link's text would name if it were read from the working folder.
            const QString decoy = QDir::cleanPath(workingFolder + '/' + linkText);
            QVERIFY2(QDir().mkpath(QFileInfo(decoy).path()), "the decoy's folder is made");
            QVERIFY2(writeFile(decoy, decoyContent), "the decoy is written");
            decoys << decoy;
        }
    }
    const QString targetPath = root.filePath(target);
    QVERIFY2(root.mkpath(QFileInfo(targetPath).path()), "the target's folder is made");
    QVERIFY2(writeFile(targetPath, "a\x01\r\n"), "the target is written");
    const QString path = root.filePath("links/notes.dat");

    const QString previous = QDir::currentPath();
    QVERIFY2(QDir::setCurrent(workingFolder), "the decoys' folder becomes the current folder");
    // Loading, saving and looking for changes each follow the links anew, so all of them run in
    // the decoys' folder. Their results are kept and checked after the folder is set back, as a
    // failing check would return too early.
    NoteFile notes = loadedList(path);
    const Lines loaded = linesOf(notes);
    notes.notes().appendNewNote();
    const auto saved = notes.save();
    const bool changed = notes.changedOnDisk();
    QVERIFY2(QDir::setCurrent(previous), "the current folder is set back");

    // The content tells which file was read: a decoy would have given its own line.
    QCOMPARE(loaded, Lines{"a\x01"});
    QVERIFY2(saved, expecting("the list saves through the links", saved).constData());
    for (const QString &decoy : decoys)
        QCOMPARE(readFile(decoy), decoyContent);
    QCOMPARE(readFile(targetPath), QByteArray("a\x01\r\nNew Note 2\x01\r\n"));
    QVERIFY2(QFileInfo(path).isSymLink(), "the note file stays a symbolic link");
    // With links left out, the target must be the only file in its folder, so no temporary file or
    // copy stays there. For rows where link and target share a folder, the link itself has to be
    // filtered.
    QCOMPARE(QDir(QFileInfo(targetPath).path())
                     .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks),
             QStringList{QFileInfo(targetPath).fileName()});
    QVERIFY2(!changed, "the save's own write is not taken for another program's change");
}

void tst_NoteList::saveKeepsAConflictCopy_data()
{
    QTest::addColumn<OutsideChange>("change");

    QTest::newRow("unchanged: no copy") << OutsideChange::None;
    QTest::newRow("replaced by a rename") << OutsideChange::ReplacedByRename;
    QTest::newRow("rewritten in place, other size") << OutsideChange::RewrittenOtherSize;
    QTest::newRow("rewritten in place, same size, 1 ns later")
            << OutsideChange::RewrittenSameSizeOtherTime;
    QTest::newRow("vanished: saved again, no copy") << OutsideChange::Vanished;
    QTest::newRow("replaced, copy names taken") << OutsideChange::ReplacedWithConflictNamesTaken;
    QTest::newRow("target of a symbolic link replaced") << OutsideChange::LinkTargetReplaced;
}

// Another program changes the note file behind the list's back: the save keeps that version as
// a conflict copy beside the note file, under a name not taken, and then saves as usual.
void tst_NoteList::saveKeepsAConflictCopy()
{
    QFETCH(OutsideChange, change);

    const QString path = notePath();
    // The other program works on this file and the list on path; they differ only in the row with
    // a symbolic link.
    QString realFile = path;
    if (change == OutsideChange::LinkTargetReplaced) {
        QVERIFY2(QDir(dir->path()).mkdir("elsewhere"), "the target's folder is made");
        realFile = dir->filePath("elsewhere/target.dat");
        // The target does not exist yet; the write below creates it at its own place.
        QVERIFY2(QFile::link(realFile, path), "the link to the target is made");
    }
    QVERIFY2(writeFile(realFile, "mine\x01\r\n"), "the note file is written");
    NoteFile notes = loadedList(path);
    // The list now differs from the file it was loaded from, so the new content can be told from
    // the old one and from the foreign one.
    notes.notes().appendNewNote();
    QVERIFY2(!notes.changedOnDisk(), "the loaded file is not taken for changed");

    QByteArray theirs("theirs\x02\r\nand more\x01\r\n");
    switch (change) {
    case OutsideChange::None:
        break;
    case OutsideChange::ReplacedByRename:
    case OutsideChange::ReplacedWithConflictNamesTaken:
    case OutsideChange::LinkTargetReplaced:
        QVERIFY2(replaceByRename(realFile, theirs),
                 "another program renames its version over the note file");
        break;
    case OutsideChange::RewrittenOtherSize:
        QVERIFY2(writeFile(realFile, theirs), "another program rewrites the note file");
        break;
    case OutsideChange::RewrittenSameSizeOtherTime:
        // Seven bytes like "mine" with its mark and break, so the size gives nothing away.
        theirs = "MINE\x01\r\n";
        QVERIFY2(rewriteKeepingSizeAndAlmostTime(realFile, theirs),
                 "another program rewrites the note file, same size, 1 ns later");
        break;
    case OutsideChange::Vanished:
        QVERIFY2(QFile::remove(realFile), "the note file is deleted");
        break;
    }
    // A deleted file leaves nothing to keep, so it counts as a change but gives no copy.
    const bool copied = change != OutsideChange::None && change != OutsideChange::Vanished;
    // Read before the save puts its own file in this place. For the deleted file it is the failure
    // value, which is not used.
    const mode_t theirMode = modeOf(realFile);
    // Asked before the save, and true for the deleted file as well.
    QCOMPARE(notes.changedOnDisk(), change != OutsideChange::None);

    // The names of every second that the save may fall in are taken, twice.
    const QDateTime before = QDateTime::currentDateTime();
    QStringList taken;
    if (change == OutsideChange::ReplacedWithConflictNamesTaken) {
        // For each of 60 seconds the plain name and the one with "-2" are taken, 120 files in all.
        // Whichever second the save falls in, the first free name ends in "-3".
        for (int second = 0; second < 60; ++second) {
            const QString name = path + ".conflict-"
                                 + before.addSecs(second).toString("yyyyMMdd-HHmmss");
            taken << name << name + "-2";
        }
        for (const QString &name : taken)
            QVERIFY2(writeFile(name, "taken"), "the copy's name is taken");
    }
    // Includes the taken names, and lacks the note file in the row where it was deleted.
    const QStringList entriesBefore = dirEntries();

    const auto saved = notes.save();
    QVERIFY2(saved, expecting("the list saves", saved).constData());
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(readFile(realFile), fileContent(notes.notes().lines()));
    // The link must survive the save, and no other row may end up with one.
    QCOMPARE(QFileInfo(path).isSymLink(), change == OutsideChange::LinkTargetReplaced);
    QVERIFY2(!notes.changedOnDisk(), "after the save, the note file is the list's own");
    for (const QString &name : taken)
        QCOMPARE(readFile(name), QByteArray("taken"));

    const QString copy = firstConflictCopy(notes);
    QStringList expectedEntries = entriesBefore;
    if (copied) {
        // Beside the path the user gave, named by the local time of the save.
        const QRegularExpression name(QRegularExpression::escape(path)
                                      + R"(\.conflict-(\d{8}-\d{6})(-\d+)?)");
        // The path is escaped, so its dots match only dots. Comparing the matched length with the
        // whole text excludes anything before or after the name.
        const QRegularExpressionMatch match = name.match(copy);
        QVERIFY2(match.hasMatch() && match.capturedLength() == copy.size(),
                 qPrintable("the copy is named <note file>.conflict-<local time>: " + copy));
        const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd-HHmmss");
        // The name has whole seconds: a save at 12:00:05.7 is stamped 12:00:05, slightly before
        // the time taken above. secsTo() drops the fraction, so that difference counts as 0 and
        // passes.
        QVERIFY2(stamp.secsTo(before) <= 0 && stamp.secsTo(after) >= 0,
                 qPrintable("the copy's name has the time of the save: " + copy));
        const bool namesTaken = change == OutsideChange::ReplacedWithConflictNamesTaken;
        // The second group is the counter. It is empty as long as the plain name was free.
        QCOMPARE(match.captured(2), namesTaken ? QStringLiteral("-3") : QString());
        QCOMPARE(readFile(copy), theirs);
        // The copy gets the mode of the version it keeps, so private notes of the other program do
        // not become readable by others.
        QCOMPARE(modeOf(copy), theirMode);
        expectedEntries << QFileInfo(copy).fileName();
    } else {
        QCOMPARE(copy, QString());
    }
    // The save made the file again, so it is added to the names seen while it was missing.
    if (change == OutsideChange::Vanished)
        expectedEntries << "notes.dat";
    // The copy's name was added at the end; sorting brings it to the place where the listing has
    // it.
    expectedEntries.sort();
    QCOMPARE(dirEntries(), expectedEntries);

    // The save made the file the list's own again: the next one copies nothing.
    notes.notes().appendNewNote();
    const auto nextSave = notes.save();
    QVERIFY2(nextSave, expecting("the next save works", nextSave).constData());
    QCOMPARE(firstConflictCopy(notes), QString());
    // The same entries as before: no second copy, and the first one is still there.
    QCOMPARE(dirEntries(), expectedEntries);
    QCOMPARE(readFile(path), fileContent(notes.notes().lines()));
}

void tst_NoteList::versionsLandingDuringTheSave_data()
{
    QTest::addColumn<Landing>("landing");
    QTest::addColumn<bool>("goneBefore"); // the note file deleted after the load
    QTest::addColumn<ExpectedCopies>("copies");

    // The other version that is in place before the save starts; the copies are expected in the
    // order in which they were found.
    const QByteArray theirs("theirs\x02\r\n");
    const QByteArray third("third\x01\r\n");
    QTest::newRow("a third version between the copy and the rename")
            << Landing::ThirdVersionAfterTheCopy << false
            << ExpectedCopies{{theirs, false}, {third, false}};
    QTest::newRow("a third version after the last look, just before the rename")
            << Landing::ThirdVersionAfterTheLastLook << false
            << ExpectedCopies{{theirs, false}, {third, false}};
    // The file was deleted before, so there is no earlier version to keep and only the newcomer
    // gives a copy.
    QTest::newRow("a version where none was, just before the rename")
            << Landing::FirstVersionAfterTheLastLook << true << ExpectedCopies{{third, false}};
    QTest::newRow("rewritten in place during the copy: copied again whole")
            << Landing::RewrittenDuringTheFirstCopy << false
            << ExpectedCopies{{theirs + appendedLine(1), false}};
    QByteArray fourMore = theirs;
    for (int number = 1; number <= 4; ++number)
        fourMore += appendedLine(number);
    QTest::newRow("rewritten in place during every copy: kept, maybe incomplete, and its last")
            << Landing::RewrittenDuringEveryCopy << false
            << ExpectedCopies{{fourMore, true}, {fourMore + appendedLine(5), false}};
}

// Other programs' versions that reach the disk while a save runs all end up somewhere: in a
// conflict copy each, the ones still being written marked as maybe incomplete, and the note
// file holds the list.
void tst_NoteList::versionsLandingDuringTheSave()
{
    QFETCH(Landing, landing);
    QFETCH(bool, goneBefore);
    QFETCH(ExpectedCopies, copies);

    const QString path = notePath();
    QVERIFY2(writeFile(path, "mine\x01\r\n"), "the note file is written");
    NoteFile notes = loadedList(path);
    notes.notes().appendNewNote();
    // Three preparations: no file at all, the same file with new content, or another file under
    // the name. The rows that append need the second, as their program keeps writing to one file.
    if (goneBefore)
        QVERIFY2(QFile::remove(path), "the note file is deleted");
    else if (landing == Landing::RewrittenDuringTheFirstCopy
             || landing == Landing::RewrittenDuringEveryCopy)
        QVERIFY2(writeFile(path, "theirs\x02\r\n"), // in place, as that program goes on doing
                 "another program rewrites the note file");
    else
        QVERIFY2(replaceByRename(path, "theirs\x02\r\n"),
                 "another program renames its version over the note file");

    // Filled in before the hook goes in, with the counter back at 0, since the variable still
    // holds the state of the row before.
    script = {landing, path, 0};
    setSaveStepHookForTesting(land);
    const auto saved = notes.save();
    // Taken out before any check can return from the test; otherwise the next test's saves would
    // still be disturbed by land().
    setSaveStepHookForTesting(nullptr);
    QVERIFY2(saved, expecting("the save works", saved).constData());
    // Makes sure that the row tested something: if the save never got to the script's step, the
    // rest could pass without any landing.
    QVERIFY2(script.landed > 0, "the other program's change comes during the save");

    QCOMPARE(readFile(path), fileContent(notes.notes().lines()));
    const std::vector<ConflictCopy> &made = notes.conflictCopiesOfLastSave();
    // Has to come before the loop: a difference ends the test here, so copies[i] below is within
    // its bounds.
    QCOMPARE(made.size(), copies.size());
    QStringList expectedEntries{"notes.dat"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Each copy lies directly in the note file's folder, where the user can find it.
        QCOMPARE(QFileInfo(made[i].fileName).path(), dir->path());
        QCOMPARE(readFile(made[i].fileName), copies[i].first);
        // The mark is compared both ways: a whole copy must not be called incomplete either.
        QCOMPARE(made[i].mayBeIncomplete, copies[i].second);
        expectedEntries << QFileInfo(made[i].fileName).fileName();
    }
    expectedEntries.sort();
    // Nothing but the note file and the reported copies: an attempt that was given up must not
    // stay on disk unreported.
    QCOMPARE(dirEntries(), expectedEntries);
    QVERIFY2(!notes.changedOnDisk(), "after the save, the note file is the list's own");
}

void tst_NoteList::moveKeepsEveryLine_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("saved");

    // The c from place 2 takes place 1, and b moves down to 2.
    QTest::newRow("up one place") << 2 << 1 << QByteArray("a\x01\r\nc\x01\r\nb\x01\r\nd\x01\r\n");
    QTest::newRow("the last to the top")
            << 3 << 0 << QByteArray("d\x01\r\na\x01\r\nb\x01\r\nc\x01\r\n");
    // The target is the place the line has afterwards: a ends up at index 3, as the last, and the
    // other three move up by one.
    QTest::newRow("the first to the end")
            << 0 << 3 << QByteArray("b\x01\r\nc\x01\r\nd\x01\r\na\x01\r\n");
    // Moving a line onto itself has to be accepted and change nothing.
    QTest::newRow("to its own place")
            << 1 << 1 << QByteArray("a\x01\r\nb\x01\r\nc\x01\r\nd\x01\r\n");
}

// A moved line is the same bytes at another place: none is copied, lost or doubled.
void tst_NoteList::moveKeepsEveryLine()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QByteArray, saved);

    // A folder local to this test, which hides the member of the same name.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.dat"));
    QVERIFY2(writeFile(path, "a\x01\r\nb\x01\r\nc\x01\r\nd\x01\r\n"),
             "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(path), "the note file loads");
    // Taken before the move, because afterwards another line may stand at this index. It refers to
    // the bytes and does not own them, so its address can be compared.
    const std::string_view moving = notes.notes().line(std::size_t(from));

    notes.notes().move(std::size_t(from), std::size_t(to));

    // Checks the order in memory first, so that a mistake in the move is told apart from one in
    // the save.
    QCOMPARE(fileContent(notes.notes().lines()), saved);
    // Compares addresses, not text: equal bytes at another address would mean that the move had
    // copied the line.
    QVERIFY2(notes.notes().line(std::size_t(to)).data() == moving.data(),
             "the moved line is still a view of the loaded bytes");
    QVERIFY2(notes.save(), "the moved lines save");
    // The lines now stand in another order than their bytes in the loaded file, and the save must
    // follow the list.
    QCOMPARE(readFile(path), saved);
}

// Makes a main() that runs the tests without creating an application object. The include after it
// brings in the code moc generates, which a Q_OBJECT class defined in a .cpp file needs in the
// same source.
QTEST_APPLESS_MAIN(tst_NoteList)
#include "tst_notelist.moc"
