#include "CommandLine.h"
#include "FileName.h"
#include "UserNoteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void qtOptions_data();
    void qtOptions();
    void nativeNames_data();
    void nativeNames();
    void noArgumentsAtAll();
    void menuStart_data();
    void menuStart();
    void userNoteFilePath_data();
    void userNoteFilePath();
    void firstMenuStartMakesTheNoteFile_data();
    void firstMenuStartMakesTheNoteFile();
    void laterStartKeepsWhatIsThere_data();
    void laterStartKeepsWhatIsThere();
    void cannotMakeTheNoteFile_data();
    void cannotMakeTheNoteFile();

private:
    QTemporaryDir folder;
};

void tst_CommandLine::parse_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("noteFileName");
    QTest::addColumn<bool>("hidden");

    using Action = CommandLine::Action;
    QTest::newRow("nothing: the default file")
            << QByteArrayList() << Action::Run << u"VPagly.dat"_s << false;
    QTest::newRow("an empty name counts as none")
            << QByteArrayList{""} << Action::Run << u"VPagly.dat"_s << false;
    QTest::newRow("a file") << QByteArrayList{"my notes.dat"} << Action::Run << u"my notes.dat"_s
                            << false;
    QTest::newRow("names after the first are ignored")
            << QByteArrayList{"a.dat", "b.dat"} << Action::Run << u"a.dat"_s << false;
    QTest::newRow("hidden") << QByteArrayList{"--hidden", "a.dat"} << Action::Run << u"a.dat"_s
                            << true;
    QTest::newRow("hidden after the file")
            << QByteArrayList{"a.dat", "--hidden"} << Action::Run << u"a.dat"_s << true;
    QTest::newRow("-- ends the options")
            << QByteArrayList{"--", "--help"} << Action::Run << u"--help"_s << false;
    QTest::newRow("a file named like an option after --")
            << QByteArrayList{"--hidden", "--", "-v"} << Action::Run << u"-v"_s << true;
    QTest::newRow("--hidden after -- is a file")
            << QByteArrayList{"--", "--hidden"} << Action::Run << u"--hidden"_s << false;
    QTest::newRow("-- twice: the second is a file")
            << QByteArrayList{"--", "--"} << Action::Run << u"--"_s << false;
    QTest::newRow("--help") << QByteArrayList{"--help"} << Action::ShowHelp << QString() << false;
    QTest::newRow("-h with a file")
            << QByteArrayList{"a.dat", "-h"} << Action::ShowHelp << QString() << false;
    QTest::newRow("--version") << QByteArrayList{"--version"} << Action::ShowVersion << QString()
                               << false;
    QTest::newRow("help wins over a mistake")
            << QByteArrayList{"--bogus", "--help"} << Action::ShowHelp << QString() << false;
    QTest::newRow("help wins over a Qt option without its value")
            << QByteArrayList{"--help", "-platform"} << Action::ShowHelp << QString() << false;
    QTest::newRow("help after -- is a file, even with --hidden before it")
            << QByteArrayList{"--hidden", "--", "--help"} << Action::Run << u"--help"_s << true;
    QTest::newRow("an unknown option")
            << QByteArrayList{"--bogus"} << Action::Refuse << QString() << false;
    QTest::newRow("an unknown single-dash word")
            << QByteArrayList{"-hidden", "-x"} << Action::Refuse << QString() << false;
    QTest::newRow("a Qt option that wants a value, last")
            << QByteArrayList{"a.dat", "-platform"} << Action::Refuse << QString() << false;
    QTest::newRow("-platform=NAME is not a form Qt reads")
            << QByteArrayList{"-platform=offscreen"} << Action::Refuse << QString() << false;
}

void tst_CommandLine::parse()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, noteFileName);
    QFETCH(bool, hidden);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QCOMPARE(line.action, action);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
    QVERIFY2(line.error.isEmpty() == (action != CommandLine::Action::Refuse),
             qPrintable(u"an error text only for a refusal; got: "_s + line.error));
}

// Qt's own options before "--" go to QApplication with their values and in their order; nothing
// else does, and after "--" they are file names like any other.
void tst_CommandLine::qtOptions_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QByteArrayList>("qtArguments");
    QTest::addColumn<QString>("noteFileName");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("none") << QByteArrayList{"a.dat"} << QByteArrayList() << u"a.dat"_s << false;
    QTest::newRow("-platform offscreen, as the tests start it")
            << QByteArrayList{"-platform", "offscreen", "a.dat"}
            << QByteArrayList{"-platform", "offscreen"} << u"a.dat"_s << false;
    QTest::newRow("Qt's options mixed with ours")
            << QByteArrayList{"-reverse", "--hidden", "a.dat", "--style", "fusion"}
            << QByteArrayList{"-reverse", "--style", "fusion"} << u"a.dat"_s << true;
    QTest::newRow("the session manager's restart")
            << QByteArrayList{"-session", "10abc_1234"} << QByteArrayList{"-session", "10abc_1234"}
            << u"VPagly.dat"_s << false;
    QTest::newRow("-style=NAME") << QByteArrayList{"-style=fusion", "a.dat"}
                                 << QByteArrayList{"-style=fusion"} << u"a.dat"_s << false;
    QTest::newRow("a value that looks like our option is Qt's value")
            << QByteArrayList{"-qwindowtitle", "--hidden", "a.dat"}
            << QByteArrayList{"-qwindowtitle", "--hidden"} << u"a.dat"_s << false;
    QTest::newRow("-- -reverse: a file, and Qt sees nothing")
            << QByteArrayList{"--", "-reverse"} << QByteArrayList() << u"-reverse"_s << false;
    QTest::newRow("-- -platform: a file, not a platform")
            << QByteArrayList{"--", "-platform", "offscreen"} << QByteArrayList() << u"-platform"_s
            << false;
    QTest::newRow("-- -qwindowtitle: a file, and the next name is ignored")
            << QByteArrayList{"--", "-qwindowtitle", "b.dat"} << QByteArrayList()
            << u"-qwindowtitle"_s << false;
    QTest::newRow("Qt's options before --, a file named like one after")
            << QByteArrayList{"-platform", "xcb", "-reverse", "--", "-reverse", "-geometry"}
            << QByteArrayList{"-platform", "xcb", "-reverse"} << u"-reverse"_s << false;
    QTest::newRow("--hidden -- --help") << QByteArrayList{"--hidden", "--", "--help"}
                                        << QByteArrayList() << u"--help"_s << true;
}

void tst_CommandLine::qtOptions()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArrayList, qtArguments);
    QFETCH(QString, noteFileName);
    QFETCH(bool, hidden);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QVERIFY2(line.action == CommandLine::Action::Run, qPrintable(line.error));
    QCOMPARE(line.qtArguments, qtArguments);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
}

// Any name the system can open: bytes that are not UTF-8 come back unchanged from the name.
void tst_CommandLine::nativeNames_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QByteArray>("nativeName");

    QTest::newRow("Latin-1 bytes") << QByteArrayList{"caf\xe9.dat"} << QByteArray("caf\xe9.dat");
    QTest::newRow("a lone continuation byte after --")
            << QByteArrayList{"--", "-\x80x"} << QByteArray("-\x80x");
    QTest::newRow("UTF-8 cut short, in a folder")
            << QByteArrayList{"--hidden", "notes/\xc3"} << QByteArray("notes/\xc3");
    QTest::newRow("valid UTF-8 next to invalid")
            << QByteArrayList{"\xc3\xa9\xff\xfe.dat"} << QByteArray("\xc3\xa9\xff\xfe.dat");
}

void tst_CommandLine::nativeNames()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, nativeName);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QVERIFY2(line.action == CommandLine::Action::Run, qPrintable(line.error));
    QCOMPARE(nativeFileName(line.noteFileName), nativeName);
}

// A program started through execve() with an empty argv still runs on the default file.
void tst_CommandLine::noArgumentsAtAll()
{
    const CommandLine line = parseCommandLine({});
    QCOMPARE(line.action, CommandLine::Action::Run);
    QCOMPARE(line.noteFileName, u"VPagly.dat"_s);
}

// The menu entry starts "vpagly --from-menu %f": with no file chosen, %f is dropped, or empty.
void tst_CommandLine::menuStart_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<bool>("userNoteFile");
    QTest::addColumn<QString>("noteFileName");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("from the menu, no file: the user's note file")
            << QByteArrayList{"--from-menu"} << true << QString() << false;
    QTest::newRow("from the menu, an empty %f: the user's note file")
            << QByteArrayList{"--from-menu", ""} << true << QString() << false;
    QTest::newRow("from the menu with a file: that file")
            << QByteArrayList{"--from-menu", "/home/u/notes.dat"} << false << u"/home/u/notes.dat"_s
            << false;
    QTest::newRow("the file before the option")
            << QByteArrayList{"b.dat", "--from-menu"} << false << u"b.dat"_s << false;
    QTest::newRow("from the menu, hidden")
            << QByteArrayList{"--hidden", "-from-menu"} << true << QString() << true;
    QTest::newRow("a terminal, no file: still VPagly.dat in the current folder")
            << QByteArrayList() << false << u"VPagly.dat"_s << false;
    QTest::newRow("--from-menu after -- is a file")
            << QByteArrayList{"--", "--from-menu"} << false << u"--from-menu"_s << false;
}

void tst_CommandLine::menuStart()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, userNoteFile);
    QFETCH(QString, noteFileName);
    QFETCH(bool, hidden);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QVERIFY2(line.action == CommandLine::Action::Run, qPrintable(line.error));
    QCOMPARE(line.userNoteFile, userNoteFile);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
}

void tst_CommandLine::userNoteFilePath_data()
{
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("path");

    QTest::newRow("XDG_DATA_HOME set")
            << u"/data/u"_s << u"/home/u"_s << u"/data/u/vpagly/notes.dat"_s;
    QTest::newRow("XDG_DATA_HOME with a trailing slash")
            << u"/data/u/"_s << u"/home/u"_s << u"/data/u/vpagly/notes.dat"_s;
    QTest::newRow("unset: ~/.local/share")
            << QString() << u"/home/u"_s << u"/home/u/.local/share/vpagly/notes.dat"_s;
    QTest::newRow("a relative XDG_DATA_HOME is ignored")
            << u"data"_s << u"/home/u"_s << u"/home/u/.local/share/vpagly/notes.dat"_s;
    QTest::newRow("a home folder that is not UTF-8")
            << QString() << fileNameFromNative("/home/caf\xe9")
            << fileNameFromNative("/home/caf\xe9/.local/share/vpagly/notes.dat");
}

void tst_CommandLine::userNoteFilePath()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, home);
    QFETCH(QString, path);

    QCOMPARE(::userNoteFilePath(xdgDataHome, home), path);
}

namespace {

constexpr char OneEmptyNote[] = "\x01\r\n";

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

mode_t modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(nativeFileName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QString outcomeText(const UserNoteFile &made)
{
    static const char *const names[] = {"Existed", "Created", "Failed"};
    return QString::fromLatin1(names[int(made.outcome)]) + u' ' + made.error;
}

} // namespace

// A new account has no ~/.local/share yet, or not even ~/.local: each missing folder is made
// private, as the XDG rules ask, and the file holds one empty note.
void tst_CommandLine::firstMenuStartMakesTheNoteFile_data()
{
    QTest::addColumn<QString>("existing"); // the folder that exists already
    QTest::addColumn<QStringList>("made"); // the folders that must be made, 0700

    QTest::newRow("nothing of the data folder")
            << u"home"_s
            << QStringList{u"home/.local"_s, u"home/.local/share"_s, u"home/.local/share/vpagly"_s};
    QTest::newRow("the data folder, but not ours")
            << u"home/.local/share"_s << QStringList{u"home/.local/share/vpagly"_s};
}

void tst_CommandLine::firstMenuStartMakesTheNoteFile()
{
    QFETCH(QString, existing);
    QFETCH(QStringList, made);
    QVERIFY(folder.isValid());
    const QString base = folder.filePath(u"first-"_s + QTest::currentDataTag()) + u'/';
    QVERIFY(QDir().mkpath(base + existing));
    const QString path = ::userNoteFilePath(QString(), base + u"home"_s);

    const UserNoteFile result = ensureUserNoteFile(path);

    QVERIFY2(result.outcome == UserNoteFile::Outcome::Created, qPrintable(outcomeText(result)));
    QCOMPARE(path, base + u"home/.local/share/vpagly/notes.dat"_s);
    QCOMPARE(contentsOf(path), QByteArray(OneEmptyNote));
    QCOMPARE(modeOf(path), mode_t(0600));
    for (const QString &name : made)
        QVERIFY2(modeOf(base + name) == 0700, qPrintable(name + u" is not a private folder"_s));
}

// A start after the first, or a note file the user put there: never touched.
void tst_CommandLine::laterStartKeepsWhatIsThere_data()
{
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("notes") << QByteArray("first\x01\r\nsecond\x02\r\n");
    QTest::newRow("an empty file") << QByteArray();
}

void tst_CommandLine::laterStartKeepsWhatIsThere()
{
    QFETCH(QByteArray, contents);
    QVERIFY(folder.isValid());
    const QString dataHome = folder.filePath(u"later-"_s + QTest::currentDataTag());
    const QString path = ::userNoteFilePath(dataHome, u"/nonexistent"_s);
    QVERIFY(QDir().mkpath(dataHome + u"/vpagly"_s));
    QVERIFY(QFile::setPermissions(dataHome + u"/vpagly"_s,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadGroup | QFile::ExeGroup));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    const UserNoteFile result = ensureUserNoteFile(path);

    QVERIFY2(result.outcome == UserNoteFile::Outcome::Existed, qPrintable(outcomeText(result)));
    QCOMPARE(contentsOf(path), contents);
    QVERIFY2(modeOf(dataHome + u"/vpagly"_s) == 0750, "the user's own folder mode was changed");
}

// What stands in the way is named, with the reason; the note file is not made elsewhere.
void tst_CommandLine::cannotMakeTheNoteFile_data()
{
    QTest::addColumn<QString>("blocked"); // what is a plain file, below the data folder

    QTest::newRow("a file where the data folder goes") << QString();
    QTest::newRow("a file where the vpagly folder goes") << u"/vpagly"_s;
}

void tst_CommandLine::cannotMakeTheNoteFile()
{
    QFETCH(QString, blocked);
    QVERIFY(folder.isValid());
    const QString dataHome = folder.filePath(u"blocked-"_s + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(QFileInfo(dataHome + blocked).path()));
    {
        QFile file(dataHome + blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path = ::userNoteFilePath(dataHome, u"/nonexistent"_s);

    const UserNoteFile result = ensureUserNoteFile(path);

    QVERIFY2(result.outcome == UserNoteFile::Outcome::Failed, qPrintable(outcomeText(result)));
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    QVERIFY2(result.error.contains(u"folder "_s + dataHome + u"/vpagly"_s)
                     && result.error.contains(reason),
             qPrintable(u"expected the folder, its path and the reason; got: "_s + result.error));
    QVERIFY(!QFile::exists(path));
}

QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
