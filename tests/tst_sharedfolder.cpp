// A note file in a folder that another user may write too: a sticky folder open to all, like
// /tmp, or a folder of a group both users are in. The other user wants the notes, or wants the
// program to write some other file of the user's. Whatever that user puts in the folder, the
// program writes the file it loaded and nothing else, and never removes what it did not make.
//
// Run as root, the user is "nobody", whose saves run in children that dropped root's rights,
// and root plays the other user: the files it makes belong to another user than nobody. Run as
// anybody else, the test is both users, and the rows that need another user's file are skipped.

#include "ChildProcess.h"
#include "NoteFile.h"
#include "NoteFileTesting.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using Lines = std::vector<std::string>;

namespace {

enum class Folder {
    Sticky, // 1777, root's: anybody may add, only owners may remove
    Group, // 2770, of the user's group: every member may add, rename and remove anything
};

const char *folderName(Folder folder)
{
    return folder == Folder::Sticky ? "sticky folder" : "group folder";
}

bool twoUsers()
{
    return geteuid() == 0;
}

gid_t userGroup()
{
    const passwd *nobody = twoUsers() ? getpwnam("nobody") : nullptr;
    return nobody ? nobody->pw_gid : getegid();
}

QByteArray nameOf(const QString &path)
{
    return QFile::encodeName(path);
}

// Makes `path`, and not what a link there leads to, belong to the user.
bool giveToUser(const QString &path)
{
    return lchown(nameOf(path), unprivilegedUid(), userGroup()) == 0;
}

bool isFifo(const QString &path)
{
    struct stat info
    {
    };
    return lstat(nameOf(path), &info) == 0 && S_ISFIFO(info.st_mode);
}

// What a child that saves as the user found. Every check has its own code, so a failure says
// where.
enum Outcome {
    AllHeld = 0,
    SaveDidNotFail,
    SaveFailed,
    WrongErrorKind,
    ListChanged,
    WrongState,
    ReloadNotRefused,
    ReloadFailed,
    ReloadedWrongLines,
    NotSavedByRename,
    NoRandomTemporaryName,
    TemporaryNotTheNoteFiles,
    SavedToWrongFile,
};

const char *outcomeName(int outcome)
{
    static const char *const names[] = {"all held",
                                        "save did not fail",
                                        "save failed",
                                        "wrong error kind",
                                        "list changed",
                                        "wrong note file state",
                                        "reload not refused",
                                        "reload failed",
                                        "reload took in wrong lines",
                                        "not saved by rename",
                                        "no random temporary name",
                                        "temporary file not the note file's from the start",
                                        "saved to the wrong file"};
    if (outcome == ChildDidNotExit)
        return "child died";
    if (outcome == CannotDropPrivileges)
        return "cannot become an unprivileged user";
    return outcome >= 0 && outcome <= SavedToWrongFile ? names[outcome] : "unknown";
}

// A file as the test last saw it, to tell whether anything touched it since.
struct Snapshot
{
    bool exists = false;
    mode_t type = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    timespec modified{};
    QByteArray content;

    static Snapshot of(const QString &path)
    {
        Snapshot snapshot;
        struct stat info
        {
        };
        if (lstat(nameOf(path), &info) != 0)
            return snapshot;
        snapshot = {true, info.st_mode & S_IFMT, info.st_ino, info.st_uid, info.st_mtim, {}};
        if (S_ISREG(info.st_mode))
            snapshot.content = readFile(path);
        if (S_ISLNK(info.st_mode))
            snapshot.content = QFile::symLinkTarget(path).toUtf8();
        return snapshot;
    }
    friend bool operator==(const Snapshot &a, const Snapshot &b)
    {
        return a.exists == b.exists && a.type == b.type && a.inode == b.inode && a.owner == b.owner
               && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec
               && a.content == b.content;
    }
};

// What the other user does after the user's program loaded the notes.
enum class Takeover {
    LinkToUsersFile, // the note file replaced by a link to another file of the user's
    DanglingLink, // ... by a link to where the user may make a file
    LinkToOthersFile, // ... by a link to a file of the other user's that the user may write
    UsersLinkRedirected, // the user's link to the note file made to lead elsewhere
    LinkAtTheLinksTarget, // the file that the user's link leads to replaced by a link
};

// In the way of the temporary file's fixed name.
enum class Blocker { OthersFile, OthersPipe, OthersFolder, OthersLink, OwnPipe, OwnFolder };

// What took the note file's place before a reload.
enum class Replacement { UsersFileForUsersLink, OthersFileForUsersLink, OthersFile, UsersFile };

// The child's hook writes here what it saw of the save.
std::vector<SaveStep> stepsSeen;
QByteArray sharedFolderSeen; // where the hook looks
QList<QByteArray> randomTemporaries; // names of that form when the temporary file was opened
mode_t temporaryMode = 0;
uid_t temporaryOwner = 0;

void watchSave(SaveStep step)
{
    stepsSeen.push_back(step);
    if (step != SaveStep::TemporaryFileOpened)
        return;
    static const QRegularExpression random(
            QRegularExpression::anchoredPattern(R"(notes\.dat\.vpagly-save-[A-Za-z]{6})"));
    for (const QByteArray &name : entriesAt(sharedFolderSeen)) {
        if (!random.match(QString::fromLatin1(name)).hasMatch())
            continue;
        randomTemporaries << name;
        struct stat info
        {
        };
        if (lstat(sharedFolderSeen + '/' + name, &info) == 0) {
            temporaryMode = info.st_mode & 07777;
            temporaryOwner = info.st_uid;
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Folder)
Q_DECLARE_METATYPE(Takeover)
Q_DECLARE_METATYPE(Blocker)
Q_DECLARE_METATYPE(Replacement)

class tst_SharedFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void linkInTheNoteFilesPlace_data();
    void linkInTheNoteFilesPlace();
    void reloadTakesInOnlyTheUsersOwnFile_data();
    void reloadTakesInOnlyTheUsersOwnFile();
    void blockedTemporaryName_data();
    void blockedTemporaryName();

private:
    // The shared folder of `kind`, the user's home with a file the other user is after, and the
    // user's note file in the shared folder.
    void makeFolders(Folder kind);
    QString sharedPath(const QString &name) const { return shared + '/' + name; }
    QString homePath(const QString &name) const { return home + '/' + name; }
    QStringList sharedEntries() const
    {
        return QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot
                                      | QDir::System);
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString shared;
    QString home;
};

void tst_SharedFolder::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(), "a temporary folder can be made");
    // The user must reach the folders inside.
    QVERIFY2(giveToUser(dir->path()), "the user can be given the temporary folder");
}

void tst_SharedFolder::makeFolders(Folder kind)
{
    shared = dir->filePath("shared");
    home = dir->filePath("home");
    QVERIFY2(QDir().mkdir(shared) && QDir().mkdir(home),
             "the shared folder and the home can be made");
    QVERIFY2(giveToUser(home), "the user can be given the home");
    QCOMPARE(chmod(nameOf(home), 0700), 0);
    if (kind == Folder::Group)
        QCOMPARE(chown(nameOf(shared), geteuid(), userGroup()), 0);
    QCOMPARE(chmod(nameOf(shared), kind == Folder::Sticky ? 01777 : 02770), 0);
    // What the other user is after: the user's keys.
    QVERIFY2(writeFile(homePath("keys"), "the user's keys\n"), "the user's keys can be written");
    QVERIFY2(giveToUser(homePath("keys")), "the user can be given the keys");
    QVERIFY2(writeFile(sharedPath("notes.dat"), "mine\x01\r\n"), "the note file can be written");
    QVERIFY2(giveToUser(sharedPath("notes.dat")), "the user can be given the note file");
    QCOMPARE(chmod(nameOf(sharedPath("notes.dat")), 0600), 0);
}

void tst_SharedFolder::linkInTheNoteFilesPlace_data()
{
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<Takeover>("takeover");

    const std::pair<const char *, Takeover> takeovers[] = {
            {"note file replaced by a link to another file of the user's",
             Takeover::LinkToUsersFile},
            {"note file replaced by a dangling link", Takeover::DanglingLink},
            {"note file replaced by a link to another user's file", Takeover::LinkToOthersFile},
            {"the user's link to the note file made to lead elsewhere",
             Takeover::UsersLinkRedirected},
            {"the file the user's link leads to replaced by a link",
             Takeover::LinkAtTheLinksTarget},
    };
    for (const Folder folder : {Folder::Sticky, Folder::Group}) {
        for (const auto &[name, takeover] : takeovers)
            QTest::addRow("%s, %s", folderName(folder), name) << folder << takeover;
    }
}

// A link put in the note file's place after the load is never followed: a save writes nothing,
// not even a file at a dangling link's end, and says NotTheNoteFile; a reload reads nothing.
// The notes stay in memory.
void tst_SharedFolder::linkInTheNoteFilesPlace()
{
    QFETCH(Folder, folder);
    QFETCH(Takeover, takeover);

    if (takeover == Takeover::LinkToOthersFile && !twoUsers())
        QSKIP("only root can make a file of another user");
    makeFolders(folder);
    const QString others = dir->filePath("others.dat");
    QVERIFY2(writeFile(others, "the other user's\n"), "the other user's file can be written");
    QCOMPARE(chmod(nameOf(others), 0666), 0);

    // Where the user's name for the note file is, and what the other user changes.
    QString name = sharedPath("notes.dat");
    QString changed = name;
    switch (takeover) {
    case Takeover::LinkToUsersFile:
    case Takeover::DanglingLink:
    case Takeover::LinkToOthersFile:
        break;
    case Takeover::UsersLinkRedirected:
        QVERIFY2(QFile::rename(sharedPath("notes.dat"), homePath("notes.dat")),
                 "the note file can move into the home");
        QVERIFY2(QFile::link(homePath("notes.dat"), sharedPath("notes.dat")),
                 "a link in the shared folder can lead to the note file");
        QVERIFY2(giveToUser(sharedPath("notes.dat")), "the user can be given the link");
        break;
    case Takeover::LinkAtTheLinksTarget:
        name = homePath("notes link");
        QVERIFY2(QFile::link(sharedPath("notes.dat"), name),
                 "a link in the home can lead to the note file");
        QVERIFY2(giveToUser(name), "the user can be given the link");
        break;
    }
    NoteFile notes;
    QVERIFY2(notes.load(name), "the note file loads");
    notes.notes().appendNewNote();
    const Lines lines = linesOf(notes);

    const QString target = takeover == Takeover::DanglingLink       ? homePath("authorized_keys")
                           : takeover == Takeover::LinkToOthersFile ? others
                                                                    : homePath("keys");
    QVERIFY2(QFile::remove(changed), "what the other user changes can be removed");
    QVERIFY2(QFile::link(target, changed), "a link can take its place");
    const QStringList homeBefore = QDir(home).entryList(QDir::AllEntries | QDir::Hidden
                                                        | QDir::NoDotAndDotDot);
    const QStringList sharedBefore = sharedEntries();
    const Snapshot targetBefore = Snapshot::of(target);
    const Snapshot homeNotesBefore = Snapshot::of(homePath("notes.dat"));

    const int outcome = runInChild(
            [&] {
                const auto saved = notes.save();
                if (saved)
                    return SaveDidNotFail;
                if (saved.error().kind != FileError::Kind::NotTheNoteFile)
                    return WrongErrorKind;
                if (linesOf(notes) != lines)
                    return ListChanged;
                if (notes.noteFileState() != NoteFileState::NotTheNoteFile)
                    return WrongState;
                const auto reloaded = notes.reload();
                if (reloaded || reloaded.error().kind != FileError::Kind::NotTheNoteFile)
                    return ReloadNotRefused;
                return linesOf(notes) == lines ? AllHeld : ListChanged;
            },
            RunAs::Unprivileged);
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
    QVERIFY2(Snapshot::of(target) == targetBefore, "the file the new link leads to was touched");
    QVERIFY2(Snapshot::of(homePath("notes.dat")) == homeNotesBefore,
             "the file the user's link led to was touched");
    QCOMPARE(sharedEntries(), sharedBefore);
    QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             homeBefore);
}

void tst_SharedFolder::reloadTakesInOnlyTheUsersOwnFile_data()
{
    QTest::addColumn<Replacement>("replacement");
    QTest::addColumn<bool>("takenIn");

    QTest::newRow("the user's link replaced by a file of the user's")
            << Replacement::UsersFileForUsersLink << true;
    QTest::newRow("the user's link replaced by another user's file")
            << Replacement::OthersFileForUsersLink << false;
    // Taken in, a file with a second name of the other user's would get the notes in place.
    QTest::newRow("the note file replaced by another user's file with a second name")
            << Replacement::OthersFile << false;
    QTest::newRow("the note file replaced by a file of the user's")
            << Replacement::UsersFile << true;
}

// What takes the note file's place is taken in only when it is a file of the user's own reached
// through no new link; it is then the note file, which saves write. Another user's file is
// neither read nor written.
void tst_SharedFolder::reloadTakesInOnlyTheUsersOwnFile()
{
    QFETCH(Replacement, replacement);
    QFETCH(bool, takenIn);

    const bool others = replacement == Replacement::OthersFileForUsersLink
                        || replacement == Replacement::OthersFile;
    if (others && !twoUsers())
        QSKIP("only root can make a file of another user");
    makeFolders(Folder::Group);
    const QString name = sharedPath("notes.dat");
    const bool throughLink = replacement == Replacement::UsersFileForUsersLink
                             || replacement == Replacement::OthersFileForUsersLink;
    if (throughLink) {
        QVERIFY2(QFile::rename(name, homePath("notes.dat")),
                 "the note file can move into the home");
        QVERIFY2(QFile::link(homePath("notes.dat"), name),
                 "a link in the shared folder can lead to the note file");
        QVERIFY2(giveToUser(name), "the user can be given the link");
    }
    NoteFile notes;
    QVERIFY2(notes.load(name), "the note file loads");
    const Lines loaded = linesOf(notes);
    const ino_t inodeBefore = Snapshot::of(name).inode;

    QVERIFY2(QFile::remove(name), "the note file's name can be removed");
    QVERIFY2(writeFile(name, "theirs\x01\r\n"), "a file can take its place");
    if (others) {
        QCOMPARE(chmod(nameOf(name), 0666), 0);
        QCOMPARE(link(nameOf(name), nameOf(dir->filePath("others' second name"))), 0);
    } else {
        QVERIFY2(giveToUser(name), "the user can be given the file in its place");
    }
    // A deleted file's inode number often goes to the next file made: then only its owner tells
    // the other user's file from the user's.
    if (Snapshot::of(name).inode == inodeBefore)
        qInfo("the replacement has the inode number of the file it replaced");
    const Snapshot replacementBefore = Snapshot::of(name);
    const Snapshot homeNotesBefore = Snapshot::of(homePath("notes.dat"));

    const int outcome = runInChild(
            [&] {
                const auto reloaded = notes.reload();
                if (!takenIn) {
                    if (reloaded || reloaded.error().kind != FileError::Kind::NotTheNoteFile)
                        return ReloadNotRefused;
                    if (linesOf(notes) != loaded)
                        return ListChanged;
                    notes.notes().appendNewNote();
                    const auto saved = notes.save();
                    if (saved)
                        return SaveDidNotFail;
                    return saved.error().kind == FileError::Kind::NotTheNoteFile ? AllHeld
                                                                                 : WrongErrorKind;
                }
                if (!reloaded)
                    return ReloadFailed;
                if (linesOf(notes) != Lines{"theirs\x01"})
                    return ReloadedWrongLines;
                if (notes.noteFileState() != NoteFileState::Unchanged)
                    return WrongState;
                notes.notes().appendNewNote();
                if (!notes.save())
                    return SaveFailed;
                return readFile(name) == fileContent(notes.notes().lines()) ? AllHeld
                                                                            : SavedToWrongFile;
            },
            RunAs::Unprivileged);
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
    if (!takenIn)
        QVERIFY2(Snapshot::of(name) == replacementBefore, "another user's file was touched");
    QVERIFY2(Snapshot::of(homePath("notes.dat")) == homeNotesBefore,
             "the file the link led to was written after the name became a file of its own");
}

void tst_SharedFolder::blockedTemporaryName_data()
{
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<Blocker>("blocker");

    const std::pair<const char *, Blocker> blockers[] = {
            {"another user's file", Blocker::OthersFile},
            {"another user's pipe", Blocker::OthersPipe},
            {"another user's folder", Blocker::OthersFolder},
            {"another user's link to the user's file", Blocker::OthersLink},
            {"a pipe of the user's", Blocker::OwnPipe},
            {"a folder of the user's", Blocker::OwnFolder},
    };
    for (const Folder folder : {Folder::Sticky, Folder::Group}) {
        for (const auto &[name, blocker] : blockers)
            QTest::addRow("%s, %s", folderName(folder), name) << folder << blocker;
    }
}

// Something that is not the user's leftover at the temporary file's fixed name: the save goes
// through a random name beside it, by rename all the same, and leaves what was there as it
// was, even where the user could remove it. The random file is the note file's from the start.
void tst_SharedFolder::blockedTemporaryName()
{
    QFETCH(Folder, folder);
    QFETCH(Blocker, blocker);

    const bool others = blocker != Blocker::OwnPipe && blocker != Blocker::OwnFolder;
    if (others && !twoUsers())
        QSKIP("only root can make a file of another user");
    makeFolders(folder);
    const QString fixed = sharedPath("notes.dat.vpagly-save");
    switch (blocker) {
    case Blocker::OthersFile:
        QVERIFY2(writeFile(fixed, "the other user's\n"), "the other user's file can be written");
        QCOMPARE(chmod(nameOf(fixed), 0644), 0);
        break;
    case Blocker::OthersPipe:
    case Blocker::OwnPipe:
        QCOMPARE(mkfifo(nameOf(fixed), 0666), 0);
        break;
    case Blocker::OthersFolder:
    case Blocker::OwnFolder:
        QVERIFY2(QDir().mkdir(fixed), "a folder can take the temporary name");
        break;
    case Blocker::OthersLink:
        QVERIFY2(QFile::link(homePath("keys"), fixed), "a link can take the temporary name");
        break;
    }
    if (!others)
        QVERIFY2(giveToUser(fixed), "the user can be given what took the temporary name");
    NoteFile notes;
    QVERIFY2(notes.load(sharedPath("notes.dat")), "the note file loads");
    notes.notes().appendNewNote();
    const Snapshot blockerBefore = Snapshot::of(fixed);
    const Snapshot keysBefore = Snapshot::of(homePath("keys"));
    const QStringList entriesBefore = sharedEntries();
    sharedFolderSeen = nameOf(shared);

    const int outcome = runInChild(
            [&] {
                stepsSeen.clear();
                setSaveStepHookForTesting(watchSave);
                const auto saved = notes.save();
                setSaveStepHookForTesting(nullptr);
                if (!saved) {
                    qWarning() << "save failed:" << saved.error().reason;
                    return SaveFailed;
                }
                if (std::ranges::find(stepsSeen, SaveStep::Renamed) == stepsSeen.end())
                    return NotSavedByRename;
                if (randomTemporaries.size() != 1)
                    return NoRandomTemporaryName;
                return temporaryMode == 0600 && temporaryOwner == unprivilegedUid()
                               ? AllHeld
                               : TemporaryNotTheNoteFiles;
            },
            RunAs::Unprivileged);
    QCOMPARE(outcomeName(outcome), outcomeName(AllHeld));
    QCOMPARE(readFile(sharedPath("notes.dat")), QByteArray("mine\x01\r\nNew Note 2\x01\r\n"));
    QVERIFY2(Snapshot::of(fixed) == blockerBefore, "what took the temporary name was touched");
    QVERIFY2(Snapshot::of(homePath("keys")) == keysBefore, "the user's other file was touched");
    // Nothing left of the save: the random name was renamed over the note file.
    QCOMPARE(sharedEntries(), entriesBefore);
    if (blocker == Blocker::OthersPipe || blocker == Blocker::OwnPipe)
        QVERIFY2(isFifo(fixed), "the pipe at the temporary name stays a pipe");
}

QTEST_APPLESS_MAIN(tst_SharedFolder)
#include "tst_sharedfolder.moc"
