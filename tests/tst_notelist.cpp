#include "NoteFileTesting.h"
#include "NoteFormat.h"
#include "NoteList.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

// Exit codes of a child that checks a fault.
enum ChildResult { FaultReported = 0, NoFailure = 1, FaultNotProduced = 2 };

// Runs `check` in a child process, as an unprivileged user when we are root (root ignores
// permission bits, which would make a permission test pass without its fault).
int runInChild(const std::function<int()> &check)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                _exit(FaultNotProduced);
        }
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uid_t unprivilegedUid()
{
    if (geteuid() != 0)
        return geteuid();
    const passwd *nobody = getpwnam("nobody");
    return nobody ? nobody->pw_uid : 0;
}

} // namespace

class tst_NoteList : public QObject
{
    Q_OBJECT

private slots:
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

    void loadFailures_data();
    void loadFailures();
    void unreadableFileIsALoadFailure();
    void saveFailures_data();
    void saveFailures();
    void saveFailingHalfWayKeepsTheOldFile();
    void saveKeepsPermissions();
    void saveKeepsTheOwner();
    void saveThroughSymbolicLink();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString notePath() const { return dir->filePath("notes.dat"); }
    QStringList dirEntries() const
    {
        return QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

void tst_NoteList::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Children that dropped their privileges work in the folder as its owner.
    QCOMPARE(chown(QFile::encodeName(dir->path()), unprivilegedUid(), gid_t(-1)), 0);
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
    // A missing file is never created at load.
    QCOMPARE(QFileInfo::exists(path), kind != "missing");
}

void tst_NoteList::unreadableFileIsALoadFailure()
{
    const QByteArray content("secret\x01\r\n");
    QVERIFY(writeFile(notePath(), content));
    QVERIFY(QFile::setPermissions(notePath(), QFile::WriteOwner));

    const QString path = notePath();
    const int result = runInChild([&] {
        if (access(QFile::encodeName(path), R_OK) == 0)
            return FaultNotProduced;
        NoteList notes;
        const auto error = notes.load(path);
        return error && error->kind == NoteFileError::Kind::LoadFailed ? FaultReported : NoFailure;
    });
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
    QCOMPARE(chown(QFile::encodeName(notePath()), unprivilegedUid(), gid_t(-1)), 0);
    const auto fileMode = readOnlyFile ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(notePath(), fileMode));
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));

    const QString path = notePath();
    const QString folder = dir->path();
    const int result = runInChild([&] {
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
    });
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
    const QString path = notePath();

    const int result = runInChild([&] {
        NoteList notes = loadedList(path);
        notes.replace(0, std::string(64 * 1024, 'x') + NormalMark);
        const rlimit limit{4096, 4096};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return FaultNotProduced;
        const auto error = notes.save();
        return error && error->kind == NoteFileError::Kind::SaveFailed ? FaultReported : NoFailure;
    });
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

QTEST_APPLESS_MAIN(tst_NoteList)
#include "tst_notelist.moc"
