/*
 * Puts changes to a note list through the step that keeps a version before a save, and checks
 * which reason is recorded. Each data row gives a file, a change and the expected reason. The test
 * loads the file, hands the plan a copy, applies the change and reads the newest reason back from
 * the versions folder. The state folder is redirected before the first row runs.
 */
#include "NoteFileTesting.h"
#include "NoteVersions.h"
#include "VersionPlan.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What the commands did to the notes before a save.
using Change = std::function<void(NoteList &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_VersionPlan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void movedNoteIsNoCut_data();
    void movedNoteIsNoCut();

private:
    QTemporaryDir state;
};

void tst_VersionPlan::initTestCase()
{
    QVERIFY2(state.isValid(), "a state folder can be made");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
}

void tst_VersionPlan::movedNoteIsNoCut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Change>("change");
    QTest::addColumn<VersionReason>("reason");

    const QByteArray longAndShort = "a long note here\x01\r\nb\x01\r\n";
    // Note 0 shrinks from 17 bytes to 2 without moving.
    QTest::newRow("a long note cut in place is kept as it was")
            << longAndShort << Change([](NoteList &notes) { notes.replace(0, "a\x01"); })
            << VersionReason::NoteShortened;
    QTest::newRow("a short note moved up past a long one is no cut")
            << longAndShort << Change([](NoteList &notes) { notes.move(1, 0); })
            << VersionReason::FirstSaveOfDay;
    QTest::newRow("a short note edited, then moved up past a long one, is no cut")
            << longAndShort << Change([](NoteList &notes) {
                   // "b!" matches none of the loaded notes, but the long note it displaces is
                   // still there, unchanged, at index 1.
                   notes.replace(1, "b!\x01");
                   notes.move(1, 0);
               })
            << VersionReason::FirstSaveOfDay;
    // After the move the order is x, one, three: index 2 is still the third note, so its cut
    // happens in place.
    QTest::newRow("a note moved, and another cut in place, is a cut") << QByteArray(
            "long note one\x01\r\nx\x01\r\nlong note three\x01\r\n") << Change([](NoteList &notes) {
        notes.move(1, 0);
        notes.replace(2, "l\x01");
    }) << VersionReason::NoteShortened;
}

// Notes are compared at their places before a save: a note that the user moved is found at its
// new place by its bytes, and never taken for a cut of the note that stood there.
void tst_VersionPlan::movedNoteIsNoCut()
{
    QFETCH(QByteArray, file);
    QFETCH(Change, change);
    QFETCH(VersionReason, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.dat"));
    QVERIFY2(writeFile(path, file), "the note file can be written");
    NoteFile notes;
    QVERIFY2(notes.load(path), "the note file loads");
    VersionPlan plan;
    // Copied before the change runs, so the plan holds the notes as loaded.
    plan.loaded(std::make_shared<const NoteFile>(notes));

    change(notes.notes());
    const VersionPlan::Outcome done = VersionPlan::keepBeforeSave(plan.snapshot(), notes);

    QVERIFY2(done.keeping && *done.keeping, "a version is kept before the save");
    const std::optional<VersionReason> kept = NoteVersions(notes.savedFileName()).newestReason();
    QVERIFY2(kept, "the versions folder holds the version");
    // Compared as ints, so a mismatch prints both values.
    QCOMPARE(int(*kept), int(reason));
}

QTEST_GUILESS_MAIN(tst_VersionPlan)
#include "tst_versionplan.moc"
