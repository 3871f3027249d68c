#include "CommandLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void tst_CommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("noteFileName");
    QTest::addColumn<bool>("hidden");

    using Action = CommandLine::Action;
    QTest::newRow("nothing: the default file")
            << QStringList() << Action::Run << u"VPagly.dat"_s << false;
    QTest::newRow("an empty name counts as none")
            << QStringList{u""_s} << Action::Run << u"VPagly.dat"_s << false;
    QTest::newRow("a file") << QStringList{u"my notes.dat"_s} << Action::Run << u"my notes.dat"_s
                            << false;
    QTest::newRow("names after the first are ignored")
            << QStringList{u"a.dat"_s, u"b.dat"_s} << Action::Run << u"a.dat"_s << false;
    QTest::newRow("hidden") << QStringList{u"--hidden"_s, u"a.dat"_s} << Action::Run << u"a.dat"_s
                            << true;
    QTest::newRow("hidden after the file")
            << QStringList{u"a.dat"_s, u"--hidden"_s} << Action::Run << u"a.dat"_s << true;
    QTest::newRow("-- ends the options")
            << QStringList{u"--"_s, u"--help"_s} << Action::Run << u"--help"_s << false;
    QTest::newRow("a file named like an option after --")
            << QStringList{u"--hidden"_s, u"--"_s, u"-v"_s} << Action::Run << u"-v"_s << true;
    QTest::newRow("--help") << QStringList{u"--help"_s} << Action::ShowHelp << QString() << false;
    QTest::newRow("-h with a file")
            << QStringList{u"a.dat"_s, u"-h"_s} << Action::ShowHelp << QString() << false;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Action::ShowVersion << QString()
                               << false;
    QTest::newRow("help wins over a mistake")
            << QStringList{u"--bogus"_s, u"--help"_s} << Action::ShowHelp << QString() << false;
    QTest::newRow("an unknown option")
            << QStringList{u"--bogus"_s} << Action::Refuse << QString() << false;
    QTest::newRow("an unknown single-dash word")
            << QStringList{u"-hidden"_s, u"-x"_s} << Action::Refuse << QString() << false;
}

void tst_CommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, noteFileName);
    QFETCH(bool, hidden);

    const CommandLine line = parseCommandLine(QStringList{u"vpagly"_s} + arguments);

    QCOMPARE(line.action, action);
    QCOMPARE(line.noteFileName, noteFileName);
    QCOMPARE(line.hidden, hidden);
    QCOMPARE(line.error.isEmpty(), action != CommandLine::Action::Refuse);
}

QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
