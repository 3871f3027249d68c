/*
 * Drives the note editor with simulated keys, clipboard pastes and input method commits, first
 * alone and then inside the main window over a real note file. A test builds a text, shows it
 * through ShownEditor or Window, acts on it, and compares what the editor gives back, displays or
 * saves. Two limits shape the cases: MaxLength for what the user may add, and the larger
 * LongestShownText, beyond which only the head is shown, read-only. The editor must be active and
 * focused before input is sent, so the tests check the result of showing it first. The clipboard
 * and the active code page are shared by all the tests.
 */
#include "CodePage.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "NoteEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Counted in characters: the letters of unbrokenLine() take one byte each in the file, but two
// each in a QString. It is ten times LongestShownText, so such a note is well past what is shown
// whole.
constexpr qsizetype Megabyte = 1'000'000;

// One line without a blank, as a pasted log line or an encoded blob is.
QString unbrokenLine(qsizetype length)
{
    // The characters hold no defined value until the loop below has written them, so it must reach
    // each index.
    QString text(length, Qt::Uninitialized);
    // The letters run a to z and start again: index 25 gives z, index 26 gives a. The changing
    // letters let a shifted or missing piece show up in a comparison, which a single repeated
    // letter would hide.
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(char16_t(u'a' + i % 26));
    return text;
}

// Short lines with blanks and the letters of Windows-1252 beyond ASCII, U+00A0 among them.
QString manyLines(qsizetype length)
{
    // 21 characters with the line break. The U+00A0 matters: a reading of the document that turns
    // it into a plain blank fails the comparison with the text.
    const QString line = u"caf\u00E9 \u20AC5\u00A0net \u2018quoted\u2019\n"_s;
    QString text;
    // The loop adds whole lines and may overshoot by up to 20 characters, hence the room for one
    // line more.
    text.reserve(length + line.size());
    while (text.size() < length)
        text += line;
    // Cuts to the exact length, possibly within a line. For 100,001 characters the loop makes
    // 4,762 lines, 100,002 characters, and the cut takes off the last line break.
    text.truncate(length);
    return text;
}

// Where two long texts first differ, for a failure message that does not print them whole.
QByteArray firstDifference(const QString &actual, const QString &expected)
{
    // Stops at the end of the shorter text, so when one text is the beginning of the other, the
    // position reported is the shorter one's length.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return u"%1 characters where %2 were expected, the first difference at %3"_s.arg(actual.size())
            .arg(expected.size())
            .arg(at)
            .toUtf8();
}

// Processor time spent by the whole process, all threads together. Time spent waiting does not
// count, so the difference of two calls measures work done, not time passed.
std::chrono::duration<double> processorTime()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Counts the paints of a widget: the caret's blinking repaints the editor's viewport.
class PaintCounter : public QObject
{
public:
    // The filter goes on the very widget given: the text of a scroll area is painted on its
    // viewport, so a counter on the editor itself would miss those paints.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget; true would swallow the paint, and the test
        // would measure an editor that draws nothing.
        return false;
    }
};

// The editor alone, as large as in the main window and with its scroll bars, shown in an active
// window and focused, as the user has it.
struct ShownEditor
{
    NoteEdit editor;

    // Returns false when the window does not become active in time or the editor lacks the focus.
    // Focus is asked last because a widget has it only while its window is active. Without it the
    // caret would not blink and the resting test would measure nothing.
    bool show(const QString &text)
    {
        editor.resize(329, 145);
        editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor.showNoteText(text);
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.setFocus();
        return QTest::qWaitForWindowActive(&editor) && editor.hasFocus();
    }

    // Null as long as the editor has no child of that name, which is how a test sees that no
    // notice was ever made. After a long note the label can exist and yet be hidden, so visibility
    // is a separate check.
    QLabel *partNotice() const { return editor.findChild<QLabel *>(u"partNotice"_s); }
    // What the editor shows, every line break as '\n'.
    QString shownText() const
    {
        // The raw text keeps U+00A0, which toPlainText() would turn into a blank. It separates
        // paragraphs by U+2029, hence the replacement. Read from the document, it is the part on
        // display, whereas editorText() gives the whole note.
        return editor.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }

    // Leaves the anchor at the start and the caret at the end. Positions are those of the
    // document, where a line break is one character, though it counts two towards MaxLength.
    void select(int start, int length)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }
};

// Goes through the key press, as the user's paste does, and replaces whatever the clipboard held
// before.
void paste(QWidget *editor, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
}

// An input method delivers finished text in an event of its own, without key presses, so this
// reaches the editor by another way than typing. sendEvent() returns only after the event was
// handled, so the result can be checked at once.
void commit(QWidget *editor, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

// What the user can try on a note to change it, by name.
void tryToEdit(NoteEdit *editor, const QString &how)
{
    if (how == u"type") {
        QTest::keyClicks(editor, u"typed"_s);
    } else if (how == u"Return") {
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    } else if (how == u"Backspace") {
        QTest::keyClick(editor, Qt::Key_Backspace);
    } else if (how == u"Delete") {
        QTest::keyClick(editor, Qt::Key_Delete);
    } else if (how == u"paste") {
        paste(editor, u"pasted"_s);
    } else if (how == u"cut everything") {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    } else if (how == u"type over everything") {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, u"x"_s);
    } else if (how == u"commit") {
        commit(editor, u"committed"_s);
    } else if (how == u"append") {
        editor->appendAtEnd(u"\n12:00 1/2/2025"_s);
    } else if (how == u"undo") {
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    } else {
        // Only "nothing" may arrive here. A misspelt name in a data row fails the test instead of
        // passing as an edit that left the note alone.
        QVERIFY2(how == u"nothing", qPrintable(how));
    }
}

// Answers nothing: the window's commands used here ask no questions.
class SilentDialogs : public Dialogs
{
public:
    void message(QWidget *, const QString &) override { }
    void information(QWidget *, const QString &) override { }
    bool confirm(QWidget *, const QString &) override { return false; }
    std::optional<QString> inputText(QWidget *, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    int showAllNotes(QWidget *, NoteLines) override { return -1; }
};

// Ends each line with CR LF, the last one too. The byte before it, such as \x01 or \x02, belongs
// to the line given, so the same function builds both the file to load and the content expected
// after the save.
QByteArray fileContent(const QByteArrayList &lines)
{
    QByteArray content;
    for (const QByteArray &line : lines)
        content += line + "\r\n";
    return content;
}

// The main window over a note file in a temporary folder, shown and active.
struct Window
{
    // The order of the members matters: the path needs the folder, and the form holds on to the
    // keeper. They are destroyed in reverse, so the form goes before the keeper and the folder is
    // removed last.
    QTemporaryDir dir;
    QString path = dir.filePath(u"notes.dat"_s);
    NoteKeeper keeper;
    MainWindow form{keeper, std::make_unique<SilentDialogs>()};

    bool open(const QByteArrayList &lines)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fileContent(lines)) < 0)
            return false;
        // Closing writes out what is still buffered; loading before that could find a file without
        // its content.
        file.close();
        if (!form.loadNotes(path))
            return false;
        form.show();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }

    void click(const QString &name) const
    {
        auto *control = form.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QTest::mouseClick(control, Qt::LeftButton);
    }

    NoteEdit *memo() const { return form.findChild<NoteEdit *>(u"Memo"_s); }

    // Saves through the keeper and reads the bytes back from the disk. A failure comes back as a
    // text that no expected content equals, so the caller's comparison fails, and the length
    // reported tells which it was: 28 characters for the save, 9 for the file.
    QByteArray saveAndRead()
    {
        if (!keeper.saveBeforeExit())
            return QByteArrayLiteral("<the save at the end failed>");
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
};

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name with
// _data added. A column is fetched by the name and type it was added with, so both must change
// together.
class tst_NoteEdit : public QObject
{
    Q_OBJECT

private slots:
    void limitCountsCharactersOfATwoByteCodePage_data();
    void limitCountsCharactersOfATwoByteCodePage();
    void restsWithoutProcessorTime_data();
    void restsWithoutProcessorTime();
    void longNoteShownInPartKeptWhole_data();
    void longNoteShownInPartKeptWhole();
    void longNoteRoundTripsThroughTheWindow_data();
    void longNoteRoundTripsThroughTheWindow();
    void nextNoteShownAsAlways();
    void longestNoteShownWholeStaysEditable();
    void typingOverASelection_data();
    void typingOverASelection();
    void appendAtEndIsNotCutToTheLimit();
    void showingANoteLeavesNothingToUndo();
    void selectText_data();
    void selectText();
};

void tst_NoteEdit::restsWithoutProcessorTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caretBlinks");

    QTest::newRow("a short note") << u"a few words"_s << true;
    QTest::newRow("a line of 100,000 characters without a blank, shown whole")
            << unbrokenLine(NoteEdit::LongestShownText) << true;
    // Read-only, the caret stands still: nothing needs repainting.
    QTest::newRow("a line of 1 MB without a blank, shown in part")
            << unbrokenLine(Megabyte) << false;
}

// A window at rest uses next to no processor time, whatever the note. The caret blinks twice a
// second in an editable note, and each blink repaints the editor around it.
void tst_NoteEdit::restsWithoutProcessorTime()
{
    QFETCH(QString, text);
    QFETCH(bool, caretBlinks);

    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    QTest::qWait(300); // the first paint, which lays the note out, is over
    PaintCounter paints(shown.editor.viewport());

    const auto before = processorTime();
    // An event loop has to run during the rest, since the caret's timer fires only through it; a
    // plain sleep would stop the blinking and make the measure meaningless.
    QEventLoop rest;
    QTimer::singleShot(3s, &rest, &QEventLoop::quit);
    rest.exec();
    const auto used = processorTime() - before;

    qInfo("%.1f ms of processor time over 3 s at rest, %d repaints", used.count() * 1000,
          paints.count);
    // 60 ms over 3 s is 2 percent of one processor.
    QVERIFY2(used < 60ms,
             qPrintable(
                     u"at most 60 ms of processor time over 3 s at rest expected, used %1 ms"_s.arg(
                             used.count() * 1000, 0, 'f', 1)));
    // Two blinks a second make about six repaints in 3 s; asking for four leaves slack for a late
    // timer. The lower bound also proves that the editor was really focused and painting while its
    // processor time was measured.
    if (caretBlinks)
        QVERIFY2(paints.count >= 4, "the caret blinks: the editor repaints at rest");
    else
        QCOMPARE(paints.count, 0);
}

void tst_NoteEdit::longNoteShownInPartKeptWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how"); // see tryToEdit()

    // Built once for all the rows: copies of a QString share their characters until one is
    // changed.
    const QString line = unbrokenLine(Megabyte);
    for (const QString &how :
         {u"nothing"_s, u"type"_s, u"Return"_s, u"Backspace"_s, u"Delete"_s, u"paste"_s,
          u"cut everything"_s, u"type over everything"_s, u"commit"_s, u"append"_s, u"undo"_s}) {
        QTest::addRow("1 MB without a blank, %s", qPrintable(how)) << line << how;
    }
    QTest::newRow("50 MB without a blank, type over everything")
            << unbrokenLine(50 * Megabyte) << u"type over everything"_s;
    // 100,001 characters, the smallest note shown in part. One Backspace that got through would
    // bring it down to the limit.
    QTest::newRow("one character over the limit, many lines, Backspace")
            << manyLines(NoteEdit::LongestShownText + 1) << u"Backspace"_s;
    // The high surrogate stands at index 99,999 and is the last character within the limit; its
    // other half falls just beyond.
    QTest::newRow("a pair of surrogates across the limit, nothing")
            << unbrokenLine(NoteEdit::LongestShownText - 1) + u"\U0001F600tail"_s << u"nothing"_s;
}

// A note too long to lay out quickly shows its head read-only under a notice, and the editor
// gives back the whole note, as it was, whatever the user tried on it.
void tst_NoteEdit::longNoteShownInPartKeptWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, how);

    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    // The caret goes to the end of the head, where Backspace has a character to take and where
    // added text would fall between the part shown and the part held back.
    shown.editor.moveCursor(QTextCursor::End);
    tryToEdit(&shown.editor, how);

    QVERIFY2(shown.editor.editorText() == text,
             firstDifference(shown.editor.editorText(), text).constData());
    QVERIFY2(shown.editor.showsPart(), "the long note is shown in part");
    QVERIFY2(shown.editor.isReadOnly(), "a note shown in part is read-only");
    const QString head = text.left(NoteEdit::LongestShownText);
    // A head that ends in half a pair is shown without that half: in the surrogate row 99,999
    // characters are expected instead of 100,000.
    const QString shownHead = head.back().isHighSurrogate() ? head.chopped(1) : head;
    QVERIFY2(shown.shownText() == shownHead,
             firstDifference(shown.shownText(), shownHead).constData());

    const QLabel *notice = shown.partNotice();
    QVERIFY2(notice, "a notice tells of the part shown");
    QVERIFY2(notice->isVisible(), "the notice is visible");
    // The notice must name the length of the whole note, not of the head, written with the digit
    // grouping of the user's locale.
    const QString total = QLocale().toString(qint64(text.size()));
    QVERIFY2(notice->text().contains(total), qPrintable(notice->text()));
    // The same words reach a screen reader, which could not otherwise tell that the text goes on.
    QCOMPARE(shown.editor.accessibleDescription(), notice->text());
    // In sight above the text, which keeps room to be read.
    QVERIFY2(notice->geometry().bottom() < shown.editor.viewport()->geometry().top(),
             "the notice stands above the text");
    QVERIFY2(shown.editor.viewport()->height() > notice->height(),
             "the text keeps more room than the notice");
}

void tst_NoteEdit::longNoteRoundTripsThroughTheWindow_data()
{
    QTest::addColumn<QStringList>("tries");

    QTest::newRow("only looked at") << QStringList();
    QTest::newRow("typed, pasted, deleted and committed into, a date line added")
            << QStringList{u"type"_s,  u"Return"_s, u"Backspace"_s,      u"Delete"_s,
                           u"paste"_s, u"commit"_s, u"PanelInsertDate"_s};
}

// Through the main window the long note is saved byte for byte: its hidden part holds what only a
// hand-made line holds (lone TABs and BSs), the letters of Windows-1252, and a line break.
void tst_NoteEdit::longNoteRoundTripsThroughTheWindow()
{
    QFETCH(QStringList, tries);

    QByteArray longNote = unbrokenLine(Megabyte).toLatin1();
    // All of this follows the first million characters, so it is never on display. TAB followed
    // directly by BS is the line break; the lone TAB and the lone BS must not be taken for one.
    // Bytes such as \x81 have no letter in Windows-1252 and must still come back unchanged.
    longNote += "\x80\xA0\xE9\xFF lone\tTAB lone\bBS\t\bnext line\x81\x8D";
    const QByteArrayList lines = {"before\x01", longNote + '\x02', "after\x01"};
    Window window;
    QVERIFY2(window.open(lines), "the window opens over the note file, active");

    window.click(u"btnNext"_s);
    QVERIFY2(window.memo()->showsPart(), "the long note is shown in part");
    for (const QString &how : tries) {
        // Names that begin with Panel are controls of the window to be clicked; the others are
        // attempts known to tryToEdit().
        if (how.startsWith(u"Panel"))
            window.click(how);
        else
            tryToEdit(window.memo(), how);
    }
    window.click(u"btnNext"_s);
    window.memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.memo(), u"!"_s); // an edit elsewhere, so that the list is saved
    // Going back makes the long note the current one during the save, so the save meets it while
    // only its head is on display.
    window.click(u"btnPrev"_s);
    QVERIFY2(window.memo()->showsPart(), "the long note is shown in part again");

    // The long line is expected exactly as loaded, whatever was tried on it. The exclamation mark
    // lands before \x01, as that byte ends the line in the file and is not part of the text
    // edited.
    const QByteArray expected = fileContent({lines[0], lines[1], "after!\x01"});
    const QByteArray saved = window.saveAndRead();
    // Latin-1 turns each byte into one character, so the position reported is the offset in the
    // file.
    QVERIFY2(
            saved == expected,
            firstDifference(QString::fromLatin1(saved), QString::fromLatin1(expected)).constData());
}

// After a note shown in part, the next note is shown and edited as every note is.
void tst_NoteEdit::nextNoteShownAsAlways()
{
    ShownEditor shown;
    QVERIFY2(shown.show(unbrokenLine(Megabyte)), "the editor shows the note, active and focused");
    // Taken while the notice is visible, to compare with once it is gone.
    const int topWithNotice = shown.editor.viewport()->y();

    const QLabel *notice = shown.partNotice();
    QVERIFY2(notice, "a notice tells of the part shown");

    const QString longer = manyLines(2 * Megabyte);
    shown.editor.showNoteText(longer);
    QVERIFY2(notice->text().contains(QLocale().toString(qint64(longer.size()))),
             "the notice tells of the note shown now");
    // A text with blanks wraps at words, although the unbroken line before it did not need to: the
    // longest unbroken line shown whole is expected to wrap anywhere.
    QCOMPARE(shown.editor.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    shown.editor.showNoteText(u"short"_s);
    QVERIFY2(!shown.editor.showsPart(), "a short note is shown whole");
    QVERIFY2(!shown.editor.isReadOnly(), "a short note is editable");
    QVERIFY2(!notice->isVisible(), "the notice goes with the long note");
    QVERIFY2(shown.editor.viewport()->y() < topWithNotice, "the text has the notice's room back");
    QCOMPARE(shown.editor.accessibleDescription(), QString());
    QCOMPARE(shown.editor.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Keys, a commit and the program's own addition each go a separate way into the editor, so
    // each is tried after the read-only state has ended.
    shown.editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&shown.editor, u" typed"_s);
    commit(&shown.editor, u" committed"_s);
    shown.editor.appendAtEnd(u"\nappended"_s);
    QCOMPARE(shown.editor.editorText(), u"short typed committed\nappended"_s);
}

// The longest note shown whole is edited as any other: the user can delete from it, though it is
// over the limit for typing.
void tst_NoteEdit::longestNoteShownWholeStaysEditable()
{
    const QString text = unbrokenLine(NoteEdit::LongestShownText);
    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    QVERIFY2(!shown.editor.showsPart(), "the longest note shown whole is not shown in part");
    QVERIFY2(!shown.partNotice(), "no notice comes with a note shown whole");
    QCOMPARE(shown.editor.wordWrapMode(), QTextOption::WrapAnywhere);

    // The typed x must be refused, as 100,000 characters are far over MaxLength, and Backspace
    // must then take a letter of the note. Had the x gone in, Backspace would only remove it again
    // and leave the text at full length, so the one comparison covers both.
    shown.editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&shown.editor, u"x"_s);
    QTest::keyClick(&shown.editor, Qt::Key_Backspace);
    QVERIFY2(shown.editor.editorText() == text.chopped(1),
             firstDifference(shown.editor.editorText(), text.chopped(1)).constData());
}

void tst_NoteEdit::typingOverASelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // what replaces the selection

    const QString full(NoteEdit::MaxLength, u'a');
    // 8,000 characters less the 2 selected leave room for two: x and y go in, z is dropped.
    QTest::newRow("typing at the limit replaces the selection with what fits in its place")
            << full << 7998 << 2 << u"type"_s << u"xyz"_s << u"xy"_s;
    // 9,000 less 2,000 leaves 7,000, so 1,000 of the 5,000 pasted characters fit. The note was
    // over the limit before, but the room is counted after the selection is taken out.
    QTest::newRow("pasting into a note over the limit fits the paste to what it replaces")
            << QString(9000, u'a') << 0 << 2000 << u"paste"_s << QString(5000, u'b')
            << QString(1000, u'b');
    QTest::newRow("an input method commit over a selection is cut to what fits")
            << full << 100 << 5 << u"commit"_s << u"hello world"_s << u"hello"_s;
    // 3,999 letters, a break counted as two and 3,999 letters make 8,000. Replacing the break, one
    // character in the document, frees two places.
    QTest::newRow("a selected line break makes room for two characters")
            << QString(3999, u'a') + u'\n' + QString(3999, u'a') << 3999 << 1 << u"paste"_s
            << u"xyz"_s << u"xy"_s;
}

void tst_NoteEdit::typingOverASelection()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    shown.select(selectionStart, selectionLength);
    if (how == u"type")
        QTest::keyClicks(&shown.editor, input);
    else if (how == u"paste")
        paste(&shown.editor, input);
    else
        commit(&shown.editor, input);

    QCOMPARE(shown.editor.editorText(), text.replace(selectionStart, selectionLength, expected));
}

// In windows-932 a kanji takes two bytes in the file, yet it is one character of the 8,000.
void tst_NoteEdit::limitCountsCharactersOfATwoByteCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("added");

    const QString kanji = u"表"_s;
    QTest::newRow("one kanji short of the limit: one more is pasted, not two")
            << kanji.repeated(NoteEdit::MaxLength - 1) << u"paste"_s << u"表表"_s << u"表"_s;
    QTest::newRow("at the limit in kanji: nothing more is typed")
            << kanji.repeated(NoteEdit::MaxLength) << u"commit"_s << u"秒"_s << QString();
    QTest::newRow("half the limit in kanji: the other half fits")
            << kanji.repeated(NoteEdit::MaxLength / 2) << u"paste"_s
            << u"分"_s.repeated(NoteEdit::MaxLength) << u"分"_s.repeated(NoteEdit::MaxLength / 2);
    // 7,998 kanji and a break counted as two reach 8,000, so the kanji after the break is left
    // out.
    QTest::newRow("a line break still counts two")
            << kanji.repeated(NoteEdit::MaxLength - 2) << u"paste"_s << u"\n表"_s << u"\n"_s;
}

void tst_NoteEdit::limitCountsCharactersOfATwoByteCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, added);

    const CodePage before = CodePage::active();
    // The code page holds for the whole process. The guard is set before the change and also runs
    // when a failed check returns early, so later tests do not inherit 932.
    const auto restore = qScopeGuard([&] { CodePage::setActive(before); });
    CodePage::setActive(*CodePage::named(u"932"));
    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    shown.editor.moveCursor(QTextCursor::End);
    if (how == u"paste")
        paste(&shown.editor, input);
    else
        commit(&shown.editor, input);

    QCOMPARE(shown.editor.editorText(), text + added);
    // Two bytes each in the file, a kanji as a line break (CR LF).
    QCOMPARE(CodePage::active().toEditorBytes(shown.editor.editorText()).size(),
             2 * std::size_t(text.size() + added.size()));
}

// The date line is the program's own addition: it goes in whole, past the limit for typing.
void tst_NoteEdit::appendAtEndIsNotCutToTheLimit()
{
    const QString text(NoteEdit::MaxLength, u'a');
    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    // With the caret at the start, the test shows that the line goes to the end of the note and
    // not to the caret, and that the caret follows it there: 8,000 characters plus 15 give
    // position 8,015.
    shown.editor.moveCursor(QTextCursor::Start);
    shown.editor.appendAtEnd(u"\n12:00 1/2/2025"_s);

    QCOMPARE(shown.editor.editorText(), text + u"\n12:00 1/2/2025"_s);
    QCOMPARE(shown.editor.textCursor().position(), shown.editor.editorText().size());
}

// Undoing in a note never brings back the note shown before it.
void tst_NoteEdit::showingANoteLeavesNothingToUndo()
{
    ShownEditor shown;
    QVERIFY2(shown.show(u"first"_s), "the editor shows the note, active and focused");
    shown.editor.moveCursor(QTextCursor::End);
    // The typing gives the editor something to undo; without it the key press below would prove
    // nothing.
    QTest::keyClicks(&shown.editor, u" typed"_s);
    shown.editor.showNoteText(u"second"_s);
    QTest::keyClick(&shown.editor, Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(shown.editor.editorText(), u"second"_s);
}

void tst_NoteEdit::selectText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");

    const int limit = int(NoteEdit::LongestShownText);
    QTest::newRow("in a note shown whole") << u"hello world"_s << 6 << 5 << 6 << 11;
    QTest::newRow("in the part shown") << unbrokenLine(Megabyte) << 10 << 5 << 10 << 15;
    // Characters 99,998 to 100,003 are asked for, but the document ends at 100,000, so only two
    // are selected.
    QTest::newRow("across the end of the part shown")
            << unbrokenLine(Megabyte) << limit - 2 << 5 << limit - 2 << limit;
    QTest::newRow("beyond the part shown: the caret at its end")
            << unbrokenLine(Megabyte) << 500000 << 5 << limit << limit;
}

// Where find selects what it found.
void tst_NoteEdit::selectText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);

    ShownEditor shown;
    QVERIFY2(shown.show(text), "the editor shows the note, active and focused");
    shown.editor.selectText(start, length);

    QCOMPARE(shown.editor.textCursor().selectionStart(), selectionStart);
    QCOMPARE(shown.editor.textCursor().selectionEnd(), selectionEnd);
    // The caret stands at the end of the selection, not at its start.
    QCOMPARE(shown.editor.textCursor().position(), selectionEnd);
}

// Supplies main() with a QApplication, which widgets, the clipboard and focus need.
QTEST_MAIN(tst_NoteEdit)
#include "tst_noteedit.moc"
