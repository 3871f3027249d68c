/*
 * Checks three layers of the program without starting it: the parser that turns an argument list
 * into a CommandLine, the functions that find the user's note file, settings file and code page,
 * and the commands that list and restore kept versions. The parser tests are tables of arguments
 * and expected fields. The version tests build a note file and a state folder in a temporary
 * directory through KeptVersions, run a command on them, and compare its status, output and errors
 * with what is then on disk. Tests that change the environment, the time zone or the file size
 * limit put it back, since the tests share one process.
 */
#include "ChildProcess.h"
#include "CodePageChoice.h"
#include "CommandLine.h"
#include "FileName.h"
#include "NoteFile.h"
#include "NoteFileLines.h"
#include "NoteFileTesting.h"
#include "NoteVersions.h"
#include "UserNoteFile.h"
#include "VersionCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Qt Test finds the private slots through the meta-object and runs them in the order they are
// declared. A slot whose name ends in _data is not a test: it fills the table for the slot of the
// same name without that ending, which then runs once for each row. A failed check returns from
// the slot, so what follows it in that row is skipped, and cleanup has to hang on a guard or a
// destructor.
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
    void userNoteFilePathFromEnvironment_data();
    void userNoteFilePathFromEnvironment();
    void firstMenuStartMakesTheNoteFile_data();
    void firstMenuStartMakesTheNoteFile();
    void laterStartKeepsWhatIsThere_data();
    void laterStartKeepsWhatIsThere();
    void cannotMakeTheNoteFile_data();
    void cannotMakeTheNoteFile();
    void versionCommands_data();
    void versionCommands();
    void versionCommandRefusals_data();
    void versionCommandRefusals();
    void usageTextTellsOfVersions_data();
    void usageTextTellsOfVersions();
    void codePageOption_data();
    void codePageOption();
    void chooseCodePage_data();
    void chooseCodePage();
    void userSettingsFile_data();
    void userSettingsFile();
    void characterLocaleName_data();
    void characterLocaleName();
    void listWithoutVersions();
    void listVersions();
    void listShowsLocalTimeOfUtcNames();
    void listThroughALinkFindsTheSameVersions();
    void listForAMissingNoteFile();
    void restoreVersion();
    void restoreRefusesWhatIsNoVersionOfTheNoteFile_data();
    void restoreRefusesWhatIsNoVersionOfTheNoteFile();
    void restoreRefusedWhenThePresentCannotBeKept();
    void restoreIntoAMissingNoteFileIsRefused_data();
    void restoreIntoAMissingNoteFileIsRefused();
    void restoreWithAVersionDatedAheadOfTheClock_data();
    void restoreWithAVersionDatedAheadOfTheClock();
    void listShowsControlCharactersEscaped();
    void restoreKeepsTheVersionItRestores_data();
    void restoreKeepsTheVersionItRestores();
    void listShowsInvalidBytesEscaped();
    void listTellsOfARefusedFolder();

private:
    // Lives as long as the test object, so what one row leaves here is still there for the next.
    // The three tests that make or look for the user's note file share it and stay apart by
    // putting a prefix of their own, "first-", "later-" or "blocked-", before the row's tag. A new
    // test here needs its own prefix, and tags without a slash, as a tag becomes a folder's name.
    QTemporaryDir folder;
};

void tst_CommandLine::parse_data()
{
    // The error text has no column: parse() derives from the action whether there must be one. For
    // help, version and refusal the rows expect an empty note file name and hidden false, so a
    // caller finds a file name only where the program is to run.
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("noteFileName");
    QTest::addColumn<bool>("hidden");

    using Action = CommandLine::Action;
    QTest::newRow("nothing: the default file")
            << QByteArrayList() << Action::Run << u"VPagly.dat"_s << false;
    // The empty argument is a real entry of the list, not a missing one. It must lead to the same
    // default name as no argument at all, rather than to a file with an empty name.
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
    // The first "--" is used up and is no file name itself; whatever follows it is taken as a
    // name, even a word that is an option elsewhere. So "--help" here runs the program on a file
    // of that name.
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
    // Help is looked for in the whole line before mistakes count: here the mistake stands before
    // the help, and in the next row the unfinished Qt option stands after it. Both orders have to
    // give the help.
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
    // The form with "=" is not refused for Qt's options as a whole: qtOptions_data has
    // "-style=fusion" passed on. The two rows together fix which of them may carry its value in
    // the same word.
    QTest::newRow("-platform=NAME is not a form Qt reads")
            << QByteArrayList{"-platform=offscreen"} << Action::Refuse << QString() << false;
}

void tst_CommandLine::parse()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, noteFileName);
    QFETCH(bool, hidden);

    // The parser takes the list as main() would get it, with the program's name first, so each
    // test puts one in front of its arguments. Without it the first argument of the row would be
    // taken for the name and skipped.
    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QCOMPARE(line.action, action);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
    // Comparing two truth values checks both directions at once: a refusal must have an error
    // text, and any other action must have none. A refusal with an empty text gives true == false
    // and fails, and so does a run with a leftover text, false == true.
    QVERIFY2(line.error.isEmpty() == (action != CommandLine::Action::Refuse),
             qPrintable(u"an error text only for a refusal; got: "_s + line.error));
}

// Qt's own options before "--" go to QApplication with their values and in their order; nothing
// else does, and after "--" they are file names like any other.
void tst_CommandLine::qtOptions_data()
{
    // The expected Qt arguments leave out the program's name, and they keep each option just as it
    // was written, "--style" with two dashes and "-style=fusion" as one word.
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
    // An option that wants a value takes the next word whatever it looks like. "--hidden"
    // therefore goes to Qt as the window title, the hidden flag stays false, and "a.dat" is still
    // the first file name.
    QTest::newRow("a value that looks like our option is Qt's value")
            << QByteArrayList{"-qwindowtitle", "--hidden", "a.dat"}
            << QByteArrayList{"-qwindowtitle", "--hidden"} << u"a.dat"_s << false;
    QTest::newRow("-- -reverse: a file, and Qt sees nothing")
            << QByteArrayList{"--", "-reverse"} << QByteArrayList() << u"-reverse"_s << false;
    // Past "--" the word "-platform" takes no value, so "offscreen" is simply a second name. As
    // the first name is the one that counts, the file is "-platform" and the second is dropped
    // without an error.
    QTest::newRow("-- -platform: a file, not a platform")
            << QByteArrayList{"--", "-platform", "offscreen"} << QByteArrayList() << u"-platform"_s
            << false;
    QTest::newRow("-- -qwindowtitle: a file, and the next name is ignored")
            << QByteArrayList{"--", "-qwindowtitle", "b.dat"} << QByteArrayList()
            << u"-qwindowtitle"_s << false;
    // "-reverse" stands on both sides of "--" and must come out once as Qt's option and once as
    // the file's name. A filter that dropped or passed on words by their text alone, without
    // regard to their place, would fail this row.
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

    QVERIFY2(line.action == CommandLine::Action::Run,
             qPrintable(u"the line runs the program; refused: "_s + line.error));
    QCOMPARE(line.qtArguments, qtArguments);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
}

// Any name the system can open: bytes that are not UTF-8 come back unchanged from the name.
void tst_CommandLine::nativeNames_data()
{
    // A hex escape in a C++ literal runs on for as long as hex digits follow. In these names the
    // next character is a dot, an x or another backslash, so each escape ends where it should; a
    // letter from a to f after one would be swallowed into the byte and change the name.
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QByteArray>("nativeName");

    // 0xE9 opens a sequence of three bytes in UTF-8, and the dot after it cannot continue one, so
    // a plain UTF-8 decoder would replace the byte and the file could no longer be opened by the
    // name it gave.
    QTest::newRow("Latin-1 bytes") << QByteArrayList{"caf\xe9.dat"} << QByteArray("caf\xe9.dat");
    QTest::newRow("a lone continuation byte after --")
            << QByteArrayList{"--", "-\x80x"} << QByteArray("-\x80x");
    // 0xC3 opens a sequence of two bytes, but the name ends right after it. The decoder has to
    // keep the byte that was left over at the end of its input.
    QTest::newRow("UTF-8 cut short, in a folder")
            << QByteArrayList{"--hidden", "notes/\xc3"} << QByteArray("notes/\xc3");
    // 0xC3 0xA9 is a valid pair and 0xFF and 0xFE occur nowhere in UTF-8. The valid part must be
    // decoded and the rest kept, within one name, and both must turn back into the same five-odd
    // bytes before the dot's extension.
    QTest::newRow("valid UTF-8 next to invalid")
            << QByteArrayList{"\xc3\xa9\xff\xfe.dat"} << QByteArray("\xc3\xa9\xff\xfe.dat");
}

void tst_CommandLine::nativeNames()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, nativeName);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QVERIFY2(line.action == CommandLine::Action::Run,
             qPrintable(u"the line runs the program; refused: "_s + line.error));
    // The check goes through nativeFileName() and compares bytes, since what matters is that the
    // trip from bytes to text and back loses nothing. How the text holds an undecodable byte in
    // between is left open here.
    QCOMPARE(nativeFileName(line.noteFileName), nativeName);
}

// A program started through execve() with an empty argv still runs on the default file.
void tst_CommandLine::noArgumentsAtAll()
{
    // The list has not even the program's name in it, so the parser must not read a first entry
    // before it has looked at the list's length.
    const CommandLine line = parseCommandLine({});
    QCOMPARE(line.action, CommandLine::Action::Run);
    QCOMPARE(line.noteFileName, u"VPagly.dat"_s);
}

// The menu entry starts "vpagly --from-menu %f": with no file chosen, %f is dropped, or empty.
void tst_CommandLine::menuStart_data()
{
    // Either the flag is set and the name is empty, or the flag is clear and there is a name. The
    // parser does not work out the path of the user's note file itself; it only tells its caller
    // that this file is wanted. A null QString compares equal to an empty one, so QString() stands
    // for both.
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
    // The option is written with one dash on purpose: this row is the one that shows "-from-menu"
    // to be read like "--from-menu".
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

    QVERIFY2(line.action == CommandLine::Action::Run,
             qPrintable(u"the line runs the program; refused: "_s + line.error));
    QCOMPARE(line.userNoteFile, userNoteFile);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
}

// These rows use the form of the function that gets both folders as arguments, so nothing is read
// from the environment and none of the folders has to exist. A null text stands for a variable
// that is unset.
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
    // A relative path would make the note file depend on the folder the program was started in.
    // The XDG rules have such a value ignored, which leads here to the same path as an unset one.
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

    // The leading :: is needed: inside the class the slot of the same name hides the program's
    // function. The other tests named after the function they check, such as listVersions() and
    // chooseCodePage(), call it in the same way.
    QCOMPARE(::userNoteFilePath(xdgDataHome, home), path);
}

// The same from this process's environment, byte for byte. Qt 6.4's QStandardPaths would give
// another answer in two of these rows: it keeps a relative XDG_DATA_HOME, and it turns bytes
// that are not UTF-8 into U+FFFD, a folder that is not there.
void tst_CommandLine::userNoteFilePathFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome"); // a null one: unset
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("path");

    // Null and empty are two different inputs in this table. A null array makes the test remove
    // the variable, while QByteArray("") is not null and makes it set the variable to nothing;
    // both must lead to the folder below HOME.
    const QByteArray unset;
    QTest::newRow("XDG_DATA_HOME unset") << unset << QByteArray("/home/u")
                                         << QByteArray("/home/u/.local/share/vpagly/notes.dat");
    QTest::newRow("XDG_DATA_HOME empty") << QByteArray("") << QByteArray("/home/u")
                                         << QByteArray("/home/u/.local/share/vpagly/notes.dat");
    QTest::newRow("XDG_DATA_HOME set") << QByteArray("/data/u") << QByteArray("/home/u")
                                       << QByteArray("/data/u/vpagly/notes.dat");
    QTest::newRow("a relative XDG_DATA_HOME is ignored")
            << QByteArray("data") << QByteArray("/home/u")
            << QByteArray("/home/u/.local/share/vpagly/notes.dat");
    QTest::newRow("an XDG_DATA_HOME that is not UTF-8")
            << QByteArray("/data/caf\xe9") << QByteArray("/home/u")
            << QByteArray("/data/caf\xe9/vpagly/notes.dat");
    QTest::newRow("a home folder that is not UTF-8")
            << unset << QByteArray("/home/caf\xe9")
            << QByteArray("/home/caf\xe9/.local/share/vpagly/notes.dat");
}

void tst_CommandLine::userNoteFilePathFromEnvironment()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, path);

    // Whether the variable was there is kept apart from its value, since qgetenv() gives an array
    // that compares equal to an empty one in both cases. From the value alone an unset variable
    // would come back as an empty one.
    const bool dataHomeWasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
    const QByteArray homeBefore = qgetenv("HOME");
    // Made after the old values are saved and before the first change. QCOMPARE returns from the
    // function when it fails, so only a guard puts the environment back in that case too;
    // otherwise later tests would look for their folders in this row's places.
    const auto restore = qScopeGuard([&] {
        if (dataHomeWasSet)
            qputenv("XDG_DATA_HOME", dataHomeBefore);
        else
            qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", homeBefore);
    });
    if (xdgDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);
    qputenv("HOME", home);

    // Compared as bytes, because the rows hold folder names that are not UTF-8 and a replaced byte
    // would be a different folder on disk.
    QCOMPARE(nativeFileName(::userNoteFilePath()), path);
}

namespace {

// The note's text is missing altogether: what is left is the byte that ends a note and the line
// break, three bytes in all. A new note file holds exactly this, so it is not an empty file.
constexpr char OneEmptyNote[] = "\x01\r\n";

// An unreadable file gives a text of its own instead of an empty array. Otherwise a note file that
// is gone would pass for the empty one that laterStartKeepsWhatIsThere() expects to find
// unchanged.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

// Masks the type bits away and keeps the permissions with the set-id and sticky bits: a plain
// file's 0100600 becomes 0600, a folder's 040700 becomes 0700. When stat() fails it gives 0, which
// is none of the modes the tests ask for, so a missing file fails the comparison instead of
// stopping the test.
mode_t modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(nativeFileName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QString outcomeText(const Result<UserNoteFile> &made)
{
    // Indexed by the value of the enumerator, so the two names must stand in the order of
    // UserNoteFile. A further enumerator needs its name here, or the index would run past the
    // array.
    static const char *const names[] = {"Existed", "Created"};
    return made ? QString::fromLatin1(names[int(*made)]) : u"Failed "_s + made.error().reason;
}

} // namespace

// A new account has no ~/.local/share yet, or not even ~/.local: each missing folder is made
// private, as the XDG rules ask, and the file holds one empty note.
void tst_CommandLine::firstMenuStartMakesTheNoteFile_data()
{
    // Both columns are relative to the row's own base folder. Together they must cover the way to
    // "home/.local/share/vpagly": a folder in neither would be made without its mode being looked
    // at.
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
    QVERIFY2(folder.isValid(), "the temporary folder is made");
    // The base ends with a slash, so the relative names of the row can simply be added to it. It
    // is different for each row, which matters because the first row needs a home without any
    // .local folder.
    const QString base = folder.filePath(u"first-"_s + QTest::currentDataTag()) + u'/';
    QVERIFY2(QDir().mkpath(base + existing), "the folders that exist already are made");
    // With no data folder given, the path falls back to the one below the home folder, which here
    // lies inside the temporary folder. The real home of whoever runs the tests is not touched.
    const QString path = ::userNoteFilePath(QString(), base + u"home"_s);

    const Result<UserNoteFile> result = ensureUserNoteFile(path);

    QVERIFY2(result && *result == UserNoteFile::Created,
             qPrintable(u"the note file is made; got: "_s + outcomeText(result)));
    QCOMPARE(path, base + u"home/.local/share/vpagly/notes.dat"_s);
    QCOMPARE(contentsOf(path), QByteArray(OneEmptyNote));
    QCOMPARE(modeOf(path), mode_t(0600));
    // Only the folders the call had to make are checked. Those made above by mkpath() have the
    // mode that the process's umask leaves them, which says nothing about the function.
    for (const QString &name : made)
        QVERIFY2(modeOf(base + name) == 0700, qPrintable(name + u" is made private, 0700"_s));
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
    QVERIFY2(folder.isValid(), "the temporary folder is made");
    const QString dataHome = folder.filePath(u"later-"_s + QTest::currentDataTag());
    // The home folder given does not exist. If the function used it in spite of the data folder,
    // the note file would not be found there and the result could not be Existed.
    const QString path = ::userNoteFilePath(dataHome, u"/nonexistent"_s);
    QVERIFY2(QDir().mkpath(dataHome + u"/vpagly"_s), "the user's own folder is made");
    // 0750 differs from the 0700 that a newly made folder gets, so a call that set the mode of an
    // existing folder would show. It is set explicitly because the mode mkpath() leaves depends on
    // the umask.
    QVERIFY2(QFile::setPermissions(dataHome + u"/vpagly"_s,
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           | QFile::ReadGroup | QFile::ExeGroup),
             "the user's own folder gets mode 0750");
    {
        // The inner block closes the file before the function under test looks at it. Without it
        // the bytes could still be waiting in QFile's buffer, and the file would seem empty on
        // disk.
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), "the user's note file is made");
        QCOMPARE(file.write(contents), contents.size());
    }

    const Result<UserNoteFile> result = ensureUserNoteFile(path);

    QVERIFY2(result && *result == UserNoteFile::Existed,
             qPrintable(u"the note file is found and kept; got: "_s + outcomeText(result)));
    QCOMPARE(contentsOf(path), contents);
    QVERIFY2(modeOf(dataHome + u"/vpagly"_s) == 0750, "the user's own folder keeps its mode 0750");
}

// What stands in the way is named, with the reason; the note file is not made elsewhere.
void tst_CommandLine::cannotMakeTheNoteFile_data()
{
    // With a null text the plain file is the data folder itself, and with "/vpagly" it is the
    // folder below it. Both rows expect the same message, as in both it is the vpagly folder that
    // cannot be used, for want of a directory on the way or in its place.
    QTest::addColumn<QString>("blocked"); // what is a plain file, below the data folder

    QTest::newRow("a file where the data folder goes") << QString();
    QTest::newRow("a file where the vpagly folder goes") << u"/vpagly"_s;
}

void tst_CommandLine::cannotMakeTheNoteFile()
{
    QFETCH(QString, blocked);
    QVERIFY2(folder.isValid(), "the temporary folder is made");
    const QString dataHome = folder.filePath(u"blocked-"_s + QTest::currentDataTag());
    // Only the parent is made, so that the last name stays free for the plain file: the temporary
    // folder for the first row, the data folder for the second.
    QVERIFY2(QDir().mkpath(QFileInfo(dataHome + blocked).path()),
             "the folder of the file in the way is made");
    {
        QFile file(dataHome + blocked);
        QVERIFY2(file.open(QIODevice::WriteOnly), "the file in the way is made");
    }
    const QString path = ::userNoteFilePath(dataHome, u"/nonexistent"_s);

    const Result<UserNoteFile> result = ensureUserNoteFile(path);

    QVERIFY2(!result, qPrintable(u"the note file cannot be made; got: "_s + outcomeText(result)));
    const QString told = result.error().reason;
    // Taken from strerror() rather than written out, since the wording of ENOTDIR depends on the C
    // library and its locale, and the test would otherwise fail on another system.
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    QVERIFY2(told.contains(u"folder "_s + dataHome + u"/vpagly"_s) && told.contains(reason),
             qPrintable(u"expected the folder, its path and the reason; got: "_s + told));
    QVERIFY2(!QFile::exists(path), "no note file is made elsewhere");
}

void tst_CommandLine::versionCommands_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("noteFileName");
    QTest::addColumn<bool>("userNoteFile");
    QTest::addColumn<QString>("versionFileName");

    using Action = CommandLine::Action;
    // The path need not exist: the parser only carries the text through to versionFileName.
    // Arguments are bytes while the result is text, hence the same path in both forms.
    const QString version = u"/s/vpagly/versions/notes.dat-0123abcd/20260301-090000"_s;
    const QByteArray versionBytes = version.toUtf8();
    QTest::newRow("--versions: the default file")
            << QByteArrayList{"--versions"} << Action::ListVersions << u"VPagly.dat"_s << false
            << QString();
    QTest::newRow("--versions FILE") << QByteArrayList{"--versions", "a.dat"}
                                     << Action::ListVersions << u"a.dat"_s << false << QString();
    QTest::newRow("FILE --versions") << QByteArrayList{"a.dat", "--versions"}
                                     << Action::ListVersions << u"a.dat"_s << false << QString();
    QTest::newRow("--versions from the menu: the user's note file")
            << QByteArrayList{"--from-menu", "--versions"} << Action::ListVersions << QString()
            << true << QString();
    QTest::newRow("--versions -- a file named like an option")
            << QByteArrayList{"--versions", "--", "-n.dat"} << Action::ListVersions << u"-n.dat"_s
            << false << QString();
    // After "--" the command loses its meaning and the program runs on a file of that name, so
    // versionFileName stays empty as well. The row for "--restore" below does the same, and its
    // VERSION becomes a second name that is ignored.
    QTest::newRow("--versions after -- is a file")
            << QByteArrayList{"--", "--versions"} << Action::Run << u"--versions"_s << false
            << QString();
    QTest::newRow("Qt's options before --versions are let be")
            << QByteArrayList{"-platform", "offscreen", "--versions", "a.dat"}
            << Action::ListVersions << u"a.dat"_s << false << QString();
    QTest::newRow("--restore VERSION: into the default file")
            << QByteArrayList{"--restore", versionBytes} << Action::RestoreVersion
            << u"VPagly.dat"_s << false << version;
    QTest::newRow("--restore VERSION FILE")
            << QByteArrayList{"--restore", versionBytes, "a.dat"} << Action::RestoreVersion
            << u"a.dat"_s << false << version;
    QTest::newRow("FILE --restore VERSION")
            << QByteArrayList{"a.dat", "--restore", versionBytes} << Action::RestoreVersion
            << u"a.dat"_s << false << version;
    QTest::newRow("--restore=VERSION FILE")
            << QByteArrayList{"--restore=" + versionBytes, "a.dat"} << Action::RestoreVersion
            << u"a.dat"_s << false << version;
    QTest::newRow("--restore VERSION -- a file named like an option")
            << QByteArrayList{"--restore", versionBytes, "--", "--hidden"} << Action::RestoreVersion
            << u"--hidden"_s << false << version;
    QTest::newRow("--restore VERSION from the menu: the user's note file")
            << QByteArrayList{"--restore", versionBytes, "--from-menu"} << Action::RestoreVersion
            << QString() << true << version;
    QTest::newRow("--restore after -- is a file")
            << QByteArrayList{"--", "--restore", versionBytes} << Action::Run << u"--restore"_s
            << false << QString();
    // Whether a name is a kept version, to be opened read-only, is the program's to find out.
    QTest::newRow("a VERSION alone is a file to open")
            << QByteArrayList{versionBytes} << Action::Run << version << false << QString();
}

void tst_CommandLine::versionCommands()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, noteFileName);
    QFETCH(bool, userNoteFile);
    QFETCH(QString, versionFileName);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    // The error is checked first, so that a line refused by mistake is reported with the parser's
    // own reason and not just as a wrong action.
    QVERIFY2(line.error.isEmpty(), qPrintable(u"no error; got: "_s + line.error));
    QCOMPARE(line.action, action);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.userNoteFile, userNoteFile);
    QCOMPARE(line.versionFileName, versionFileName);
}

void tst_CommandLine::versionCommandRefusals_data()
{
    // The second column is a part of the message, not the whole: enough to show that the refusal
    // is for the right reason, while the rest of the wording may change.
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QString>("named"); // what the error names

    QTest::newRow("--restore without VERSION") << QByteArrayList{"--restore"} << u"--restore"_s;
    // An empty VERSION is not skipped in the way an empty file name is. If it were, "a.dat" could
    // slide into its place and be taken for the version to restore.
    QTest::newRow("--restore with an empty VERSION")
            << QByteArrayList{"--restore", "", "a.dat"} << u"VERSION"_s;
    QTest::newRow("--restore -- VERSION: the VERSION goes before --")
            << QByteArrayList{"--restore", "--", "/v"} << u"VERSION"_s;
    QTest::newRow("--restore twice")
            << QByteArrayList{"--restore", "/v1", "--restore", "/v2"} << u"one VERSION"_s;
    QTest::newRow("--versions with --restore")
            << QByteArrayList{"--versions", "--restore", "/v"} << u"--versions"_s;
    // A second name would be ignored, and the command would act on the first without a word.
    QTest::newRow("--versions of two files")
            << QByteArrayList{"--versions", "a.dat", "b.dat"} << u"one NOTEFILE"_s;
    QTest::newRow("--restore into two files")
            << QByteArrayList{"--restore", "/v", "a.dat", "b.dat"} << u"one NOTEFILE"_s;
}

void tst_CommandLine::versionCommandRefusals()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, named);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);

    QCOMPARE(line.action, CommandLine::Action::Refuse);
    QVERIFY2(line.error.contains(named),
             qPrintable(u"expected an error naming %1; got: %2"_s.arg(named, line.error)));
}

void tst_CommandLine::usageTextTellsOfVersions_data()
{
    // Each row is searched for letter by letter, with its spaces and line breaks. "60\ndays"
    // therefore holds only while the help breaks the line at that point, and "  --versions
    // list" only with the present column widths, so laying out the help anew means changing rows
    // here.
    QTest::addColumn<QString>("words");

    QTest::newRow("listing") << u"vpagly --versions [--from-menu] [--] [NOTEFILE]"_s;
    QTest::newRow("restoring") << u"vpagly --restore VERSION [--from-menu] [--] [NOTEFILE]"_s;
    QTest::newRow("opening one") << u"[NOTEFILE | VERSION]"_s;
    QTest::newRow("read-only") << u"A VERSION given instead of NOTEFILE opens read-only"_s;
    QTest::newRow("where they are") << u"$XDG_STATE_HOME/vpagly/versions/"_s;
    QTest::newRow("how long") << u"60\ndays"_s;
    QTest::newRow("--versions explained") << u"  --versions     list the kept versions"_s;
    QTest::newRow("--restore explained") << u"  --restore VERSION\n"_s;
    QTest::newRow("--code-page explained") << u"  --code-page NAME\n"_s;
    QTest::newRow("the code page's setting") << u"CodePage= line of\n"_s;
    QTest::newRow("the settings file") << u"$XDG_CONFIG_HOME/vpagly/vpagly.conf"_s;
    QTest::newRow("the locale's variables") << u"(LC_ALL, LC_CTYPE, LANG)"_s;
    QTest::newRow("a code page that is none, status 2") << u"or a code page, named by"_s;
}

void tst_CommandLine::codePageOption_data()
{
    // The error column decides what the test checks. An empty code page name with an empty error
    // means that none was asked for, as in the first and the last row; with an error it is not
    // looked at.
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QString>("codePageName"); // empty: refused
    QTest::addColumn<QString>("error"); // part of the refusal

    QTest::newRow("none") << QByteArrayList{"a.dat"} << QString() << QString();
    // The name comes back as the user wrote it, "windows-1251", "932" or "cp1253", and is not
    // turned into one common form. The parser does check it, though, as an unknown name is refused
    // already here.
    QTest::newRow("by Windows' name") << QByteArrayList{"--code-page", "windows-1251", "a.dat"}
                                      << u"windows-1251"_s << QString();
    QTest::newRow("with '='") << QByteArrayList{"--code-page=932"} << u"932"_s << QString();
    QTest::newRow("with --versions")
            << QByteArrayList{"--versions", "--code-page", "cp1253"} << u"cp1253"_s << QString();
    QTest::newRow("an unknown name: refused, never another code page")
            << QByteArrayList{"--code-page", "koi8-r"} << QString()
            << u"'koi8-r' is no code page"_s;
    QTest::newRow("an empty name")
            << QByteArrayList{"--code-page", ""} << QString() << u"'' is no code page"_s;
    // Both names are the same, and it is refused all the same: the parser counts the options and
    // does not compare their values.
    QTest::newRow("twice") << QByteArrayList{"--code-page", "1251", "--code-page", "1251"}
                           << QString() << u"--code-page takes one NAME"_s;
    QTest::newRow("without its name")
            << QByteArrayList{"--code-page"} << QString() << u"Missing value after '--code-page'"_s;
    QTest::newRow("after --: a file")
            << QByteArrayList{"--", "--code-page"} << QString() << QString();
}

void tst_CommandLine::codePageOption()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, codePageName);
    QFETCH(QString, error);

    const CommandLine line = parseCommandLine(QByteArrayList{"vpagly"} + arguments);
    if (!error.isEmpty()) {
        QCOMPARE(line.action, CommandLine::Action::Refuse);
        QVERIFY2(line.error.contains(error),
                 qPrintable(u"expected an error with \"%1\"; got: %2"_s.arg(error, line.error)));
        return;
    }
    QVERIFY2(line.action != CommandLine::Action::Refuse, qPrintable(line.error));
    QCOMPARE(line.codePageName, codePageName);
}

// The option wins over the settings file, the file over the locale; a name that is none stops
// the start rather than taking the next.
void tst_CommandLine::chooseCodePage_data()
{
    QTest::addColumn<QString>("option"); // empty: none given
    QTest::addColumn<QByteArray>("settings"); // null: no settings file
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("codePage"); // 0: none, an error
    QTest::addColumn<QString>("error"); // part of it

    // Null stands for no settings file, and the test then makes none. An empty array would be
    // another case, a file that is there but has nothing in it.
    const QByteArray noFile;
    QTest::newRow("the locale, without option or file")
            << QString() << noFile << u"ru_RU.UTF-8"_s << 1251 << QString();
    QTest::newRow("the C locale") << QString() << noFile << u"C"_s << 1252 << QString();
    // A file without the CodePage line leaves the choice to the locale, whose Japanese gives 932.
    // This differs from the row with "CodePage=" and nothing after it, where the setting is there
    // and its empty name is an error.
    QTest::newRow("a file without the setting")
            << QString() << "[General]\nOther=1\n"_ba << u"ja_JP.UTF-8"_s << 932 << QString();
    QTest::newRow("the file over the locale")
            << QString() << "CodePage=windows-1251\n"_ba << u"en_US.UTF-8"_s << 1251 << QString();
    QTest::newRow("the file, in its General section")
            << QString() << "[General]\nCodePage=1253\n"_ba << u"C"_s << 1253 << QString();
    QTest::newRow("the option over the file and the locale")
            << u"cp932"_s << "CodePage=1251\n"_ba << u"el_GR.UTF-8"_s << 932 << QString();
    // The file holds a name that would be an error if it were looked at. That 950 comes out
    // without one shows the option settles the matter before the file is opened.
    QTest::newRow("the option: the file is not even read")
            << u"950"_s << "CodePage=bogus\n"_ba << u"C"_s << 950 << QString();
    QTest::newRow("an unknown name in the file, never the locale's")
            << QString() << "CodePage=koi8-r\n"_ba << u"ru_RU.UTF-8"_s << 0
            << u"vpagly.conf: CodePage: 'koi8-r' is no code page"_s;
    QTest::newRow("an empty name in the file")
            << QString() << "CodePage=\n"_ba << u"C"_s << 0 << u"'' is no code page"_s;
    // The message quotes the value as it was read, not as it was written: "1251, 1252" in the file
    // comes back as '1251,1252', without the space. Neither number is picked from the list.
    QTest::newRow("a list in the file") << QString() << "CodePage=1251, 1252\n"_ba << u"C"_s << 0
                                        << u"'1251,1252' is no code page"_s;
}

void tst_CommandLine::chooseCodePage()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, settings);
    QFETCH(QString, locale);
    QFETCH(int, codePage);
    QFETCH(QString, error);

    // Hides the member of the same name on purpose or not, with the effect that each row starts
    // with a folder of its own. A settings file written by one row can then not be found by a row
    // that expects none.
    QTemporaryDir folder;
    QVERIFY2(folder.isValid(), "a temporary folder");
    const QString settingsFile = folder.filePath(u"vpagly/vpagly.conf"_s);
    if (!settings.isNull()) {
        QVERIFY2(QDir(folder.path()).mkdir(u"vpagly"_s), "the settings folder is made");
        QFile file(settingsFile);
        // The file is closed at the end of this block, before the choice is made; until then the
        // setting may still be in QFile's buffer. The size is compared so that a short write is
        // not taken for a wrong choice later.
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size(),
                 "the settings file is written");
    }

    const CodePageChoice choice = ::chooseCodePage(option, settingsFile, locale);
    // No code page has the number 0, so it can mark the rows that must fail. They must give no
    // code page and a reason; the locale's code page with a warning would not do.
    if (codePage == 0) {
        QVERIFY2(!choice.codePage, qPrintable(u"no code page, not "_s
                                              + (choice.codePage ? choice.codePage->name() : "")));
        QVERIFY2(choice.error.contains(error),
                 qPrintable(u"expected an error with \"%1\"; got: %2"_s.arg(error, choice.error)));
        return;
    }
    QVERIFY2(choice.codePage, qPrintable(u"a code page; got the error: "_s + choice.error));
    QCOMPARE(choice.codePage->number(), codePage);
}

void tst_CommandLine::userSettingsFile_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome"); // a null one: unset
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("XDG_CONFIG_HOME unset")
            << QByteArray() << "/home/u/.config/vpagly/vpagly.conf"_ba;
    QTest::newRow("XDG_CONFIG_HOME empty") << ""_ba
                                           << "/home/u/.config/vpagly/vpagly.conf"_ba;
    QTest::newRow("XDG_CONFIG_HOME set") << "/cfg/u"_ba
                                         << "/cfg/u/vpagly/vpagly.conf"_ba;
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored")
            << "cfg"_ba
            << "/home/u/.config/vpagly/vpagly.conf"_ba;
}

void tst_CommandLine::userSettingsFile()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, path);

    // The same care as for the note file's path: the flag tells an unset variable from an empty
    // one, and the guard puts both variables back even when the comparison below returns early.
    const bool configHomeWasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray configHomeBefore = qgetenv("XDG_CONFIG_HOME");
    const QByteArray homeBefore = qgetenv("HOME");
    const auto restore = qScopeGuard([&] {
        if (configHomeWasSet)
            qputenv("XDG_CONFIG_HOME", configHomeBefore);
        else
            qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", homeBefore);
    });
    if (xdgConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    // A fixed home makes the expected paths plain literals. Three of the four rows fall back to
    // it, for a variable that is unset, empty or relative.
    qputenv("HOME", "/home/u");

    QCOMPARE(nativeFileName(::userSettingsFile()), path);
}

void tst_CommandLine::usageTextTellsOfVersions()
{
    QFETCH(QString, words);
    QVERIFY2(usageText().contains(words), qPrintable(u"the help tells: "_s + words));
}

namespace {

// A note file and a state folder of their own, and versions kept of the note file there as the
// program keeps them.
struct KeptVersions
{
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two paths below are made from this folder. It also removes the note file and its versions
    // when the test ends.
    QTemporaryDir dir;
    // A test may replace the name before it writes the notes. After that it must stay, because the
    // versions are found by the note file's name.
    QString noteFile = dir.filePath(u"notes.dat"_s);
    QString stateFolder = dir.filePath(u"state"_s);

    bool writeNotes(const QByteArrayList &lines) const
    {
        return writeFile(noteFile, fileContent(lines));
    }
    // The file that saves of the note file write, as the store names it.
    QString savedName() const
    {
        // Loads the note file each time to learn which file a save would write, with links
        // followed. So the note file must exist and be readable when this, versions() or keep() is
        // called: tests that remove it first keep their versions and afterwards use only the names
        // they already have.
        NoteFile notes;
        return !notes.load(noteFile) ? u"<cannot load>"_s : notes.savedFileName();
    }
    // Builds a new object for every call, so that a test does not see what an earlier object may
    // have remembered.
    NoteVersions versions() const { return NoteVersions(savedName(), stateFolder); }
    // The newest version's file, after keeping `lines` as a version.
    QString keep(const QByteArrayList &lines, VersionReason why, const QDateTime &at,
                 std::uint32_t mode = 0600) const
    {
        // Gives back the last of the list after the keep, not a name from the keep itself. That is
        // the new version only if `at` is later than the time of every version already there, so
        // tests have to keep them from the oldest to the newest. A failure comes back as a text in
        // angle brackets, which no later comparison with a file name accepts.
        NoteVersions kept = versions();
        // Needs a name of its own: the view passed on the next line does not own its bytes, and
        // they have to last until keep() has written them.
        const QByteArray content = fileContent(lines);
        if (const auto version = kept.keep(std::string_view(content.constData(), content.size()),
                                           why, mode, at);
            !version)
            return u"<not kept: %1>"_s.arg(version.error().reason);
        const std::vector<KeptVersion> all = kept.list();
        return all.empty() ? u"<none listed>"_s : all.back().fileName;
    }
    QStringList versionFiles() const
    {
        QStringList files;
        for (const KeptVersion &version : versions().list())
            files << version.fileName;
        return files;
    }
};

// Times a few hours back, to the second, in the order they are kept: well within the time that
// versions are kept for.
QDateTime hoursAgo(int hours)
{
    // The clock is read once, so that the milliseconds taken off are those of the same moment: at
    // 12:00:05.250, three hours ago becomes 09:00:05.000. Version names hold whole seconds, and a
    // time with a fraction would not compare equal to one read back. A negative count gives a time
    // ahead, -24 * 365 a year from now.
    const QDateTime now = QDateTime::currentDateTime();
    return now.addSecs(-3600 * hours).addMSecs(-now.time().msec());
}

QString listedTime(const QDateTime &time)
{
    return time.toString(u"yyyy-MM-dd HH:mm:ss");
}

// A check's message: what was expected, and all that the command gave.
QString expecting(const char *what, const CommandResult &result)
{
    // Output and errors are filled in by one call with two arguments. With two separate calls, a
    // "%3" in the output, which can hold any file name, would be taken for the place of the
    // errors.
    return QLatin1StringView(what)
           + u"; got status %1\nout: %2\nerr: %3"_s.arg(result.status)
                     .arg(result.output, result.errors);
}

} // namespace

void tst_CommandLine::listWithoutVersions()
{
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"one\x01"}), "the note file is written");

    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);

    QVERIFY2(result.status == EXIT_SUCCESS && result.errors.isEmpty(),
             qPrintable(expecting("the listing succeeds", result)));
    // The whole output is compared, and it names the file that saves write and the folder where
    // its versions would be. Having none is no failure, so the status above is success.
    QCOMPARE(result.output, u"No earlier versions of %1 are kept (in %2).\n"_s.arg(
                                    kept.savedName(), kept.versions().folder()));
}

// Each version with what the next one (or the note file, after the newest) lost: a note deleted
// between the first two, none between the second and the third, and the long one, shown by its
// first words on one line, deleted since the third.
void tst_CommandLine::listVersions()
{
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"gamma\x01", "delta\x01"}), "the note file is written");
    // The tab and the backspace in the middle must not reach the listing. The two together come
    // out as a single space, and the text is cut after 40 characters, at "and it g", with an
    // ellipsis after it.
    const QByteArray alpha = "Alpha line one\t\bline two is here and it goes on and on\x02";
    const QDateTime times[] = {hoursAgo(3), hoursAgo(2), hoursAgo(1)};
    const QString first = kept.keep({alpha, "beta\x01", "gamma\x01"}, VersionReason::FirstSaveOfDay,
                                    times[0]);
    const QString second = kept.keep({alpha, "gamma\x01"}, VersionReason::NoteRemoved, times[1]);
    const QString third = kept.keep({alpha, "gamma\x01", "delta\x01"},
                                    VersionReason::ReplacedFromOutside, times[2]);
    // Checked before the listing, so that a store that gives the wrong names or order is not
    // blamed on the command. It also fixes that list() has the oldest first.
    QCOMPARE(kept.versionFiles(), (QStringList{first, second, third}));

    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);

    QVERIFY2(result.status == EXIT_SUCCESS && result.errors.isEmpty(),
             qPrintable(expecting("the listing succeeds", result)));
    // The reasons are filled up to the length of the longest, the 27 characters of "replaced by
    // another program", and two spaces follow. The version that lost nothing has no "lost" part at
    // all: its file name comes right after the number of notes.
    const QString expected = u"Versions of %1, kept in %2, the oldest first:\n"_s.arg(
                                     kept.savedName(), kept.versions().folder())
                             + listedTime(times[0])
                             + u"  first save of the day        3 notes  lost \"beta\"  "_s + first
                             + u'\n' + listedTime(times[1])
                             + u"  note deleted                 2 notes  "_s + second + u'\n'
                             + listedTime(times[2])
                             + u"  replaced by another program  3 notes  "
                               u"lost \"Alpha line one line two is here and it g\u2026\"  "_s
                             + third + u'\n';
    QCOMPARE(result.output, expected);
}

// A version's name holds the time in UTC, so that a clock put back never reorders them; the
// listing shows it in the user's local time.
void tst_CommandLine::listShowsLocalTimeOfUtcNames()
{
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // The C library keeps the zone it has worked out, so changing TZ is not enough: tzset() has to
    // follow, here as well as after the change below. Left out here, later tests would go on in
    // Tokyo's time.
    const auto restoreZone = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zoneBefore);
        else
            qunsetenv("TZ");
        tzset();
    });
    qputenv("TZ", "Asia/Tokyo"); // nine hours ahead of UTC, all year
    tzset();
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"one\x01"}), "the note file is written");
    // Taken after the zone is changed, so that this local time is already Tokyo's.
    const QDateTime at = hoursAgo(2);
    const QString version = kept.keep({"one\x01", "two\x01"}, VersionReason::NoteRemoved, at);

    // The quoted letters stand for themselves in the format. Nine in the morning of 1 March 2026
    // in Tokyo gives "20260301T000000Z", and the reason is added to it as "-removed".
    const QString stamp = at.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QCOMPARE(QFileInfo(version).fileName(), stamp + u"-removed"_s);
    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);
    QVERIFY2(result.status == EXIT_SUCCESS, qPrintable(expecting("the listing succeeds", result)));
    // The line break in front ties the time to the start of a line, so a match elsewhere, such as
    // within a file name, does not count.
    QVERIFY2(result.output.contains(u'\n' + at.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss")
                                    + u"  note deleted"_s),
             qPrintable(expecting("the local time of the version", result)));
}

// The versions belong to the file that saves write: a link to it finds the same ones.
void tst_CommandLine::listThroughALinkFindsTheSameVersions()
{
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"one\x01"}), "the note file is written");
    kept.keep({"one\x01", "two\x01"}, VersionReason::NoteRemoved, hoursAgo(1));
    const QString link = kept.dir.filePath(u"link.dat"_s);
    QVERIFY2(QFile::link(kept.noteFile, link), "a link to the note file is made");

    const CommandResult throughLink = ::listVersions(link, kept.stateFolder);
    const CommandResult direct = ::listVersions(kept.noteFile, kept.stateFolder);

    // Comes before the comparison for a reason: two listings that both found nothing could be
    // equal as well. The lost note shows that the direct one really found the version.
    QVERIFY2(direct.output.contains(u"lost \"two\""_s),
             qPrintable(expecting("the listing tells the note that was lost", direct)));
    QCOMPARE(throughLink.output, direct.output);
    QCOMPARE(throughLink.status, EXIT_SUCCESS);
}

// A note file that is gone is what versions are for: they are listed all the same, and the
// status says that the note file could not be read.
void tst_CommandLine::listForAMissingNoteFile()
{
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"one\x01"}), "the note file is written");
    const QString version = kept.keep({"one\x01", "two\x01"}, VersionReason::NoteRemoved,
                                      hoursAgo(1));
    // Only after the version is kept, since keep() has to load the note file. From here on the
    // test uses nothing but the name it was given.
    QVERIFY2(QFile::remove(kept.noteFile), "the note file is removed");

    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);

    QCOMPARE(result.status, EXIT_FAILURE);
    QVERIFY2(result.errors.startsWith(u"vpagly: cannot read"_s),
             qPrintable(expecting("the note file is told unreadable", result)));
    // The file name follows the number of notes directly, with no "lost" part. What the newest
    // version lost is told by comparing it with the note file, and there is none to compare it
    // with.
    QVERIFY2(result.output.endsWith(u"2 notes  "_s + version + u'\n'),
             qPrintable(expecting("the version is listed all the same", result)));
}

void tst_CommandLine::restoreVersion()
{
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"after\x01"}), "the note file is written");
    // Sets 0640, which differs from the 0600 that keep() uses unless told otherwise, so that a
    // restore falling back to a private default mode would be seen in the note file or in the
    // version kept of it.
    QVERIFY2(QFile::setPermissions(kept.noteFile, QFile::ReadOwner | QFile::WriteOwner
                                                          | QFile::ReadGroup | QFile::ReadUser
                                                          | QFile::WriteUser),
             "the note file gets mode 0640");
    const QByteArrayList before = {"before\x01", "second\x02"};
    const QString version = kept.keep(before, VersionReason::NoteRemoved, hoursAgo(2), 0640);

    // The last argument is the time under which the present notes are kept. It lies after the
    // version's own, two hours ago, so the new version sorts behind it and is the last of the list
    // below.
    const CommandResult result = ::restoreVersion(version, kept.noteFile, kept.stateFolder,
                                                  hoursAgo(1));

    QVERIFY2(result.status == EXIT_SUCCESS && result.errors.isEmpty(),
             qPrintable(expecting("the restore succeeds", result)));
    QCOMPARE(readFile(kept.noteFile), fileContent(before));
    QCOMPARE(modeOf(kept.noteFile), mode_t(0640));
    const std::vector<KeptVersion> versions = kept.versions().list();
    QCOMPARE(versions.size(), std::size_t(2));
    QCOMPARE(versions.front().fileName, version);
    // The restore copies the version and does not move it, so that it can be restored a second
    // time.
    QCOMPARE(readFile(version), fileContent(before));
    const KeptVersion &present = versions.back();
    QCOMPARE(present.reason, VersionReason::BeforeRestore);
    QCOMPARE(readFile(present.fileName), fileContent(QByteArrayList{"after\x01"}));
    QVERIFY2(modeOf(present.fileName) == 0640, "the version kept has the note file's mode");
    QCOMPARE(result.output,
             u"Restored %1 (2 notes) to %2; what it held before is kept as %3.\n"_s.arg(
                     version, kept.savedName(), present.fileName));
}

// Only a version kept of this very note file is restored; nothing is touched otherwise.
void tst_CommandLine::restoreRefusesWhatIsNoVersionOfTheNoteFile_data()
{
    // A word that the test turns into a path, because most of these paths exist only once the
    // row's own note file and version have been made. A word without a branch of its own is
    // treated as "notefile".
    QTest::addColumn<QString>("given");

    QTest::newRow("a copy of a version beside the note file") << u"copy"_s;
    QTest::newRow("a version of another note file") << u"other"_s;
    QTest::newRow("a version that is not there") << u"missing"_s;
    QTest::newRow("the versions folder") << u"folder"_s;
    QTest::newRow("the note file itself") << u"notefile"_s;
    QTest::newRow("a link by a version's name to another file") << u"link"_s;
    QTest::newRow("a version cut short, under its partial name") << u"partial"_s;
}

void tst_CommandLine::restoreRefusesWhatIsNoVersionOfTheNoteFile()
{
    QFETCH(QString, given);
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"present\x01"}), "the note file is written");
    const QString version = kept.keep({"old\x01"}, VersionReason::NoteRemoved, hoursAgo(2));
    QString path;
    if (given == u"copy") {
        // Holds the very bytes of the version, so a refusal shows that the place of a file decides
        // and not what is in it.
        path = kept.dir.filePath(u"copy"_s);
        QVERIFY2(QFile::copy(version, path), "the version is copied beside the note file");
    } else if (given == u"other") {
        const QString otherNotes = kept.dir.filePath(u"other.dat"_s);
        QVERIFY2(writeFile(otherNotes, fileContent(QByteArrayList{"other\x01"})),
                 "the other note file is written");
        NoteFile other;
        const Result<> loaded = other.load(otherNotes);
        QVERIFY2(loaded, expecting("the other note file loads", loaded).constData());
        // Uses the same state folder as the first note file. The path given is thus a real version
        // in the right store, and only the note file it belongs to is wrong.
        NoteVersions otherVersions(other.savedFileName(), kept.stateFolder);
        const Result<QString> otherKept = otherVersions.keep(
                "old\x01\r\n", VersionReason::NoteRemoved, 0600, hoursAgo(2));
        QVERIFY2(otherKept,
                 expecting("a version of the other note file is kept", otherKept).constData());
        QCOMPARE(otherVersions.list().size(), std::size_t(1));
        path = otherVersions.list().front().fileName;
    } else if (given == u"missing") {
        path = version + u"-not-kept"_s;
    } else if (given == u"folder") {
        path = kept.versions().folder();
    } else if (given == u"link") {
        const QString elsewhere = kept.dir.filePath(u"elsewhere.dat"_s);
        QVERIFY(writeFile(elsewhere, fileContent(QByteArrayList{"someone else's\x01"})));
        // The name is the version's own with another reason in it, "-removed" turned into "-day",
        // and so has the right form and lies in the right folder. Only that it is a link tells it
        // from a version; following it would put a foreign file's contents into the notes.
        path = kept.versions().folder() + u'/'
               + QFileInfo(version).fileName().replace(u"-removed"_s, u"-day"_s);
        QVERIFY2(QFile::link(elsewhere, path), "a link by a version's name is made");
    } else if (given == u"partial") {
        // The content stops between the two bytes of the line break, like a copy that was
        // interrupted. Both the name with its leading dot and the missing byte set it apart from a
        // finished version.
        path = kept.versions().folder() + u"/.partial-0123456789abcdef"_s;
        QVERIFY(writeFile(path, "old\x01\r"));
    } else {
        path = kept.noteFile;
    }

    const CommandResult result = ::restoreVersion(path, kept.noteFile, kept.stateFolder,
                                                  hoursAgo(1));

    // A status other than EXIT_FAILURE: what was asked for is refused, as with a wrong command
    // line, before anything was tried and went wrong.
    QCOMPARE(result.status, UsageError);
    QVERIFY2(result.output.isEmpty() && result.errors.contains(u"is not a kept version of"_s),
             qPrintable(expecting("a refusal as no kept version, and no output", result)));
    QCOMPARE(readFile(kept.noteFile), fileContent(QByteArrayList{"present\x01"}));
    // The listing holds the one real version and nothing else. For the link and the partial file
    // this says more than that the restore refused them, since both lie in the folder that is
    // listed.
    QCOMPARE(kept.versionFiles(), QStringList{version});
}

// What the note file holds must be kept before it is overwritten: when it cannot be (here the
// file size limit stops the copy, as a full disk would), nothing is restored.
void tst_CommandLine::restoreRefusedWhenThePresentCannotBeKept()
{
    KeptVersions kept;
    const QByteArrayList present = {"the present notes, longer than the limit\x01"};
    QVERIFY2(kept.writeNotes(present), "the note file is written");
    const QString version = kept.keep({"old\x01"}, VersionReason::NoteRemoved, hoursAgo(2));

    struct rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit original = limit;
    // A write past the limit raises SIGXFSZ, which ends the process unless it is handled. Ignored,
    // the write fails with an error that the program can report. It has to be ignored before the
    // limit is lowered, and stay so until the limit is back.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered: a process without privileges may raise that again up to the
    // hard limit, but could not undo a lower hard one. 16 bytes are less than the present notes
    // take, so keeping them must fail.
    limit.rlim_cur = 16;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const CommandResult result = ::restoreVersion(version, kept.noteFile, kept.stateFolder,
                                                  hoursAgo(1));
    // Put back straight after the command and before its result is checked, as a failed check
    // returns at once and would leave the later tests unable to write more than 16 bytes to a
    // file.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &original), 0);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result.status, EXIT_FAILURE);
    QVERIFY2(result.output.isEmpty() && result.errors.contains(u"Nothing was restored"_s),
             qPrintable(expecting("a refusal that says nothing was restored", result)));
    QCOMPARE(readFile(kept.noteFile), fileContent(present));
    // No new name in the list means that the copy that failed is not shown as a version.
    QCOMPARE(kept.versionFiles(), QStringList{version});
}

void tst_CommandLine::restoreIntoAMissingNoteFileIsRefused_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("gone: told how to make it again") << false;
    QTest::newRow("a folder in its place: no such advice") << true;
}

// The note file cannot be read: nothing is made, and where it is gone the user is told how to
// restore into it.
void tst_CommandLine::restoreIntoAMissingNoteFileIsRefused()
{
    QFETCH(bool, folderInItsPlace);
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"present\x01"}), "the note file is written");
    // Kept while the note file still exists, which keep() needs in order to find the folder of its
    // versions.
    const QString version = kept.keep({"old\x01"}, VersionReason::NoteRemoved, hoursAgo(2));
    QVERIFY2(QFile::remove(kept.noteFile), "the note file is removed");
    if (folderInItsPlace)
        QVERIFY2(QDir().mkdir(kept.noteFile), "a folder takes the note file's name");

    const CommandResult result = ::restoreVersion(version, kept.noteFile, kept.stateFolder,
                                                  hoursAgo(1));

    QCOMPARE(result.status, EXIT_FAILURE);
    // The comparison with the flag asks for opposite things in the two rows. With the file gone
    // the flag is false and the advice must be there; with a folder in its place it is true and
    // the advice must be missing, as making the file again could not work there.
    QVERIFY2(result.errors.contains(u"cannot read"_s)
                     && result.errors.contains(u"made again"_s) != folderInItsPlace,
             qPrintable(expecting(folderInItsPlace ? "told the note file cannot be read"
                                                   : "told the note file cannot be read, and "
                                                     "how it is made again",
                                  result)));
    QVERIFY2(QFileInfo(kept.noteFile).isDir() == folderInItsPlace,
             "the missing note file is not made again");
    QCOMPARE(readFile(version), fileContent(QByteArrayList{"old\x01"}));
}

// A version dated ahead of the clock (a clock that ran ahead, then was put right) is the newest
// by its name; the restore keeps what the note file holds all the same, and goes on.
void tst_CommandLine::restoreWithAVersionDatedAheadOfTheClock_data()
{
    QTest::addColumn<QByteArrayList>("ahead"); // what the version dated a year ahead holds

    QTest::newRow("the version ahead holds other notes") << QByteArrayList{"ahead\x01"};
    QTest::newRow("the version ahead holds the present notes") << QByteArrayList{"present\x01"};
}

void tst_CommandLine::restoreWithAVersionDatedAheadOfTheClock()
{
    QFETCH(QByteArrayList, ahead);
    KeptVersions kept;
    const QByteArrayList present = {"present\x01"};
    QVERIFY2(kept.writeNotes(present), "the note file is written");
    // Kept before the file dated ahead is written. The helper gives back the last of the list, and
    // with the other file there that would be the wrong one.
    const QString version = kept.keep({"old\x01"}, VersionReason::NoteRemoved, hoursAgo(2));
    // As the run with the clock ahead left it.
    const QString future = kept.versions().folder() + u'/'
                           + hoursAgo(-24 * 365).toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'-'day'"_s);
    QVERIFY2(writeFile(future, fileContent(ahead)), "a version dated a year ahead is there");

    const CommandResult result = ::restoreVersion(version, kept.noteFile, kept.stateFolder,
                                                  hoursAgo(1));

    QVERIFY2(result.status == EXIT_SUCCESS && result.errors.isEmpty(),
             qPrintable(expecting("the restore succeeds", result)));
    QCOMPARE(readFile(kept.noteFile), fileContent(QByteArrayList{"old\x01"}));
    const QStringList files = kept.versionFiles();
    QString keptAs;
    // The name is taken from what the command says and looked up in the list. Its place in the
    // list cannot be used, since the version dated ahead comes last and the new one before it.
    for (const QString &file : files) {
        if (result.output.endsWith(u"is kept as "_s + file + u".\n"_s))
            keptAs = file;
    }
    QVERIFY2(!keptAs.isEmpty(), qPrintable(expecting("the output names a version", result)));
    QCOMPARE(readFile(keptAs), fileContent(present));
    // When the version ahead already holds the present notes, no second copy is made and the
    // output names that one: two files, the restored version and the one ahead. With other notes
    // in it the present ones need a version of their own, which makes three.
    QCOMPARE(files.size(), ahead == present ? 2 : 3);
    QCOMPARE(files.last(), future);
}

// A note file's name may hold line breaks and a terminal's escape sequences: each version is one
// line, and no control character reaches the terminal.
void tst_CommandLine::listShowsControlCharactersEscaped()
{
    KeptVersions kept;
    // Set before anything is written, as the versions follow the note file's name. Printed as it
    // is, the name would begin a new line that looks like a row of the listing, then set the
    // terminal's title and clear its screen. A Unix file name may hold any byte but the slash and
    // NUL.
    kept.noteFile = kept.dir.filePath(
            u"notes\n2026-01-01 00:00:00  forged\x1b]0;title\a\x1b[2J.dat"_s);
    QVERIFY2(kept.writeNotes({"one\x01"}), "the note file is written");
    kept.keep({"one\x01", "two\x01"}, VersionReason::NoteRemoved, hoursAgo(2));
    kept.keep({"one\x01"}, VersionReason::FirstSaveOfDay, hoursAgo(1));

    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);

    QVERIFY2(result.status == EXIT_SUCCESS, qPrintable(expecting("the listing succeeds", result)));
    QCOMPARE(result.output.count(u'\n'), 3); // the heading and one line per version
    // Counts control characters by their Unicode category, so that those from U+0080 to U+009F are
    // found as well as the ones below the space.
    const bool controls = std::any_of(result.output.begin(), result.output.end(), [](QChar c) {
        return c != u'\n' && c.category() == QChar::Other_Control;
    });
    QVERIFY2(!controls, qPrintable(expecting("no control character but the line ends", result)));
    // The line break is written as \n, while the other control characters become \x and two hex
    // digits: the bell is \x07 and the escape \x1b. The brackets after them are ordinary
    // characters and stay.
    QVERIFY2(result.output.contains(
                     u"notes\\n2026-01-01 00:00:00  forged\\x1b]0;title\\x07\\x1b[2J.dat"_s),
             qPrintable(expecting("the name with its control characters escaped", result)));
}

void tst_CommandLine::restoreKeepsTheVersionItRestores_data()
{
    QTest::addColumn<int>("laterCopies"); // small versions kept after the one restored
    QTest::addColumn<qint64>("laterSize"); // a version of that many bytes after them, if not 0
    QTest::addColumn<int>("restoredDaysAgo");
    QTest::addColumn<bool>("saveFails"); // as on a full disk

    // Runs the three reasons for dropping a version once with a save that works and once with one
    // that fails, six rows in all. The name of each row carries the difference, so that a failure
    // can be told apart.
    for (const bool saveFails : {false, true}) {
        const char *save = saveFails ? ", the save fails" : "";
        // 199 later copies, the restored version and the present notes make 201, one more than the
        // 200 named in the row. The oldest would have to go, and that is the one being restored.
        QTest::addRow("the oldest beyond 200 copies%s", save) << 199 << qint64(0) << 1 << saveFails;
        // The later version alone has 50,000,000 bytes, so the few bytes of the other two already
        // bring the sum above the limit.
        QTest::addRow("the oldest beyond 50 MB%s", save)
                << 0 << qint64(50'000'000) << 1 << saveFails;
        // The restored version is 70 days old and the next one three hours, which puts far more
        // than 60 days between them.
        QTest::addRow("60 days older than the next%s", save) << 1 << qint64(0) << 70 << saveFails;
    }
}

// Keeping what the note file held may drop the oldest versions; never the one restored, which
// the user just chose, and which is all there is of it while the note file is being written.
void tst_CommandLine::restoreKeepsTheVersionItRestores()
{
    QFETCH(int, laterCopies);
    QFETCH(qint64, laterSize);
    QFETCH(int, restoredDaysAgo);
    QFETCH(bool, saveFails);

    KeptVersions kept;
    const QByteArrayList present = {"present\x01"};
    QVERIFY2(kept.writeNotes(present), "the note file is written");
    // The lengths matter where the save fails. This text is longer than 32 bytes and the present
    // notes are shorter, so one limit can let the copy of the present notes through and still stop
    // the note file from being written.
    const QByteArrayList restored = {"restored, longer than the limit that stops the save\x01"};
    const QString version = kept.keep(restored, VersionReason::NoteRemoved,
                                      hoursAgo(24 * restoredDaysAgo));
    const QString folder = kept.versions().folder();
    // Written as a keep names them, without its flushes: many keeps would take long.
    for (int i = 0; i < laterCopies; ++i) {
        // One second apart, so that no two copies get the same name. The last of 199 lies 198
        // seconds after the first, still well before the large version of two hours ago and the
        // restore of one hour ago.
        const QDateTime at = hoursAgo(3).addSecs(i);
        QVERIFY(writeFile(folder + u'/' + at.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'-'day'"_s),
                          fileContent({"later " + QByteArray::number(i) + '\x01'})));
    }
    if (laterSize > 0) {
        QFile large(folder + u'/' + hoursAgo(2).toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'-'day'"_s));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // The size is set without writing any data, so the file counts with its full length. It
        // must happen before the limit is lowered, as growing a file past the limit fails too.
        QVERIFY(large.resize(laterSize)); // sparse: no disk space taken
    }

    // The file size limit lets the copy of the present notes through, and stops the save.
    struct rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit original = limit;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Where the save is to work, the soft limit is set to the value it already has, so both kinds
    // of row run through the same calls.
    limit.rlim_cur = saveFails ? 32 : original.rlim_cur;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const CommandResult result = ::restoreVersion(version, kept.noteFile, kept.stateFolder,
                                                  hoursAgo(1));
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &original), 0);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(result.status == (saveFails ? EXIT_FAILURE : EXIT_SUCCESS),
             qPrintable(expecting(saveFails ? "the save fails" : "the restore succeeds", result)));
    // After a failed save the note file must still hold all of the present notes, not a part of
    // the restored ones.
    QCOMPARE(readFile(kept.noteFile), fileContent(saveFails ? present : restored));
    QVERIFY2(kept.versionFiles().contains(version),
             qPrintable(expecting("the version restored is still kept", result)));
    QCOMPARE(readFile(version), fileContent(restored));
}

// A name's bytes that are not UTF-8 are shown as \xNN: a lone 0x9B is CSI to an 8-bit terminal.
void tst_CommandLine::listShowsInvalidBytesEscaped()
{
    KeptVersions kept;
    // QTemporaryDir cannot remove names that are not UTF-8: removed here by their bytes.
    const auto removeByBytes = qScopeGuard([&] {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(kept.dir.path()).toStdString(), ignored);
    });
    const QByteArray name = QFile::encodeName(kept.dir.path())
                            + "/notes\x9b"
                              "[2J\xff.dat";
    // The same name in two forms: as text for the commands, and as bytes for the writing below. If
    // the program turned the text into other bytes, it would not find the file written here.
    kept.noteFile = fileNameFromNative(name);
    QVERIFY2(writeFileAt(name, fileContent(QByteArrayList{"one\x01"})), "the note file is written");
    kept.keep({"one\x01", "two\x01"}, VersionReason::NoteRemoved, hoursAgo(1));

    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);

    QVERIFY2(result.status == EXIT_SUCCESS, qPrintable(expecting("the listing succeeds", result)));
    // Looks for surrogates, the form in which a byte that could not be decoded is held in the
    // text. One of them in the output would be printed as the raw byte.
    const bool rawBytes = std::any_of(result.output.begin(), result.output.end(),
                                      [](QChar c) { return c.isSurrogate(); });
    QVERIFY2(!rawBytes,
             qPrintable(expecting("no byte that is not UTF-8 printed as it is", result)));
    QVERIFY2(result.output.contains(u"notes\\x9b[2J\\xff.dat"_s),
             qPrintable(expecting("the bytes shown as \\xNN", result)));
}

// A state folder of another user's is refused: the listing says so, not that none are kept.
void tst_CommandLine::listTellsOfARefusedFolder()
{
    // Giving a folder to another user takes root's rights, so without them the test is reported as
    // skipped and not as passed.
    if (geteuid() != 0)
        QSKIP("Only root can make a folder of another user's here");
    KeptVersions kept;
    QVERIFY2(kept.writeNotes({"one\x01"}), "the note file is written");
    kept.keep({"one\x01", "two\x01"}, VersionReason::NoteRemoved, hoursAgo(1));
    // Done after the version is kept, as the store has to accept the folder up to then. The
    // version is still there, and the listing must report the refusal instead of the sentence
    // about no earlier versions.
    QVERIFY(giveToUnprivilegedUser(kept.stateFolder));

    const CommandResult result = ::listVersions(kept.noteFile, kept.stateFolder);

    QCOMPARE(result.status, EXIT_FAILURE);
    QVERIFY2(result.output.isEmpty() && result.errors.contains(u"refused"_s)
                     && result.errors.contains(u"another user"_s),
             qPrintable(expecting("the folder told refused, as another user's", result)));
}

// The variables in the C library's order; an empty one counts as unset.
void tst_CommandLine::characterLocaleName_data()
{
    // The null and empty arrays differ as in the tables above: null has the variable removed,
    // ""_ba has it set to nothing. Only the last row uses the second, and it must go on to
    // LC_CTYPE as if LC_ALL were not there.
    QTest::addColumn<QByteArray>("lcAll"); // a null one: unset
    QTest::addColumn<QByteArray>("lcCtype");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("name");

    const QByteArray unset;
    QTest::newRow("none") << unset << unset << unset << QString();
    QTest::newRow("LANG alone") << unset << unset << "ru_RU.UTF-8"_ba << u"ru_RU.UTF-8"_s;
    QTest::newRow("LC_CTYPE over LANG") << unset << "ja_JP.UTF-8"_ba
                                        << "en_US.UTF-8"_ba << u"ja_JP.UTF-8"_s;
    QTest::newRow("LC_ALL over both") << "el_GR.UTF-8"_ba
                                      << "ja_JP.UTF-8"_ba
                                      << "en_US.UTF-8"_ba << u"el_GR.UTF-8"_s;
    QTest::newRow("an empty LC_ALL counts as unset") << ""_ba
                                                     << "ar_EG.UTF-8"_ba
                                                     << "en_US.UTF-8"_ba << u"ar_EG.UTF-8"_s;
}

void tst_CommandLine::characterLocaleName()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCtype);
    QFETCH(QByteArray, lang);
    QFETCH(QString, name);

    const std::pair<const char *, QByteArray> variables[] = {
            {"LC_ALL", lcAll}, {"LC_CTYPE", lcCtype}, {"LANG", lang}};
    // An empty optional records that a variable was unset, which an empty value could not tell.
    // Every variable is saved just before it is changed.
    QList<std::pair<const char *, std::optional<QByteArray>>> before;
    for (const auto &[variable, value] : variables) {
        before.append({variable, qEnvironmentVariableIsSet(variable)
                                         ? std::optional(qgetenv(variable))
                                         : std::nullopt});
        if (value.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }
    // Made only after all three variables are changed, so no check that could return early may be
    // put into the loop above.
    const auto restore = qScopeGuard([&] {
        for (const auto &[variable, value] : before) {
            if (value)
                qputenv(variable, *value);
            else
                qunsetenv(variable);
        }
    });

    QCOMPARE(::characterLocaleName(), name);
}

// Runs the slots without making an application object, which the functions called here do without.
// The .moc include after it is needed because the class with Q_OBJECT is defined in a source file
// and not in a header; its generated code needs the full class before it.
QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
