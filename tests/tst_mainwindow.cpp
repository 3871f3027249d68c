/*
 * Drives the main window with clicks, keys, pastes and input method events, and compares its
 * counter, its editor, the dialogs it opened and the bytes on disk with what is expected. A
 * session bundles a temporary folder, the keeper of the notes and the window; scripted dialogs
 * answer at once from lists filled beforehand and log each question. A test fills the script,
 * opens the session, performs its steps and then looks at window, log and file. Changes from
 * outside, autosaves and the event loop run on their own time, so those tests wait with a limit.
 */
#include "CodePage.h"
#include "DateLine.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "NoteEdit.h"
#include "NoteFileLines.h"
#include "NoteFileWatcher.h"
#include "NoteKeeper.h"
#include "NoteKeeperTester.h"
#include "NoteVersions.h"
#include "PrivateMounts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The answer that stands for the Cancel button of the input box.
const QString Cancel;

// A scenario of clicks and typing ("type:TEXT" types at the end of the editor; anything else
// clicks the control of that name), the dialogs' answers, and what the window shows afterwards.
struct WindowCase
{
    // Notes as the file stores them: the last byte is the mark, \x01 for a normal note and \x02
    // for a priority note, and "\t\b" inside a note is a line break.
    QByteArrayList file;
    QStringList steps = {};
    // One answer is used up by each question; with none left the answer is No.
    QList<bool> confirms = {};
    // Rows count from 0, so 2 picks note 3; -1 closes the list without a pick.
    QList<int> picks = {};
    // The number of the shown note and the count of notes, as "2/3".
    QString counter;
    // The text without its mark byte, with '\n' for a line break.
    QString editorText;
    bool yellow = false;
    QStringList dialogs = {};
    QByteArrayList saved = {}; // the file after saving; empty: as it was
};

// Finding through the buttons and the input box, and what the editor then selects.
struct FindCase
{
    QByteArrayList file;
    QStringList steps;
    QStringList inputs; // the input box's answers; Cancel stands for its Cancel button
    QString counter;
    QString selected = {};
    // Counted in characters of the editor's text, where a line break is one: "key" in "l1\nl2\nl3
    // key" starts at 9.
    int selectionStart = 0;
    QStringList dialogs;
    bool searched = true; // a search ran, so the editor has the focus
    // Made the active code page before the notes are loaded, since both the notes and the text to
    // find are converted by it.
    int codePage = 1252; // the note file's
};

// Scripted answers for the window's dialogs, and a record of every dialog it opened.
struct DialogScript
{
    // The answer lists are used up from the front, while `log` grows in the order in which the
    // dialogs were opened.
    QList<bool> confirms;
    QStringList inputs;
    QList<int> picks;
    QStringList log;
    std::function<void()> duringMessage; // runs while a plain message is open
    std::function<void()> duringInformation; // runs while an information message is open
};

// Stands in for the dialogs so that no test has to click a box away: each call logs its kind and
// text, then returns the next scripted answer at once.
class FakeDialogs : public Dialogs
{
public:
    // Keeps a reference, so the script has to outlive the window that owns these dialogs.
    explicit FakeDialogs(DialogScript &script) : script(script) { }

    void message(QWidget *, const QString &text) override
    {
        // Logged before the callback runs, so that the callback already finds this message in the
        // log.
        script.log << u"message: "_s + text;
        if (script.duringMessage)
            script.duringMessage();
    }
    void information(QWidget *, const QString &text) override
    {
        script.log << u"information: "_s + text;
        if (script.duringInformation)
            script.duringInformation();
    }
    bool confirm(QWidget *, const QString &text) override
    {
        script.log << u"confirm: "_s + text;
        // The list is tested first, as takeFirst() must not be called on an empty one.
        return !script.confirms.isEmpty() && script.confirms.takeFirst();
    }
    std::optional<QString> inputText(QWidget *, const QString &title,
                                     const QString &prompt) override
    {
        script.log << u"input: %1 | %2"_s.arg(title, prompt);
        // With no answers left the box counts as cancelled, so an unexpected question shows in the
        // log and not as a hang.
        const QString answer = script.inputs.isEmpty() ? Cancel : script.inputs.takeFirst();
        // A null string is the Cancel button. An empty string that is not null is passed on as an
        // answer, which lets a test press OK on an empty box.
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
    int showAllNotes(QWidget *, NoteLines notes) override
    {
        // The number of notes is enough for the log; the row picked comes from the script.
        script.log << u"all notes: %1"_s.arg(notes.size());
        return script.picks.isEmpty() ? -1 : script.picks.takeFirst();
    }

private:
    DialogScript &script;
};

// A note file in a temporary folder and the main window over it.
struct Session
{
    // The order of these members matters. Each uses those above it when it is built, and they go
    // in reverse: first the window, then the keeper, the script that the dialogs refer to, and
    // last the folder.
    QTemporaryDir dir;
    // A test may point this elsewhere, but has to do so before open(), which writes and loads this
    // path.
    QString path = dir.filePath(u"notes.dat"_s);
    DialogScript script;
    NoteKeeper keeper;
    // Held by pointer so that a test can destroy the window before the rest, as loadFailure()
    // does.
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>(
            keeper, std::make_unique<FakeDialogs>(script));

    bool writeFile(const QByteArray &content) const { return ::writeFile(path, content); }
    // Loads lines and shows the window, active so that focus moves as for the user.
    bool open(const QByteArrayList &lines)
    {
        // The window is not shown when the file cannot be written or loaded; the caller sees false
        // for each of these cases.
        if (!writeFile(fileContent(lines)) || !form->loadNotes(path))
            return false;
        return showActive();
    }
    // As open(), for a kept version opened to be read only.
    bool openReadOnly(const QByteArrayList &lines)
    {
        if (!writeFile(fileContent(lines)) || !form->loadNotesReadOnly(path))
            return false;
        return showActive();
    }
    bool showActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        // Waits for the window system: without an active window the focus checks and keys sent to
        // the focused widget would mean nothing.
        return QTest::qWaitForWindowActive(form.get());
    }

    // Puts the note file in a folder of its own, so that blockSaving() can take it away.
    bool useSubfolder()
    {
        // To be called before open(), since the path changes. The folder has to exist by then, as
        // the note file is written straight into it.
        path = dir.filePath(u"sub/notes.dat"_s);
        return QDir(dir.path()).mkdir(u"sub"_s);
    }

    // A plain file where the note file's folder was: no save can succeed, not even for root.
    bool blockSaving() const
    {
        const QString folder = dir.filePath(u"sub"_s);
        // Opening for writing creates an empty file named "sub". The path sub/notes.dat then leads
        // through something that is no folder, so neither writing the file nor putting a new one
        // beside it can work.
        return QDir(folder).removeRecursively() && QFile(folder).open(QIODevice::WriteOnly);
    }
    // The folder back, empty, as when the user has freed space.
    bool unblockSaving() const
    {
        return QFile::remove(dir.filePath(u"sub"_s)) && QDir(dir.path()).mkdir(u"sub"_s);
    }

    QByteArray readFile() const { return ::readFile(path); }
    // An autosave is waiting for its time.
    bool autosavePending() const
    {
        // The timer is found by its object name, so that name in the keeper must stay in step with
        // this one.
        return keeper.findChild<QTimer *>(u"autosaveTimer"_s)->isActive();
    }

    // Saves as the end of the program does, without storing the editor, and reads the file.
    QByteArray saveAndRead()
    {
        // The text comes back in place of the file's bytes, so that the comparison that follows
        // fails and prints the reason.
        if (!keeper.saveBeforeExit())
            return QByteArrayLiteral("<the save at the end failed>");
        return readFile();
    }

    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        // Null when the window has no child of that name and type.
        return form->findChild<T *>(name);
    }
    NoteEdit *memo() const { return child<NoteEdit>(u"Memo"_s); }
    QString counter() const { return child<QToolButton>(u"labelActNote"_s)->text(); }
};

// Types text at the caret the way a keyboard does; '\n' is the Return key.
void typeText(QWidget *editor, const QString &text)
{
    // Line breaks and ASCII go in as key clicks. Characters from 0x80 on have no key to be looked
    // up for them, so the event carries the text itself under Qt::Key_unknown.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClicks(editor, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void pasteText(QWidget *editor, const QString &text)
{
    // Goes through the real clipboard and the editor's own Ctrl+V, so whatever the test had on the
    // clipboard is replaced.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
}

void commitText(QWidget *editor, const QString &text)
{
    // What an input method sends once a word is finished. It reaches the editor as one event with
    // no key presses, so a filter on keys alone would miss it. sendEvent() returns after the
    // editor has handled it.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

// Enters text the given way ("type", "paste", "commit", or "append" as the date line is) at
// the end of the editor.
void enterText(NoteEdit *editor, const QString &how, const QString &text)
{
    // Also drops a selection, which the new text would otherwise replace.
    editor->moveCursor(QTextCursor::End);
    if (how == u"type")
        typeText(editor, text);
    else if (how == u"paste")
        pasteText(editor, text);
    else if (how == u"append")
        editor->appendAtEnd(dateLineAddition(editor->editorText(), text));
    else
        commitText(editor, text);
}

// Runs a scenario step: "type:TEXT" types at the end of the editor, anything else clicks the
// control of that name.
void perform(const Session &session, const QString &step)
{
    if (step.startsWith(u"type:")) {
        // Cuts off the five characters of "type:"; the blank in "type: edited" stays and is typed
        // as well.
        enterText(session.memo(), u"type"_s, step.mid(5));
        return;
    }
    QWidget *control = session.child(step);
    // A failure here returns from perform() only. The test goes on with its next step but is
    // already marked as failed.
    QVERIFY2(control, qPrintable(u"a control named "_s + step));
    QTest::mouseClick(control, Qt::LeftButton);
}

// A check's message: what was expected, and the dialogs the window opened all the same.
QByteArray expectingNoDialog(const char *what, const DialogScript &script)
{
    // Returned by value: callers take constData() within the check itself, where the temporary is
    // still alive.
    return script.log.isEmpty()
                   ? QByteArray(what)
                   : what + QByteArrayLiteral("; dialogs: ") + script.log.join(u" | "_s).toUtf8();
}

QColor windowColour(const QWidget *editor)
{
    // The theme's colour for this kind of widget, not the one set on the editor itself, which may
    // be yellow at the moment.
    return QApplication::palette(editor).color(QPalette::Base);
}

// Notes "note 1" to "note N", each with the mark of a normal note; a count of 0 gives an empty
// list.
QByteArrayList numberedNotes(int count)
{
    QByteArrayList lines;
    for (int i = 1; i <= count; ++i)
        lines << "note " + QByteArray::number(i) + '\x01';
    return lines;
}

} // namespace

// The row types are made known to Qt's meta type system for addColumn() and QFETCH. The macro has
// to stand at global scope, so it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(WindowCase)
Q_DECLARE_METATYPE(FindCase)
using SaveRequest = std::function<void(NoteKeeper &)>;
Q_DECLARE_METATYPE(SaveRequest)

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window();
    void focusOrder();
    void commands_data();
    void commands();
    void copyAll();
    void quitAnsweredYes();
    void quitAnsweredNo();
    void quitWithAFailingSaveStaysOpen();
    void quitEventEndsTheProgram();
    void closeRequest_data();
    void closeRequest();
    void showingAgainRefillsTheEditor();
    void find_data();
    void find();
    void dateLine_data();
    void dateLine();
    void lengthLimit_data();
    void lengthLimit();
    void longStoredNoteShownWhole();
    void inputFilter_data();
    void inputFilter();
    void everyByteRoundTripsThroughTheEditor();
    void loadFailure();
    void saveFailure();
    void editorStoredBeforeUnaskedSaves_data();
    void editorStoredBeforeUnaskedSaves();
    void captionShowsBracketStarAsItIs();
    void priorityNoteReadableUnderADarkTheme();
    void accessibleNames_data();
    void accessibleNames();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void changesReachTheKeeper_data();
    void changesReachTheKeeper();
    void autosaveTakesTheEditorAlong();
    void autosaveFailureIsTold();
    void messagesWaitForAPauseInTyping();
    void conflictCopyIsNamed();
    void outsideChangeIsShown();
    void linkInTheFilesPlaceIsNotWrittenThrough();
    void outsideChangeDuringADialogIsShownAfterIt();
    void vanishedFileKeepsTheNotes();
    void unbreakableNoteWrapsAnywhere_data();
    void unbreakableNoteWrapsAnywhere();
    void readOnlyTakesNoChange_data();
    void readOnlyTakesNoChange();
    void readOnlyStillReads();
    void readOnlyCloseEndsWithoutWriting();
    void openedAsAStartOpensIt_data();
    void openedAsAStartOpensIt();

private:
    // Versions kept by the saves of these tests go here, not to the user's state folder.
    QTemporaryDir stateHome;
};

void tst_MainWindow::initTestCase()
{
    // Runs before the other tests, and the variable must be set this early: a save may keep a
    // version, and its folder is looked up below this one.
    QVERIFY2(stateHome.isValid(), "a temporary state folder is made");
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
}

void tst_MainWindow::window()
{
    Session session;
    QVERIFY2(session.open(numberedNotes(12)), "the notes load and the window shows");
    MainWindow &form = *session.form;

    QCOMPARE(form.windowTitle(), u"VPagly - "_s + session.path);
    QCOMPARE(form.size(), QSize(330, 173));
    // Equal limits are what makes the size fixed.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY2(form.windowFlags() & Qt::WindowCloseButtonHint, "the window has a close box");
    QVERIFY2(!(form.windowFlags() & Qt::WindowMaximizeButtonHint),
             "the window has no maximise button");
    // Only where no tray can take the window back does the close box minimise, and only then is
    // there a minimise button.
    QCOMPARE(bool(form.windowFlags() & Qt::WindowMinimizeButtonHint),
             !QSystemTrayIcon::isSystemTrayAvailable());
    QCOMPARE(form.font().pointSize(), 8);
    // Centred up to the window frame, whose size is not known before the first showing.
    const QPoint offset = form.geometry().center() - form.screen()->availableGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3,
             qPrintable(u"the window centred; it is at %1,%2"_s.arg(form.x()).arg(form.y())));

    QCOMPARE(session.counter(), u"1/12"_s);
    // The mark byte at the end of "note 1\x01" is not part of what the editor shows.
    QCOMPARE(session.memo()->editorText(), u"note 1"_s);
    QVERIFY2(session.memo()->hasFocus(), "the editor has the focus at the start");
    QVERIFY2(session.memo()->tabChangesFocus(), "Tab moves the focus out of the editor");
    QCOMPARE(session.memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(session.memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(session.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void tst_MainWindow::focusOrder()
{
    Session session;
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    QVERIFY2(session.memo()->hasFocus(), "the editor has the focus at the start");

    // One full round: twelve controls after the editor, then the editor again.
    const QStringList order = {u"btnPrev"_s,    u"labelActNote"_s, u"btnNext"_s,
                               u"btnNewNote"_s, u"btnDelNote"_s,   u"btnPriority"_s,
                               u"btnCopyAll"_s, u"btnFindStart"_s, u"btnFindNext"_s,
                               u"btnShowAll"_s, u"btnQuit"_s,      u"PanelInsertDate"_s,
                               u"Memo"_s};
    for (const QString &name : order) {
        // Tab is sent to whatever has the focus now, so each step starts from where the last one
        // really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QCOMPARE(session.memo()->editorText(), u"one"_s); // Tab moved the focus, it typed nothing
}

void tst_MainWindow::commands_data()
{
    QTest::addColumn<WindowCase>("scenario");

    const QByteArrayList three = {"one\x01", "two\x01", "three\x01"};
    const QString deleteQuestion = u"confirm: Are you sure to delete the current note?"_s;

    // Fields left out of a row keep their defaults: no steps, no answers, no dialog expected, and
    // the file as it was.
    QTest::newRow("twelve notes start on note 1") << WindowCase{
            .file = numberedNotes(12), .counter = u"1/12"_s, .editorText = u"note 1"_s};
    // Goes to note 2, appends " edited", moves on to note 3, which stores it, and comes back: 2/3
    // with the edit taken from the list.
    QTest::newRow("< and > move and store what was typed")
            << WindowCase{.file = three,
                          .steps = {u"btnNext"_s, u"type: edited"_s, u"btnNext"_s, u"btnPrev"_s},
                          .counter = u"2/3"_s,
                          .editorText = u"two edited"_s,
                          .saved = {"one\x01", "two edited\x01", "three\x01"}};
    // Leaving note 1 by the counter stores its "!" just as < and > would.
    QTest::newRow("counter click shows the last note")
            << WindowCase{.file = three,
                          .steps = {u"type:!"_s, u"labelActNote"_s},
                          .counter = u"3/3"_s,
                          .editorText = u"three"_s,
                          .saved = {"one!\x01", "two\x01", "three\x01"}};
    // The new note is numbered by its place: two notes are there, so it is "New Note 3".
    QTest::newRow("N adds a note and shows it")
            << WindowCase{.file = {"one\x01", "two\x01"},
                          .steps = {u"btnNewNote"_s},
                          .counter = u"3/3"_s,
                          .editorText = u"New Note 3"_s,
                          .saved = {"one\x01", "two\x01", "New Note 3\x01"}};
    // The counter click goes to note 3, so "three" is the note that is deleted; afterwards note 1
    // of the 2 left is shown.
    QTest::newRow("D answered Yes deletes and shows note 1")
            << WindowCase{.file = three,
                          .steps = {u"labelActNote"_s, u"btnDelNote"_s},
                          .confirms = {true},
                          .counter = u"1/2"_s,
                          .editorText = u"one"_s,
                          .dialogs = {deleteQuestion},
                          .saved = {"one\x01", "two\x01"}};
    QTest::newRow("D answered No changes nothing")
            << WindowCase{.file = three,
                          .steps = {u"btnNext"_s, u"btnDelNote"_s},
                          .confirms = {false},
                          .counter = u"2/3"_s,
                          .editorText = u"two"_s,
                          .dialogs = {deleteQuestion}};
    // A Yes lies ready but must not be used: had the question been asked, it would be in the log.
    QTest::newRow("D with one note asks nothing") << WindowCase{.file = {"only\x01"},
                                                                .steps = {u"btnDelNote"_s},
                                                                .confirms = {true},
                                                                .counter = u"1/1"_s,
                                                                .editorText = u"only"_s};
    // No `saved` is given, so the file must keep \x01: the colour changes at once, the mark only
    // when the note is stored.
    QTest::newRow("P turns the editor yellow without storing")
            << WindowCase{.file = three,
                          .steps = {u"btnPriority"_s},
                          .counter = u"1/3"_s,
                          .editorText = u"one"_s,
                          .yellow = true};
    // Moving on stores the toggled mark, so \x01 becomes \x02 for note 1, and the yellow must not
    // stay for note 2.
    QTest::newRow("P then > stores the flag and the next note has the window colour")
            << WindowCase{.file = three,
                          .steps = {u"btnPriority"_s, u"btnNext"_s},
                          .counter = u"2/3"_s,
                          .editorText = u"two"_s,
                          .saved = {"one\x02", "two\x01", "three\x01"}};
    QTest::newRow("a priority note shows a yellow editor") << WindowCase{
            .file = {"a\x02", "b\x01"}, .counter = u"1/2"_s, .editorText = u"a"_s, .yellow = true};
    QTest::newRow("All with row 3 picked shows note 3, the edit stored first")
            << WindowCase{.file = three,
                          .steps = {u"type:x"_s, u"btnShowAll"_s},
                          .picks = {2},
                          .counter = u"3/3"_s,
                          .editorText = u"three"_s,
                          .dialogs = {u"all notes: 3"_s},
                          .saved = {"onex\x01", "two\x01", "three\x01"}};
    // With no pick the shown note is not left, so "onex" stays in the editor and does not reach
    // the file.
    QTest::newRow("All closed without a pick keeps the unstored edit")
            << WindowCase{.file = three,
                          .steps = {u"type:x"_s, u"btnShowAll"_s},
                          .picks = {-1},
                          .counter = u"1/3"_s,
                          .editorText = u"onex"_s,
                          .dialogs = {u"all notes: 3"_s}};
    QTest::newRow("Q answered No changes nothing")
            << WindowCase{.file = three,
                          .steps = {u"type:x"_s, u"btnQuit"_s},
                          .confirms = {false},
                          .counter = u"1/3"_s,
                          .editorText = u"onex"_s,
                          .dialogs = {u"confirm: Are you sure to quit VPagly?"_s}};
}

void tst_MainWindow::commands()
{
    QFETCH(WindowCase, scenario);

    Session session;
    // The answers have to lie ready before the first step, since the dialogs take them the moment
    // they are asked.
    session.script.confirms = scenario.confirms;
    session.script.picks = scenario.picks;
    QVERIFY2(session.open(scenario.file), "the notes load and the window shows");
    for (const QString &step : scenario.steps)
        perform(session, step);

    QCOMPARE(session.counter(), scenario.counter);
    QCOMPARE(session.memo()->editorText(), scenario.editorText);
    // Either pure yellow or the theme's own colour, asked for at run time so that the test does
    // not depend on the desktop.
    const QColor expected = scenario.yellow ? QColor(255, 255, 0) : windowColour(session.memo());
    QCOMPARE(session.memo()->palette().color(QPalette::Base), expected);
    QCOMPARE(session.script.log, scenario.dialogs);
    // What was typed and not stored is not saved: Q answered No stores nothing.
    const QByteArrayList saved = scenario.saved.isEmpty() ? scenario.file : scenario.saved;
    QCOMPARE(session.saveAndRead(), fileContent(saved));
}

void tst_MainWindow::copyAll()
{
    Session session;
    // Byte 0x80 is the euro sign in Windows-1252 and "\t\b" a line break, so note 2 has to reach
    // the clipboard as "b", CR LF and U+20AC.
    QVERIFY2(session.open({"a\x01", "b\t\b\x80\x02"}), "the notes load and the window shows");
    // Typed but not stored: the copy is taken from the stored notes, so the expected text has a
    // bare "a".
    perform(session, u"type: not stored yet"_s);
    // A copy that did nothing would leave "old" behind and be noticed.
    QGuiApplication::clipboard()->setText(u"old"_s);

    perform(session, u"btnCopyAll"_s);

    // A line of 36 dashes follows each note, the last one included.
    const QString separator(36, u'-');
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"a\r\n"_s + separator + u"\r\nb\r\n\u20AC\r\n"_s + separator + u"\r\n"_s);
    QCOMPARE(session.script.log,
             QStringList{u"information: All notes have been copied to clipboard."_s});
}

void tst_MainWindow::quitAnsweredYes()
{
    Session session;
    session.script.confirms = {true};
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    perform(session, u"type: last words"_s);

    // The click must come from inside the event loop: a quit asked for before exec() would have no
    // loop to end.
    QTimer::singleShot(0, session.form.get(), [&session] { perform(session, u"btnQuit"_s); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // only if quit failed
    // 0 means that the program ended by itself; the timer above ends the loop with 1.
    QCOMPARE(QApplication::exec(), 0);

    QCOMPARE(session.script.log, QStringList{u"confirm: Are you sure to quit VPagly?"_s});
    // The typing was stored by the quit, since saveAndRead() does not store the editor.
    QCOMPARE(session.saveAndRead(), fileContent(QByteArrayList{"one last words\x01", "two\x01"}));
}

// Ending would throw the typing away: the window stays, says so, and saves by itself once it can.
void tst_MainWindow::quitWithAFailingSaveStaysOpen()
{
    Session session;
    session.script.confirms = {true};
    QVERIFY2(session.useSubfolder(), "the note file gets a folder of its own");
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    perform(session, u"type: kept"_s);
    // Taken away after loading, so that the load works and the save on quitting is what fails.
    QVERIFY2(session.blockSaving(), "the note file's folder can be taken away");

    QTimer::singleShot(0, session.form.get(), [&session] { perform(session, u"btnQuit"_s); });
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); }); // unless the quit ended it
    // The click is handled first, with its question and failed save. The loop is then still
    // running and the second timer ends it with 1; a quit would have given 0.
    QCOMPARE(QApplication::exec(), 1);

    QCOMPARE(session.script.log, (QStringList{u"confirm: Are you sure to quit VPagly?"_s,
                                              u"message: Failed to save pagly file!"_s}));
    QVERIFY2(session.form->isVisible(), "the window stays open when the save fails");
}

void tst_MainWindow::quitAnsweredNo()
{
    Session session;
    session.script.confirms = {false};
    const QByteArray content = fileContent(QByteArrayList{"one\x01"});
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    perform(session, u"type: unsaved"_s);

    perform(session, u"btnQuit"_s);

    QCOMPARE(session.script.log, QStringList{u"confirm: Are you sure to quit VPagly?"_s});
    QVERIFY2(session.form->isVisible(), "Q answered No leaves the window open");
    // Reads the file without saving first, so this shows that the answered question wrote nothing.
    QCOMPARE(session.readFile(), content);
    QCOMPARE(session.memo()->editorText(), u"one unsaved"_s);
}

// The end of the session reaches the application as a Quit event: the program stores the
// editor and ends the loop, after which main saves.
void tst_MainWindow::quitEventEndsTheProgram()
{
    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    perform(session, u"btnNext"_s);
    perform(session, u"type: last words"_s);

    // Posted from a timer so that the loop already runs. The event is on the heap because the
    // event queue takes it over and deletes it.
    QTimer::singleShot(0, qApp,
                       [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // only if the quit failed
    QCOMPARE(QApplication::exec(), 0);

    // Plays the part of main's save: " last words" has to be in the notes by now, stored when the
    // event came.
    QCOMPARE(session.saveAndRead(), fileContent(QByteArrayList{"one\x01", "two last words\x01"}));
}

void tst_MainWindow::closeRequest_data()
{
    QTest::addColumn<bool>("saveFails");

    QTest::newRow("saved") << false;
    QTest::newRow("save fails") << true;
}

// A close request stores and saves, and puts the window out of the way without ending anything:
// hidden to the tray, or minimised where there is no tray to come back from.
void tst_MainWindow::closeRequest()
{
    QFETCH(bool, saveFails);

    Session session;
    // Both rows use the subfolder, so that they differ in nothing but the blocked save.
    QVERIFY2(session.useSubfolder(), "the note file gets a folder of its own");
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    perform(session, u"btnNext"_s);
    perform(session, u"type: edited"_s);
    if (saveFails)
        QVERIFY2(session.blockSaving(), "the note file's folder can be taken away");

    // close() gives false when the window refuses the close event, which is how it stays alive for
    // the tray.
    QVERIFY2(!session.form->close(), "the close request leaves the program running");

    if (saveFails) {
        QCOMPARE(session.script.log, QStringList{u"message: Failed to save pagly file!"_s});
    } else {
        QVERIFY2(session.script.log.isEmpty(),
                 expectingNoDialog("a close that saves asks nothing", session.script).constData());
        QCOMPARE(session.readFile(), fileContent(QByteArrayList{"one\x01", "two edited\x01"}));
    }
    // Whether there is a tray depends on the desktop running the test, so the expected outcome is
    // chosen at run time.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QTRY_VERIFY2(!session.form->isVisible(), "the window hides to the tray");
    else
        QTRY_VERIFY2(session.form->isMinimized(), "the window is minimised, there being no tray");

    // Shown again, it holds the same note.
    session.form->showNormal();
    QCOMPARE(session.counter(), u"2/2"_s);
    // Holds in the failing row too: the edit was stored in the notes although it could not be
    // written.
    QCOMPARE(session.memo()->editorText(), u"two edited"_s);
}

void tst_MainWindow::showingAgainRefillsTheEditor()
{
    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    perform(session, u"btnNext"_s);
    perform(session, u"type: not stored"_s);

    // Hiding does not store the editor, and showing fills it from the notes again. So " not
    // stored" is dropped while note 2 stays the current one.
    session.form->hide();
    session.form->show();

    QCOMPARE(session.memo()->editorText(), u"two"_s);
    QCOMPARE(session.counter(), u"2/2"_s);
}

void tst_MainWindow::find_data()
{
    QTest::addColumn<FindCase>("scenario");

    // "abc" is in notes 2 and 5, in capitals: at character 3 of "xx ABC yy" and at 0 of the last
    // note.
    const QByteArrayList five = {"first\x01", "xx ABC yy\x01", "third\x01", "fourth\x01",
                                 "ABC\x02"};
    const QString input = u"input: VPagly | Please specify the text to find:"_s;
    // The message quotes the text as it was entered, not as a note spells it.
    const QString notFound = u"information: String \"abc\" was not found in notes!"_s;
    const QString F = u"btnFindStart"_s;
    const QString FN = u"btnFindNext"_s;

    QTest::newRow("F finds the first note holding the text, case ignored")
            << FindCase{.file = five,
                        .steps = {F},
                        .inputs = {u"abc"_s},
                        .counter = u"2/5"_s,
                        .selected = u"ABC"_s,
                        .selectionStart = 3,
                        .dialogs = {input}};
    // The search goes on behind the hit in note 2 and does not ask again, so the input box is
    // logged once.
    QTest::newRow("FN finds the next note") << FindCase{.file = five,
                                                        .steps = {F, FN},
                                                        .inputs = {u"abc"_s},
                                                        .counter = u"5/5"_s,
                                                        .selected = u"ABC"_s,
                                                        .dialogs = {input}};
    // The first FN reaches note 5, the next two find nothing. The search does not start over, the
    // last hit stays selected, and the message comes each time.
    QTest::newRow("FN after the last hit reports not found, every time")
            << FindCase{.file = five,
                        .steps = {F, FN, FN, FN},
                        .inputs = {u"abc"_s},
                        .counter = u"5/5"_s,
                        .selected = u"ABC"_s,
                        .dialogs = {input, notFound, notFound}};
    // The cancelled box keeps "abc" but sets the search back to the start, so FN finds note 2
    // again and not what follows note 5.
    QTest::newRow("F cancelled after a search: FN searches from note 1 again")
            << FindCase{.file = five,
                        .steps = {F, FN, F, FN},
                        .inputs = {u"abc"_s, Cancel},
                        .counter = u"2/5"_s,
                        .selected = u"ABC"_s,
                        .selectionStart = 3,
                        .dialogs = {input, input}};
    // The answer is empty but not null, so it reaches the window as OK on an empty box, and must
    // have the same effect as Cancel.
    QTest::newRow("F answered empty acts as cancel") << FindCase{.file = five,
                                                                 .steps = {F, FN, F, FN},
                                                                 .inputs = {u"abc"_s, u""_s},
                                                                 .counter = u"2/5"_s,
                                                                 .selected = u"ABC"_s,
                                                                 .selectionStart = 3,
                                                                 .dialogs = {input, input}};
    // With no text to look for yet, FN behaves as F and asks.
    QTest::newRow("FN before any search opens the input box") << FindCase{.file = five,
                                                                          .steps = {FN},
                                                                          .inputs = {u"abc"_s},
                                                                          .counter = u"2/5"_s,
                                                                          .selected = u"ABC"_s,
                                                                          .selectionStart = 3,
                                                                          .dialogs = {input}};
    // No search runs, so the counter stays on 1 and the editor does not get the focus.
    QTest::newRow("FN before any search, cancelled, does nothing") << FindCase{.file = five,
                                                                               .steps = {FN},
                                                                               .inputs = {Cancel},
                                                                               .counter = u"1/5"_s,
                                                                               .dialogs = {input},
                                                                               .searched = false};
    QTest::newRow("hit after a line break selects exactly the text")
            << FindCase{.file = {"l1\t\bl2\t\bl3 key\x01"},
                        .steps = {F},
                        .inputs = {u"key"_s},
                        .counter = u"1/1"_s,
                        .selected = u"key"_s,
                        .selectionStart = 9,
                        .dialogs = {input}};
    // The ASCII letters match whatever their case, and \xE8 matches itself. "café " comes first,
    // so the hit starts at 5.
    QTest::newRow("accented text is searched as Windows-1252")
            << FindCase{.file = {"no\x01", "caf\xE9 cr\xE8me\x01"},
                        .steps = {F},
                        .inputs = {u"CR\u00E8ME"_s},
                        .counter = u"2/2"_s,
                        .selected = u"cr\u00E8me"_s,
                        .selectionStart = 5,
                        .dialogs = {input}};
    // Stored, the two letters are \xC9 and \xE9: different bytes that are not folded. The editor
    // still gets the focus, since a search ran.
    QTest::newRow("only a to z fold: E acute does not find e acute") << FindCase{
            .file = {"caf\xE9\x01"},
            .steps = {F},
            .inputs = {u"\u00C9"_s},
            .counter = u"1/1"_s,
            .dialogs = {input, u"information: String \"\u00C9\" was not found in notes!"_s}};
    // The Cyrillic letter has no byte in this code page and turns into "?", so the search is for
    // "why?", which the note holds.
    QTest::newRow("a character outside Windows-1252 is searched as ?")
            << FindCase{.file = {"why?\x01"},
                        .steps = {F},
                        .inputs = {u"why\u0416"_s},
                        .counter = u"1/1"_s,
                        .selected = u"why?"_s,
                        .dialogs = {input}};
    // Shift_JIS: "時" 8E 9E, "分" 95 AA, "表" 95 5C, "ソ" 83 5C.
    QTest::newRow("windows-932: a kanji word found and selected")
            << FindCase{.file = {"\x83\x5C\x01", "3\x8E\x9E"
                                                 "06\x95\xAA\x01"},
                        .steps = {F},
                        .inputs = {u"分"_s},
                        .counter = u"2/2"_s,
                        .selected = u"分"_s,
                        .selectionStart = 4,
                        .dialogs = {input},
                        .codePage = 932};
    // Byte 5C is also the second half of 83 5C and 95 5C, so a plain byte search would stop in
    // note 1. In note 2 the hit is byte 2 but character 1, and the selection counts characters.
    QTest::newRow("windows-932: '\\' found on its own, not inside ソ or 表")
            << FindCase{.file = {"\x83\x5C\x95\x5C\x01", "\x95\x5C\\\x01"},
                        .steps = {F},
                        .inputs = {u"\\"_s},
                        .counter = u"2/2"_s,
                        .selected = u"\\"_s,
                        .selectionStart = 1,
                        .dialogs = {input},
                        .codePage = 932};
    // Seven letters and a blank come before the word, so the selection starts at 8.
    QTest::newRow("windows-1251: Russian searched in its code page")
            << FindCase{.file = {"\xC7\xE0\xEC\xE5\xF2\xEA\xE0 \xEF\xE5\xF0\xE2\xE0\xFF\x01"},
                        .steps = {F},
                        .inputs = {u"первая"_s},
                        .counter = u"1/1"_s,
                        .selected = u"первая"_s,
                        .selectionStart = 8,
                        .dialogs = {input},
                        .codePage = 1251};
}

void tst_MainWindow::find()
{
    QFETCH(FindCase, scenario);

    const CodePage before = CodePage::active();
    // The code page is shared by the whole process. The guard stands before the session, so it is
    // put back after the window has gone, whichever way the test ends.
    const auto restore = qScopeGuard([&] { CodePage::setActive(before); });
    // The name is the bare number, such as "932". The result is used unchecked, so a row has to
    // give a code page that named() knows.
    CodePage::setActive(*CodePage::named(QString::number(scenario.codePage)));
    Session session;
    session.script.inputs = scenario.inputs;
    QVERIFY2(session.open(scenario.file), "the notes load and the window shows");
    for (const QString &step : scenario.steps)
        perform(session, step);

    // Looked at after the last step: the selection is that of the last hit, or empty when nothing
    // was ever found.
    const QTextCursor cursor = session.memo()->textCursor();
    QCOMPARE(session.counter(), scenario.counter);
    QCOMPARE(cursor.selectedText(), scenario.selected);
    QCOMPARE(cursor.selectionStart(), scenario.selectionStart);
    QCOMPARE(session.script.log, scenario.dialogs);
    QCOMPARE(session.memo()->hasFocus(), scenario.searched);
    QCOMPARE(session.saveAndRead(), fileContent(scenario.file)); // finding changes no note
}

void tst_MainWindow::dateLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected"); // %1 stands for the date text

    // A line with nothing but the mark byte is an empty note.
    QTest::newRow("empty note: the date, then a break") << "\x01"_ba << u"%1\n"_s;
    QTest::newRow("text without a break at its end: a break, then the date")
            << "abc\x01"_ba << u"abc\n%1"_s;
    QTest::newRow("text ending in a break: the date, then a break")
            << "abc\t\b\x01"_ba << u"abc\n%1\n"_s;
}

void tst_MainWindow::dateLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);

    Session session;
    QVERIFY2(session.open({line}), "the notes load and the window shows");
    // The caret is put at the start to show that the date goes to the end wherever the caret is.
    session.memo()->moveCursor(QTextCursor::Start);

    // The stamp is taken before and after the click, as the clock may move on in between; either
    // one is accepted.
    const QString before = ::dateStampText(QDateTime::currentDateTime(), QLocale::system(),
                                           CodePage::active());
    perform(session, u"PanelInsertDate"_s);
    const QString after = ::dateStampText(QDateTime::currentDateTime(), QLocale::system(),
                                          CodePage::active());

    const QString text = session.memo()->editorText();
    QVERIFY2(text == expected.arg(before) || text == expected.arg(after),
             qPrintable(u"the date line placed as for this note; got: "_s + text));
    // The caret has to follow the text, so that typing goes on behind the date.
    QCOMPARE(session.memo()->textCursor().position(), text.size()); // after the inserted text
    QCOMPARE(session.saveAndRead(),
             fileContent(QByteArrayList{line})); // the date is not stored yet
}

void tst_MainWindow::lengthLimit_data()
{
    QTest::addColumn<int>("startLength");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("added");

    // 7998 + 2 fills the note, so "z" is dropped.
    QTest::newRow("typing stops at 8000") << 7998 << u"type"_s << u"xyz"_s << u"xy"_s;
    QTest::newRow("typing refused at 8000") << 8000 << u"type"_s << u"x"_s << QString();
    // A line break counts as two, the length of its stored form "\t\b": 7999 + 2 would be 8001.
    QTest::newRow("Return refused with one character left")
            << 7999 << u"type"_s << u"\n"_s << QString();
    QTest::newRow("Return taken with two characters left")
            << 7998 << u"type"_s << u"\n"_s << u"\n"_s;
    // 7995 + 5 = 8000, so the paste is cut after "hello" and not refused as a whole.
    QTest::newRow("pasting inserts the part that fits")
            << 7995 << u"paste"_s << u"hello world"_s << u"hello"_s;
    // "ab" makes 7999 and the break needs two. The paste ends there: "cd" is not put in without
    // its break, though "c" would fit.
    QTest::newRow("a pasted line break that does not fit ends the paste")
            << 7997 << u"paste"_s << u"ab\ncd"_s << u"ab"_s;
    // 7996 + 2 + 2 = 8000: CR LF is one break, which costs two and shows as a single '\n'.
    QTest::newRow("a pasted CR LF counts as two")
            << 7996 << u"paste"_s << u"ab\r\ncd"_s << u"ab\n"_s;
    QTest::newRow("an input method commit is cut too") << 7999 << u"commit"_s << u"xyz"_s << u"x"_s;
}

void tst_MainWindow::lengthLimit()
{
    QFETCH(int, startLength);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, added);

    Session session;
    // The mark byte is added to the text and does not count towards the limit.
    QVERIFY2(session.open({QByteArray(startLength, 'a') + '\x01'}),
             "the notes load and the window shows");
    enterText(session.memo(), how, input);

    QCOMPARE(session.memo()->editorText(), QString(startLength, u'a') + added);
}

void tst_MainWindow::longStoredNoteShownWhole()
{
    // 10,002 bytes as stored, above the 8000 that may be typed: the limit is for input and must
    // not cut what a file already holds.
    const QByteArray text = QByteArray(5000, 'a') + "\t\b" + QByteArray(5000, 'b');
    Session session;
    QVERIFY2(session.open({text + '\x01'}), "the notes load and the window shows");
    const QString shown = QString(5000, u'a') + u'\n' + QString(5000, u'b');
    QCOMPARE(session.memo()->editorText(), shown);

    enterText(session.memo(), u"type"_s, u"x"_s);
    enterText(session.memo(), u"paste"_s, u"y"_s);
    // Neither the key nor the paste gets in, and the refusal takes nothing away from the text.
    QCOMPARE(session.memo()->editorText(), shown);

    // With a single note > has nowhere to go, but it runs the store and shows the note again,
    // which is where a cut would appear.
    perform(session, u"btnNext"_s);
    QCOMPARE(session.memo()->editorText(), shown);
    QCOMPARE(session.saveAndRead(), fileContent(QByteArrayList{text + '\x01'}));
}

void tst_MainWindow::inputFilter_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("typed Cyrillic becomes ?")
            << u"type"_s << u"\u041F\u0440\u0438"_s << u"???"_s << "???\x01"_ba;
    // The no-break space has to come back as A0: taken for a plain blank, it would be stored as
    // 20.
    QTest::newRow("typed Windows-1252 letters kept")
            << u"type"_s << u"\u20AC\u00E9\u00A0"_s << u"\u20AC\u00E9\u00A0"_s
            << "\x80\xE9\xA0\x01"_ba;
    // The emoji is two UTF-16 units, yet must give one "?", not two.
    QTest::newRow("pasted emoji becomes one ?")
            << u"paste"_s << u"a\U0001F600b"_s << u"a?b"_s << "a?b\x01"_ba;
    // A TAB is half of the stored line break, so it cannot be taken in as it is.
    QTest::newRow("pasted TAB becomes a blank")
            << u"paste"_s << u"a\tb"_s << u"a b"_s << "a b\x01"_ba;
    QTest::newRow("pasted CR LF is a line break")
            << u"paste"_s << u"1\r\n2"_s << u"1\n2"_s << "1\t\b2\x01"_ba;
    QTest::newRow("input method commit outside Windows-1252 becomes ?")
            << u"commit"_s << u"\u0416"_s << u"?"_s << "?\x01"_ba;
    // Some locales write the date stamp in characters that a note file cannot hold.
    QTest::newRow("date line outside Windows-1252 becomes ?")
            << u"append"_s << u"14\u664207\u5206"_s << u"14?07?\n"_s << "14?07?\t\b\x01"_ba;
}

void tst_MainWindow::inputFilter()
{
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QByteArray, stored);

    Session session;
    QVERIFY2(session.open({"\x01"}), "the notes load and the window shows");
    enterText(session.memo(), how, input);
    // Checked twice, here and after the note was stored and shown again: a character changed only
    // on storing would look right at first.
    QCOMPARE(session.memo()->editorText(), shown);

    perform(session, u"btnNext"_s); // stores the note and shows it again from the list
    QCOMPARE(session.memo()->editorText(), shown);
    QCOMPARE(session.saveAndRead(), fileContent(QByteArrayList{stored}));
}

// Every byte value a stored line can hold comes back as it was after the note was shown,
// edited and stored, hand-made lone TABs and BSs included.
void tst_MainWindow::everyByteRoundTripsThroughTheEditor()
{
    QByteArray plain;
    for (int value = 1; value < 256; ++value) {
        // TAB, BS, LF, CR and \x02 are left out; \x01 stays in, so a mark byte in the middle of a
        // note must survive as well.
        if (!QByteArray("\t\b\n\r\x02").contains(char(value)))
            plain += char(value);
    }
    // The second line has the five bytes to which Windows-1252 gives no character, 81, 8D, 8F, 90
    // and 9D, beside a no-break space. The third has TABs and BSs that are not the pair of a line
    // break.
    const QByteArrayList lines = {plain + "\t\b" + plain + '\x01',
                                  "\xA0\x81\x8D\x8F\x90\x9D\t\b\x02",
                                  "lone\tTAB, lone\bBS, BS TAB\b\t, TAB TAB BS\t\t\b.\x01", "\x01"};
    Session session;
    QVERIFY2(session.open(lines), "the notes load and the window shows");

    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An edit that leaves the text as it was still stores the note.
        perform(session, u"type:x"_s);
        // Takes the "x" away again, so the text is the same but has been through the editor.
        QTest::keyClick(session.memo(), Qt::Key_Backspace);
        perform(session, u"btnNext"_s);
    }
    // The fourth > found no next note and stayed on note 4, so < shows note 3, the one with the
    // lone TABs and BSs.
    perform(session, u"btnPrev"_s);
    // A lone TAB shows as U+240D and a lone BS as U+240A, which tells them from a line break on
    // the way back. In TAB TAB BS the second TAB pairs with the BS, so the first stands alone.
    QCOMPARE(session.memo()->editorText(),
             u"lone\u240DTAB, lone\u240ABS, BS TAB\u240A\u240D, TAB TAB BS\u240D\n."_s);

    QCOMPARE(session.saveAndRead(), fileContent(lines));
}

void tst_MainWindow::loadFailure()
{
    Session session;
    const QString missing = session.dir.filePath(u"missing.dat"_s);

    // The end of the session may come while the message is open: there is nothing to save yet.
    session.script.duringMessage = [] {
        // Sent, not posted: the event is handled while the message is still open, and sendEvent()
        // leaves it to the caller, so it may live on the stack.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    };

    QVERIFY2(!session.form->loadNotes(missing), "a missing file does not load");

    QCOMPARE(session.script.log,
             QStringList{u"message: Failed to load the \"%1\" file!"_s.arg(missing)});
    // The window goes first, so that anything it wrote on its way out would show in the folder
    // below.
    session.form.reset();
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

// The last save fails where nobody may be there to read a message (a signal, the session's end):
// the notes go to an emergency copy in the state folder instead of being lost.
void tst_MainWindow::saveFailure()
{
    Session session;
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    // Other tests use the common state folder again, so the variable is put back however this test
    // ends.
    const auto restoreState = qScopeGuard([&] { qputenv("XDG_STATE_HOME", stateHome); });
    // A state folder inside the session's own, so that the emergency copy is the one file to be
    // found there.
    qputenv("XDG_STATE_HOME", QFile::encodeName(session.dir.filePath(u"state"_s)));
    QVERIFY2(session.useSubfolder(), "the note file gets a folder of its own");
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    perform(session, u"type: unsaved"_s);
    QVERIFY2(session.blockSaving(), "the note file's folder can be taken away");

    // The result is false even though the notes reach the emergency copy: it speaks of the note
    // file.
    QVERIFY2(!session.keeper.saveWithoutDisplay(), "the save without a display fails");

    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("the failed last save asks nothing", session.script).constData());
    const QDir state(session.dir.filePath(u"state/vpagly"_s));
    const QStringList copies = state.entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    // The copy has " unsaved", so the editor was stored before the save was tried.
    QCOMPARE(readFile(state.filePath(copies.front())),
             fileContent(QByteArrayList{"one unsaved\x01", "two\x01"}));
}

void tst_MainWindow::editorStoredBeforeUnaskedSaves_data()
{
    // Each row is a function that makes the keeper save, so that one test body serves three ways
    // into it.
    QTest::addColumn<SaveRequest>("save");

    QTest::newRow("the display went away") << SaveRequest([](NoteKeeper &keeper) {
        QVERIFY2(keeper.saveWithoutDisplay(), "the save without a display succeeds");
    });
    QTest::newRow("the session manager asks, without a word to the user")
            << SaveRequest([](NoteKeeper &keeper) { keeper.saveForSession(false); });
    QTest::newRow("the session manager asks, the user may be told")
            << SaveRequest([](NoteKeeper &keeper) { keeper.saveForSession(true); });
}

// Saves that no command of the user's asked for take the shown note's typing along all the same.
void tst_MainWindow::editorStoredBeforeUnaskedSaves()
{
    QFETCH(SaveRequest, save);

    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    perform(session, u"btnNext"_s);
    perform(session, u"type: typed"_s);

    save(session.keeper);

    // The file is read without another save, so the typing can only have got there by the request
    // itself.
    QCOMPARE(session.readFile(), fileContent(QByteArrayList{"one\x01", "two typed\x01"}));
    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("a save no command asked for asks nothing", session.script)
                     .constData());
}

void tst_MainWindow::captionShowsBracketStarAsItIs()
{
    Session session;
    // In a window title Qt takes "[*]" for the place of its "modified" star and removes it, so a
    // path that holds these characters has to be escaped.
    session.path = session.dir.filePath(u"draft [*] notes.dat"_s);
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");

    const QString title = u"VPagly - "_s + session.path;
    // The window handle has the title as the desktop gets it, after Qt has dealt with the
    // placeholder.
    QCOMPARE(session.form->windowHandle()->title(), title);
    QCOMPARE(session.form->findChild<QSystemTrayIcon *>()->toolTip(), title);
}

void tst_MainWindow::priorityNoteReadableUnderADarkTheme()
{
    const QPalette light = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });

    Session session;
    QVERIFY2(session.open({"urgent\x02", "plain\x01"}), "the notes load and the window shows");
    const QPalette priority = session.memo()->palette();
    QCOMPARE(priority.color(QPalette::Base), QColor(255, 255, 0));
    // The dark theme's own text, EE, has a lightness of about 0.93 and could hardly be read on
    // yellow.
    QVERIFY2(priority.color(QPalette::Text).lightnessF() < 0.3,
             "dark text on the yellow of a priority note");
    // Shows that the theme did reach the editor's kind of widget; without this the other
    // comparisons would prove little.
    const QPalette themed = QApplication::palette(session.memo());
    QCOMPARE(themed.color(QPalette::Base), dark.color(QPalette::Base));
    // The selection keeps the theme's colours, which stand out on yellow.
    QCOMPARE(priority.color(QPalette::Highlight), themed.color(QPalette::Highlight));

    perform(session, u"btnNext"_s);
    QCOMPARE(session.memo()->palette().color(QPalette::Base), dark.color(QPalette::Base));
    // Leaving the priority note must undo the text colour as well as the background.
    QCOMPARE(session.memo()->palette().color(QPalette::Text), dark.color(QPalette::Text));

    // The desktop goes light again while a normal note is shown: it follows.
    QApplication::setPalette(light);
    QTRY_COMPARE(session.memo()->palette().color(QPalette::Base),
                 QApplication::palette(session.memo()).color(QPalette::Base));
    // The comparison above would also hold if both sides had stayed dark; this rules that out.
    QCOMPARE_NE(session.memo()->palette().color(QPalette::Base), dark.color(QPalette::Base));
}

void tst_MainWindow::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("<") << u"btnPrev"_s << u"Previous note"_s;
    QTest::newRow(">") << u"btnNext"_s << u"Next note"_s;
    QTest::newRow("N") << u"btnNewNote"_s << u"Create a new note"_s;
    QTest::newRow("D") << u"btnDelNote"_s << u"Delete the current note"_s;
    QTest::newRow("P") << u"btnPriority"_s << u"Toggle note priority"_s;
    QTest::newRow("C") << u"btnCopyAll"_s << u"Copy all notes to clipboard"_s;
    QTest::newRow("F") << u"btnFindStart"_s << u"Find text in all notes"_s;
    QTest::newRow("FN") << u"btnFindNext"_s << u"Find next in all notes"_s;
    QTest::newRow("All") << u"btnShowAll"_s << u"Show all notes"_s;
    QTest::newRow("Q") << u"btnQuit"_s << u"Quit application"_s;
    QTest::newRow("date panel") << u"PanelInsertDate"_s
                                << u"Click here to insert the current date into the note."_s;
    // Spoken as words, where the control itself shows "2/3".
    QTest::newRow("counter") << u"labelActNote"_s << u"Note 2 of 3"_s;
    // A yellow background cannot be heard, so the editor's name has to say it.
    QTest::newRow("editor of a priority note") << u"Memo"_s << u"Priority note"_s;
}

// What a screen reader says for each control.
void tst_MainWindow::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);

    Session session;
    QVERIFY2(session.open({"one\x01", "two\x02", "three\x01"}),
             "the notes load and the window shows");
    // Note 2 has the priority mark, so the rows for the counter and for the editor both rest on
    // this step.
    perform(session, u"btnNext"_s);
    // Qt keeps and owns the interface; it must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
            session.child(control));
    QVERIFY2(accessible, "the control has an accessible interface");
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void tst_MainWindow::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("counter");

    QTest::newRow("Return on >") << u"btnNext"_s << Qt::Key_Return << u"2/2"_s;
    QTest::newRow("keypad Enter on >") << u"btnNext"_s << Qt::Key_Enter << u"2/2"_s;
    QTest::newRow("Return on N") << u"btnNewNote"_s << Qt::Key_Return << u"3/3"_s;
    QTest::newRow("Space on > still clicks") << u"btnNext"_s << Qt::Key_Space << u"2/2"_s;
}

void tst_MainWindow::enterClicksTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(QString, counter);

    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    QWidget *control = session.child(button);
    control->setFocus();
    // A real keypad sends Enter with the keypad modifier, so the test does too.
    QTest::keyClick(control, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(session.counter(), counter);
    // In the editor Return is still a line break.
    QTest::keyClick(session.memo(), Qt::Key_Return);
    // A note just shown has its caret at the start, so the break lands before the text.
    QVERIFY2(session.memo()->editorText().startsWith(u'\n'),
             "Return in the editor is a line break");
}

void tst_MainWindow::changesReachTheKeeper_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("changed");

    // < and > store the note they leave, but a note stored as it was must not count as a change.
    QTest::newRow("looking at notes") << QStringList{u"btnNext"_s, u"btnPrev"_s} << false;
    QTest::newRow("typing") << QStringList{u"type: typed"_s} << true;
    QTest::newRow("a priority toggle") << QStringList{u"btnPriority"_s} << true;
    QTest::newRow("a new note") << QStringList{u"btnNewNote"_s} << true;
}

// Every command that changes the notes tells the keeper, which then waits for a pause to save.
void tst_MainWindow::changesReachTheKeeper()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, changed);

    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    for (const QString &step : steps)
        perform(session, step);

    // A running timer is proof enough, so the test need not wait for the save.
    QCOMPARE(session.autosavePending(), changed);
}

// The autosave stores what is typed in the editor and reports through the window, silently.
void tst_MainWindow::autosaveTakesTheEditorAlong()
{
    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    // Set before the typing that starts the timer, which would otherwise run with its usual delay.
    NoteKeeperTester(session.keeper).setAutosaveDelay(std::chrono::milliseconds(5));
    QSignalSpy autosaves(session.form.get(), &MainWindow::autosaveFinished);

    perform(session, u"type: typed"_s);

    // One pause in typing has to give exactly one save.
    QTRY_COMPARE_WITH_TIMEOUT(autosaves.count(), 1, 10000);
    // The first argument of the first signal, which tells whether the save worked.
    QCOMPARE(autosaves.first().first().toBool(), true);
    QCOMPARE(session.readFile(), fileContent(QByteArrayList{"one typed\x01", "two\x01"}));
    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("an autosave asks nothing", session.script).constData());
    QVERIFY2(session.form->isVisible(), "the window stays shown through an autosave");
}

// A failing autosave is told in the window's words, once for the run of failures.
void tst_MainWindow::autosaveFailureIsTold()
{
    Session session;
    QVERIFY2(session.useSubfolder(), "the note file gets a folder of its own");
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    NoteKeeperTester(session.keeper).setAutosaveDelay(std::chrono::milliseconds(5));
    QSignalSpy autosaves(session.form.get(), &MainWindow::autosaveFinished);
    // Blocked after loading and before typing, so that the first autosave already fails.
    QVERIFY2(session.blockSaving(), "the note file's folder can be taken away");

    perform(session, u"type:a"_s);

    // Two failures have to pass before the log is looked at, or a message repeated with each try
    // would go unnoticed.
    QTRY_VERIFY2_WITH_TIMEOUT(autosaves.count() >= 2, "the failed autosave is tried again", 10000);
    // Waited for, since the message may itself be held back until typing pauses.
    QTRY_COMPARE_WITH_TIMEOUT(session.script.log,
                              QStringList{u"message: Failed to save pagly file!"_s}, 10000);
}

// A message that the program opens on its own waits while the user types: a box that opened
// mid-word would take the next keys. Once typing pauses it shows; with no typing, at once.
void tst_MainWindow::messagesWaitForAPauseInTyping()
{
    Session session;
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    const QList<ConflictCopy> copies{{session.dir.filePath(u"notes.dat.conflict-1"_s), false}};

    perform(session, u"type:a"_s);
    // The keeper's signal is raised by hand, in place of a real conflict, so that it falls right
    // after a key.
    emit session.keeper.conflictCopiesKept(copies);
    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("no box opens while the user types", session.script).constData());
    perform(session, u"type:b"_s);
    // Both letters have to arrive: an open box would have taken the second one.
    QCOMPARE(session.memo()->editorText(), u"oneab"_s);
    QTRY_COMPARE_WITH_TIMEOUT(session.script.log.size(), qsizetype(1), 10000);
    QVERIFY2(session.script.log.front().startsWith(u"information: "_s),
             qPrintable(u"the conflict copy is told once typing pauses; got: "_s
                        + session.script.log.front()));

    emit session.keeper.conflictCopiesKept(copies);
    // Compared without waiting: after the pause the message has to come within the signal itself.
    QCOMPARE(session.script.log.size(), qsizetype(2));
}

// Another program replaced the note file: its version is kept beside it, and the user is told
// where.
void tst_MainWindow::conflictCopyIsNamed()
{
    Session session;
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    perform(session, u"type: mine"_s);
    // A sync tool writes a new file and renames it over the note file.
    const QString theirs = session.dir.filePath(u"theirs.tmp"_s);
    QVERIFY2(writeFile(theirs, fileContent(QByteArrayList{"theirs\x01"})),
             "the sync tool's file is written");
    // Removed first, because QFile::rename() does not replace a file that exists.
    QVERIFY2(QFile::remove(session.path), "the note file is removed");
    QVERIFY2(QFile::rename(theirs, session.path),
             "the sync tool's file takes the note file's name");

    // The close is what saves: the user's notes take the file's name and the other version is
    // moved aside.
    QVERIFY2(!session.form->close(), "the close request leaves the program running");

    QCOMPARE(session.readFile(), fileContent(QByteArrayList{"one mine\x01"}));
    const QStringList copies
            = QDir(session.dir.path()).entryList({u"notes.dat.conflict-*"_s}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = session.dir.filePath(copies.front());
    // The copy has to be the other program's bytes unchanged, with nothing merged in.
    QCOMPARE(readFile(copy), fileContent(QByteArrayList{"theirs\x01"}));
    QCOMPARE(session.script.log.size(), 1);
    QVERIFY2(session.script.log.front().startsWith(u"information: "_s)
                     && session.script.log.front().contains(copies.front()),
             qPrintable(u"the user is told where the other version is kept; got: "_s
                        + session.script.log.front()));
}

// Another machine's notes arrive through a sync tool while nothing here is unsaved: they show.
void tst_MainWindow::outsideChangeIsShown()
{
    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    // Note 2 is shown, so that the test also sees whether the place is kept when the notes are
    // replaced.
    perform(session, u"btnNext"_s);
    const QString incoming = session.dir.filePath(u"incoming"_s);
    QVERIFY2(writeFile(incoming,
                       fileContent(QByteArrayList{"one\x01", "two from afar\x02", "three\x01"})),
             "the incoming file is written");
    QVERIFY2(QFile::remove(session.path), "the note file is removed");
    QVERIFY2(QFile::rename(incoming, session.path), "the incoming file takes the note file's name");

    QTRY_COMPARE_WITH_TIMEOUT(session.memo()->editorText(), u"two from afar"_s, 10000);
    // Still on note 2, while the count grows to the three notes of the new file.
    QCOMPARE(session.counter(), u"2/3"_s);
    // The mark comes in with the text: note 2 was normal here and has priority in the new file.
    QCOMPARE(session.memo()->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("notes that came in show without a word", session.script)
                     .constData());

    // Closing saves what came in, with no conflict copy.
    QVERIFY2(!session.form->close(), "the close request leaves the program running");
    QCOMPARE(session.readFile(),
             fileContent(QByteArrayList{"one\x01", "two from afar\x02", "three\x01"}));
    QCOMPARE(QDir(session.dir.path()).entryList({u"*.conflict-*"_s}), QStringList());
}

// Whoever may change the note file's folder puts a link to another file of the user's in its
// place: the close writes nothing through it, says why, and keeps the notes.
void tst_MainWindow::linkInTheFilesPlaceIsNotWrittenThrough()
{
    Session session;
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    perform(session, u"type: typed"_s);
    const QString target = session.dir.filePath(u"precious"_s);
    QVERIFY2(writeFile(target, "not notes"), "another file of the user's is written");
    QVERIFY2(QFile::remove(session.path), "the note file is removed");
    // QFile::link() makes a symbolic link, so opening the note file's name for writing would write
    // to "precious".
    QVERIFY2(QFile::link(target, session.path), "a link to it takes the note file's place");

    QVERIFY2(!session.form->close(), "the close request leaves the program running");

    // The close above had typing to save, and the file behind the link must still be untouched.
    QCOMPARE(readFile(target), QByteArray("not notes"));
    QCOMPARE(session.script.log.size(), 1);
    QVERIFY2(session.script.log.front().startsWith(u"message: The note file \""_s)
                     && session.script.log.front().contains(u"replaced by a link"_s),
             qPrintable(u"the user is told of the link in the file's place; got: "_s
                        + session.script.log.front()));
    // Once what took its place is gone, the notes are saved again.
    QVERIFY2(QFile::remove(session.path), "the link is removed");
    QVERIFY2(!session.form->close(), "the close request leaves the program running");
    // The typing was kept through the refused save, so the second close can write it.
    QCOMPARE(session.readFile(), fileContent(QByteArrayList{"one typed\x01"}));
}

// A change that lands while a dialog is open is not taken in under it, nor forgotten: it shows
// once the dialog has closed.
void tst_MainWindow::outsideChangeDuringADialogIsShownAfterIt()
{
    Session session;
    QVERIFY2(session.open({"one\x01"}), "the notes load and the window shows");
    auto *watcher = session.keeper.findChild<NoteFileWatcher *>();
    QVERIFY2(watcher, "the keeper watches the note file");
    // Counts what the watcher saw. The test has to know that the change was noticed before it can
    // say that it was held back.
    QSignalSpy looked(watcher, &NoteFileWatcher::changed);
    session.script.duringInformation = [&] {
        // The scripted dialogs open no box, so a real modal one is put up here for the window to
        // find.
        QDialog dialog(session.form.get());
        dialog.setModal(true);
        dialog.show();
        QVERIFY2(session.writeFile(fileContent(QByteArrayList{"from afar\x01"})),
                 "the change from afar is written");
        // Runs the event loop, so a window that took the change in under the dialog would do it
        // now.
        QVERIFY2(QTest::qWaitFor([&] { return looked.count() >= 1; }, 10000),
                 "the watcher sees the change while the dialog is open");
        // A failed check in this function leaves the function only; the test then carries on to
        // the comparison after the dialog.
        QCOMPARE(session.memo()->editorText(), u"one"_s);
    };

    perform(session, u"btnCopyAll"_s);

    QTRY_COMPARE_WITH_TIMEOUT(session.memo()->editorText(), u"from afar"_s, 10000);
    QCOMPARE(session.counter(), u"1/1"_s);
}

// The file is gone for a while (a sync tool between delete and create): the notes stay, nothing
// is said, and the next save writes the file again.
void tst_MainWindow::vanishedFileKeepsTheNotes()
{
    Session session;
    QVERIFY2(session.open({"one\x01", "two\x01"}), "the notes load and the window shows");
    auto *watcher = session.keeper.findChild<NoteFileWatcher *>();
    QVERIFY2(watcher, "the keeper watches the note file");
    QSignalSpy looked(watcher, &NoteFileWatcher::changed);
    QVERIFY2(QFile::remove(session.path), "the note file is removed");

    // Waiting for the watcher gives the window its chance to react wrongly before the notes are
    // checked.
    QTRY_VERIFY2_WITH_TIMEOUT(looked.count() >= 1, "the watcher sees the file go", 10000);
    QCOMPARE(session.memo()->editorText(), u"one"_s);
    QCOMPARE(session.counter(), u"1/2"_s);
    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("a vanished file is not told", session.script).constData());
    QVERIFY2(!session.form->close(), "the close request leaves the program running");
    // No note was changed, yet the close writes: the missing file is reason enough.
    QCOMPARE(session.readFile(), fileContent(QByteArrayList{"one\x01", "two\x01"}));
}

void tst_MainWindow::unbreakableNoteWrapsAnywhere_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QTextOption::WrapMode>("wrapMode");

    QTest::newRow("a normal note wraps at word boundaries")
            << "a few words"_ba << QTextOption::WrapAtWordBoundaryOrAnywhere;
    // 8001 characters in all, but no run above 4000: the longest run decides, not the length of
    // the note.
    QTest::newRow("long words with blanks between them")
            << QByteArray(4000, 'x') + ' ' + QByteArray(4000, 'y')
            << QTextOption::WrapAtWordBoundaryOrAnywhere;
    QTest::newRow("one word of 100,000 characters")
            << QByteArray(100000, 'x') << QTextOption::WrapAnywhere;
    // A run of 5000 is enough to change the mode, and the line breaks before it do not hide it.
    // With the row of 4000 above, this puts the limit between the two.
    QTest::newRow("a long word after line breaks")
            << "a\t\bb\t\b"_ba + QByteArray(5000, 'x') << QTextOption::WrapAnywhere;
}

// Wrapping a run without a blank at word boundaries takes time quadratic in the run: such a note
// wraps anywhere instead, and every other note as it always has.
void tst_MainWindow::unbreakableNoteWrapsAnywhere()
{
    QFETCH(QByteArray, text);
    QFETCH(QTextOption::WrapMode, wrapMode);

    Session session;
    // The short note comes first, so that the mode has to change on the way to note 2 and change
    // back afterwards.
    QVERIFY2(session.open({"short\x01", text + '\x01'}), "the notes load and the window shows");
    perform(session, u"btnNext"_s);

    QCOMPARE(session.memo()->wordWrapMode(), wrapMode);
    // A stored break is two bytes and one character: the last row has 5006 bytes with two breaks,
    // so 5004 characters.
    QCOMPARE(session.memo()->editorText().size(), text.size() - text.count("\t\b"));
    perform(session, u"btnPrev"_s);
    QCOMPARE(session.memo()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(session.saveAndRead(), fileContent(QByteArrayList{"short\x01", text + '\x01'}));
}

namespace {

// What tells whether a file was written: its bytes, and the inode, size and modification time
// that any write or replacement changes.
struct FileState
{
    QByteArray bytes;
    // Differs when a new file was renamed over the old one, even if the bytes are the same.
    ino_t inode = 0;
    qint64 modified = 0; // nanoseconds

    friend bool operator==(const FileState &, const FileState &) = default;
};

FileState fileStateOf(const QString &path)
{
    struct stat status = {};
    // A file that cannot be looked at gives the default state, which differs from that of a file
    // with any bytes.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // Widened before the multiplication so that it is done in 64 bits: 2 s and 5 ns give
    // 2,000,000,005.
    return FileState{readFile(path), status.st_ino,
                     qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// A step meant to change a kept version: "type:", "paste:" or "commit:" and text, "key:" and a
// key with Ctrl+ or Shift+ before it, "press:" and a control that a screen reader presses, or
// the name of a control to click.
void tryToChange(const Session &session, const QString &step)
{
    // "type: typed" splits into "type" and " typed". A step without a colon, such as "btnNext",
    // matches none of the kinds and goes to perform() as a click.
    const QString how = step.section(u':', 0, 0);
    const QString what = step.section(u':', 1);
    if (how == u"type" || how == u"paste" || how == u"commit") {
        enterText(session.memo(), how, what);
    } else if (how == u"key") {
        // Read from its text, so "Ctrl+X" and "Backspace" need no table of their own.
        const QKeySequence sequence(what);
        QTest::keySequence(session.memo(), sequence);
    } else if (how == u"press") {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
                session.child(what));
        QVERIFY2(accessible && accessible->actionInterface(),
                 qPrintable(u"a control a screen reader can press: "_s + what));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents(); // the press runs queued, as for a real screen reader
    } else {
        perform(session, step);
    }
}

} // namespace

void tst_MainWindow::readOnlyTakesNoChange_data()
{
    QTest::addColumn<QByteArrayList>("file");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("editorText");

    // Note 2 has priority, so a toggle by P would take its mark away and show in the file.
    const QByteArrayList three = {"one\x01", "two\x02", "three\x01"};
    QTest::newRow("typing") << three << QStringList{u"type: typed"_s} << u"1/3"_s << u"one"_s;
    QTest::newRow("Return") << three << QStringList{u"type:\n"_s} << u"1/3"_s << u"one"_s;
    // The caret is moved first, so that each of the two keys has a character it could remove.
    QTest::newRow("Backspace at the end, Delete at the start")
            << three << QStringList{u"key:End"_s, u"key:Backspace"_s, u"key:Home"_s, u"key:Del"_s}
            << u"1/3"_s << u"one"_s;
    QTest::newRow("cutting all") << three << QStringList{u"key:Ctrl+A"_s, u"key:Ctrl+X"_s}
                                 << u"1/3"_s << u"one"_s;
    QTest::newRow("pasting") << three << QStringList{u"paste:pasted"_s} << u"1/3"_s << u"one"_s;
    QTest::newRow("an input method's commit")
            << three << QStringList{u"commit:committed"_s} << u"1/3"_s << u"one"_s;
    QTest::newRow("typing, then >, then <")
            << three << QStringList{u"type:x"_s, u"btnNext"_s, u"type:y"_s, u"btnPrev"_s}
            << u"1/3"_s << u"one"_s;
    QTest::newRow("N") << three << QStringList{u"btnNewNote"_s} << u"1/3"_s << u"one"_s;
    // Had the question been asked, the Yes waiting in the script would delete note 2: counter,
    // text and log would each show it.
    QTest::newRow("D, which would be answered Yes")
            << three << QStringList{u"btnNext"_s, u"btnDelNote"_s} << u"2/3"_s << u"two"_s;
    QTest::newRow("P") << three << QStringList{u"btnPriority"_s, u"btnNext"_s, u"btnPriority"_s}
                       << u"2/3"_s << u"two"_s;
    QTest::newRow("the date panel clicked")
            << three << QStringList{u"PanelInsertDate"_s} << u"1/3"_s << u"one"_s;
    // A screen reader's press does not come as a mouse event, so it needs a row of its own beside
    // the click.
    QTest::newRow("the date panel pressed by a screen reader")
            << three << QStringList{u"press:PanelInsertDate"_s} << u"1/3"_s << u"one"_s;
    // A note too long to show whole is read-only anyway; the next note must not become editable
    // when it is left.
    QTest::newRow("typing after a note shown in part")
            << QByteArrayList{"short\x01",
                              QByteArray(NoteEdit::LongestShownText + 10, 'x') + '\x01'}
            << QStringList{u"btnNext"_s, u"btnPrev"_s, u"type: typed"_s, u"paste:pasted"_s}
            << u"1/2"_s << u"short"_s;
}

// A kept version is opened to copy from: nothing the user does changes a note, nothing asks, and
// the file is never written, neither by the autosave nor at the end.
void tst_MainWindow::readOnlyTakesNoChange()
{
    QFETCH(QByteArrayList, file);
    QFETCH(QStringList, steps);
    QFETCH(QString, counter);
    QFETCH(QString, editorText);

    Session session;
    // Yes lies ready for any question, so that a command wrongly left on would do its damage and
    // be seen.
    session.script.confirms = {true, true};
    QVERIFY2(session.openReadOnly(file), "the kept version loads read-only and shows");
    NoteKeeperTester(session.keeper).setAutosaveDelay(std::chrono::milliseconds(1));
    // Taken after loading, so that the file written by the session itself is the starting point.
    const FileState before = fileStateOf(session.path);

    for (const QString &step : steps)
        tryToChange(session, step);

    QVERIFY2(session.memo()->isReadOnly(), "the editor of a kept version is read-only");
    QCOMPARE(session.counter(), counter);
    QCOMPARE(session.memo()->editorText(), editorText);
    QVERIFY2(session.script.log.isEmpty(),
             expectingNoDialog("trying to change a kept version asks nothing", session.script)
                     .constData());
    QVERIFY2(!session.autosavePending(), "no change reaches the keeper");
    // Many times the autosave's delay: a save that was to come has come.
    QTest::qWait(50);
    QVERIFY2(fileStateOf(session.path) == before, "the autosave leaves the kept version as it was");
    // Having nothing to save is a success, or the end of the program would report a failure for a
    // kept version.
    QVERIFY2(session.keeper.saveBeforeExit(), "the save at the end reports no failure");
    QVERIFY2(fileStateOf(session.path) == before,
             "the last save leaves the kept version as it was");
    // No conflict copy or leftover of a save may lie beside the file.
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{u"notes.dat"_s});
    // The folder of versions is found by the file's real path, with links resolved.
    const QString versions = NoteVersions(QFileInfo(session.path).canonicalFilePath()).folder();
    QVERIFY2(!QFileInfo::exists(versions), qPrintable(u"no version kept, none in "_s + versions));
}

// Moving, finding, the all-notes list and copying work as always; only the commands that change
// notes are off, and the caption says why.
void tst_MainWindow::readOnlyStillReads()
{
    Session session;
    // In capitals while the note has "find": case is ignored here as well.
    session.script.inputs = {u"FIND"_s};
    session.script.picks = {0};
    const QByteArrayList lines = {"one\x01", "two find me\x02", "three\x01"};
    QVERIFY2(session.openReadOnly(lines), "the kept version loads read-only and shows");
    const QString caption = u"VPagly (read-only) - "_s + session.path;
    QCOMPARE(session.form->windowTitle(), caption);
    QCOMPARE(session.form->windowHandle()->title(), caption);
    for (const QString &name : {u"btnPrev"_s, u"labelActNote"_s, u"btnNext"_s, u"btnCopyAll"_s,
                                u"btnFindStart"_s, u"btnFindNext"_s, u"btnShowAll"_s, u"btnQuit"_s})
        QVERIFY2(session.child(name)->isEnabled(), qPrintable(name + u" stays on"_s));
    for (const QString &name :
         {u"btnNewNote"_s, u"btnDelNote"_s, u"btnPriority"_s, u"PanelInsertDate"_s})
        QVERIFY2(!session.child(name)->isEnabled(), qPrintable(name + u" is off"_s));

    perform(session, u"btnNext"_s);
    QCOMPARE(session.counter(), u"2/3"_s);
    QCOMPARE(session.memo()->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The counter still jumps to the last note, note 3.
    perform(session, u"labelActNote"_s);
    QCOMPARE(session.memo()->editorText(), u"three"_s);
    perform(session, u"btnFindStart"_s);
    // F starts at note 1 whichever note is shown, so it finds note 2 from note 3.
    QCOMPARE(session.counter(), u"2/3"_s);
    QCOMPARE(session.memo()->textCursor().selectedText(), u"find"_s);
    perform(session, u"btnShowAll"_s);
    QCOMPARE(session.counter(), u"1/3"_s);

    // The keyboard selects and copies from the note.
    QTest::keyClick(session.memo(), Qt::Key_Home);
    QTest::keyClick(session.memo(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(session.memo()->textCursor().selectedText(), u"one"_s);
    // Emptied first, so that "one" can only come from the copy that follows.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(session.memo(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"one"_s);

    perform(session, u"btnCopyAll"_s);
    const QString separator(36, u'-');
    // arg() puts the dashes in for all three %1, one line after each note.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"one\r\n%1\r\ntwo find me\r\n%1\r\nthree\r\n%1\r\n"_s.arg(separator));
    QCOMPARE(session.script.log,
             (QStringList{u"input: VPagly | Please specify the text to find:"_s, u"all notes: 3"_s,
                          u"information: All notes have been copied to clipboard."_s}));
    QCOMPARE(session.saveAndRead(), fileContent(lines));
}

// There is nothing to keep in the tray for: closing the window ends the program, with the file
// as it was.
void tst_MainWindow::readOnlyCloseEndsWithoutWriting()
{
    Session session;
    QVERIFY2(session.openReadOnly({"one\x01", "two\x01"}),
             "the kept version loads read-only and shows");
    const FileState before = fileStateOf(session.path);

    // From inside the loop, as the close itself has to end it.
    QTimer::singleShot(0, session.form.get(), [&session] { session.form->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // only if it stayed
    // 0 shows that closing ended the program, where a window with notes to work on would have
    // stayed for the tray.
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY2(session.keeper.saveBeforeExit(), "the save at the end reports no failure");
    QVERIFY2(fileStateOf(session.path) == before, "closing leaves the kept version as it was");
    QVERIFY2(!session.form->isVisible(), "closing closes the window");
}

// What a row makes of the note file before the window opens it as a start does.
enum class Made {
    Nothing, // the user's own file
    KeptVersion, // a version of it kept in the state folder, which saves keep 0600
    ReadOnlyMount, // its folder mounted read-only: refused to root too
    NoWriteModes, // 0444 in a 0555 folder
};

// A kept version, or a file that cannot be written, opens in the read-only window: its caption,
// the commands that change notes off, and nothing saved.
void tst_MainWindow::openedAsAStartOpensIt_data()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("the user's file: to be worked on") << Made::Nothing << false;
    QTest::newRow("a kept version") << Made::KeptVersion << true;
    QTest::newRow("on a read-only mount") << Made::ReadOnlyMount << true;
    QTest::newRow("no write mode, nor on its folder") << Made::NoWriteModes << true;
}

void tst_MainWindow::openedAsAStartOpensIt()
{
    QFETCH(Made, made);
    QFETCH(bool, readOnly);
    // The namespace is asked for in this row only; inside it the mount cannot be seen by the rest
    // of the system.
    if (made == Made::ReadOnlyMount && !ownMountNamespace())
        QSKIP("a read-only bind mount needs root (in a mount namespace of the test's own)");
    if (made == Made::NoWriteModes && ::geteuid() == 0)
        QSKIP("root writes whatever the modes say; the read-only mount stands for it");

    Session session;
    const QByteArrayList lines = {"one\x01", "two\x01"};
    QVERIFY2(session.writeFile(fileContent(lines)), "the note file can be made");
    const QByteArray folder = QFile::encodeName(session.dir.path());
    // Writable again, so that the temporary folder can go.
    const auto writableAgain = qScopeGuard([&] {
        // The mount goes first: on a read-only one the change of mode would be refused. The guard
        // was made after the session, so it runs before the temporary folder is removed.
        if (made == Made::ReadOnlyMount)
            unmount(session.dir.path());
        ::chmod(folder.constData(), 0700);
    });
    switch (made) {
    case Made::Nothing:
        break;
    // The version has mode 0600 and could be written, so it must open read-only for being a kept
    // version and not for its modes.
    case Made::KeptVersion: {
        NoteVersions versions(QFileInfo(session.path).canonicalFilePath());
        const QByteArray content = fileContent(lines);
        QVERIFY2(versions.keep(std::string_view(content.constData(), content.size()),
                               VersionReason::NoteRemoved, 0600,
                               QDateTime::currentDateTimeUtc().addSecs(-60)),
                 "a version can be kept");
        QVERIFY2(!versions.list().empty(), "the kept version is listed");
        // From here on the session is about the version, so the states compared below are those of
        // its file.
        session.path = versions.list().back().fileName;
        break;
    }
    // The folder is mounted over itself, which keeps the path and changes just what may be done
    // there.
    case Made::ReadOnlyMount:
        QVERIFY2(bindMount(session.dir.path(), session.dir.path(), true),
                 "the folder can be mounted read-only");
        break;
    // The folder loses its write mode too, since a file in a writable folder can be replaced
    // whatever its own mode is.
    case Made::NoWriteModes:
        QVERIFY2(::chmod(QFile::encodeName(session.path).constData(), 0444) == 0
                         && ::chmod(folder.constData(), 0555) == 0,
                 "the modes can be set");
        break;
    }

    // Unlike open() and openReadOnly(), which state the mode, this leaves it to the window to find
    // out.
    QVERIFY2(session.form->openNotes(session.path), "the note file opens");
    QVERIFY2(session.showActive(), "the window shows");
    const QString caption = (readOnly ? u"VPagly (read-only) - "_s : u"VPagly - "_s) + session.path;
    QCOMPARE(session.form->windowTitle(), caption);
    for (const QString &name :
         {u"btnNewNote"_s, u"btnDelNote"_s, u"btnPriority"_s, u"PanelInsertDate"_s})
        QVERIFY2(session.child(name)->isEnabled() == !readOnly,
                 qPrintable(name + (readOnly ? u" is off"_s : u" is on"_s)));
    // Taken before the first step, and after the mode bits or the mount have been set.
    const FileState before = fileStateOf(session.path);

    perform(session, u"type: typed"_s);
    perform(session, u"btnNewNote"_s);
    QVERIFY2(session.keeper.saveBeforeExit(), "the save at the end reports no failure");
    if (readOnly) {
        QVERIFY2(fileStateOf(session.path) == before, "the file is left as it was");
    } else {
        // N stores the typing in note 1 before it adds a third note, so both changes have to be in
        // the file.
        QCOMPARE(session.readFile(),
                 fileContent(QByteArrayList{"one typed\x01", "two\x01", "New Note 3\x01"}));
    }
}

// Makes a full QApplication, which widgets, clipboard and palette need.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
