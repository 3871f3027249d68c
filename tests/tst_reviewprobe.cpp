#include "FileName.h"
#include "SessionDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// The save's new file, removed just before it would be renamed over the note file: the save
// fails after it has copied another program's version aside.
QString temporaryToRemove;

void removeTemporaryBeforeRename(SaveStep step)
{
    if (step != SaveStep::ReadyToRename || temporaryToRemove.isEmpty())
        return;
    ::unlink(qPrintable(std::exchange(temporaryToRemove, QString())));
}

// Another program's version, renamed over the note file after the save's last look at it.
QString versionToLand;

void landVersionBeforeRename(SaveStep step)
{
    if (step != SaveStep::ReadyToRename || versionToLand.isEmpty())
        return;
    const QString target = std::exchange(versionToLand, QString());
    const QString side = target + QStringLiteral(".sync-tmp");
    if (!writeFile(side, fileContent(Lines{"late\x01"}))
        || ::rename(qPrintable(side), qPrintable(target)) != 0)
        qFatal("cannot land the late version");
}

QStringList conflictFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("notes.dat.conflict-*")}, QDir::Files);
}

} // namespace

// Faults found in review, each shown by a case that fails on the reviewed commit.
class tst_ReviewProbe : public QObject
{
    Q_OBJECT

private slots:
    void conflictCopyOfAFailedSave_data();
    void conflictCopyOfAFailedSave();
    void versionSwappedOutAcrossFolders();
};

void tst_ReviewProbe::conflictCopyOfAFailedSave_data()
{
    QTest::addColumn<bool>("inTheBackground");
    QTest::newRow("save point") << false;
    QTest::newRow("autosave in the background") << true;
}

// Another program's version copied aside by a save that then failed is told, and the retry does
// not copy the same version a second time.
void tst_ReviewProbe::conflictCopyOfAFailedSave()
{
    QFETCH(bool, inTheBackground);
    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    driver.perform(type("x"));
    driver.session.storeCurrentNote(driver.editor);
    const QString incoming = driver.dir.filePath(QStringLiteral("incoming"));
    QVERIFY2(writeFile(incoming, fileContent(Lines{"theirs\x01"})), "their version is written");
    QVERIFY2(::rename(qPrintable(incoming), qPrintable(driver.path)) == 0,
             "their version lands by a rename");

    temporaryToRemove = driver.path + QStringLiteral(".vpagly-save");
    setSaveStepHookForTesting(removeTemporaryBeforeRename);
    std::optional<NoteFileError> failed;
    if (inTheBackground) {
        std::optional<QFuture<void>> started = driver.keeper.startSave();
        QVERIFY2(started, "the save starts");
        started->waitForFinished();
        failed = driver.keeper.finishSave();
    } else {
        failed = driver.keeper.save();
    }
    setSaveStepHookForTesting(nullptr);
    QVERIFY2(failed, "the save fails once its new file is gone");
    QCOMPARE(conflictFiles(driver.dir.path()).size(), qsizetype(1));

    QVERIFY2(!driver.keeper.save(), "the retry saves");
    QVERIFY2(conflictFiles(driver.dir.path()).size() == 1,
             qPrintable(QStringLiteral("their one version is kept once, found: %1")
                                .arg(conflictFiles(driver.dir.path()).join(u' '))));
    QCOMPARE(driver.keeper.takeConflictCopies().size(), std::size_t(1));
}

// A version that lands between the save's last look and its rename is swapped out and kept; where
// it cannot go beside the name (the name is a link into another file system), it must still
// survive the next save.
void tst_ReviewProbe::versionSwappedOutAcrossFolders()
{
    QTemporaryDir nameFolder;
    QTemporaryDir fileFolder(QStringLiteral("/dev/shm/vpagly-review-XXXXXX"));
    QVERIFY2(nameFolder.isValid() && fileFolder.isValid(), "both folders can be made");
    struct stat a
    {
    }, b{};
    if (::stat(qPrintable(nameFolder.path()), &a) != 0
        || ::stat(qPrintable(fileFolder.path()), &b) != 0 || a.st_dev == b.st_dev)
        QSKIP("needs /dev/shm on another file system than the temporary folder");
    const QString file = fileFolder.filePath(QStringLiteral("notes.dat"));
    const QString name = nameFolder.filePath(QStringLiteral("notes.dat"));
    QVERIFY2(writeFile(file, fileContent(three)), "the note file is written");
    QVERIFY2(::symlink(qPrintable(file), qPrintable(name)) == 0, "the name links to it");

    NoteKeeper keeper;
    QVERIFY2(!keeper.load(name), "the note file loads through the link");
    std::string editor = keeper.session().showCurrentNote().text + "x";
    keeper.session().noteEdited();
    keeper.session().storeCurrentNote(editor);
    versionToLand = file;
    setSaveStepHookForTesting(landVersionBeforeRename);
    const std::optional<NoteFileError> error = keeper.save();
    setSaveStepHookForTesting(nullptr);
    QVERIFY2(!error, "the save works");
    const std::vector<ConflictCopy> told = keeper.takeConflictCopies();
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(readFile(told.front().fileName), fileContent(Lines{"late\x01"}));

    editor += "y";
    keeper.session().noteEdited();
    keeper.session().storeCurrentNote(editor);
    QVERIFY2(!keeper.save(), "the next save works");
    QVERIFY2(QFileInfo::exists(told.front().fileName),
             qPrintable(QStringLiteral("the late version told as %1 is still there")
                                .arg(told.front().fileName)));
}

QTEST_GUILESS_MAIN(tst_ReviewProbe)
#include "tst_reviewprobe.moc"
