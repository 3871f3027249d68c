#include "AllNotesDialog.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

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
    void centredWithItsFrame_data();
    void centredWithItsFrame();

private:
    static QTableView *listOf(AllNotesDialog &form);
};

QTableView *tst_AllNotesDialog::listOf(AllNotesDialog &form)
{
    auto *list = form.findChild<QTableView *>(u"lvAllNotes"_s);
    Q_ASSERT(list);
    return list;
}

void tst_AllNotesDialog::layout()
{
    const std::vector<std::string> notes = {"a\x01", "b\x01"};
    AllNotesDialog form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTableView *list = listOf(form);

    QCOMPARE(form.windowTitle(), u"All notes"_s);
    QCOMPARE(form.size(), QSize(516, 205));
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(list->geometry(), QRect(8, 8, 505, 193));
    QCOMPARE(list->toolTip(), u"Click to go to note"_s);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), u"#"_s);
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), u"Note"_s);
    QCOMPARE(list->columnWidth(0), 20);
    QCOMPARE(list->columnWidth(1), 450);
    QVERIFY(list->showGrid());
    QVERIFY(list->verticalHeader()->isHidden());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(list->model()->flags(list->model()->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!list->selectionModel()->hasSelection());
    QCOMPARE(form.selectedIndex(), -1);

    form.resize(800, 500);
    QCOMPARE(list->geometry(), QRect(8, 8, 505, 193));
}

void tst_AllNotesDialog::rows_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("second note a priority note")
            << QByteArrayList{"text 1\x01", "text 2\x02", "text 3\x01"}
            << QStringList{u""_s, u"!"_s, u""_s}
            << QStringList{u"text 1"_s, u"text 2"_s, u"text 3"_s};
    QTest::newRow("two lines joined by two blanks")
            << QByteArrayList{"line 1\t\bline 2\x01"} << QStringList{u""_s}
            << QStringList{u"line 1  line 2"_s};
    QTest::newRow("Windows-1252 bytes decoded")
            << QByteArrayList{"\x80 5 caf\xE9\x02"} << QStringList{u"!"_s}
            << QStringList{u"\u20AC 5 caf\u00E9"_s};
    QTest::newRow("marker only and empty line")
            << QByteArrayList{"\x01", ""} << QStringList{u""_s, u""_s} << QStringList{u""_s, u""_s};
}

void tst_AllNotesDialog::rows()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, texts);

    std::vector<std::string> notes;
    for (const QByteArray &line : lines)
        notes.push_back(line.toStdString());
    AllNotesDialog form(notes);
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
    for (int i = 1; i <= 100'000; ++i)
        notes.push_back("Note " + std::to_string(i) + (i % 2 ? '\x01' : '\x02'));
    AllNotesDialog form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTableView *list = listOf(form);

    QCOMPARE(list->model()->rowCount(), 100'000);
    list->scrollToBottom();
    const QModelIndex last = list->model()->index(99'999, 1);
    QCOMPARE(last.data().toString(), u"Note 100000"_s);
    QCOMPARE(list->model()->index(99'999, 0).data().toString(), u"!"_s);
    QVERIFY(list->viewport()->rect().intersects(list->visualRect(last)));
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
    QTest::newRow("double-click on blank space with row 2 selected picks note 2")
            << Qt::LeftButton << 1 << -1 << true << 1;
    QTest::newRow("right double-click on row 3 does nothing")
            << Qt::RightButton << -1 << 2 << false << -1;
    QTest::newRow("middle double-click on row 3 does nothing")
            << Qt::MiddleButton << -1 << 2 << false << -1;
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
    AllNotesDialog form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTableView *list = listOf(form);
    QWidget *viewport = list->viewport();

    if (selectedBefore >= 0) {
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          list->visualRect(list->model()->index(selectedBefore, 1)).center());
        QVERIFY(form.isVisible());
    }
    const QPoint where = clickedRow >= 0
                                 ? list->visualRect(list->model()->index(clickedRow, 1)).center()
                                 : QPoint(100, viewport->height() - 5);
    QTest::mouseDClick(viewport, button, {}, where);

    // The pick is made within the double-click, so a window still open now stays open.
    if (closes) {
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
    } else {
        QVERIFY(form.isVisible());
    }
    QCOMPARE(form.selectedIndex(), selectedIndex);
}

void tst_AllNotesDialog::closingPicksNothing()
{
    const std::vector<std::string> notes = {"one\x01", "two\x01"};
    AllNotesDialog form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTableView *list = listOf(form);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 1)).center());
    QVERIFY(list->selectionModel()->isRowSelected(1));
    QVERIFY(form.isVisible()); // a single click only selects

    QVERIFY(form.close());

    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(form.selectedIndex(), -1);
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
    AllNotesDialog form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (showAgain) {
        form.move(form.pos() + QPoint(40, 30));
        form.hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    QTRY_COMPARE(form.frameGeometry().center(), form.screen()->availableGeometry().center());
}

QTEST_MAIN(tst_AllNotesDialog)
#include "tst_allnotesdialog.moc"
