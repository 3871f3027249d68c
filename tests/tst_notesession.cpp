/*
 * Runs scripted steps against a note session and compares what they leave behind: the shown note,
 * its text and flag, a search's selection, the saved bytes, and the changes reported for the list.
 * The tables pair a small note file and its steps with the expected end state. A test function
 * opens that file in a fresh driver, performs the steps in order and looks only at the end, so no
 * state passes from row to row through the driver. The active code page outlives a driver, so the
 * search test puts it back itself.
 */
#include "CodePage.h"
#include "SessionDriver.h"

#include <QScopeGuard>
#include <QTest>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// One row of commands(). Notes are counted from 0 here but from 1 in the row names, so "note 3" is
// shownIndex 2. The text is in the editor's form, without the marker byte, while the file lines
// are raw bytes with it.
struct CommandCase
{
    Lines file;
    std::vector<Step> steps;
    std::size_t shownIndex;
    std::string shownText;
    bool shownPriority = false;
    // Because empty stands for "unchanged", a row cannot use it to expect a file without lines.
    Lines saved = {}; // the file after the final store and save; empty: as it was
};

// One row of find(). It describes the state after the last step only, so an earlier hit shows up
// in no field once a later search has replaced it.
struct FindCase
{
    Lines file;
    std::vector<Step> steps;
    std::size_t shownIndex;
    // Start and length in editor characters, not bytes of the stored line. A failed search clears
    // an earlier selection, so rows that end in a miss expect nullopt.
    std::optional<FoundText> found = std::nullopt;
    // Counts the searches that failed during the whole row, not just whether the last one did.
    int notFound = 0;
    int codePage = 1252; // the note file's
};

} // namespace

// The declarations let these types travel through addColumn() and QFETCH. They specialise a Qt
// template, so they have to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(CommandCase)
Q_DECLARE_METATYPE(FindCase)
Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(ListChanges)

// The commands: where each leaves the shown note, and what the file holds after the close's save.
class tst_NoteSession : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a function with its table by the _data suffix and calls it once per row, so
    // the two names must change together. A slot without a table runs once.
    void commands_data();
    void commands();
    void find_data();
    void find();
    void showingDropsWhatWasNotStored();
    void listChangesAreToldOnce_data();
    void listChangesAreToldOnce();
};

void tst_NoteSession::commands_data()
{
    QTest::addColumn<CommandCase>("scenario");

    QTest::newRow("two notes start on note 1") << CommandCase{
            .file = {"a\x01", "b\x01"}, .steps = {}, .shownIndex = 0, .shownText = "a"};
    // Traced by index: 0, 1, 0, and 0 again, since < stops at the first note and does not wrap
    // round to the last.
    QTest::newRow("< twice from note 2 stays on note 1")
            << CommandCase{.file = three,
                           .steps = {next, previous, previous},
                           .shownIndex = 0,
                           .shownText = "one"};
    QTest::newRow("> three times ends on note 3") << CommandCase{
            .file = three, .steps = {next, next, next}, .shownIndex = 2, .shownText = "three"};
    QTest::newRow("< on note 1 stores the edit and shows it again")
            << CommandCase{.file = three,
                           .steps = {type(" edited"), previous},
                           .shownIndex = 0,
                           .shownText = "one edited",
                           .saved = {"one edited\x01", "two\x01", "three\x01"}};
    QTest::newRow("> stores the edit before moving")
            << CommandCase{.file = three,
                           .steps = {type("!"), next, previous},
                           .shownIndex = 0,
                           .shownText = "one!",
                           .saved = {"one!\x01", "two\x01", "three\x01"}};
    QTest::newRow("the counter goes to the last note, storing first")
            << CommandCase{.file = three,
                           .steps = {type("!"), last},
                           .shownIndex = 2,
                           .shownText = "three",
                           .saved = {"one!\x01", "two\x01", "three\x01"}};
    QTest::newRow("N with two notes stores the shown note and adds New Note 3")
            << CommandCase{.file = {"one\x01", "two\x01"},
                           .steps = {type(" edited"), newNote},
                           .shownIndex = 2,
                           .shownText = "New Note 3",
                           .saved = {"one edited\x01", "two\x01", "New Note 3\x01"}};
    // The first N makes three notes and so "New Note 3". Deleting note 1 leaves two, and the
    // second N makes three again, so the same name is given twice. Names are therefore no key to a
    // note.
    QTest::newRow("N numbers by the count, not by the names")
            << CommandCase{.file = {"New Note 1\x01", "New Note 1\x01"},
                           .steps = {newNote, pick(0), deleteNote, newNote},
                           .shownIndex = 2,
                           .shownText = "New Note 3",
                           .saved = {"New Note 1\x01", "New Note 3\x01", "New Note 3\x01"}};
    // After the deletion the neighbour would be index 1, "two"; the expected index 0 tells the two
    // rules apart.
    QTest::newRow("D on note 3 of 3 shows note 1, not a neighbour")
            << CommandCase{.file = three,
                           .steps = {last, deleteNote},
                           .shownIndex = 0,
                           .shownText = "one",
                           .saved = {"one\x01", "two\x01"}};
    QTest::newRow("D with one note does nothing") << CommandCase{
            .file = {"only\x01"}, .steps = {deleteNote}, .shownIndex = 0, .shownText = "only"};
    QTest::newRow("D drops the unstored edits of the deleted note")
            << CommandCase{.file = {"one\x01", "two\x01"},
                           .steps = {next, type("x"), deleteNote},
                           .shownIndex = 0,
                           .shownText = "one",
                           .saved = {"one\x01"}};
    // No saved lines are given, so the file must come back byte for byte although > and < passed
    // over the note with its flag flipped twice.
    QTest::newRow("P twice leaves the flag as it was")
            << CommandCase{.file = three,
                           .steps = {priority, priority, next, previous},
                           .shownIndex = 0,
                           .shownText = "one"};
    QTest::newRow("P then > stores the note with the new flag")
            << CommandCase{.file = three,
                           .steps = {priority, next, previous},
                           .shownIndex = 0,
                           .shownText = "one",
                           .shownPriority = true,
                           .saved = {"one\x02", "two\x01", "three\x01"}};
    // With a single note > has nowhere to go, yet it still stores: the index stays 0 while the
    // marker goes from \x02 to \x01.
    QTest::newRow("P on a priority note makes it normal") << CommandCase{.file = {"a\x02"},
                                                                         .steps = {priority, next},
                                                                         .shownIndex = 0,
                                                                         .shownText = "a",
                                                                         .saved = {"a\x01"}};
    QTest::newRow("a priority note shows as one") << CommandCase{.file = {"a\x02", "b\x01"},
                                                                 .steps = {},
                                                                 .shownIndex = 0,
                                                                 .shownText = "a",
                                                                 .shownPriority = true};
    QTest::newRow("a pick stores the shown note first")
            << CommandCase{.file = three,
                           .steps = {type("x"), pick(2)},
                           .shownIndex = 2,
                           .shownText = "three",
                           .saved = {"onex\x01", "two\x01", "three\x01"}};
    // The editor's CR LF becomes the two bytes TAB BS, which keeps the note on one line of the
    // file. The shown text still has CR LF after the store.
    QTest::newRow("a line break typed is stored as TAB BS")
            << CommandCase{.file = {"a\x01"},
                           .steps = {type("\r\nb"), next},
                           .shownIndex = 0,
                           .shownText = "a\r\nb",
                           .saved = {"a\t\bb\x01"}};
    // Hand-made lines: looking at them must not rewrite them.
    QTest::newRow("a line without a marker, only looked at, keeps its bytes")
            << CommandCase{.file = {"abc", "x\x01"},
                           .steps = {next, previous},
                           .shownIndex = 0,
                           .shownText = "ab"};
    // The last byte is cut as the marker's place whatever it holds, so "abc" shows as "ab". Typing
    // "!" gives "ab!", and the store adds \x01; the "c" is gone for good. Without an edit, as in
    // the row before, it survives in the file.
    QTest::newRow("a line without a marker, edited, loses a character and gets NormalMark")
            << CommandCase{.file = {"abc"},
                           .steps = {type("!"), next},
                           .shownIndex = 0,
                           .shownText = "ab!",
                           .saved = {"ab!\x01"}};
    // The \x02 sets the flag and is left out of the text wherever it stands, and the closing \x01
    // then stays as text. The literal is in two pieces because a hex escape takes all hex digits
    // that follow: "\x02b" would be the single byte 0x2B.
    QTest::newRow("a priority mark inside a line, only looked at, stays")
            << CommandCase{.file = {"a\x02"
                                    "b\x01",
                                    "x\x01"},
                           .steps = {next, previous},
                           .shownIndex = 0,
                           .shownText = "ab\x01",
                           .shownPriority = true};
}

void tst_NoteSession::commands()
{
    QFETCH(CommandCase, scenario);

    Driver driver;
    QVERIFY2(driver.open(scenario.file), "the note file opens");
    for (const Step &step : scenario.steps)
        driver.perform(step);

    QCOMPARE(driver.session.currentIndex(), scenario.shownIndex);
    QCOMPARE(driver.editor, scenario.shownText);
    QCOMPARE(driver.session.currentPriority(), scenario.shownPriority);
    // Has to come last: it stores and saves, while the comparisons above are about what the steps
    // alone left.
    QCOMPARE(driver.saveAndRead(), scenario.saved.empty() ? scenario.file : scenario.saved);
}

void tst_NoteSession::find_data()
{
    QTest::addColumn<FindCase>("scenario");

    // "abc" is in the notes at index 1, after the three characters "xx ", and at index 4, at the
    // very start. The rows below rely on these two hits and on their order.
    const Lines five{"first\x01", "xx ABC yy\x01", "third\x01", "fourth\x01", "ABC\x02"};

    QTest::newRow("F finds the first note holding the text, case ignored")
            << FindCase{.file = five, .steps = {search("abc")}, .shownIndex = 1, .found = {{3, 3}}};
    QTest::newRow("FN finds the next note") << FindCase{
            .file = five, .steps = {search("abc"), findNext}, .shownIndex = 4, .found = {{0, 3}}};
    // The four searches go to index 1, to index 4, then miss twice. A miss neither wraps round to
    // the first hit nor moves the shown note.
    QTest::newRow("FN after the last hit finds nothing and stays, every time")
            << FindCase{.file = five,
                        .steps = {search("abc"), findNext, findNext, findNext},
                        .shownIndex = 4,
                        .found = std::nullopt,
                        .notFound = 2};
    // The second F begins while note 5 is shown, which holds the text too; going back to index 1
    // shows that the shown note plays no part in where F starts.
    QTest::newRow("F starts from note 1 again")
            << FindCase{.file = five,
                        .steps = {search("abc"), findNext, search("abc")},
                        .shownIndex = 1,
                        .found = {{3, 3}}};
    QTest::newRow("a text no note holds") << FindCase{.file = five,
                                                      .steps = {search("zzz")},
                                                      .shownIndex = 0,
                                                      .found = std::nullopt,
                                                      .notFound = 1};
    // The move to note 2 stores "first needle" and F then finds it from note 1: five letters and a
    // blank put the hit at 6.
    QTest::newRow("the search sees what was just typed")
            << FindCase{.file = five,
                        .steps = {type(" needle"), next, search("NEEDLE")},
                        .shownIndex = 0,
                        .found = {{6, 6}}};
    QTest::newRow("hit after a line break: one editor character for TAB BS") << FindCase{
            .file = {"x\t\bab\x01"}, .steps = {search("AB")}, .shownIndex = 0, .found = {{2, 2}}};
    // Each TAB BS pair counts once: "l1", break, "l2", break and "l3 " are 2 + 1 + 2 + 1 + 3 = 9
    // characters, though 11 bytes stand before the hit.
    QTest::newRow("hit after two line breaks") << FindCase{.file = {"l1\t\bl2\t\bl3 key\x01"},
                                                           .steps = {search("key")},
                                                           .shownIndex = 0,
                                                           .found = {{9, 3}}};
    // The mark is not shown, so "c" is the third editor character, at 2, while its byte offset is
    // 3.
    QTest::newRow("hit after a priority mark inside the line") << FindCase{.file = {"a\x02"
                                                                                    "bc\x01"},
                                                                           .steps = {search("c")},
                                                                           .shownIndex = 0,
                                                                           .found = {{2, 1}}};
    QTest::newRow("hit after a lone BS: it is a line break of its own") << FindCase{
            .file = {"a\bb key\x01"}, .steps = {search("key")}, .shownIndex = 0, .found = {{4, 3}}};
    QTest::newRow("hit after a lone TAB") << FindCase{
            .file = {"a\tb key\x01"}, .steps = {search("key")}, .shownIndex = 0, .found = {{4, 3}}};
    // In Shift_JIS "時" is 8E 9E, "分" 95 AA, "表" 95 5C, "ソ" 83 5C: the selection counts
    // characters, and no hit starts or ends inside one.
    QTest::newRow("Shift_JIS: a kanji word selected as characters")
            << FindCase{.file = {"3\x8E\x9E"
                                 "06\x95\xAA\x01"},
                        .steps = {search("\x95\xAA")},
                        .shownIndex = 0,
                        .found = {{4, 1}},
                        .codePage = 932};
    // Note 1 holds the byte 5C twice, both times as the second byte of a character, so it is
    // passed over. In note 2 the 5C of its own follows one two-byte character: character 1, byte
    // 2.
    QTest::newRow("Shift_JIS: '\\' is no hit inside ソ or 表, only on its own")
            << FindCase{.file = {"\x83\x5C\x95\x5C\x01", "\x95\x5C\\\x01"},
                        .steps = {search("\\")},
                        .shownIndex = 1,
                        .found = {{1, 1}},
                        .codePage = 932};
    // Two kanji and one break make the hit start at 3, although six bytes come before it.
    QTest::newRow("Shift_JIS: ASCII after kanji and a line break")
            << FindCase{.file = {"\x95\x5C\x95\x5C\t\bkey\x01"},
                        .steps = {search("KEY")},
                        .shownIndex = 0,
                        .found = {{3, 3}},
                        .codePage = 932};
    // Only TAB followed by BS is a pair. In the other order each byte counts for itself, so the
    // hit is at 3, not 2.
    QTest::newRow("hit after BS TAB, which is no pair") << FindCase{
            .file = {"a\b\tkey\x01"}, .steps = {search("key")}, .shownIndex = 0, .found = {{3, 3}}};
}

void tst_NoteSession::find()
{
    QFETCH(FindCase, scenario);

    const CodePage before = CodePage::active();
    // A failing QCOMPARE or QVERIFY2 returns from the function at once, so only a guard puts the
    // page back on every way out. It is declared before the driver and so runs after the driver is
    // destroyed.
    const auto restore = qScopeGuard([&] { CodePage::setActive(before); });
    // Set before the file is opened, so that the whole row runs under its page. The number must be
    // one that named() knows, as its result is dereferenced at once.
    CodePage::setActive(*CodePage::named(QString::number(scenario.codePage)));
    Driver driver;
    QVERIFY2(driver.open(scenario.file), "the note file opens");
    for (const Step &step : scenario.steps)
        driver.perform(step);

    QCOMPARE(driver.session.currentIndex(), scenario.shownIndex);
    QCOMPARE(driver.found, scenario.found);
    QCOMPARE(driver.notFound, scenario.notFound);
}

void tst_NoteSession::showingDropsWhatWasNotStored()
{
    Driver driver;
    QVERIFY2(driver.open({"one\x01", "two\x02"}), "the note file opens");
    driver.perform(next);
    driver.perform(type(" typed"));
    // Note 2 is stored as priority, so this turns the flag off in the session only. That makes the
    // later check for a set flag prove that it was read from the stored line again.
    driver.perform(priority);

    // The window shows the note afresh each time it comes back from the tray.
    driver.show();

    QCOMPARE(driver.editor, "two"s);
    QVERIFY2(driver.session.currentPriority(), "the priority comes from the stored line again");
    QVERIFY2(!NoteKeeperTester(driver.keeper).hasUnsavedChanges(),
             "what was not stored is no unsaved change");
}

// The pairs in the told column are changed, then noteRemoved. A removal sets both, and a later
// stored edit must not clear the second, which the last row checks.
void tst_NoteSession::listChangesAreToldOnce_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<ListChanges>("told");
    QTest::addColumn<bool>("editorChanged"); // typed and not stored: not the list's change yet

    // Moves store the shown note as they leave it; this row makes sure that storing an unedited
    // note does not count as a change.
    QTest::newRow("moving around: nothing")
            << std::vector<Step>{next, last, pick(0)} << ListChanges{} << false;
    QTest::newRow("typed, not stored: the editor's alone")
            << std::vector<Step>{type("x")} << ListChanges{} << true;
    QTest::newRow("typed and stored by a move: changed")
            << std::vector<Step>{type("x"), next} << ListChanges{true, false} << false;
    QTest::newRow("a priority stored: changed")
            << std::vector<Step>{priority, next} << ListChanges{true, false} << false;
    QTest::newRow("a new note: changed")
            << std::vector<Step>{newNote} << ListChanges{true, false} << false;
    QTest::newRow("a deletion: a removal")
            << std::vector<Step>{next, deleteNote} << ListChanges{true, true} << false;
    QTest::newRow("a deletion, then typing stored: still a removal")
            << std::vector<Step>{deleteNote, type("x"), next} << ListChanges{true, true} << false;
}

// The keeper learns what the commands changed, a removal among it, once: the version plan keeps
// the version before a removal, and a change told twice would be saved as new after a save.
void tst_NoteSession::listChangesAreToldOnce()
{
    QFETCH(std::vector<Step>, steps);
    QFETCH(ListChanges, told);
    QFETCH(bool, editorChanged);

    Driver driver;
    QVERIFY2(driver.open(three), "the note file opens");
    for (const Step &step : steps)
        driver.perform(step);

    const ListChanges first = driver.session.takeListChanges();
    QCOMPARE(first.changed, told.changed);
    QCOMPARE(first.noteRemoved, told.noteRemoved);
    // Asked after the take, so that the list's own changes are already handed over and only typing
    // not yet stored can still count. Of the rows, just the one that types without moving expects
    // true.
    QCOMPARE(driver.session.hasChanges(), editorChanged);
    const ListChanges second = driver.session.takeListChanges();
    QVERIFY2(!second.changed && !second.noteRemoved, "what the list's changes were is told once");
}

// The driver's editor is a plain string, so no GUI application is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_NoteSession)
#include "tst_notesession.moc"
