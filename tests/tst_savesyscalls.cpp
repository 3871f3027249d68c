#include "NoteFile.h"
#include "NoteFileTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace {

// One system call as strace prints it with -y: fds come with the path of their file.
struct SystemCall
{
    QString name;
    QStringList arguments; // as printed, split where a comma separates two of them
    qint64 result = -1;

    // The path of argument `index` when it is an fd, or empty.
    QString fdPath(int index = 0) const
    {
        static const QRegularExpression fd(QStringLiteral("^\\d+<(.*)>$"));
        const QRegularExpressionMatch match = fd.match(arguments.value(index));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // The path that argument `index`, a quoted name, stands for: an *at call's name is read
    // from the folder of the fd before it.
    QString path(int index) const
    {
        QString name = arguments.value(index);
        if (!name.startsWith('"') || !name.endsWith('"'))
            return QString();
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
        const QString folder = index > 0 ? fdPath(index - 1) : QString();
        return name.startsWith('/') || folder.isEmpty() ? name : folder + '/' + name;
    }

    // openat: the file opened, its flags and the mode it is made with.
    QString openedPath() const { return path(1); }
    QString openFlags() const { return arguments.value(2); }
    QString creationMode() const { return arguments.value(3); }
};

// Splits strace's argument list at the commas that are not inside a string, a bracket or the
// path of an fd.
QStringList splitArguments(const QString &text)
{
    QStringList arguments;
    QString current;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            current += c;
            if (c == '\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{' || c == '(' || (c == '<' && current.back().isDigit()))
            ++depth;
        else if (c == ']' || c == '}' || c == ')' || (c == '>' && depth > 0))
            --depth;
        if (c == ',' && depth == 0) {
            arguments << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        arguments << current.trimmed();
    return arguments;
}

std::optional<SystemCall> parseLine(const QString &line)
{
    static const QRegularExpression call(
            QStringLiteral("^(?:\\d+\\s+)?(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
    const QRegularExpressionMatch match = call.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return SystemCall{match.captured(1), splitArguments(match.captured(2)),
                      match.captured(3).toLongLong()};
}

// Every way of writing to an fd: a save writes its lines in batches with writev.
bool isWrite(const SystemCall &call)
{
    static const QStringList names{"write", "writev", "pwrite64", "pwritev", "pwritev2"};
    return names.contains(call.name);
}

bool isFlush(const SystemCall &call, const QString &fdPath)
{
    return (call.name == "fsync" || call.name == "fdatasync") && call.fdPath() == fdPath
           && call.result == 0;
}

bool isRename(const SystemCall &call, const QString &from, const QString &to)
{
    if (call.result != 0)
        return false;
    if (call.name == "rename")
        return call.path(0) == from && call.path(1) == to;
    return (call.name == "renameat" || call.name == "renameat2") && call.path(1) == from
           && call.path(3) == to;
}

bool isCreation(const SystemCall &call)
{
    return call.name == "openat" && call.openFlags().contains("O_CREAT") && call.result >= 0;
}

// A change of permissions or owner by a file's name, which may have become another file since
// it was made: only the fd of the file made may be changed.
bool changesAccessByName(const SystemCall &call)
{
    static const QStringList names{"chmod", "fchmodat", "fchmodat2", "chown", "lchown", "fchownat"};
    return names.contains(call.name);
}

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return stat(QFile::encodeName(path), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Run as "tst_savesyscalls --save FILE [what]", the program only loads FILE, adds a note and
// saves it, so that strace sees one save and nothing of the test around it. Between the load
// and the save, `what` may be "gone" (FILE is deleted) or "replaced MODE" (another version of
// FILE, with the octal permissions MODE, is renamed over it).
int saveOnly(const char *path, const QStringList &what)
{
    NoteFile notes;
    if (!notes.load(QFile::decodeName(path)))
        return 2;
    const QString file = QFile::decodeName(path);
    if (what.value(0) == "gone" && !QFile::remove(file))
        return 3;
    if (what.value(0) == "replaced") {
        // By its fd, so that the trace shows no change of permissions by a name.
        const QByteArray other = QFile::encodeName(file + ".other");
        const int fd = open(other.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const QByteArray theirs("theirs\x01\r\n");
        const bool made = fd >= 0 && fchmod(fd, mode_t(what.value(1).toUInt(nullptr, 8))) == 0
                          && write(fd, theirs.constData(), std::size_t(theirs.size()))
                                     == theirs.size();
        if (fd >= 0)
            close(fd);
        if (!made || std::rename(other.constData(), QFile::encodeName(file).constData()) != 0)
            return 3;
    }
    notes.notes().appendNewNote();
    return !notes.save() ? 1 : 0;
}

} // namespace

class tst_SaveSyscalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveFlushesAroundTheRename_data();
    void saveFlushesAroundTheRename();
    void filesForTheNotesStartWithTheirMode_data();
    void filesForTheNotesStartWithTheirMode();
    void saveInPlaceRewritesTheFileWhole();

private:
    // The system calls of one save of `path`, in order; `what` as saveOnly() takes it.
    std::vector<SystemCall> traceSave(const QString &path, const QStringList &what = {});

    QString strace;
    QTemporaryDir dir;
};

void tst_SaveSyscalls::initTestCase()
{
    QVERIFY2(dir.isValid(), "a temporary folder can be made");
    strace = QStandardPaths::findExecutable("strace");
    QVERIFY2(!strace.isEmpty(), "strace is missing: scripts/common.sh installs it");
    // Some containers forbid ptrace: then nothing here can be checked.
    QProcess probe;
    probe.start(strace, {"-qq", "-e", "trace=none", "true"});
    QVERIFY2(probe.waitForFinished(), "strace's probe ends");
    if (probe.exitCode() != 0)
        QSKIP(qPrintable("strace cannot trace here: " + probe.readAllStandardError()));
}

std::vector<SystemCall> tst_SaveSyscalls::traceSave(const QString &path, const QStringList &what)
{
    const QString log = dir.filePath("strace.log");
    QProcess process;
    // LeakSanitizer cannot run under ptrace; the suite's other programs look for leaks.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start(strace,
                  QStringList{"-f", "-qq", "-y", "-s", "0", "-o", log, "-e",
                              "trace=openat,write,writev,pwrite64,pwritev,pwritev2,fsync,"
                              "fdatasync,rename,renameat,renameat2,ftruncate,fallocate,chmod,"
                              "fchmod,fchmodat,chown,lchown,fchown,fchownat",
                              QCoreApplication::applicationFilePath(), "--save", path}
                          + what);
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << "the traced save failed:" << process.readAllStandardError();
        return {};
    }
    std::vector<SystemCall> calls;
    for (const QByteArray &line : readFile(log).split('\n')) {
        if (auto call = parseLine(QString::fromUtf8(line)))
            calls.push_back(*call);
    }
    return calls;
}

void tst_SaveSyscalls::saveFlushesAroundTheRename_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("temporaryNameTaken");

    QTest::newRow("note file") << false << false;
    QTest::newRow("symbolic link to a note file in another folder") << true << false;
    // Not the user's leftover, so not removed: the save takes a random name beside it.
    QTest::newRow("a folder at the temporary name") << false << true;
}

// What strace sees of a real save: the new content goes to the temporary file only, is flushed
// to the disk before the rename publishes it, and the folder is flushed after the rename.
void tst_SaveSyscalls::saveFlushesAroundTheRename()
{
    QFETCH(bool, throughLink);
    QFETCH(bool, temporaryNameTaken);

    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + "/rename";
    QVERIFY2(QDir(folder).removeRecursively() && QDir().mkpath(folder),
             "a fresh folder can be made");
    const QString path = folder + "/notes.dat";
    const QString target = throughLink ? folder + "/elsewhere/target.dat" : path;
    const QString fixedTemporary = target + ".vpagly-save";
    const QString targetFolder = QFileInfo(target).path();
    QVERIFY2(QDir().mkpath(targetFolder), "the note file's folder can be made");
    QVERIFY2(writeFile(target, "one\x01\r\n"), "the note file can be written");
    if (throughLink)
        QVERIFY2(QFile::link(target, path), "a link can lead to the note file");
    if (temporaryNameTaken)
        QVERIFY2(QDir().mkdir(fixedTemporary), "a folder can stand at the temporary name");

    const std::vector<SystemCall> calls = traceSave(path);
    QVERIFY2(!calls.empty(), "strace sees the save's system calls");
    QCOMPARE(readFile(target), QByteArray("one\x01\r\nNew Note 2\x01\r\n"));

    const QRegularExpression temporaryName(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(fixedTemporary)
                                                + (temporaryNameTaken ? "-[A-Za-z]{6}" : "")));
    QString temporary;
    qint64 written = 0;
    std::optional<std::size_t> lastWrite, flush, rename, folderFlush;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const SystemCall &call = calls[i];
        if (isCreation(call) && temporaryName.match(call.openedPath()).hasMatch())
            temporary = call.openedPath();
        if (temporary.isEmpty())
            continue;
        if (isWrite(call) && call.fdPath() == temporary) {
            written += call.result;
            lastWrite = i;
        }
        if (isFlush(call, temporary))
            flush = i;
        if (isRename(call, temporary, target))
            rename = rename ? rename : i;
        if (rename && !folderFlush && isFlush(call, targetFolder))
            folderFlush = i;
        // The note file itself is never opened for writing, nor written: a crash would leave
        // it half old, half new.
        QVERIFY2(!(call.name == "openat" && call.openedPath() == target
                   && (call.openFlags().contains("O_WRONLY")
                       || call.openFlags().contains("O_RDWR"))),
                 "the note file was opened for writing");
        QVERIFY2(!(isWrite(call) && call.fdPath() == target), "the note file was written");
    }
    QVERIFY2(!temporary.isEmpty(), "no temporary file of the expected name was made");
    QCOMPARE(written, qint64(readFile(target).size()));
    QVERIFY2(lastWrite, "nothing was written to the temporary file");
    QVERIFY2(rename, "the temporary file was not renamed over the note file");
    QVERIFY2(flush && *lastWrite < *flush && *flush < *rename,
             "the temporary file was not flushed between its last write and the rename");
    QVERIFY2(folderFlush, "the folder was not flushed after the rename");
    QStringList expected{QFileInfo(target).fileName()};
    if (temporaryNameTaken)
        expected << QFileInfo(fixedTemporary).fileName();
    QCOMPARE(QDir(targetFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             expected);
    QCOMPARE(QFileInfo(fixedTemporary).isDir(), temporaryNameTaken);
}

void tst_SaveSyscalls::filesForTheNotesStartWithTheirMode_data()
{
    QTest::addColumn<QString>("noteMode");
    QTest::addColumn<QStringList>("betweenLoadAndSave");
    QTest::addColumn<QString>("temporaryMode");
    QTest::addColumn<QString>("copyMode"); // of the conflict copy; empty: none is made

    QTest::newRow("0600 note file") << "0600" << QStringList{} << "0600" << QString();
    QTest::newRow("0640 note file") << "0640" << QStringList{} << "0640" << QString();
    // Made again as the file was, not as the umask would have it.
    QTest::newRow("0600 note file deleted after the load")
            << "0600" << QStringList{"gone"} << "0600" << QString();
    // The copy as the other program's version was; the notes as the note file was, not wider.
    QTest::newRow("0600 version of another program over a 0644 note file")
            << "0644" << QStringList{"replaced", "0600"} << "0644"
            << "0600";
    QTest::newRow("0666 version of another program over a 0600 note file")
            << "0600" << QStringList{"replaced", "0666"} << "0600"
            << "0666";
}

// The files a save makes are made with the permissions they end with, or fewer: at no moment
// may anybody open them who may not read what they hold. Their permissions and owner are then
// set through the fd, never by a name that another user could have pointed elsewhere.
void tst_SaveSyscalls::filesForTheNotesStartWithTheirMode()
{
    QFETCH(QString, noteMode);
    QFETCH(QStringList, betweenLoadAndSave);
    QFETCH(QString, temporaryMode);
    QFETCH(QString, copyMode);

    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + "/modes";
    QVERIFY2(QDir(folder).removeRecursively() && QDir().mkpath(folder),
             "a fresh folder can be made");
    const QString path = folder + "/notes.dat";
    QVERIFY2(writeFile(path, "one\x01\r\n"), "the note file can be written");
    QCOMPARE(chmod(QFile::encodeName(path), mode_t(noteMode.toUInt(nullptr, 8))), 0);

    const std::vector<SystemCall> calls = traceSave(path, betweenLoadAndSave);
    QVERIFY2(!calls.empty(), "strace sees the save's system calls");
    QCOMPARE(readFile(path), QByteArray("one\x01\r\nNew Note 2\x01\r\n"));

    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(path + ".vpagly-save") + "(-[A-Za-z]{6})?"));
    const QRegularExpression copyName(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(path + ".conflict-") + "\\d{8}-\\d{6}"));
    QString madeTemporary, madeCopy;
    for (const SystemCall &call : calls) {
        if (isCreation(call) && temporaryName.match(call.openedPath()).hasMatch())
            madeTemporary = "0" + call.creationMode().right(3);
        if (isCreation(call) && copyName.match(call.openedPath()).hasMatch())
            madeCopy = "0" + call.creationMode().right(3);
        QVERIFY2(!changesAccessByName(call), qPrintable(call.name + " by a file's name"));
    }
    QCOMPARE(madeTemporary, temporaryMode);
    QCOMPARE(madeCopy, copyMode);
    QCOMPARE(modeOf(path), mode_t(temporaryMode.toUInt(nullptr, 8)));
    if (!copyMode.isEmpty()) {
        const QStringList copies = QDir(folder).entryList({"notes.dat.conflict-*"});
        QCOMPARE(copies.size(), 1);
        QCOMPARE(modeOf(folder + '/' + copies[0]), mode_t(copyMode.toUInt(nullptr, 8)));
    }
}

// What strace sees of a save in place, here for a note file with a second name: the note file
// is opened for writing without being emptied at the open, made room for, written whole, cut to
// the new length and flushed; nothing is renamed.
void tst_SaveSyscalls::saveInPlaceRewritesTheFileWhole()
{
    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + "/inplace";
    QVERIFY2(QDir(folder).removeRecursively() && QDir().mkpath(folder),
             "a fresh folder can be made");
    const QString path = folder + "/notes.dat";
    QVERIFY2(writeFile(path, "one\x01\r\n"), "the note file can be written");
    QCOMPARE(::link(QFile::encodeName(path), QFile::encodeName(folder + "/second")), 0);

    const std::vector<SystemCall> calls = traceSave(path);
    QVERIFY2(!calls.empty(), "strace sees the save's system calls");
    const QByteArray content("one\x01\r\nNew Note 2\x01\r\n");
    QCOMPARE(readFile(path), content);

    qint64 written = 0;
    std::optional<std::size_t> open, reserve, firstWrite, lastWrite, cut, flush;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const SystemCall &call = calls[i];
        if (call.name == "openat" && call.openedPath() == path
            && (call.openFlags().contains("O_WRONLY") || call.openFlags().contains("O_RDWR"))
            && call.result >= 0) {
            QVERIFY2(!call.openFlags().contains("O_TRUNC")
                             && !call.openFlags().contains("O_APPEND"),
                     qPrintable("the note file was opened with " + call.openFlags()));
            QVERIFY2(call.openFlags().contains("O_NOFOLLOW"),
                     "the note file was opened for writing through whatever link took its place");
            open = open ? open : i;
        }
        if (call.name == "fallocate" && call.fdPath() == path && call.result == 0)
            reserve = i;
        if (isWrite(call) && call.fdPath() == path) {
            written += call.result;
            firstWrite = firstWrite ? firstWrite : i;
            lastWrite = i;
        }
        if (call.name == "ftruncate" && call.fdPath() == path && call.result == 0)
            cut = i;
        if (isFlush(call, path))
            flush = i;
        QVERIFY2(!call.name.startsWith("rename"), "a save in place renamed a file");
    }
    QVERIFY2(open, "the note file was not opened for writing");
    QVERIFY2(firstWrite && lastWrite, "nothing was written to the note file");
    QCOMPARE(written, qint64(content.size()));
    // The new content is longer than the old: room for it comes before the first write.
    QVERIFY2(reserve && *open < *reserve && *reserve < *firstWrite,
             "no room was made before the note file was written over");
    QVERIFY2(cut && *lastWrite < *cut, "the note file was not cut to its length after the writes");
    QVERIFY2(flush && *cut < *flush, "the note file was not flushed after it was cut");
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--save") == 0) {
        QStringList what;
        for (int i = 3; i < argc; ++i)
            what << QString::fromLocal8Bit(argv[i]);
        return saveOnly(argv[2], what);
    }
    QCoreApplication app(argc, argv);
    tst_SaveSyscalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savesyscalls.moc"
