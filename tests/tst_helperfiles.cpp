// The files a save makes beside the note file (its temporary file, conflict copies) and the
// emergency copy: names that fit whatever the note file is called, a temporary file that no
// other save removes while it is written, and an emergency copy that never goes through a link.

#include "NoteFile.h"
#include "NoteFileTesting.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdio.h>
#include <unistd.h>

#include <climits>

namespace {

QList<QByteArray> entriesOf(const QString &folder)
{
    return entriesAt(QFile::encodeName(folder));
}

// Another program's version put in place as sync tools and editors do: a new file renamed over,
// from a short name, as the note file's own name may have no room for more.
bool replaceByRename(const QByteArray &path, const QByteArray &content)
{
    const QByteArray side = path.left(path.lastIndexOf('/')) + "/.sync-tmp";
    return writeFileAt(side, content) && std::rename(side.constData(), path.constData()) == 0;
}

// The list of the first save, which the second saver (see saveAgainWhenOpened) saves meanwhile.
NoteFile *secondSaver = nullptr;
Result<> secondSave;
bool secondSaveDone = false;

void saveAgainWhenOpened(SaveStep step)
{
    if (step != SaveStep::TemporaryFileOpened || secondSaveDone || !secondSaver)
        return;
    secondSaveDone = true;
    secondSave = secondSaver->save();
}

} // namespace

class tst_HelperFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helperNamesFitTheLimit_data();
    void helperNamesFitTheLimit();
    void secondSaverLeavesTheFirstsTemporaryFile();
    void leftoverOfAKilledSaveIsTakenOver();
    void emergencyCopyNeverFollowsALink_data();
    void emergencyCopyNeverFollowsALink();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_HelperFiles::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(), "a temporary folder can be made");
}

void tst_HelperFiles::cleanup()
{
    setSaveStepHookForTesting(nullptr);
    secondSaver = nullptr;
}

void tst_HelperFiles::helperNamesFitTheLimit_data()
{
    QTest::addColumn<QByteArray>("name");

    const auto ascii = [](int length) {
        return QByteArray(length - 4, 'n') + ".dat";
    };
    QTest::newRow("200 bytes") << ascii(200);
    // From here on a conflict copy's name would be too long whole.
    QTest::newRow("231 bytes") << ascii(231);
    QTest::newRow("243 bytes") << ascii(243);
    // From here on the temporary file's name would be too long whole.
    QTest::newRow("244 bytes") << ascii(244);
    QTest::newRow("255 bytes") << ascii(255);
    // Cut short, a name must not end inside a character: 127 two-byte letters and one byte.
    QByteArray accented;
    for (int i = 0; i < 127; ++i)
        accented += "\xc3\xa9";
    QTest::newRow("255 bytes of two-byte UTF-8 letters") << accented + "x";
}

// Whatever the note file is called, a save by its temporary file, one through a random
// temporary name, one that keeps another program's version as a conflict copy, and an
// emergency copy all work, each name within NAME_MAX bytes, its suffix whole.
void tst_HelperFiles::helperNamesFitTheLimit()
{
    QFETCH(QByteArray, name);
    QVERIFY2(name.size() <= NAME_MAX, "the row's name is a valid name");

    const QByteArray folder = QFile::encodeName(dir->filePath("notes"));
    QVERIFY2(QDir().mkdir(dir->filePath("notes")), "the notes folder is made");
    const QByteArray path = folder + '/' + name;
    QVERIFY2(writeFileAt(path, "one\x01\r\n"), "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(QFile::decodeName(path)), "the note file loads");

    notes.notes().appendNewNote();
    auto saved = notes.save();
    QVERIFY2(saved, expecting("the save works", saved).constData());
    QCOMPARE(readFileAt(path), fileContent(notes.notes().lines()));
    QCOMPARE(entriesOf(QFile::decodeName(folder)), QList<QByteArray>{name});

    // The fixed temporary name is taken by something not the user's leftover: a random one.
    // Cut short as the save cuts it, never inside a character.
    QByteArray base = name.left(NAME_MAX - int(sizeof(".vpagly-save") - 1));
    while (!QUtf8StringView(base).isValidUtf8())
        base.chop(1);
    const QString blocker = QFile::decodeName(folder + '/' + base + ".vpagly-save");
    QVERIFY2(QDir().mkdir(blocker), "a folder can take the fixed temporary name");
    notes.notes().appendNewNote();
    saved = notes.save();
    QVERIFY2(saved, expecting("the save through a random name works", saved).constData());
    QCOMPARE(readFileAt(path), fileContent(notes.notes().lines()));
    QVERIFY2(QDir().rmdir(blocker), "the folder at the fixed temporary name stays");

    QVERIFY2(replaceByRename(path, "theirs\x01\r\n"), "another program replaces the note file");
    notes.notes().appendNewNote();
    saved = notes.save();
    QVERIFY2(saved, expecting("the save that keeps a conflict copy works", saved).constData());
    QCOMPARE(readFileAt(path), fileContent(notes.notes().lines()));
    const QList<QByteArray> entries = entriesOf(QFile::decodeName(folder));
    QCOMPARE(entries.size(), 2);
    const QByteArray copy = entries[0] == name ? entries[1] : entries[0];
    QVERIFY2(copy.contains(".conflict-"), copy.constData());
    QVERIFY2(copy.size() <= NAME_MAX, copy.constData());
    QVERIFY2(QUtf8StringView(copy).isValidUtf8() || !QUtf8StringView(name).isValidUtf8(),
             "the copy's name was cut inside a character");
    QCOMPARE(readFileAt(folder + '/' + copy), QByteArray("theirs\x01\r\n"));

    const QString state = dir->filePath("state/vpagly");
    for (const char *expectedEnd : {".emergency-20260101-120000", ".emergency-20260101-120000-2"}) {
        const Result<QString> emergency = notes.writeToNewFile(state, QFile::decodeName(name),
                                                               ".emergency-20260101-120000");
        QVERIFY2(emergency, expecting("the emergency copy is written", emergency).constData());
        const QByteArray copyName = QFile::encodeName(QFileInfo(*emergency).fileName());
        QVERIFY2(copyName.size() <= NAME_MAX && copyName.endsWith(expectedEnd),
                 copyName.constData());
        QVERIFY2(QUtf8StringView(copyName).isValidUtf8() || !QUtf8StringView(name).isValidUtf8(),
                 "the emergency copy's name was cut inside a character");
        QCOMPARE(readFile(*emergency), fileContent(notes.notes().lines()));
    }
}

// Two programs save one note file at once (a second copy, a restore from the command line):
// the second save leaves the first's temporary file alone while it is written, and neither's
// notes are lost: the first save finds the second's version in place and keeps it aside.
void tst_HelperFiles::secondSaverLeavesTheFirstsTemporaryFile()
{
    const QString path = dir->filePath("notes.dat");
    QVERIFY2(writeFile(path, "one\x01\r\n"), "the note file can be written");
    NoteFile first, second;
    QVERIFY2(first.load(path) && second.load(path), "both load the note file");
    first.notes().replace(0, "first's\x01");
    second.notes().replace(0, "second's\x01");

    secondSaver = &second;
    secondSaveDone = false;
    setSaveStepHookForTesting(saveAgainWhenOpened);
    const auto firstSave = first.save();
    setSaveStepHookForTesting(nullptr);

    QVERIFY2(secondSaveDone, "the second save did not run while the first was under way");
    QVERIFY2(secondSave, expecting("the second save works", secondSave).constData());
    QVERIFY2(firstSave, expecting("the first save works", firstSave).constData());
    QCOMPARE(readFile(path), QByteArray("first's\x01\r\n"));
    const QStringList copies = QDir(dir->path()).entryList({"notes.dat.conflict-*"});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(dir->filePath(copies[0])), QByteArray("second's\x01\r\n"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"notes.dat", copies[0]}));
}

// A temporary file that no save holds any more is a killed save's: the next save takes its
// name over, and no debris piles up.
void tst_HelperFiles::leftoverOfAKilledSaveIsTakenOver()
{
    const QString path = dir->filePath("notes.dat");
    QVERIFY2(writeFile(path, "one\x01\r\n"), "the note file can be written");
    QVERIFY2(writeFile(path + ".vpagly-save", "half"), "a leftover can be written");
    NoteFile notes;
    QVERIFY2(notes.load(path), "the note file loads");
    notes.notes().appendNewNote();
    const auto saved = notes.save();
    QVERIFY2(saved, expecting("the save works", saved).constData());
    QCOMPARE(readFile(path), fileContent(notes.notes().lines()));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"notes.dat"});
}

void tst_HelperFiles::emergencyCopyNeverFollowsALink_data()
{
    QTest::addColumn<QString>("link"); // below the state folder's parent, to "elsewhere"
    QTest::addColumn<bool>("written"); // the copy is written all the same, beside the link

    QTest::newRow("the program's state folder is a link") << "vpagly" << false;
    QTest::newRow("a link at the copy's name") << "vpagly/notes.dat.emergency-x" << true;
}

// The program's state folder and the copies in it are never reached through a link, which
// whoever made it could point at a folder of the user's that others may read.
void tst_HelperFiles::emergencyCopyNeverFollowsALink()
{
    QFETCH(QString, link);
    QFETCH(bool, written);

    const QString state = dir->filePath("state");
    const QString elsewhere = dir->filePath("elsewhere");
    QVERIFY2(QDir().mkpath(state + "/vpagly") && QDir().mkdir(elsewhere), "the folders are made");
    if (link == "vpagly")
        QVERIFY2(QDir(state + "/vpagly").removeRecursively(), "the state folder goes");
    QVERIFY2(QFile::link(link == "vpagly" ? elsewhere : elsewhere + "/copy", state + '/' + link),
             "the link is made");
    const QString path = dir->filePath("notes.dat");
    QVERIFY2(writeFile(path, "one\x01\r\n"), "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(path), "the note file loads");

    const Result<QString> copy = notes.writeToNewFile(state + "/vpagly", "notes.dat",
                                                      ".emergency-x");
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(copy.has_value(), written);
    if (written) {
        QCOMPARE(*copy, state + "/vpagly/notes.dat.emergency-x-2");
        QCOMPARE(readFile(*copy), QByteArray("one\x01\r\n"));
    }
}

QTEST_APPLESS_MAIN(tst_HelperFiles)
#include "tst_helperfiles.moc"
