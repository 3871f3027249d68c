// What file systems without permissions, owners or rename flags do to a save (FAT and exFAT,
// NTFS, SMB, sshfs): they refuse those calls. This program defines the calls itself, and since
// the store is linked into it statically, the store's calls reach these definitions before the
// C library's, which refuse them as such a file system does. A call refused as "not supported"
// is skipped or done another way and the save works; any other failure still fails it.

#include "NoteFile.h"
#include "NoteFileTesting.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// Which calls this program refuses, and with which error.
enum class Refused {
    Nothing,
    Modes, // fchmod
    Owners, // fchown
    RenameFlags, // renameat2 with RENAME_EXCHANGE or RENAME_NOREPLACE
    Renames, // every rename
    FolderFlush, // fsync of a folder
    // close of a regular file, after closing it: a network file system reports a failed write
    // only there
    FileClose,
};

std::atomic<Refused> refused = Refused::Nothing;
std::atomic<int> refusedWith = 0;
std::atomic<int> refusals = 0;

// Whether `call` is refused now; then errno says why.
bool refuses(Refused call)
{
    if (refused.load() != call)
        return false;
    ++refusals;
    errno = refusedWith.load();
    return true;
}

template<typename Function>
Function realCall(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// How the notes are written.
enum class Way { Save, EmergencyCopy };

} // namespace

extern "C" int fchmod(int fd, mode_t mode)
{
    static const auto real = realCall<int (*)(int, mode_t)>("fchmod");
    return refuses(Refused::Modes) ? -1 : real(fd, mode);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group)
{
    static const auto real = realCall<int (*)(int, uid_t, gid_t)>("fchown");
    return refuses(Refused::Owners) ? -1 : real(fd, owner, group);
}

extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
                         unsigned int flags)
{
    static const auto real = realCall<int (*)(int, const char *, int, const char *, unsigned int)>(
            "renameat2");
    if ((flags != 0 && refuses(Refused::RenameFlags)) || refuses(Refused::Renames))
        return -1;
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    static const auto real = realCall<int (*)(int, const char *, int, const char *)>("renameat");
    return refuses(Refused::Renames) ? -1 : real(fromFolder, from, toFolder, to);
}

extern "C" int fsync(int fd)
{
    static const auto real = realCall<int (*)(int)>("fsync");
    struct stat info
    {
    };
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && refuses(Refused::FolderFlush))
        return -1;
    return real(fd);
}

extern "C" int close(int fd)
{
    static const auto real = realCall<int (*)(int)>("close");
    struct stat info
    {
    };
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && refuses(Refused::FileClose)) {
        const int error = errno;
        real(fd);
        errno = error;
        return -1;
    }
    return real(fd);
}

Q_DECLARE_METATYPE(Refused)
Q_DECLARE_METATYPE(Way)

class tst_RefusedCalls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedCallsFailNoSave_data();
    void refusedCallsFailNoSave();
    void otherFailuresStillFailTheSave_data();
    void otherFailuresStillFailTheSave();
    void refusedOwnerDropsTheGroupsAccess();
    void refusedRenameKeepsAnotherVersionOnce();
    void rewriteWhoseCloseFailedIsNoOtherVersion();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString notePath() const { return dir->filePath("notes.dat"); }
};

void tst_RefusedCalls::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(), "a temporary folder can be made");
    refusals = 0;
}

void tst_RefusedCalls::cleanup()
{
    refused = Refused::Nothing;
}

void tst_RefusedCalls::refusedCallsFailNoSave_data()
{
    QTest::addColumn<Refused>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("inPlace"); // the note file itself is rewritten, keeping its inode

    QTest::newRow("chmod not implemented (FAT), save")
            << Refused::Modes << ENOSYS << Way::Save << false;
    QTest::newRow("chmod not implemented (FAT), emergency copy")
            << Refused::Modes << ENOSYS << Way::EmergencyCopy << false;
    QTest::newRow("chmod not permitted (NTFS, SMB), save")
            << Refused::Modes << EPERM << Way::Save << false;
    QTest::newRow("chmod not permitted (NTFS, SMB), emergency copy")
            << Refused::Modes << EPERM << Way::EmergencyCopy << false;
    QTest::newRow("chmod not supported, save")
            << Refused::Modes << EOPNOTSUPP << Way::Save << false;
    QTest::newRow("rename flags unknown (FUSE), save")
            << Refused::RenameFlags << EINVAL << Way::Save << false;
    QTest::newRow("rename not implemented, save")
            << Refused::Renames << ENOSYS << Way::Save << true;
    QTest::newRow("rename not permitted, save") << Refused::Renames << EPERM << Way::Save << true;
    QTest::newRow("rename busy: a file mounted on the name, save")
            << Refused::Renames << EBUSY << Way::Save << true;
    QTest::newRow("folder flush invalid, save")
            << Refused::FolderFlush << EINVAL << Way::Save << false;
    QTest::newRow("folder flush invalid, emergency copy")
            << Refused::FolderFlush << EINVAL << Way::EmergencyCopy << false;
}

// Where the file system cannot do a call, the notes are written all the same, byte for byte,
// and nothing is left beside them.
void tst_RefusedCalls::refusedCallsFailNoSave()
{
    QFETCH(Refused, call);
    QFETCH(int, error);
    QFETCH(Way, way);
    QFETCH(bool, inPlace);

    QVERIFY2(writeFile(notePath(), "one\x01\r\n"), "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file loads");
    notes.notes().appendNewNote();
    const QByteArray expected = fileContent(notes.notes().lines());
    struct stat before
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &before), 0);

    refusedWith = error;
    refused = call;
    QString written = notePath();
    Result<> done;
    if (way == Way::EmergencyCopy) {
        Result<QString> copy = notes.writeToNewFile(dir->filePath("state/vpagly"), "notes.dat",
                                                    ".emergency-20260101-120000");
        if (copy)
            written = *copy;
        else
            done = std::move(copy).error();
    } else {
        done = notes.save();
    }
    refused = Refused::Nothing;

    QVERIFY2(refusals > 0, "no call was refused: the fault was not made");
    QVERIFY2(done, expecting("the notes are written", done).constData());
    QCOMPARE(readFile(written), expected);
    if (way == Way::Save) {
        struct stat after
        {
        };
        QCOMPARE(stat(QFile::encodeName(notePath()), &after), 0);
        QVERIFY2((after.st_ino == before.st_ino) == inPlace,
                 inPlace ? "the note file was not rewritten in place"
                         : "the note file was rewritten in place, not replaced by a rename");
        QCOMPARE(
                QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{"notes.dat"});
        QVERIFY2(!notes.changedOnDisk(), "the file written counts as the list's own");
    }
}

void tst_RefusedCalls::otherFailuresStillFailTheSave_data()
{
    QTest::addColumn<Refused>("call");
    QTest::addColumn<int>("error");

    // Not "not supported": the save fails, the old file whole, rather than going a weaker way.
    QTest::newRow("chmod fails with an I/O error") << Refused::Modes << EIO;
    QTest::newRow("rename fails with an I/O error") << Refused::Renames << EIO;
    QTest::newRow("rename fails, no space") << Refused::Renames << ENOSPC;
    QTest::newRow("rename flags fail with an I/O error") << Refused::RenameFlags << EIO;
}

void tst_RefusedCalls::otherFailuresStillFailTheSave()
{
    QFETCH(Refused, call);
    QFETCH(int, error);

    const QByteArray old("one\x01\r\n");
    QVERIFY2(writeFile(notePath(), old), "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file loads");
    notes.notes().appendNewNote();
    struct stat before
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &before), 0);

    refusedWith = error;
    refused = call;
    const auto saved = notes.save();
    refused = Refused::Nothing;

    QVERIFY2(refusals > 0, "no call was refused: the fault was not made");
    QVERIFY2(!saved, "the save fails");
    QCOMPARE(saved.error().kind, FileError::Kind::SaveFailed);
    QCOMPARE(readFile(notePath()), old);
    struct stat after
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"notes.dat"});
}

// A file system without owners keeps the group it gives: the new note file's group may not read
// it then, whatever the old one's group could.
void tst_RefusedCalls::refusedOwnerDropsTheGroupsAccess()
{
    if (geteuid() != 0)
        QSKIP("only root can give the note file a group it is not in");
    constexpr gid_t OtherGroup = 65534;
    QVERIFY2(writeFile(notePath(), "one\x01\r\n"), "the note file can be written");
    QCOMPARE(chown(QFile::encodeName(notePath()), 0, OtherGroup), 0);
    QCOMPARE(chmod(QFile::encodeName(notePath()), 0640), 0);
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file loads");
    notes.notes().appendNewNote();

    refusedWith = EPERM;
    refused = Refused::Owners;
    const auto saved = notes.save();
    refused = Refused::Nothing;

    QVERIFY2(refusals > 0, "no call was refused: the fault was not made");
    QVERIFY2(saved, expecting("the save works", saved).constData());
    struct stat after
    {
    };
    QCOMPARE(stat(QFile::encodeName(notePath()), &after), 0);
    QVERIFY2(after.st_gid != OtherGroup, "the test's fault let the group be given");
    QCOMPARE(after.st_mode & 07777, mode_t(0600));
    QCOMPARE(readFile(notePath()), fileContent(notes.notes().lines()));
}

// Another program replaced the note file, and the file system renames nothing: its version is
// copied aside once, before the save turns to rewriting the file in place.
void tst_RefusedCalls::refusedRenameKeepsAnotherVersionOnce()
{
    QVERIFY2(writeFile(notePath(), "one\x01\r\n"), "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file loads");
    notes.notes().appendNewNote();
    const QString side = dir->filePath("theirs");
    QVERIFY2(writeFile(side, "theirs\x01\r\n")
                     && ::rename(QFile::encodeName(side), QFile::encodeName(notePath())) == 0,
             "another program replaces the note file");

    refusedWith = ENOSYS;
    refused = Refused::Renames;
    const auto saved = notes.save();
    refused = Refused::Nothing;

    QVERIFY2(refusals > 0, "no call was refused: the fault was not made");
    QVERIFY2(saved, expecting("the save works", saved).constData());
    QCOMPARE(readFile(notePath()), fileContent(notes.notes().lines()));
    const QStringList copies = QDir(dir->path()).entryList({"notes.dat.conflict-*"});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(dir->filePath(copies[0])), QByteArray("theirs\x01\r\n"));
    QCOMPARE(notes.conflictCopiesOfLastSave().size(), std::size_t(1));
}

// A rewrite in place whose close reports a failure has written the file all the same: the next
// save must take what is there for its own write, not for another program's version to keep.
void tst_RefusedCalls::rewriteWhoseCloseFailedIsNoOtherVersion()
{
    QVERIFY2(writeFile(notePath(), "one\x01\r\n"), "the note file can be written");
    // A second name makes every save a rewrite in place.
    QVERIFY2(::link(QFile::encodeName(notePath()), QFile::encodeName(dir->filePath("other"))) == 0,
             "the note file gets a second name");
    NoteFile notes;
    QVERIFY2(notes.load(notePath()), "the note file loads");
    notes.notes().appendNewNote();

    refusedWith = EIO;
    refused = Refused::FileClose;
    const auto saved = notes.save();
    refused = Refused::Nothing;
    QVERIFY2(refusals > 0, "no call was refused: the fault was not made");
    QVERIFY2(!saved, "a failed close fails the save");

    notes.notes().appendNewNote();
    const auto retry = notes.save();
    QVERIFY2(retry, expecting("the next save works", retry).constData());
    QVERIFY2(notes.conflictCopiesOfLastSave().empty(),
             qPrintable(QStringLiteral("no copy of the program's own write was kept, found %1")
                                .arg(firstConflictCopy(notes))));
}

QTEST_APPLESS_MAIN(tst_RefusedCalls)
#include "tst_refusedcalls.moc"
