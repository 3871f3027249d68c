#include "NoteEdit.h"

#include "Cp1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

// The length as the limit counts it: a line break is two characters, as CR LF in the file.
int limitLength(QStringView text)
{
    int length = 0;
    for (const QChar c : text)
        length += (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) ? 2
                                                                                              : 1;
    return length;
}

// Text that the key inserts, as opposed to a shortcut or a control key.
bool insertsText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return text.front().category() != QChar::Other_Control;
}

// Longer runs without a blank are wrapped anywhere: wrapping at word boundaries first looks for a
// boundary across the whole run for every screen line, which costs time quadratic in the run.
constexpr qsizetype LongestWrappedWord = 4096;

bool holdsLongRunWithoutBlank(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestWrappedWord)
            return true;
    }
    return false;
}

} // namespace

NoteEdit::NoteEdit(QWidget *parent) : QPlainTextEdit(parent) { }

void NoteEdit::showNoteText(const QString &text)
{
    // Only such a run looks any different wrapped anywhere; every other note wraps as always.
    setWordWrapMode(holdsLongRunWithoutBlank(text) ? QTextOption::WrapAnywhere
                                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
}

QString NoteEdit::editorText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void NoteEdit::appendAtEnd(const QString &text)
{
    // Not typed, but it is saved all the same: what the file cannot hold shows as '?' now.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(Cp1252::filterInput(text));
    setTextCursor(cursor);
}

void NoteEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator)
        || event->matches(QKeySequence::InsertLineSeparator)) {
        insertAccepted(QStringLiteral("\n"));
        event->accept();
    } else if (insertsText(event)) {
        insertAccepted(Cp1252::filterInput(event->text()));
        event->accept();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void NoteEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = fitted(Cp1252::filterInput(event->commitString()));
    if (commit == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}

void NoteEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertAccepted(Cp1252::filterInput(source->text()));
}

void NoteEdit::insertAccepted(const QString &text)
{
    const QString fits = fitted(text);
    if (fits.isEmpty())
        return;
    insertPlainText(fits);
    ensureCursorVisible();
}

// The head of text that fits in place of the selection.
QString NoteEdit::fitted(const QString &text) const
{
    const QTextDocument *const doc = document();
    const int length = doc->characterCount() - 1 + doc->blockCount() - 1;
    int room = MaxLength - length + limitLength(textCursor().selectedText());
    qsizetype count = 0;
    for (; count < text.size(); ++count) {
        room -= text[count] == u'\n' ? 2 : 1;
        if (room < 0)
            break;
    }
    return text.left(count);
}
