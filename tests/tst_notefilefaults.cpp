#include "ChildProcess.h"
#include "NoteFile.h"
#include "NoteFileTesting.h"
#include "NoteFormat.h"
#include "SmallFileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Q_DECLARE_METATYPE(Lines)

namespace {

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                               | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// What a child that checks a fault found. Every step has its own code, so a failure says where.
enum Outcome {
    AllHeld = 0,
    FaultNotProduced,
    SaveDidNotFail,
    LoadDidNotFail,
    WrongErrorKind,
    OldFileChanged,
    ListChanged,
    TemporaryFileLeft,
    LaterSaveFailed,
    LaterSaveWroteWrongBytes,
    ConflictCopyWrong,
};

const char *outcomeName(int outcome)
{
    static const char *const names[] = {"all held",           "fault not produced",
                                        "save did not fail",  "load did not fail",
                                        "wrong error kind",   "old file changed",
                                        "list changed",       "temporary file left",
                                        "later save failed",  "later save wrote wrong bytes",
                                        "conflict copy wrong"};
    if (outcome == ChildDidNotExit)
        return "child died";
    if (outcome == CannotDropPrivileges)
        return "cannot become an unprivileged user";
    return outcome >= 0 && outcome <= ConflictCopyWrong ? names[outcome] : "unknown";
}

// The checks every failed save must pass: the error is a save failure, the old file and the
// list are as they were, no temporary file is left; then, with the fault removed by `repair`,
// the same list saves.
Outcome checkFailedSave(NoteFile &notes, const QString &path, const QByteArray &oldContent,
                        const QStringList &entriesBefore, const std::function<bool()> &repair)
{
    const Lines before = linesOf(notes);
    const auto saved = notes.save();
    if (saved)
        return SaveDidNotFail;
    if (saved.error().kind != FileError::Kind::SaveFailed || saved.error().fileName != path)
        return WrongErrorKind;
    if (readFile(path) != oldContent)
        return OldFileChanged;
    if (linesOf(notes) != before)
        return ListChanged;
    if (entriesOf(QFileInfo(path).path()) != entriesBefore)
        return TemporaryFileLeft;
    if (!repair())
        return FaultNotProduced;
    if (!notes.save())
        return LaterSaveFailed;
    return readFile(path) == fileContent(before) ? AllHeld : LaterSaveWroteWrongBytes;
}

NoteFile listFor(const QString &path, const QByteArray &content)
{
    NoteFile notes;
    if (!writeFile(path, content) || !notes.load(path))
        qFatal("cannot prepare the note list");
    return notes;
}

// A list loaded from a file holding `oldContent` and then edited to hold `lines`.
NoteFile editedList(const QString &path, const QByteArray &oldContent, const Lines &lines)
{
    NoteFile notes = listFor(path, oldContent);
    editInto(notes, lines);
    return notes;
}

Lines manyNotes(int count, int length)
{
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("note " + std::to_string(i) + ' ' + std::string(std::size_t(length), 'x')
                        + NormalMark);
    return lines;
}

// Line `i` of the huge file: varied lengths, line-break pairs and both marks.
std::string hugeLine(int i)
{
    std::string line = "Note " + std::to_string(i) + "\t\b";
    line.append(std::size_t(40 + i % 120), char('a' + i % 26));
    line += i % 7 ? NormalMark : PriorityMark;
    return line;
}

// Another program's version put in place as sync tools and editors do: a new file renamed over.
bool replaceByRename(const QString &path, const QByteArray &content)
{
    const QString side = path + QStringLiteral(".sync-tmp");
    return writeFile(side, content)
           && std::rename(QFile::encodeName(side), QFile::encodeName(path)) == 0;
}

bool sameFileAs(const QString &path, const struct stat &before)
{
    struct stat now
    {
    };
    return stat(QFile::encodeName(path), &now) == 0 && now.st_ino == before.st_ino
           && now.st_size == before.st_size && now.st_mtim.tv_sec == before.st_mtim.tv_sec
           && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
}

// How keeping another program's version aside can fail.
enum class CopyFault { FileSizeLimit, UnreadableVersion, LinkFolderReadOnly };

// Makes `fault` happen in this process; false if it cannot be made here.
bool makeCopyFault(CopyFault fault, const QString &realFile, const QString &linkFolder)
{
    switch (fault) {
    case CopyFault::FileSizeLimit: {
        const rlimit limit{4096, RLIM_INFINITY};
        signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    case CopyFault::UnreadableVersion:
        return QFile::setPermissions(realFile, QFile::WriteOwner)
               && access(QFile::encodeName(realFile), R_OK) != 0;
    case CopyFault::LinkFolderReadOnly:
        return QFile::setPermissions(linkFolder, QFile::ReadOwner | QFile::ExeOwner)
               && access(QFile::encodeName(linkFolder), W_OK) != 0;
    }
    return false;
}

bool repairCopyFault(CopyFault fault, const QString &realFile, const QString &linkFolder)
{
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &none) == 0
           && QFile::setPermissions(realFile, QFile::ReadOwner | QFile::WriteOwner)
           && QFile::setPermissions(linkFolder,
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
           && (fault != CopyFault::UnreadableVersion
               || access(QFile::encodeName(realFile), R_OK) == 0);
}

// How a rewrite in place can fail.
enum class InPlaceFault { FileSizeLimit, FullDisk, ReadOnlyFileSystem };

// When a named pipe takes the note file's place.
enum class PipeComes {
    BeforeTheSave,
    WhenTheNewFileIsFlushed, // before the save looks at the note file for another version
};

// Where the save's step hook puts the pipe: a plain function pointer carries no state.
QByteArray pipePath;

void putPipeWhenFlushed(SaveStep step)
{
    if (step == SaveStep::Flushed
        && (unlink(pipePath.constData()) != 0 || mkfifo(pipePath.constData(), 0600) != 0))
        qFatal("cannot put the pipe in place");
}

} // namespace

Q_DECLARE_METATYPE(CopyFault)
Q_DECLARE_METATYPE(InPlaceFault)
Q_DECLARE_METATYPE(PipeComes)

class tst_NoteFileFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void saveCutShortByFileSizeLimit_data();
    void saveCutShortByFileSizeLimit();
    void saveOnFullDisk_data();
    void saveOnFullDisk();
    void noteFileGoneWhileListInMemory_data();
    void noteFileGoneWhileListInMemory();
    void remadeFolderReachedThroughALinkIsRefused();
    void readOnlyNoteFileRefusedEvenToRoot();
    void failedSaveInPlaceKeepsTheFile_data();
    void failedSaveInPlaceKeepsTheFile();
    void conflictCopyFailureFailsTheSave_data();
    void conflictCopyFailureFailsTheSave();
    void pipeInPlaceOfTheNoteFile_data();
    void pipeInPlaceOfTheNoteFile();

    void oddFilesLoadUntouched_data();
    void oddFilesLoadUntouched();
    void hugeFileLoadsOrFailsCleanly();
    void failedLoadKeepsTheList_data();
    void failedLoadKeepsTheList();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString notePath() const { return dir->filePath("notes.dat"); }
};

void tst_NoteFileFaults::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(),
             qPrintable(QStringLiteral("a temporary folder is made: %1").arg(dir->errorString())));
    // Children that dropped their privileges work in the folder as its owner.
    QVERIFY2(giveToUnprivilegedUser(dir->path()), "the folder goes to the unprivileged user");
}

void tst_NoteFileFaults::saveCutShortByFileSizeLimit_data()
{
    QTest::addColumn<int>("bytesShort");

    // The limit at every edge of the write: nothing fits, the first byte fits, half fits, all but
    // the last byte fits.
    const int size = int(fileContent(manyNotes(2000, 30)).size());
    QTest::newRow("no byte allowed") << size;
    QTest::newRow("one byte allowed") << size - 1;
    QTest::newRow("half the file allowed") << size / 2;
    QTest::newRow("last byte missing") << 1;
}

void tst_NoteFileFaults::saveCutShortByFileSizeLimit()
{
    QFETCH(int, bytesShort);

    const QByteArray old("old\x01\r\n");
    NoteFile notes = editedList(notePath(), old, manyNotes(2000, 30));
    const QString path = notePath();

    const int outcome = runInChild([&] {
        const QByteArray content = fileContent(notes.notes().lines());
        const rlimit limit{rlim_t(content.size() - bytesShort), RLIM_INFINITY};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return FaultNotProduced;
        // The limit must really stop a write of this size here.
        const QString probe = dir->filePath("probe");
        if (writeFile(probe, content))
            return FaultNotProduced;
        QFile::remove(probe);
        return checkFailedSave(notes, path, old, {"notes.dat"}, [] {
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &none) == 0;
        });
    });
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
    QCOMPARE(readFile(notePath()), fileContent(notes.notes().lines()));
}

void tst_NoteFileFaults::saveOnFullDisk_data()
{
    QTest::addColumn<int>("freeBytes");

    QTest::newRow("no space at all") << 0;
    QTest::newRow("one block free") << 4096;
    QTest::newRow("half the new file fits") << 64 * 1024;
}

void tst_NoteFileFaults::saveOnFullDisk()
{
    QFETCH(int, freeBytes);

    const QString small = dir->filePath("small");
    QVERIFY2(QDir().mkdir(small), "the folder for the small file system is made");
    const QString path = small + "/notes.dat";
    const QByteArray old("old\x01\r\n");
    // About 128 KiB: more than any of the rows leaves free.
    const Lines lines = manyNotes(3000, 30);

    // Everything happens in the child, which alone sees the small file system.
    const int outcome = runInChild([&] {
        if (!mountSmallFileSystem(small, "1m"))
            return FaultNotProduced;
        NoteFile notes = editedList(path, old, lines);
        const QString filler = small + "/filler";
        if (!fillDisk(filler))
            return FaultNotProduced;
        if (truncate(QFile::encodeName(filler).constData(), QFileInfo(filler).size() - freeBytes)
            != 0)
            return FaultNotProduced;
        // The disk must really be too full for the new file.
        const QString probe = small + "/probe";
        if (writeFile(probe, fileContent(notes.notes().lines())))
            return FaultNotProduced;
        QFile::remove(probe);
        return checkFailedSave(notes, path, old, {"filler", "notes.dat"},
                               [&] { return QFile::remove(filler); });
    });
    if (outcome == FaultNotProduced)
        QSKIP("No small file system can be mounted here, so no disk can be filled");
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
}

void tst_NoteFileFaults::noteFileGoneWhileListInMemory_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("saveFails");

    QTest::newRow("note file deleted") << QString() << false;
    QTest::newRow("replaced by an empty folder") << QStringLiteral("folder") << true;
    QTest::newRow("replaced by a folder with files") << QStringLiteral("full folder") << true;
    QTest::newRow("its folder deleted, then made again") << QStringLiteral("no folder") << true;
}

void tst_NoteFileFaults::noteFileGoneWhileListInMemory()
{
    QFETCH(QString, replacement);
    QFETCH(bool, saveFails);

    const QString folder = dir->filePath("notes");
    QVERIFY2(QDir().mkdir(folder), "the notes folder is made");
    const QString path = folder + "/notes.dat";
    NoteFile notes = listFor(path, "one\x01\r\ntwo\x02\r\n");
    notes.notes().appendNewNote();
    const Lines lines = linesOf(notes);
    // Held open, the deleted folder's inode cannot go to the folder made again below.
    const int oldFolder = open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY2(oldFolder >= 0, "the notes folder opens");
    const auto closeOldFolder = qScopeGuard([&] { close(oldFolder); });

    QVERIFY2(QFile::remove(path), "the note file is deleted");
    if (replacement == "folder" || replacement == "full folder")
        QVERIFY2(QDir().mkdir(path), "a folder takes the note file's name");
    if (replacement == "full folder")
        QVERIFY2(writeFile(path + "/inside", "keep me"), "a file is written in that folder");
    if (replacement == "no folder")
        QVERIFY2(QDir(folder).removeRecursively(), "the notes folder is deleted");
    QVERIFY2(notes.changedOnDisk(), "the list sees the note file changed on disk");

    const auto firstSave = notes.save();
    QCOMPARE(linesOf(notes), lines);
    if (!saveFails) {
        // A missing note file is created again: no note is lost, and there is nothing to copy.
        QVERIFY2(firstSave,
                 expecting("the missing note file is made again", firstSave).constData());
        QCOMPARE(firstConflictCopy(notes), QString());
        QVERIFY2(!notes.changedOnDisk(), "the note file made again is the list's own");
        QCOMPARE(readFile(path), fileContent(lines));
        QCOMPARE(entriesOf(folder), QStringList{"notes.dat"});
        return;
    }
    QVERIFY2(!firstSave, "the save fails");
    QCOMPARE(firstSave.error().kind, FileError::Kind::SaveFailed);
    QCOMPARE(firstSave.error().fileName, path);
    if (replacement == "no folder") {
        QVERIFY2(!QFileInfo::exists(folder),
                 "the failed save does not make the notes folder again");
        // A folder made again at its name by somebody else, who may write its parent: the note
        // file is not made there.
        QVERIFY2(QDir().mkdir(folder), "the notes folder is made again");
        if (geteuid() == 0) {
            QVERIFY2(giveToUnprivilegedUser(folder),
                     "the folder made again goes to the unprivileged user");
            QCOMPARE(notes.noteFileState(), NoteFileState::NotTheNoteFile);
            const auto again = notes.save();
            QVERIFY2(!again, "the save into a folder of somebody else fails");
            QCOMPARE(again.error().kind, FileError::Kind::NotTheNoteFile);
            QCOMPARE(entriesOf(folder), QStringList());
            QCOMPARE(chown(QFile::encodeName(folder).constData(), 0, 0), 0);
        }
        // Made again by the user, it is as good as the old one.
        const auto saved = notes.save();
        QVERIFY2(
                saved,
                expecting("the list saves into the folder the user made again", saved).constData());
        QCOMPARE(readFile(path), fileContent(lines));
        QCOMPARE(entriesOf(folder), QStringList{"notes.dat"});
        return;
    }
    // What took the file's place is left as it was.
    QVERIFY2(QFileInfo(path).isDir(), "the folder in the note file's place is left there");
    QCOMPARE(entriesOf(folder), QStringList{"notes.dat"});
    if (replacement == "full folder")
        QCOMPARE(readFile(path + "/inside"), QByteArray("keep me"));
    QVERIFY2(QDir(path).removeRecursively(), "the folder in the note file's place is removed");

    // Once the fault is gone, the same list saves.
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("once the fault is gone, the same list saves", saved).constData());
    QCOMPARE(readFile(path), fileContent(lines));
    QCOMPARE(entriesOf(folder), QStringList{"notes.dat"});
}

// The note file's folder deleted and a link to another folder of the user's put at its name: the
// folder reached is the user's own, but whoever may write the parent could have made that link,
// so it is not taken for the note file's folder made again. Nothing is written through it.
void tst_NoteFileFaults::remadeFolderReachedThroughALinkIsRefused()
{
    const QString folder = dir->filePath("notes");
    const QString elsewhere = dir->filePath("elsewhere");
    QVERIFY2(QDir().mkdir(folder) && QDir().mkdir(elsewhere), "the folders are made");
    const QString path = folder + "/notes.dat";
    NoteFile notes = listFor(path, "one\x01\r\n");
    notes.notes().appendNewNote();
    // Held open, the deleted folder's inode cannot go to another folder made meanwhile.
    const int oldFolder = open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY2(oldFolder >= 0, "the notes folder opens");
    const auto closeOldFolder = qScopeGuard([&] { close(oldFolder); });
    QVERIFY2(QDir(folder).removeRecursively(), "the notes folder is deleted");
    QVERIFY2(QFile::link(elsewhere, folder), "a link to another folder takes its name");

    QCOMPARE(notes.noteFileState(), NoteFileState::NotTheNoteFile);
    const auto saved = notes.save();
    QVERIFY2(!saved, "the save through the link fails");
    QCOMPARE(saved.error().kind, FileError::Kind::NotTheNoteFile);
    QCOMPARE(entriesOf(elsewhere), QStringList());
}

// A save replaces the file by a rename, which needs no write access to the file itself, and root
// may write anything: a note file the user made read-only must still not be replaced.
void tst_NoteFileFaults::readOnlyNoteFileRefusedEvenToRoot()
{
    const QByteArray old("old\x01\r\n");
    NoteFile notes = listFor(notePath(), old);
    notes.notes().appendNewNote();
    QVERIFY2(QFile::setPermissions(notePath(), QFile::ReadOwner | QFile::ReadGroup),
             "the note file is made read-only");
    if (geteuid() == 0) // the system itself would let this process write the file
        QCOMPARE(access(QFile::encodeName(notePath()).constData(), W_OK), 0);

    const int outcome = checkFailedSave(notes, notePath(), old, {"notes.dat"}, [&] {
        return QFile::setPermissions(notePath(), QFile::ReadOwner | QFile::WriteOwner);
    });
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
}

void tst_NoteFileFaults::failedSaveInPlaceKeepsTheFile_data()
{
    QTest::addColumn<InPlaceFault>("fault");
    QTest::addColumn<bool>("secondName");

    // A second name makes the save rewrite the file in place; a read-only file system refuses
    // the temporary file, so that the save turns to the file itself.
    QTest::newRow("file size limit, second name") << InPlaceFault::FileSizeLimit << true;
    QTest::newRow("full disk, second name") << InPlaceFault::FullDisk << true;
    QTest::newRow("read-only file system") << InPlaceFault::ReadOnlyFileSystem << false;
    QTest::newRow("read-only file system, second name") << InPlaceFault::ReadOnlyFileSystem << true;
}

// A rewrite in place that cannot be done whole fails before it writes over a byte: the old
// content stays, at its old length, under every name; once the fault is gone the save works.
void tst_NoteFileFaults::failedSaveInPlaceKeepsTheFile()
{
    QFETCH(InPlaceFault, fault);
    QFETCH(bool, secondName);

    const QString small = dir->filePath("small");
    QVERIFY2(QDir().mkdir(small), "the folder for the small file system is made");
    const QString path = small + "/notes.dat";
    const QString second = small + "/second.dat";
    const QByteArray old("old\x01\r\n");
    // About 128 KiB: more than the fault leaves room for.
    const Lines lines = manyNotes(3000, 30);

    const int outcome = runInChild([&] {
        const bool mounted = fault != InPlaceFault::FileSizeLimit;
        if (mounted && !mountSmallFileSystem(small, "1m"))
            return FaultNotProduced;
        NoteFile notes = editedList(path, old, lines);
        if (secondName && link(QFile::encodeName(path), QFile::encodeName(second)) != 0)
            return FaultNotProduced;
        const QByteArray smallName = QFile::encodeName(small);
        const QString filler = small + "/filler";
        std::function<bool()> repair;
        switch (fault) {
        case InPlaceFault::FileSizeLimit: {
            const rlimit limit{rlim_t(fileContent(lines).size() / 2), RLIM_INFINITY};
            signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return FaultNotProduced;
            repair = [] {
                const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
                return setrlimit(RLIMIT_FSIZE, &none) == 0;
            };
            break;
        }
        case InPlaceFault::FullDisk:
            if (!fillDisk(filler))
                return FaultNotProduced;
            repair = [&] {
                return QFile::remove(filler);
            };
            break;
        case InPlaceFault::ReadOnlyFileSystem:
            if (mount(nullptr, smallName, nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return FaultNotProduced;
            repair = [&] {
                return mount(nullptr, smallName, nullptr, MS_REMOUNT, nullptr) == 0;
            };
            break;
        }
        const QStringList entries = entriesOf(small);
        const Outcome checked = checkFailedSave(notes, path, old, entries, repair);
        if (checked != AllHeld)
            return checked;
        // The later save went in place too, so the second name has the new notes.
        if (secondName && readFile(second) != readFile(path))
            return LaterSaveWroteWrongBytes;
        return AllHeld;
    });
    if (outcome == FaultNotProduced && fault != InPlaceFault::FileSizeLimit)
        QSKIP("No small file system can be mounted here");
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
}

void tst_NoteFileFaults::conflictCopyFailureFailsTheSave_data()
{
    QTest::addColumn<CopyFault>("fault");

    QTest::newRow("copy cut short by the file size limit") << CopyFault::FileSizeLimit;
    QTest::newRow("other version cannot be read") << CopyFault::UnreadableVersion;
    QTest::newRow("folder of the symbolic link cannot be written") << CopyFault::LinkFolderReadOnly;
}

// Another program replaced the note file and its version cannot be copied aside: the save must
// fail and leave that version in place rather than lose it, and leave no partial copy.
void tst_NoteFileFaults::conflictCopyFailureFailsTheSave()
{
    QFETCH(CopyFault, fault);

    // The note file lives in home/; in the last row the user's path is a link to it in links/.
    const QString home = dir->filePath("home");
    const QString linkFolder = dir->filePath("links");
    QVERIFY2(QDir().mkdir(home) && QDir().mkdir(linkFolder), "the home and links folders are made");
    QVERIFY2(giveToUnprivilegedUser(home) && giveToUnprivilegedUser(linkFolder),
             "the home and links folders go to the unprivileged user");
    const QString realFile = home + "/notes.dat";
    const QString path = fault == CopyFault::LinkFolderReadOnly ? linkFolder + "/notes.dat"
                                                                : realFile;
    if (path != realFile)
        QVERIFY2(QFile::link(realFile, path), "the link to the note file is made");
    // Far more than the file size limit leaves room for.
    const QByteArray theirs = fileContent(manyNotes(1000, 30));

    const int outcome = runInChild(
            [&] {
                NoteFile notes;
                if (!writeFile(realFile, "mine\x01\r\n") || !notes.load(path)
                    || !replaceByRename(realFile, theirs))
                    return FaultNotProduced;
                notes.notes().appendNewNote();
                struct stat before
                {
                };
                const QStringList homeBefore = entriesOf(home);
                const QStringList linksBefore = entriesOf(linkFolder);
                if (stat(QFile::encodeName(realFile), &before) != 0
                    || !makeCopyFault(fault, realFile, linkFolder))
                    return FaultNotProduced;

                const auto saved = notes.save();
                if (saved)
                    return SaveDidNotFail;
                if (saved.error().kind != FileError::Kind::ConflictCopyFailed)
                    return WrongErrorKind;
                if (!sameFileAs(realFile, before))
                    return OldFileChanged;
                if (entriesOf(home) != homeBefore || entriesOf(linkFolder) != linksBefore)
                    return TemporaryFileLeft;
                if (!repairCopyFault(fault, realFile, linkFolder))
                    return FaultNotProduced;
                if (!notes.save())
                    return LaterSaveFailed;
                const QString copy = firstConflictCopy(notes);
                if (QFileInfo(copy).path() != QFileInfo(path).path() || readFile(copy) != theirs)
                    return ConflictCopyWrong;
                return readFile(path) == fileContent(notes.notes().lines())
                               ? AllHeld
                               : LaterSaveWroteWrongBytes;
            },
            RunAs::Unprivileged);
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
}

void tst_NoteFileFaults::pipeInPlaceOfTheNoteFile_data()
{
    QTest::addColumn<PipeComes>("comes");
    QTest::addColumn<bool>("secondName"); // the save would rewrite the file in place

    QTest::newRow("before a save by rename") << PipeComes::BeforeTheSave << false;
    QTest::newRow("before a save in place") << PipeComes::BeforeTheSave << true;
    // Another program's version is due to be copied aside, and is a pipe by then.
    QTest::newRow("between the new file's flush and the look for another version")
            << PipeComes::WhenTheNewFileIsFlushed << false;
}

// A pipe in the note file's place is refused at once: opened to be read or written, it would
// hold the save (and with it a close, a quit, a stop signal) until some other program opens its
// other end. The save runs in a child that an alarm ends if it waits; the pipe stays.
void tst_NoteFileFaults::pipeInPlaceOfTheNoteFile()
{
    QFETCH(PipeComes, comes);
    QFETCH(bool, secondName);

    const QString path = notePath();
    NoteFile notes = editedList(path, "old\x01\r\n", manyNotes(10, 10));
    QList<QByteArray> entries{"notes.dat"};
    if (secondName) {
        QCOMPARE(link(QFile::encodeName(path), QFile::encodeName(dir->filePath("second"))), 0);
        entries << "second";
    }
    pipePath = QFile::encodeName(path);
    if (comes == PipeComes::BeforeTheSave) {
        QVERIFY2(QFile::remove(path), "the note file is deleted to make room for the pipe");
        QCOMPARE(mkfifo(pipePath.constData(), 0600), 0);
    }

    const int outcome = runInChild([&] {
        // Far beyond a save of ten notes: only a save that waits for the pipe gets there.
        alarm(20);
        if (comes == PipeComes::WhenTheNewFileIsFlushed)
            setSaveStepHookForTesting(putPipeWhenFlushed);
        const auto saved = notes.save();
        setSaveStepHookForTesting(nullptr);
        if (saved)
            return SaveDidNotFail;
        return saved.error().kind == FileError::Kind::SaveFailed ? AllHeld : WrongErrorKind;
    });
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
    struct stat info
    {
    };
    QCOMPARE(lstat(pipePath.constData(), &info), 0);
    QVERIFY2(S_ISFIFO(info.st_mode), "the pipe stays where it was");
    // Readdir's names: QDir leaves the pipe out.
    QCOMPARE(entriesAt(QFile::encodeName(dir->path())), entries);
}

void tst_NoteFileFaults::oddFilesLoadUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Lines>("lines");

    const Lines many = manyNotes(1000, 10);
    QTest::newRow("NUL after a thousand lines")
            << fileContent(many) + QByteArray("lost\x01\0lost too\x01\r\n", 17) << [&] {
                   Lines lines = many;
                   lines.push_back("lost\x01");
                   return lines;
               }();
    QTest::newRow("NUL in the first of many reads")
            << QByteArray("first\x01\r\nsecond\x02\0lost\r\n", 22)
                       + fileContent(manyNotes(10000, 30))
            << Lines{"first\x01", "second\x02"};
    QTest::newRow("NUL bytes only") << QByteArray(100000, '\0') << Lines{"\x01"};
    QTest::newRow("lone CRs only") << QByteArray(100000, '\r') << Lines(100000, "");
    QTest::newRow("lone LFs only") << QByteArray(100000, '\n') << Lines(100000, "");
    QTest::newRow("LF CR pairs") << QByteArray("a\n\r").repeated(1000) << [] {
        Lines lines;
        for (int i = 0; i < 1000; ++i)
            lines.insert(lines.end(), {"a", ""});
        return lines;
    }();

    std::string longLine;
    for (int i = 0; i < 1024 * 1024; ++i) {
        const char c = char(i % 255 + 1);
        longLine += c == '\r' || c == '\n' ? '.' : c;
    }
    QTest::newRow("1 MB line") << bytes(longLine + "\r\n") << Lines{longLine};
    QTest::newRow("1 MB line, no final break") << bytes(longLine) << Lines{longLine};
    QTest::newRow("1 MB line between lone breaks")
            << bytes("a\r" + longLine + "\nb") << Lines{"a", longLine, "b"};
}

// Loading never writes the file; what loads, saves and loads again unchanged.
void tst_NoteFileFaults::oddFilesLoadUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(Lines, lines);

    QVERIFY2(writeFile(notePath(), content), "the note file is written");
    NoteFile notes;
    const auto loaded = notes.load(notePath());
    QVERIFY2(loaded, expecting("the file loads", loaded).constData());
    QCOMPARE(notes.notes().lines().size(), lines.size());
    QVERIFY2(linesOf(notes) == lines, "the list holds the lines of the file");
    QCOMPARE(readFile(notePath()), content);

    const auto saving = notes.save();
    QVERIFY2(saving, expecting("the list saves", saving).constData());
    const QByteArray saved = readFile(notePath());
    QCOMPARE(saved, fileContent(lines));
    NoteFile again;
    const auto loadedAgain = again.load(notePath());
    QVERIFY2(loadedAgain, expecting("the saved file loads", loadedAgain).constData());
    QVERIFY2(linesOf(again) == lines, "the saved file loads the same lines");
    const auto savedAgain = again.save();
    QVERIFY2(savedAgain, expecting("the list loaded again saves", savedAgain).constData());
    QCOMPARE(readFile(notePath()), saved);
}

void tst_NoteFileFaults::hugeFileLoadsOrFailsCleanly()
{
    // Over 100 MB of lines, written in blocks to keep the test's own memory down.
    QFile file(notePath());
    QVERIFY2(file.open(QIODevice::WriteOnly),
             qPrintable(QStringLiteral("the huge file opens: %1").arg(file.errorString())));
    int count = 0;
    qint64 size = 0;
    while (size <= 100 * 1024 * 1024) {
        QByteArray block;
        for (int i = 0; i < 10000; ++i, ++count)
            block += bytes(hugeLine(count)) + "\r\n";
        QCOMPARE(file.write(block), block.size());
        size += block.size();
    }
    file.close();
    QVERIFY2(QFileInfo(notePath()).size() > 100 * 1024 * 1024,
             qPrintable(QStringLiteral("the file holds over 100 MB, not %1 bytes")
                                .arg(QFileInfo(notePath()).size())));
    const QByteArray hash = fileHash(notePath());

    NoteFile notes = listFor(dir->filePath("small.dat"), "small\x01\r\n");
    const auto loaded = notes.load(notePath());
    QCOMPARE(fileHash(notePath()), hash);
    if (!loaded) {
        // Failing is allowed, but only cleanly: the list is the one from before.
        QCOMPARE(loaded.error().kind, FileError::Kind::LoadFailed);
        QCOMPARE(linesOf(notes), Lines{"small\x01"});
        qInfo("the %lld-byte file did not load: %s", size, qPrintable(loaded.error().reason));
        return;
    }
    QCOMPARE(notes.notes().count(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        if (notes.notes().line(std::size_t(i)) != hugeLine(i))
            QFAIL(qPrintable(QStringLiteral("line %1 differs").arg(i)));
    }
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("the huge list saves", saved).constData());
    QCOMPARE(fileHash(notePath()), hash);
    qInfo("%d lines, %lld bytes loaded and saved unchanged", count, size);
}

void tst_NoteFileFaults::failedLoadKeepsTheList_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("folder named as the note file") << QStringLiteral("folder");
    QTest::newRow("symbolic link loop") << QStringLiteral("loop");
    QTest::newRow("file without read permission") << QStringLiteral("unreadable");
}

// A list that is loaded already keeps its notes when another load fails.
void tst_NoteFileFaults::failedLoadKeepsTheList()
{
    QFETCH(QString, kind);

    const QString other = dir->filePath("other.dat");
    const QByteArray content("secret\x01\r\n");
    if (kind == "folder")
        QVERIFY2(QDir().mkdir(other), "a folder takes the other file's name");
    if (kind == "loop") {
        QVERIFY2(QFile::link(other, dir->filePath("loop.dat")),
                 "the first link of the loop is made");
        QVERIFY2(QFile::link(dir->filePath("loop.dat"), other),
                 "the second link of the loop is made");
    }
    if (kind == "unreadable") {
        QVERIFY2(writeFile(other, content), "the other file is written");
        QVERIFY2(giveToUnprivilegedUser(other), "the other file goes to the unprivileged user");
        QVERIFY2(QFile::setPermissions(other, QFile::WriteOwner),
                 "the other file is made unreadable");
    }
    const QString path = notePath();
    const QByteArray mine("mine\x01\r\nmore\x02\r\n");
    QVERIFY2(writeFile(path, mine), "the note file is written");
    QVERIFY2(giveToUnprivilegedUser(path), "the note file goes to the unprivileged user");

    const int outcome = runInChild(
            [&] {
                if (kind == "unreadable" && access(QFile::encodeName(other), R_OK) == 0)
                    return FaultNotProduced;
                NoteFile notes;
                if (!notes.load(path))
                    return FaultNotProduced;
                const Lines before = linesOf(notes);
                const auto loaded = notes.load(other);
                if (loaded)
                    return LoadDidNotFail;
                if (loaded.error().kind != FileError::Kind::LoadFailed)
                    return WrongErrorKind;
                return linesOf(notes) == before ? AllHeld : ListChanged;
            },
            kind == "unreadable" ? RunAs::Unprivileged : RunAs::Same);
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
    QCOMPARE(readFile(path), mine);
    if (kind == "unreadable") {
        QVERIFY2(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner),
                 "the other file is made readable again");
        QCOMPARE(readFile(other), content);
    }
}

QTEST_APPLESS_MAIN(tst_NoteFileFaults)
#include "tst_notefilefaults.moc"
