#include "CommandLine.h"
#include "FileName.h"

#include <QTest>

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

QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
