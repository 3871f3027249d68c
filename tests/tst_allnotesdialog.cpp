/*
 * Drives the list of all notes as a user would, by mouse, keyboard and screen reader, and checks
 * what it shows and which note it reports as picked. Each test builds raw stored lines, hands
 * views of them to a fresh dialog and reaches the table inside through one shared lookup. The pick
 * is read back from the dialog's result and selected index, which stay apart from the row
 * highlighted in the table. Tests that need geometry, focus or input first wait until the window
 * is exposed or active, since before that these are not settled.
 */
#include "AllNotesDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is no test of its own: it fills the table of rows for the slot it is named after, which
// then runs once for each row.
class tst_AllNotesDialog : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void rows_data();
    void rows();
    void manyNotesOpenAtOnce();
    void doubleClick_data();
    void doubleClick();
    void closingPicksNothing();
    void keyboard_data();
    void keyboard();
    void accessibleDialogAndTable();
    void accessibleRows_data();
    void accessibleRows();
    void centredWithItsFrame_data();
    void centredWithItsFrame();

private:
    static QTableView *listOf(AllNotesDialog &form);
};

QTableView *tst_AllNotesDialog::listOf(AllNotesDialog &form)
{
    // The lookup goes by object name, so renaming the table in the dialog breaks nearly every test
    // here.
    auto *list = form.findChild<QTableView *>(u"lvAllNotes"_s);
    // QVERIFY cannot stand here: on failure it returns without a value, and this function must
    // return a pointer.
    Q_ASSERT(list);
    return list;
}

void tst_AllNotesDialog::layout()
{
    // The last byte of a stored line is its marker, 0x01 for a normal note and 0x02 for a priority
    // note. The views made from these strings only point into them, so notes is declared before
    // the form and left unchanged while the form lives.
    const std::vector<std::string> notes = {"a\x01", "b\x01"};
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");
    QTableView *list = listOf(form);

    QCOMPARE(form.windowTitle(), u"All notes"_s);
    QCOMPARE(form.size(), QSize(516, 205));
    QVERIFY2(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
             "no minimise or maximise button");
    QVERIFY2(form.windowFlags() & Qt::WindowCloseButtonHint, "a close button");
    QCOMPARE(list->geometry(), QRect(8, 8, 505, 193));
    QCOMPARE(list->toolTip(), u"Click to go to note"_s);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), u"#"_s);
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), u"Note"_s);
    QCOMPARE(list->columnWidth(0), 20);
    QCOMPARE(list->columnWidth(1), 450);
    QVERIFY2(list->showGrid(), "the list draws its grid");
    QVERIFY2(list->verticalHeader()->isHidden(), "no row header");
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The edit triggers above belong to the view; this checks the model too, so that another way
    // of starting an edit finds the cell read-only as well.
    QVERIFY2(!(list->model()->flags(list->model()->index(0, 1)) & Qt::ItemIsEditable),
             "a note's text cannot be edited in the list");
    // A new dialog has neither a highlighted row nor a pick, and -1 stands for no pick.
    QVERIFY2(!list->selectionModel()->hasSelection(), "no row selected at first");
    QCOMPARE(form.selectedIndex(), -1);

    // The table keeps its place and size when the window grows; it does not stretch with it.
    form.resize(800, 500);
    QCOMPARE(list->geometry(), QRect(8, 8, 505, 193));
}

void tst_AllNotesDialog::rows_data()
{
    // The lines are byte arrays, not QString, because a row below holds bytes that are not valid
    // UTF-8.
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("second note a priority note")
            << QByteArrayList{"text 1\x01", "text 2\x02", "text 3\x01"}
            << QStringList{u""_s, u"!"_s, u""_s}
            << QStringList{u"text 1"_s, u"text 2"_s, u"text 3"_s};
    // A line break inside a note is stored as TAB BS, and the list shows each such pair as two
    // blanks to keep the note on one row.
    QTest::newRow("two lines joined by two blanks")
            << QByteArrayList{"line 1\t\bline 2\x01"} << QStringList{u""_s}
            << QStringList{u"line 1  line 2"_s};
    // Byte 0x80 must become the euro sign U+20AC and 0xE9 the letter U+00E9; the final 0x02 gives
    // the mark and is not part of the text.
    QTest::newRow("Windows-1252 bytes decoded")
            << QByteArrayList{"\x80 5 caf\xE9\x02"} << QStringList{u"!"_s}
            << QStringList{u"\u20AC 5 caf\u00E9"_s};
    // A line without even a marker must still give a row with no mark and no text, just as a note
    // with only its marker does.
    QTest::newRow("marker only and empty line")
            << QByteArrayList{"\x01", ""} << QStringList{u""_s, u""_s} << QStringList{u""_s, u""_s};
}

void tst_AllNotesDialog::rows()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn
    // calls in rows_data.
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, texts);

    std::vector<std::string> notes;
    for (const QByteArray &line : lines)
        notes.push_back(line.toStdString());
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    const QAbstractItemModel *model = listOf(form)->model();

    QCOMPARE(model->rowCount(), int(notes.size()));
    QCOMPARE(model->columnCount(), 2);
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(model->index(row, 0).data().toString(), marks.at(row));
        QCOMPARE(model->index(row, 1).data().toString(), texts.at(row));
    }
}

void tst_AllNotesDialog::manyNotesOpenAtOnce()
{
    std::vector<std::string> notes;
    // Odd numbers get the normal marker and even ones the priority marker, so note 100000, in row
    // 99,999, must show "!".
    for (int i = 1; i <= 100'000; ++i)
        notes.push_back("Note " + std::to_string(i) + (i % 2 ? '\x01' : '\x02'));
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");
    QTableView *list = listOf(form);

    QCOMPARE(list->model()->rowCount(), 100'000);
    list->scrollToBottom();
    const QModelIndex last = list->model()->index(99'999, 1);
    QCOMPARE(last.data().toString(), u"Note 100000"_s);
    QCOMPARE(list->model()->index(99'999, 0).data().toString(), u"!"_s);
    // Both rectangles are in viewport coordinates, so an overlap means that at least part of the
    // last row is visible after the scroll.
    QVERIFY2(list->viewport()->rect().intersects(list->visualRect(last)),
             "the last note is scrolled into view");
}

void tst_AllNotesDialog::doubleClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("selectedBefore"); // row selected by a click first, -1 for none
    QTest::addColumn<int>("clickedRow"); // row double-clicked, -1 for the blank space below
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("selectedIndex");

    QTest::newRow("double-click on row 3 picks note 3") << Qt::LeftButton << -1 << 2 << true << 2;
    QTest::newRow("double-click on row 1 picks note 1") << Qt::LeftButton << -1 << 0 << true << 0;
    QTest::newRow("double-click on blank space with no row selected does nothing")
            << Qt::LeftButton << -1 << -1 << false << -1;
    // On blank space the row already selected counts: a click selects index 1, the double-click
    // below the rows hits none, and the pick is still 1.
    QTest::newRow("double-click on blank space with row 2 selected picks note 2")
            << Qt::LeftButton << 1 << -1 << true << 1;
    QTest::newRow("right double-click on row 3 does nothing")
            << Qt::RightButton << -1 << 2 << false << -1;
    QTest::newRow("middle double-click on row 3 does nothing")
            << Qt::MiddleButton << -1 << 2 << false << -1;
    // Even on a row that is already selected, only the left button picks, so the index stays -1.
    QTest::newRow("right double-click on row 2 already selected does nothing")
            << Qt::RightButton << 1 << 1 << false << -1;
    QTest::newRow("right double-click on blank space with row 2 selected does nothing")
            << Qt::RightButton << 1 << -1 << false << -1;
}

void tst_AllNotesDialog::doubleClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, selectedBefore);
    QFETCH(int, clickedRow);
    QFETCH(bool, closes);
    QFETCH(int, selectedIndex);

    const std::vector<std::string> notes = {"one\x01", "two\x02", "three\x01"};
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");
    QTableView *list = listOf(form);
    QWidget *viewport = list->viewport();

    if (selectedBefore >= 0) {
        // The preparing click uses the left button in every case, also where the double-click
        // under test uses another one.
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          list->visualRect(list->model()->index(selectedBefore, 1)).center());
        QVERIFY2(form.isVisible(), "a single click leaves the window open");
    }
    // The blank point lies 5 pixels above the viewport's bottom edge. This works only while the
    // three rows leave that strip free; more notes here could put a row under it.
    const QPoint where = clickedRow >= 0
                                 ? list->visualRect(list->model()->index(clickedRow, 1)).center()
                                 : QPoint(100, viewport->height() - 5);
    QTest::mouseDClick(viewport, button, {}, where);

    // The pick is made within the double-click, so a window still open now stays open.
    if (closes) {
        // Retries for a while before it fails, so a close that takes a moment still passes.
        QTRY_VERIFY2(!form.isVisible(), "the double-click closes the window");
        QCOMPARE(form.result(), int(QDialog::Accepted));
    } else {
        QVERIFY2(form.isVisible(), "the window stays open");
    }
    // Checked in both cases: a window that stays open must not have recorded a pick either.
    QCOMPARE(form.selectedIndex(), selectedIndex);
}

void tst_AllNotesDialog::closingPicksNothing()
{
    const std::vector<std::string> notes = {"one\x01", "two\x01"};
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");
    QTableView *list = listOf(form);
    // A row is selected first, so that closing shows that a mere selection is not reported as a
    // pick; with nothing selected, -1 would prove little.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 1)).center());
    QVERIFY2(list->selectionModel()->isRowSelected(1), "the click selects row 2");
    QVERIFY2(form.isVisible(), "a single click only selects; the window stays open");

    QVERIFY2(form.close(), "the window lets itself be closed");

    QVERIFY2(!form.isVisible(), "the window is closed");
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(form.selectedIndex(), -1);
}

void tst_AllNotesDialog::keyboard_data()
{
    QTest::addColumn<int>("noteCount");
    QTest::addColumn<QList<int>>("keys"); // Qt::Key values, pressed in the list
    QTest::addColumn<int>("selectedRow"); // afterwards, -1 for none
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("selectedIndex");

    // Plain int copies let QList{Down, Up} deduce QList<int>. The Qt::Key constants are of an enum
    // type, so the rows that use them directly have to spell out QList<int>.
    const int Up = Qt::Key_Up, Down = Qt::Key_Down, Enter = Qt::Key_Return;
    QTest::newRow("no row selected at first") << 3 << QList<int>{} << -1 << false << -1;
    // With no current row, the first arrow key lands on row 0 in either direction, and the next
    // Down moves on to row 1.
    QTest::newRow("the first Down selects the first row") << 3 << QList{Down} << 0 << false << -1;
    QTest::newRow("the first Up selects the first row") << 3 << QList{Up} << 0 << false << -1;
    QTest::newRow("Down twice selects the second row")
            << 3 << QList{Down, Down} << 1 << false << -1;
    // Five presses on three rows go 0, 1, 2, 2, 2: the selection stops at the end and does not
    // wrap round.
    QTest::newRow("Down past the end stays on the last row")
            << 3 << QList{Down, Down, Down, Down, Down} << 2 << false << -1;
    QTest::newRow("Down twice, Up is back on the first row")
            << 3 << QList{Down, Down, Up} << 0 << false << -1;
    QTest::newRow("End selects the last row") << 3 << QList<int>{Qt::Key_End} << 2 << false << -1;
    QTest::newRow("Down, End, Home is back on the first row")
            << 3 << QList<int>{Down, Qt::Key_End, Qt::Key_Home} << 0 << false << -1;
    QTest::newRow("Enter with no row selected leaves the window open")
            << 3 << QList{Enter} << -1 << false << -1;
    QTest::newRow("Down, Down, Enter picks note 2")
            << 3 << QList{Down, Down, Enter} << 1 << true << 1;
    QTest::newRow("Down, Enter picks the only note") << 1 << QList{Down, Enter} << 0 << true << 0;
    QTest::newRow("End, keypad Enter picks the last note")
            << 3 << QList<int>{Qt::Key_End, Qt::Key_Enter} << 2 << true << 2;
    // The selected row and the pick differ here: row 1 stays highlighted, yet Escape leaves the
    // index at -1.
    QTest::newRow("Escape closes without a pick, a row selected or not")
            << 3 << QList<int>{Down, Down, Qt::Key_Escape} << 1 << true << -1;
}

// Without a mouse: the arrow keys move the selection, Enter picks it as the double-click does,
// Escape closes the window without a pick.
void tst_AllNotesDialog::keyboard()
{
    QFETCH(int, noteCount);
    QFETCH(QList<int>, keys);
    QFETCH(int, selectedRow);
    QFETCH(bool, closes);
    QFETCH(int, selectedIndex);

    std::vector<std::string> notes;
    for (int i = 1; i <= noteCount; ++i)
        notes.push_back("note " + std::to_string(i) + '\x01');
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    // Key focus belongs to the active window, so the focus check and the key presses below depend
    // on this activation.
    QApplication::setActiveWindow(&form);
    QVERIFY2(QTest::qWaitForWindowActive(&form), "the window becomes active");
    QTableView *list = listOf(form);
    QVERIFY2(list->hasFocus(), "the list has the keyboard focus");

    for (const int key : keys) {
        // The keypad's Enter carries the keypad modifier on a real keyboard, so the simulated key
        // does too.
        QTest::keyClick(list, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }

    // Closing only hides the form, which lives on this function's stack, so the table and its
    // selection can still be read afterwards.
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    QCOMPARE(selected.isEmpty() ? -1 : selected.front().row(), selectedRow);
    QCOMPARE(form.isVisible(), !closes);
    if (closes)
        QCOMPARE(form.result(), int(selectedIndex >= 0 ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(form.selectedIndex(), selectedIndex);
}

// A screen reader tells a dialog with its caption, and in it a table.
void tst_AllNotesDialog::accessibleDialogAndTable()
{
    const std::vector<std::string> notes = {"one\x01"};
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");

    // Qt owns the interfaces it returns here, so the test does not delete them.
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(&form);
    QVERIFY2(dialog, "the window is accessible");
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), u"All notes"_s);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(listOf(form));
    QVERIFY2(table, "the list is accessible");
    QCOMPARE(table->role(), QAccessible::Table);
    QVERIFY2(table->tableInterface(), "the list is accessible as a table");
    QCOMPARE(table->tableInterface()->rowCount(), 1);
    QCOMPARE(table->tableInterface()->columnCount(), 2);
}

void tst_AllNotesDialog::accessibleRows_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("rows");

    // The table has two columns but a priority note reads as three parts, so one cell holds two of
    // them. The join with ", " does not tell which one.
    QTest::newRow("second note a priority note")
            << QByteArrayList{"text 1\x01", "text 2\x02", "text 3\x01"}
            << QStringList{u"1, text 1"_s, u"2, priority, text 2"_s, u"3, text 3"_s};
    QTest::newRow("two lines joined by two blanks")
            << QByteArrayList{"line 1\t\bline 2\x02"}
            << QStringList{u"1, priority, line 1  line 2"_s};
    // The empty text still counts as a cell, which leaves the separator and its blank at the end.
    QTest::newRow("empty note") << QByteArrayList{"\x01"} << QStringList{u"1, "_s};
}

// Each row reads as the note's number, its priority and its text, cell by cell as a screen
// reader reads a table's row; what is drawn stays "!" and the text.
void tst_AllNotesDialog::accessibleRows()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, rows);

    std::vector<std::string> notes;
    for (const QByteArray &line : lines)
        notes.push_back(line.toStdString());
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");
    QAccessibleTableInterface *table
            = QAccessible::queryAccessibleInterface(listOf(form))->tableInterface();
    QVERIFY2(table, "the list is accessible as a table");

    for (int row = 0; row < int(lines.size()); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface *cell = table->cellAt(row, column);
            // On failure this returns from the test, so the null cell is not used below; the
            // message counts row and column from 1.
            QVERIFY2(cell, qPrintable(QStringLiteral("row %1 has an accessible cell in column %2")
                                              .arg(row + 1)
                                              .arg(column + 1)));
            cells << cell->text(QAccessible::Name);
        }
        QCOMPARE(cells.join(u", "_s), rows.at(row));
    }
    const QAbstractItemModel *model = listOf(form)->model();
    // The spoken word "priority" must not leak into the displayed data: the first cell still gives
    // "!" or nothing, according to the line's last byte.
    QCOMPARE(model->index(0, 0).data().toString(), lines.front().endsWith('\x02') ? u"!"_s : u""_s);
}

void tst_AllNotesDialog::centredWithItsFrame_data()
{
    QTest::addColumn<bool>("showAgain");

    QTest::newRow("first showing") << false;
    QTest::newRow("showing again after it was moved") << true;
}

// The middle of the whole window, frame and all, is the middle of the screen's free area. On X11
// the frame is known only once the window is mapped, so the window may get there a moment later.
void tst_AllNotesDialog::centredWithItsFrame()
{
    QFETCH(bool, showAgain);

    const std::vector<std::string> notes = {"one\x01"};
    const std::vector<std::string_view> views(notes.begin(), notes.end());
    AllNotesDialog form(views);
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown");
    if (showAgain) {
        // Moved off the centre first; otherwise the window could simply still be there, and the
        // second showing would prove nothing.
        form.move(form.pos() + QPoint(40, 30));
        form.hide();
        form.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&form), "the window is shown again");
    }

    // Compares the frame's rectangle, title bar included, and retries because the window may be
    // moved again after it is exposed.
    QTRY_COMPARE(form.frameGeometry().center(), form.screen()->availableGeometry().center());
}

// Supplies main with the application object that widgets need, then runs the class's tests.
QTEST_MAIN(tst_AllNotesDialog)
#include "tst_allnotesdialog.moc"
