#include "NoteFileTesting.h"
#include "NoteList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// One system call as strace prints it with -y: fds come with the path of their file.
struct SystemCall
{
    QString name;
    QString fdPath; // of the first argument, when it is an fd
    QStringList paths; // the quoted arguments
    QString flags; // of openat
    qint64 result = -1;
};

std::optional<SystemCall> parseLine(const QString &line)
{
    static const QRegularExpression call(
            QStringLiteral("^(?:\\d+\\s+)?(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
    static const QRegularExpression fd(QStringLiteral("^\\d+<([^>]*)>"));
    static const QRegularExpression quoted(
            QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"(?:, ([A-Z_|]+))?"));
    const QRegularExpressionMatch match = call.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    SystemCall parsed;
    parsed.name = match.captured(1);
    const QString arguments = match.captured(2);
    parsed.result = match.captured(3).toLongLong();
    if (const QRegularExpressionMatch fdMatch = fd.match(arguments); fdMatch.hasMatch())
        parsed.fdPath = fdMatch.captured(1);
    for (const QRegularExpressionMatch &path : quoted.globalMatch(arguments)) {
        parsed.paths << path.captured(1);
        if (parsed.flags.isEmpty())
            parsed.flags = path.captured(2);
    }
    return parsed;
}

// Every way of writing to an fd: a save writes its lines in batches with writev.
bool isWrite(const SystemCall &call)
{
    static const QStringList names{"write", "writev", "pwrite64", "pwritev", "pwritev2"};
    return names.contains(call.name);
}

bool isFlush(const SystemCall &call, const QString &fdPath)
{
    return (call.name == "fsync" || call.name == "fdatasync") && call.fdPath == fdPath
           && call.result == 0;
}

bool isRename(const SystemCall &call, const QString &from, const QString &to)
{
    return call.name.startsWith("rename") && call.paths.size() >= 2 && call.paths[0] == from
           && call.paths[1] == to && call.result == 0;
}

// Run as "tst_savesyscalls --save FILE", the program only loads FILE, adds a note and saves it,
// so that strace sees one save and nothing of the test around it.
int saveOnly(const char *path)
{
    NoteList notes;
    if (notes.load(QFile::decodeName(path)))
        return 2;
    notes.appendNewNote();
    return notes.save() ? 1 : 0;
}

} // namespace

class tst_SaveSyscalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveFlushesAroundTheRename_data();
    void saveFlushesAroundTheRename();
    void saveInPlaceRewritesTheFileWhole_data();
    void saveInPlaceRewritesTheFileWhole();

private:
    // The system calls of one save of `path`, in order.
    std::vector<SystemCall> traceSave(const QString &path);

    QString strace;
    QTemporaryDir dir;
};

void tst_SaveSyscalls::initTestCase()
{
    QVERIFY(dir.isValid());
    strace = QStandardPaths::findExecutable("strace");
    QVERIFY2(!strace.isEmpty(), "strace is missing: scripts/common.sh installs it");
    // Some containers forbid ptrace: then nothing here can be checked.
    QProcess probe;
    probe.start(strace, {"-qq", "-e", "trace=none", "true"});
    QVERIFY(probe.waitForFinished());
    if (probe.exitCode() != 0)
        QSKIP(qPrintable("strace cannot trace here: " + probe.readAllStandardError()));
}

std::vector<SystemCall> tst_SaveSyscalls::traceSave(const QString &path)
{
    const QString log = dir.filePath("strace.log");
    QProcess process;
    // LeakSanitizer cannot run under ptrace; the suite's other programs look for leaks.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start(strace,
                  {"-f", "-qq", "-y", "-s", "0", "-o", log, "-e",
                   "trace=openat,write,writev,pwrite64,pwritev,pwritev2,fsync,fdatasync,rename,"
                   "renameat,renameat2,ftruncate,fallocate",
                   QCoreApplication::applicationFilePath(), "--save", path});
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

    QTest::newRow("note file") << false;
    QTest::newRow("symbolic link to a note file in another folder") << true;
}

// What strace sees of a real save: the new content goes to the temporary file only, is flushed
// to the disk before the rename publishes it, and the folder is flushed after the rename.
void tst_SaveSyscalls::saveFlushesAroundTheRename()
{
    QFETCH(bool, throughLink);

    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString path = folder + "/notes.dat";
    const QString target = throughLink ? folder + "/elsewhere/target.dat" : path;
    const QString temporary = target + ".vpagly-save";
    const QString targetFolder = QFileInfo(target).path();
    QVERIFY(QDir().mkpath(targetFolder));
    QFile::remove(path);
    QVERIFY(writeFile(target, "one\x01\r\n"));
    if (throughLink)
        QVERIFY(QFile::link(target, path));

    const std::vector<SystemCall> calls = traceSave(path);
    QVERIFY(!calls.empty());
    QCOMPARE(readFile(target), QByteArray("one\x01\r\nNew Note 2\x01\r\n"));

    qint64 written = 0;
    std::optional<std::size_t> lastWrite, flush, rename, folderFlush;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const SystemCall &call = calls[i];
        if (isWrite(call) && call.fdPath == temporary) {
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
        QVERIFY2(!(call.name == "openat" && call.paths.value(0) == target
                   && (call.flags.contains("O_WRONLY") || call.flags.contains("O_RDWR"))),
                 "the note file was opened for writing");
        QVERIFY2(!(isWrite(call) && call.fdPath == target), "the note file was written");
    }
    QCOMPARE(written, qint64(readFile(target).size()));
    QVERIFY2(lastWrite, "nothing was written to the temporary file");
    QVERIFY2(rename, "the temporary file was not renamed over the note file");
    QVERIFY2(flush && *lastWrite < *flush && *flush < *rename,
             "the temporary file was not flushed between its last write and the rename");
    QVERIFY2(folderFlush, "the folder was not flushed after the rename");
}

void tst_SaveSyscalls::saveInPlaceRewritesTheFileWhole_data()
{
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("note file with a second name") << QStringLiteral("second name");
    QTest::newRow("folder at the temporary name") << QStringLiteral("folder at temporary");
}

// What strace sees of a save in place: the note file is opened for writing without being
// emptied at the open, made room for, written whole, cut to the new length and flushed; nothing
// is renamed.
void tst_SaveSyscalls::saveInPlaceRewritesTheFileWhole()
{
    QFETCH(QString, obstacle);

    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + "/inplace";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/notes.dat";
    QFile::remove(path);
    QVERIFY(writeFile(path, "one\x01\r\n"));
    QFile::remove(folder + "/second");
    if (obstacle == "second name")
        QCOMPARE(::link(QFile::encodeName(path), QFile::encodeName(folder + "/second")), 0);
    if (obstacle == "folder at temporary")
        QVERIFY(QDir().mkpath(path + ".vpagly-save"));

    const std::vector<SystemCall> calls = traceSave(path);
    QVERIFY(!calls.empty());
    const QByteArray content("one\x01\r\nNew Note 2\x01\r\n");
    QCOMPARE(readFile(path), content);

    qint64 written = 0;
    std::optional<std::size_t> open, reserve, firstWrite, lastWrite, cut, flush;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const SystemCall &call = calls[i];
        if (call.name == "openat" && call.paths.value(0) == path && call.flags.contains("O_WRONLY")
            && call.result >= 0) {
            QVERIFY2(!call.flags.contains("O_TRUNC") && !call.flags.contains("O_APPEND"),
                     qPrintable("the note file was opened with " + call.flags));
            open = open ? open : i;
        }
        if (call.name == "fallocate" && call.fdPath == path && call.result == 0)
            reserve = i;
        if (isWrite(call) && call.fdPath == path) {
            written += call.result;
            firstWrite = firstWrite ? firstWrite : i;
            lastWrite = i;
        }
        if (call.name == "ftruncate" && call.fdPath == path && call.result == 0)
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
    if (argc == 3 && qstrcmp(argv[1], "--save") == 0)
        return saveOnly(argv[2]);
    QCoreApplication app(argc, argv);
    tst_SaveSyscalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savesyscalls.moc"
