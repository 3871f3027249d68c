// The main window without a mouse: Tab reaches every command in order, Space and Enter run the
// counter's and the date panel's commands, and assistive tools see a window and can press both.

#include "CodePage.h"
#include "DateLine.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "NoteEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Dialogs that are never answered: no test here opens one, and one that did shows in the log.
class RecordingDialogs : public Dialogs
{
public:
    explicit RecordingDialogs(QStringList &log) : log(log) { }

    void message(QWidget *, const QString &text) override { log << u"message: "_s + text; }
    void information(QWidget *, const QString &text) override { log << u"information: "_s + text; }
    bool confirm(QWidget *, const QString &text) override
    {
        log << u"confirm: "_s + text;
        return false;
    }
    std::optional<QString> inputText(QWidget *, const QString &, const QString &prompt) override
    {
        log << u"input: "_s + prompt;
        return std::nullopt;
    }
    int showAllNotes(QWidget *, NoteLines) override
    {
        log << u"all notes"_s;
        return -1;
    }

private:
    QStringList &log;
};

// The main window over three notes in a temporary folder, shown and active.
struct Window
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"notes.dat"_s);
    QStringList dialogLog;
    NoteKeeper keeper;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>(
            keeper, std::make_unique<RecordingDialogs>(dialogLog));

    bool open()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write("one\x01\r\ntwo\x01\r\nthree\x01\r\n") < 0)
            return false;
        file.close();
        if (!form->loadNotes(path))
            return false;
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    NoteEdit *memo() const { return child<NoteEdit>(u"Memo"_s); }
    QToolButton *counter() const { return child<QToolButton>(u"labelActNote"_s); }
    QToolButton *datePanel() const { return child<QToolButton>(u"PanelInsertDate"_s); }

    // Moves the focus from the editor with `presses` Tab keys, as a user does.
    void tabFromEditor(int presses) const
    {
        memo()->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

// The date line that the panel adds to the note "one", at either side of a second's turn.
bool endsWithDateLine(const QString &text, const QString &before, const QString &after)
{
    return text == u"one\n"_s + before || text == u"one\n"_s + after;
}

QString stampNow()
{
    return dateStampText(QDateTime::currentDateTime(), QLocale::system(), CodePage::active());
}

// The focus order after the editor, wrapping round to it.
const QStringList FocusOrder = {
        u"btnPrev"_s,     u"labelActNote"_s, u"btnNext"_s,    u"btnNewNote"_s,
        u"btnDelNote"_s,  u"btnPriority"_s,  u"btnCopyAll"_s, u"btnFindStart"_s,
        u"btnFindNext"_s, u"btnShowAll"_s,   u"btnQuit"_s,    u"PanelInsertDate"_s,
        u"Memo"_s,
};

} // namespace

class tst_KeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    void tabOrder_data();
    void tabOrder();
    void tabStaysAFocusMoveInTheEditor();
    void keysRunTheCommand_data();
    void keysRunTheCommand();
    void spaceClicksOnItsRelease();
    void mouseClickLeavesTheFocusInTheEditor();
    void focusFrameShowsOnlyWithTheFocus_data();
    void focusFrameShowsOnlyWithTheFocus();
    void mainWindowIsAWindow();
    void separatorsAreSeparators();
    void pressAction_data();
    void pressAction();
    void disabledControlTakesNoPress_data();
    void disabledControlTakesNoPress();
};

void tst_KeyboardAccess::tabOrder_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("reached");

    for (int i = 0; i < FocusOrder.size(); ++i) {
        QTest::addRow("Tab %d times reaches %s", i + 1, qPrintable(FocusOrder.at(i)))
                << Qt::Key_Tab << i + 1 << FocusOrder.at(i);
    }
    // Backwards from the editor: the date panel first, the editor last.
    QStringList backwards = FocusOrder.first(FocusOrder.size() - 1);
    std::reverse(backwards.begin(), backwards.end());
    backwards << FocusOrder.last();
    for (int i = 0; i < backwards.size(); ++i) {
        QTest::addRow("Shift+Tab %d times reaches %s", i + 1, qPrintable(backwards.at(i)))
                << Qt::Key_Backtab << i + 1 << backwards.at(i);
    }
}

void tst_KeyboardAccess::tabOrder()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, presses);
    QFETCH(QString, reached);

    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    QVERIFY2(window.memo()->hasFocus(), "the editor has the focus when the window opens");
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(QApplication::focusWidget(), key);

    QVERIFY2(QApplication::focusWidget(), "the focus left the window");
    QCOMPARE(QApplication::focusWidget()->objectName(), reached);
}

void tst_KeyboardAccess::tabStaysAFocusMoveInTheEditor()
{
    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    window.memo()->moveCursor(QTextCursor::End);

    QTest::keyClick(window.memo(), Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), window.child(u"btnPrev"_s));
    QCOMPARE(window.memo()->editorText(), u"one"_s);
}

void tst_KeyboardAccess::keysRunTheCommand_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("runs");

    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool runs;
    } keys[] = {
            {"Space", Qt::Key_Space, Qt::NoModifier, true},
            {"Return", Qt::Key_Return, Qt::NoModifier, true},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
            {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
            // As on the window's push buttons: Qt's buttons take Space whatever is held with it.
            {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, true},
            {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const QString &control : {u"labelActNote"_s, u"PanelInsertDate"_s}) {
        for (const auto &key : keys) {
            QTest::addRow("%s on %s %s", key.name, qPrintable(control),
                          key.runs ? "runs its command" : "does nothing")
                    << control << key.key << key.modifiers << key.runs;
        }
    }
}

// The counter shows the last note, storing the edit first; the date panel adds the date line.
// Each is reached with Tab, as without a mouse.
void tst_KeyboardAccess::keysRunTheCommand()
{
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, runs);

    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    window.tabFromEditor(int(FocusOrder.indexOf(control)) + 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), control);

    const QString before = stampNow();
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    const QString after = stampNow();

    const QString text = window.memo()->editorText();
    if (control == u"labelActNote") {
        QCOMPARE(window.counter()->text(), runs ? u"3/3"_s : u"1/3"_s);
        QCOMPARE(text, runs ? u"three"_s : u"one"_s);
        // Like a click, it leaves the focus in the editor with the note shown.
        QCOMPARE(window.memo()->hasFocus(), runs);
    } else {
        QVERIFY2(runs ? endsWithDateLine(text, before, after) : text == u"one"_s,
                 qPrintable(u"expected %1, the editor holds \"%2\""_s.arg(
                         runs ? u"the date line after \"one\""_s : u"\"one\" alone"_s, text)));
        QCOMPARE(window.counter()->text(), u"1/3"_s);
    }
    QVERIFY2(window.dialogLog.isEmpty(), qPrintable(window.dialogLog.join(u'\n')));
}

// Like a button: Space runs the command when it is let go, once however long it is held, and
// not at all when the focus has moved away before.
void tst_KeyboardAccess::spaceClicksOnItsRelease()
{
    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    QToolButton *counter = window.counter();
    counter->setFocus(Qt::TabFocusReason);

    QTest::keyPress(counter, Qt::Key_Space);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s, true);
        QApplication::sendEvent(counter, &repeat);
    }
    QCOMPARE(counter->text(), u"1/3"_s);
    QTest::keyRelease(counter, Qt::Key_Space);
    QCOMPARE(counter->text(), u"3/3"_s);

    // On the last note a second run would show nothing new: go back, then let Space go elsewhere.
    QTest::keyClick(window.child(u"btnPrev"_s), Qt::Key_Space);
    QCOMPARE(counter->text(), u"2/3"_s);
    counter->setFocus(Qt::TabFocusReason);
    QTest::keyPress(counter, Qt::Key_Space);
    window.child(u"btnNext"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(counter, Qt::Key_Space);
    QCOMPARE(counter->text(), u"2/3"_s);
}

// Clicking the date panel from the editor goes on typing there: the panel takes no focus from a
// click, only from Tab.
void tst_KeyboardAccess::mouseClickLeavesTheFocusInTheEditor()
{
    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    QVERIFY2(window.memo()->hasFocus(), "the editor has the focus when the window opens");

    QTest::mouseClick(window.datePanel(), Qt::LeftButton);

    QVERIFY2(window.memo()->hasFocus(),
             qPrintable(u"the focus went to "_s + QApplication::focusWidget()->objectName()));
    QVERIFY2(window.memo()->editorText().startsWith(u"one\n"_s),
             qPrintable(u"the date line goes after \"one\"; the editor holds \"%1\""_s.arg(
                     window.memo()->editorText())));
}

void tst_KeyboardAccess::focusFrameShowsOnlyWithTheFocus_data()
{
    QTest::addColumn<QString>("control");

    QTest::newRow("counter") << u"labelActNote"_s;
    QTest::newRow("date panel") << u"PanelInsertDate"_s;
}

// The focus frame is drawn inside the control: the layout keeps every place and size.
void tst_KeyboardAccess::focusFrameShowsOnlyWithTheFocus()
{
    QFETCH(QString, control);

    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    auto *label = window.child<QToolButton>(control);
    const QRect place = label->geometry();
    const QImage unfocused = label->grab().toImage();

    window.tabFromEditor(int(FocusOrder.indexOf(control)) + 1);
    QVERIFY2(label->hasFocus(), "Tab gives the control the focus");
    const QImage focused = label->grab().toImage();
    QVERIFY2(focused != unfocused, "the control looks the same with the focus as without");
    QCOMPARE(label->geometry(), place);

    QTest::keyClick(label, Qt::Key_Tab);
    QVERIFY2(!label->hasFocus(), "Tab moves the focus on");
    QCOMPARE(label->grab().toImage(), unfocused);
}

// A screen reader names the window when it gets the focus only when it is told as one.
void tst_KeyboardAccess::mainWindowIsAWindow()
{
    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.form.get());
    QVERIFY2(accessible, "the window has an accessible interface");
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), u"VPagly - "_s + window.path);
    // The editor's own interfaces are untouched: only the top-level widget changed.
    QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(window.memo());
    QVERIFY2(editor, "the editor has an accessible interface");
    QCOMPARE(editor->role(), QAccessible::EditableText);
}

// The lines between the groups of buttons are no windows of their own.
void tst_KeyboardAccess::separatorsAreSeparators()
{
    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");

    for (const QString &name : {u"Shape1"_s, u"Shape2"_s, u"Shape3"_s, u"Shape4"_s, u"Shape5"_s}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
                window.child(name));
        QVERIFY2(accessible, qPrintable(name));
        QVERIFY2(accessible->role() == QAccessible::Separator,
                 qPrintable(u"%1 is told with role %2"_s.arg(name).arg(accessible->role())));
    }
}

void tst_KeyboardAccess::pressAction_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("counter") << u"labelActNote"_s << u"Note 1 of 3"_s
                             << u"Click here to see the last note."_s;
    QTest::newRow("date panel") << u"PanelInsertDate"_s
                                << u"Click here to insert the current date into the note."_s
                                << u"Click here to insert the current date into the note."_s;
}

// Both are told as buttons with a press action that runs the command, as a click does, and a
// focus action that Tab's place in the order allows.
void tst_KeyboardAccess::pressAction()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.child(control));
    QVERIFY2(accessible, "the control has an accessible interface");
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY2(accessible->state().focusable, "the control is told as focusable");
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY2(actions, "the control has actions");
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(actions->actionNames().join(u", "_s)));

    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY2(window.child(control)->hasFocus(), "the focus action gives the control the focus");
    QVERIFY2(accessible->state().focused, "the control is told as focused");

    const QString before = stampNow();
    actions->doAction(QAccessibleActionInterface::pressAction());
    if (control == u"labelActNote") {
        QTRY_COMPARE(window.counter()->text(), u"3/3"_s);
        QCOMPARE(window.memo()->editorText(), u"three"_s);
        QCOMPARE(accessible->text(QAccessible::Name), u"Note 3 of 3"_s);
    } else {
        QTRY_VERIFY2(window.memo()->editorText() != u"one"_s, "the press adds the date line");
        const QString after = stampNow();
        QVERIFY2(endsWithDateLine(window.memo()->editorText(), before, after),
                 qPrintable(window.memo()->editorText()));
    }
}

void tst_KeyboardAccess::disabledControlTakesNoPress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("way");

    for (const QString &control : {u"labelActNote"_s, u"PanelInsertDate"_s}) {
        for (const QString &way : {u"mouse click"_s, u"Space"_s, u"Return"_s, u"press action"_s})
            QTest::addRow("%s on %s", qPrintable(way), qPrintable(control)) << control << way;
    }
}

// A disabled control is a disabled button, as the date panel is over read-only notes: neither a
// click, a key nor a screen reader's press runs its command.
void tst_KeyboardAccess::disabledControlTakesNoPress()
{
    QFETCH(QString, control);
    QFETCH(QString, way);

    Window window;
    QVERIFY2(window.open(), "the window opens over the note file, active");
    auto *button = window.child<QToolButton>(control);
    QSignalSpy clicked(button, &QToolButton::clicked);
    button->setEnabled(false);

    if (way == u"mouse click") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (way == u"Space") {
        QTest::keyClick(button, Qt::Key_Space);
    } else if (way == u"Return") {
        QTest::keyClick(button, Qt::Key_Return);
    } else {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY2(accessible && accessible->actionInterface(), "the control has actions");
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // A press runs a moment after it is asked for: one asked for later on another control runs
    // after any that this one started.
    auto *next = window.child<QPushButton>(u"btnNext"_s);
    QSignalSpy nextClicked(next, &QPushButton::clicked);
    QAccessible::queryAccessibleInterface(next)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(nextClicked.count(), 1);

    QCOMPARE(clicked.count(), 0);
    QCOMPARE(window.counter()->text(), u"2/3"_s);
    QVERIFY2(window.dialogLog.isEmpty(), qPrintable(window.dialogLog.join(u'\n')));
}

QTEST_MAIN(tst_KeyboardAccess)
#include "tst_keyboardaccess.moc"
