#include "ChildProcess.h"
#include "NoteFileTesting.h"
#include "NoteFormat.h"
#include "NoteList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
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
#include <optional>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Lines)

namespace {

NoteList loadedList(const QString &path)
{
    NoteList notes;
    const auto error = notes.load(path);
    if (error)
        qWarning() << "load failed:" << error->reason;
    return notes;
}

// One change to a loaded list, as the session makes them.
struct Edit
{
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
    None,
    ReplacedByRename,
    RewrittenOtherSize,
    RewrittenSameSizeOtherTime,
    Vanished,
    ReplacedWithConflictNamesTaken,
    LinkTargetReplaced,
};

std::optional<SaveStep> lastStepReached;

void rememberStep(SaveStep step)
{
    lastStepReached = step;
}

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return stat(QFile::encodeName(path), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Rewrites a file in place with content of the same size, then gives it the old modification
// time but one nanosecond: only the time's nanoseconds tell the versions apart.
bool rewriteKeepingSizeAndAlmostTime(const QString &path, const QByteArray &content)
{
    struct stat before
    {
    };
    const QByteArray name = QFile::encodeName(path);
    if (stat(name, &before) != 0 || before.st_size != content.size() || !writeFile(path, content))
        return false;
    timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    times[1].tv_nsec ^= 1;
    return utimensat(AT_FDCWD, name, times, 0) == 0;
}

// Another program's version put in place as sync tools and editors do: a new file renamed over.
bool replaceByRename(const QString &path, const QByteArray &content)
{
    const QString side = path + QStringLiteral(".sync-tmp");
    return writeFile(side, content)
           && QFile::setPermissions(side, QFile::ReadOwner | QFile::WriteOwner)
           && std::rename(QFile::encodeName(side), QFile::encodeName(path)) == 0;
}

} // namespace

Q_DECLARE_METATYPE(OutsideChange)
Q_DECLARE_METATYPE(Edits)

class tst_NoteList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fileName_data();
    void fileName();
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
    void saveThroughSymbolicLink();
    void saveKeepsAConflictCopy_data();
    void saveKeepsAConflictCopy();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString notePath() const { return dir->filePath("notes.dat"); }
    QStringList dirEntries() const
    {
        return QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

void tst_NoteList::initTestCase()
{
    // Far from UTC, so that a conflict copy named by UTC instead of local time shows.
    qputenv("TZ", "VPG-5:30");
    tzset();
}

void tst_NoteList::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Children that dropped their privileges work in the folder as its owner.
    QVERIFY(giveToUnprivilegedUser(dir->path()));
}

void tst_NoteList::fileName_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no argument") << QString() << QStringLiteral("VPagly.dat");
    QTest::newRow("empty argument") << QStringLiteral("") << QStringLiteral("VPagly.dat");
    QTest::newRow("argument") << QStringLiteral("my notes.dat") << QStringLiteral("my notes.dat");
}

void tst_NoteList::fileName()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);

    // The default file is looked up in the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    QVERIFY(writeFile(expected, "x\x01\r\n"));

    NoteList notes;
    const auto error = notes.load(noteFileNameFor(argument));
    QDir::setCurrent(previous);
    QVERIFY(!error);
    QCOMPARE(notes.fileName(), expected);
    QCOMPARE(notes.lines(), Lines{"x\x01"s});
}

void tst_NoteList::load_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("CR LF") << "a\r\n"s << Lines{"a"};
    QTest::newRow("no final break") << "a"s << Lines{"a"};
    QTest::newRow("empty line between") << "a\r\n\r\n"s << Lines{"a", ""};
    QTest::newRow("lone CR") << "a\rb\r"s << Lines{"a", "b"};
    QTest::newRow("lone LF") << "a\nb\n"s << Lines{"a", "b"};
    QTest::newRow("LF CR is two breaks") << "a\n\rb"s << Lines{"a", "", "b"};
    QTest::newRow("mixed") << "a\r\nb\nc\rd"s << Lines{"a", "b", "c", "d"};
    QTest::newRow("NUL ends the content") << "a\r\nb\0c\r\nd\r\n"s << Lines{"a", "b"};
    QTest::newRow("NUL first") << "\0a\r\n"s << Lines{"\x01"};
    QTest::newRow("one empty line") << "\r\n"s << Lines{""};
    QTest::newRow("empty file is one empty note") << ""s << Lines{"\x01"};
    QTest::newRow("high bytes") << "\x80\xff\x02\r\n"s << Lines{"\x80\xff\x02"};
    // The file is read in pieces of 64 KiB: a break or a line may straddle two of them.
    const std::string chunk(64 * 1024 - 1, 'x');
    QTest::newRow("CR LF across two reads") << chunk + "\r\nb"s << Lines{chunk, "b"};
    QTest::newRow("lone CR ending a read") << chunk + "\rb"s << Lines{chunk, "b"};
    QTest::newRow("line across two reads") << chunk + "yz\r\n"s << Lines{chunk + "yz"};
    QTest::newRow("NUL in the second read") << chunk + "y\0z"s << Lines{chunk + "y"};
    // A NUL in an early piece ends the content: the lines in the pieces after it are not notes.
    const std::string laterReads = std::string(64 * 1024, 'y') + "\r\nlost\x01\r\n"
                                   + std::string(70000, 'z') + "\r\nlost too\x01\r\n";
    QTest::newRow("NUL in the first of several reads")
            << "a\r\nb\0c\r\n"s + laterReads << Lines{"a", "b"};
    QTest::newRow("NUL as the last byte of the first read")
            << chunk + '\0' + laterReads << Lines{chunk};
    QTest::newRow("NUL after a CR that ends the first read")
            << chunk + "\r\0\nlost"s + laterReads << Lines{chunk};
    QTest::newRow("NUL in a middle read")
            << chunk + "\r\n" + std::string(70000, 'm') + "\r\nw\0"s + laterReads
            << Lines{chunk, std::string(70000, 'm'), "w"};
}

void tst_NoteList::load()
{
    QFETCH(std::string, content);
    QFETCH(Lines, lines);

    QVERIFY(writeFile(notePath(), bytes(content)));
    NoteList notes;
    QVERIFY(!notes.load(notePath()));
    QCOMPARE(notes.lines(), lines);
}

void tst_NoteList::saveWritesEveryLineWithCrLf_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<std::string>("saved");

    QTest::newRow("one line") << "a\x01"s
                              << "a\x01\r\n"s;
    QTest::newRow("breaks normalised") << "a\nb\rc"s
                                       << "a\r\nb\r\nc\r\n"s;
    QTest::newRow("one empty line") << "\r\n"s
                                    << "\r\n"s;
}

void tst_NoteList::saveWritesEveryLineWithCrLf()
{
    QFETCH(std::string, content);
    QFETCH(std::string, saved);

    QVERIFY(writeFile(notePath(), bytes(content)));
    NoteList notes = loadedList(notePath());
    QVERIFY(!notes.save());
    QCOMPARE(readFile(notePath()), bytes(saved));
    QCOMPARE(dirEntries(), QStringList{"notes.dat"});
}

void tst_NoteList::saveThenLoadGivesTheSameLines()
{
    QRandomGenerator random(42);
    std::string plain;
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n')
            plain += char(c);
    }
    for (int round = 0; round < 50; ++round) {
        std::string content;
        Lines lines(random.bounded(1, 30));
        for (std::string &line : lines) {
            line.resize(random.bounded(20));
            for (char &c : line)
                c = plain[random.bounded(int(plain.size()))];
            content += line + "\r\n";
        }
        QVERIFY(writeFile(notePath(), bytes(content)));
        NoteList notes = loadedList(notePath());
        QCOMPARE(notes.lines(), lines);
        QVERIFY(!notes.save());
        QCOMPARE(readFile(notePath()), bytes(content));
        QCOMPARE(loadedList(notePath()).lines(), lines);
    }
}

void tst_NoteList::loadThenSaveKeepsTheBytes()
{
    const QByteArray content("first\x01\r\nsecond\t\bline\x02\r\n\x01\r\n\r\n");
    QVERIFY(writeFile(notePath(), content));
    QVERIFY(!loadedList(notePath()).save());
    QCOMPARE(readFile(notePath()), content);
}

void tst_NoteList::changes()
{
    QVERIFY(writeFile(notePath(), "one\x01\r\n"));
    NoteList notes = loadedList(notePath());

    notes.appendNewNote();
    QCOMPARE(notes.lines(), (Lines{"one\x01", "New Note 2\x01"}));
    notes.appendNewNote();
    notes.replace(0, "changed\x02");
    notes.remove(1);
    QCOMPARE(notes.count(), 2u);
    QCOMPARE(notes.line(0), "changed\x02"s);
    // The number is only text: after a delete it may repeat.
    notes.appendNewNote();
    QCOMPARE(notes.lines(), (Lines{"changed\x02", "New Note 3\x01", "New Note 3\x01"}));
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
    QTest::newRow("replaced by its own bytes") << abc << Edits{{Edit::Replace, 2, "c"}} << abc;
    QTest::newRow("replaced by an empty line")
            << abc << Edits{{Edit::Replace, 0, ""}} << "\r\nb\r\nc\r\n"s;
    QTest::newRow("first and last removed")
            << abc << Edits{{Edit::Remove, 0, ""}, {Edit::Remove, 1, ""}} << "b\r\n"s;
    QTest::newRow("lines swapped")
            << abc << Edits{{Edit::Replace, 0, "b"}, {Edit::Replace, 1, "a"}} << "b\r\na\r\nc\r\n"s;
    QTest::newRow("replaced twice, then removed")
            << abc << Edits{{Edit::Replace, 1, "x"}, {Edit::Replace, 1, "y"}, {Edit::Remove, 1, ""}}
            << "a\r\nc\r\n"s;
    QTest::newRow("appended to a file without a final break")
            << "a\r\nb"s << Edits{{Edit::Append, 0, ""}} << "a\r\nb\r\nNew Note 3\x01\r\n"s;
    QTest::newRow("lone breaks become CR LF")
            << "a\nb\rc\r\nd"s << Edits{{Edit::Replace, 2, "C"}} << "a\r\nb\r\nC\r\nd\r\n"s;
    QTest::newRow("line before a NUL, then the lines after it")
            << "a\r\nb\0c\r\n"s << Edits{{Edit::Append, 0, ""}} << "a\r\nb\r\nNew Note 3\x01\r\n"s;
    QTest::newRow("the empty file's note replaced")
            << ""s << Edits{{Edit::Replace, 0, "x\x02"}, {Edit::Append, 0, ""}}
            << "x\x02\r\nNew Note 2\x01\r\n"s;
    // Lines without CR LF after them in the file each go out in two pieces: thousands of them
    // take many batches of writes.
    std::string lfLines, crLfLines;
    for (int i = 0; i < 3000; ++i) {
        lfLines += std::to_string(i) + '\n';
        crLfLines += std::to_string(i) + "\r\n";
    }
    QTest::newRow("3,000 lines with LF") << lfLines << Edits{} << crLfLines;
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

    QVERIFY(writeFile(notePath(), bytes(content)));
    NoteList notes = loadedList(notePath());
    for (const Edit &edit : edits) {
        switch (edit.kind) {
        case Edit::Replace:
            notes.replace(edit.index, edit.line);
            break;
        case Edit::Remove:
            notes.remove(edit.index);
            break;
        case Edit::Append:
            notes.appendNewNote();
            break;
        }
    }
    QVERIFY(!notes.save());
    QCOMPARE(readFile(notePath()), bytes(saved));
    QCOMPARE(fileContent(notes.lines()), bytes(saved));
    QVERIFY(!notes.save());
    QCOMPARE(readFile(notePath()), bytes(saved));
}

// A file whose size says less than it holds (as /proc's files say 0) is read to its end.
void tst_NoteList::fileLargerThanItsSizeLoadsWhole()
{
    const QString path = QStringLiteral("/proc/version");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != 0)
        QSKIP("no file here says it is empty while it is not");
    QByteArray content = file.readAll();
    QVERIFY(content.endsWith('\n'));
    content.chop(1);

    NoteList notes;
    QVERIFY(!notes.load(path));
    QCOMPARE(notes.count(), 1u);
    QCOMPARE(QByteArrayView(notes.line(0)), QByteArrayView(content));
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

    QString path = dir->filePath("notes.dat");
    if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path), 0600), 0);
    else if (kind == "device")
        path = QStringLiteral("/dev/zero");

    NoteList notes;
    const auto error = notes.load(path);
    QVERIFY(error);
    QCOMPARE(error->kind, NoteFileError::Kind::LoadFailed);
    QCOMPARE(error->fileName, path);
    QCOMPARE(notes.count(), 0u);
    QCOMPARE(notes.fileName(), QString());
    QVERIFY(!notes.changedOnDisk());
    // A missing file is never created at load.
    QCOMPARE(QFileInfo::exists(path), kind != "missing");
}

void tst_NoteList::unreadableFileIsALoadFailure()
{
    const QByteArray content("secret\x01\r\n");
    QVERIFY(writeFile(notePath(), content));
    QVERIFY(QFile::setPermissions(notePath(), QFile::WriteOwner));

    const QString path = notePath();
    const int result = runInChild(
            [&] {
                if (access(QFile::encodeName(path), R_OK) == 0)
                    return FaultNotProduced;
                NoteList notes;
                const auto error = notes.load(path);
                return error && error->kind == NoteFileError::Kind::LoadFailed ? FaultReported
                                                                               : NoFailure;
            },
            RunAs::Unprivileged);
    QCOMPARE(result, int(FaultReported));
    QVERIFY(QFile::setPermissions(notePath(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readFile(notePath()), content);
}

void tst_NoteList::saveFailures_data()
{
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<bool>("readOnlyFolder");

    QTest::newRow("read-only note file") << true << false;
    QTest::newRow("folder that cannot be written") << false << true;
}

void tst_NoteList::saveFailures()
{
    QFETCH(bool, readOnlyFile);
    QFETCH(bool, readOnlyFolder);

    const QByteArray old("old\x01\r\n");
    QVERIFY(writeFile(notePath(), old));
    // The child writes as the file's owner, so only the permission bits can stop it.
    QVERIFY(giveToUnprivilegedUser(notePath()));
    const auto fileMode = readOnlyFile ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(notePath(), fileMode));
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));

    const QString path = notePath();
    const QString folder = dir->path();
    const int result = runInChild(
            [&] {
                const bool canWriteFile = access(QFile::encodeName(path), W_OK) == 0;
                const bool canWriteFolder = access(QFile::encodeName(folder), W_OK) == 0;
                if (canWriteFile == readOnlyFile || canWriteFolder == readOnlyFolder)
                    return FaultNotProduced;
                NoteList notes = loadedList(path);
                notes.replace(0, "new\x01");
                const auto error = notes.save();
                if (!error || error->kind != NoteFileError::Kind::SaveFailed)
                    return NoFailure;
                return notes.line(0) == "new\x01" ? FaultReported : NoFailure;
            },
            RunAs::Unprivileged);
    QVERIFY(QFile::setPermissions(dir->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(result, int(FaultReported));
    QCOMPARE(readFile(notePath()), old);
    QCOMPARE(dirEntries(), QStringList{"notes.dat"});
}

// A write cut short (disk full, quota, file size limit) must leave the old file in place.
void tst_NoteList::saveFailingHalfWayKeepsTheOldFile()
{
    const QByteArray old("old\x01\r\n");
    QVERIFY(writeFile(notePath(), old));
    // The child writes as the file's owner, so only the size limit can stop it.
    QVERIFY(giveToUnprivilegedUser(notePath()));
    const QString path = notePath();
    const QString folder = dir->path();

    const int result = runInChild(
            [&] {
                if (access(QFile::encodeName(path), W_OK) != 0
                    || access(QFile::encodeName(folder), W_OK) != 0)
                    return FaultNotProduced;
                NoteList notes = loadedList(path);
                notes.replace(0, std::string(64 * 1024, 'x') + NormalMark);
                const rlimit limit{4096, 4096};
                signal(SIGXFSZ, SIG_IGN);
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return FaultNotProduced;
                setSaveStepHookForTesting(rememberStep);
                const auto error = notes.save();
                // The write began and stopped within its first half: the limit cut it short.
                if (lastStepReached != SaveStep::TemporaryFileOpened)
                    return FaultNotProduced;
                return error && error->kind == NoteFileError::Kind::SaveFailed ? FaultReported
                                                                               : NoFailure;
            },
            RunAs::Unprivileged);
    QCOMPARE(result, int(FaultReported));
    QCOMPARE(readFile(notePath()), old);
    QCOMPARE(dirEntries(), QStringList{"notes.dat"});

    // Once the fault is gone, a save succeeds.
    NoteList notes = loadedList(notePath());
    notes.appendNewNote();
    QVERIFY(!notes.save());
    QCOMPARE(readFile(notePath()), old + "New Note 2\x01\r\n");
}

void tst_NoteList::saveKeepsPermissions()
{
    QVERIFY(writeFile(notePath(), "a\x01\r\n"));
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(notePath(), privateMode));

    NoteList notes = loadedList(notePath());
    notes.appendNewNote();
    QVERIFY(!notes.save());
    QCOMPARE(readFile(notePath()), QByteArray("a\x01\r\nNew Note 2\x01\r\n"));
    struct stat info
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

// Root saving a user's notes (sudo, a rescue shell) must leave them the user's.
void tst_NoteList::saveKeepsTheOwner()
{
    if (geteuid() != 0)
        QSKIP("only root can save a file that belongs to someone else");
    const passwd *nobody = getpwnam("nobody");
    QVERIFY(nobody);
    QVERIFY(writeFile(notePath(), "a\x01\r\n"));
    QCOMPARE(chown(QFile::encodeName(notePath()), nobody->pw_uid, nobody->pw_gid), 0);

    NoteList notes = loadedList(notePath());
    notes.appendNewNote();
    QVERIFY(!notes.save());

    struct stat info
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &info), 0);
    QCOMPARE(info.st_uid, nobody->pw_uid);
    QCOMPARE(info.st_gid, nobody->pw_gid);
}

void tst_NoteList::saveThroughSymbolicLink()
{
    const QString target = dir->filePath("target.dat");
    QVERIFY(writeFile(target, "a\x01\r\n"));
    QVERIFY(QFile::link(target, notePath()));

    NoteList notes = loadedList(notePath());
    notes.appendNewNote();
    QVERIFY(!notes.save());
    QVERIFY(QFileInfo(notePath()).isSymLink());
    QCOMPARE(readFile(target), QByteArray("a\x01\r\nNew Note 2\x01\r\n"));
    QCOMPARE(dirEntries(), (QStringList{"notes.dat", "target.dat"}));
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
    QString realFile = path;
    if (change == OutsideChange::LinkTargetReplaced) {
        QVERIFY(QDir(dir->path()).mkdir("elsewhere"));
        realFile = dir->filePath("elsewhere/target.dat");
        QVERIFY(QFile::link(realFile, path));
    }
    QVERIFY(writeFile(realFile, "mine\x01\r\n"));
    NoteList notes = loadedList(path);
    notes.appendNewNote();
    QVERIFY(!notes.changedOnDisk());

    QByteArray theirs("theirs\x02\r\nand more\x01\r\n");
    switch (change) {
    case OutsideChange::None:
        break;
    case OutsideChange::ReplacedByRename:
    case OutsideChange::ReplacedWithConflictNamesTaken:
    case OutsideChange::LinkTargetReplaced:
        QVERIFY(replaceByRename(realFile, theirs));
        break;
    case OutsideChange::RewrittenOtherSize:
        QVERIFY(writeFile(realFile, theirs));
        break;
    case OutsideChange::RewrittenSameSizeOtherTime:
        theirs = "MINE\x01\r\n";
        QVERIFY(rewriteKeepingSizeAndAlmostTime(realFile, theirs));
        break;
    case OutsideChange::Vanished:
        QVERIFY(QFile::remove(realFile));
        break;
    }
    const bool copied = change != OutsideChange::None && change != OutsideChange::Vanished;
    const mode_t theirMode = modeOf(realFile);
    QCOMPARE(notes.changedOnDisk(), change != OutsideChange::None);

    // The names of every second that the save may fall in are taken, twice.
    const QDateTime before = QDateTime::currentDateTime();
    QStringList taken;
    if (change == OutsideChange::ReplacedWithConflictNamesTaken) {
        for (int second = 0; second < 60; ++second) {
            const QString name = path + ".conflict-"
                                 + before.addSecs(second).toString("yyyyMMdd-HHmmss");
            taken << name << name + "-2";
        }
        for (const QString &name : taken)
            QVERIFY(writeFile(name, "taken"));
    }
    const QStringList entriesBefore = dirEntries();

    QVERIFY(!notes.save());
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(readFile(realFile) == fileContent(notes.lines()));
    QCOMPARE(QFileInfo(path).isSymLink(), change == OutsideChange::LinkTargetReplaced);
    QVERIFY(!notes.changedOnDisk());
    for (const QString &name : taken)
        QCOMPARE(readFile(name), QByteArray("taken"));

    const QString copy = notes.conflictCopyOfLastSave();
    QStringList expectedEntries = entriesBefore;
    if (copied) {
        // Beside the path the user gave, named by the local time of the save.
        const QRegularExpression name(QRegularExpression::escape(path)
                                      + R"(\.conflict-(\d{8}-\d{6})(-\d+)?)");
        const QRegularExpressionMatch match = name.match(copy);
        QVERIFY2(match.hasMatch() && match.capturedLength() == copy.size(), qPrintable(copy));
        const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd-HHmmss");
        QVERIFY2(stamp.secsTo(before) <= 0 && stamp.secsTo(after) >= 0, qPrintable(copy));
        const bool namesTaken = change == OutsideChange::ReplacedWithConflictNamesTaken;
        QCOMPARE(match.captured(2), namesTaken ? QStringLiteral("-3") : QString());
        QCOMPARE(readFile(copy), theirs);
        QCOMPARE(modeOf(copy), theirMode);
        expectedEntries << QFileInfo(copy).fileName();
    } else {
        QCOMPARE(copy, QString());
    }
    if (change == OutsideChange::Vanished)
        expectedEntries << "notes.dat";
    expectedEntries.sort();
    QCOMPARE(dirEntries(), expectedEntries);

    // The save made the file the list's own again: the next one copies nothing.
    notes.appendNewNote();
    QVERIFY(!notes.save());
    QCOMPARE(notes.conflictCopyOfLastSave(), QString());
    QCOMPARE(dirEntries(), expectedEntries);
    QVERIFY(readFile(path) == fileContent(notes.lines()));
}

QTEST_APPLESS_MAIN(tst_NoteList)
#include "tst_notelist.moc"
