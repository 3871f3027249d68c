#include "NoteEdit.h"

#include "CodePage.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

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

// Qt's text layout drops a paragraph's shaping once it has laid it out or drawn it, and shapes the
// whole paragraph again to repaint any piece of it, as the caret's blink does twice a second: a
// paragraph longer than this keeps its shaping instead, for some memory per character.
constexpr int LongestBlockShapedAgain = 1000;

// The first LongestShownText characters, without splitting a surrogate pair.
QString headOf(const QString &text)
{
    qsizetype length = NoteEdit::LongestShownText;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString partNoticeText(qsizetype shown, qsizetype whole)
{
    const QLocale locale;
    return NoteEdit::tr("Too long to edit here: only the first %1 of its %2 characters are shown.")
            .arg(locale.toString(qint64(shown)), locale.toString(qint64(whole)));
}

} // namespace

NoteEdit::NoteEdit(QWidget *parent) : QPlainTextEdit(parent) { }

void NoteEdit::showNoteText(const QString &text)
{
    const bool showedPart = showsPart();
    if (text.size() <= LongestShownText) {
        wholeText = QString();
        setShownText(text);
        if (showedPart)
            hidePartNotice();
        return;
    }
    wholeText = text;
    setShownText(headOf(text));
    if (!showedPart)
        applyReadOnly(true);
    showPartNotice();
}

void NoteEdit::setNotesReadOnly(bool readOnly)
{
    notesReadOnly = readOnly;
    applyReadOnly(readOnly || showsPart());
}

void NoteEdit::applyReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    // The caret stays, so that the keyboard can move through the text and select from it.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void NoteEdit::setShownText(const QString &shown)
{
    // Only such a run looks any different wrapped anywhere; every other note wraps as always.
    const QTextOption::WrapMode wrap = holdsLongRunWithoutBlank(shown)
                                               ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // A new wrapping lays out again, there and then, the text the editor holds at that moment:
    // the previous note's long run wrapped at word boundaries would take seconds, or minutes. So
    // the text with a long run meets no wrapping but WrapAnywhere.
    if (wrap == QTextOption::WrapAnywhere)
        setWordWrapMode(wrap);
    setPlainText(shown);
    setWordWrapMode(wrap);
    keepLongLayouts();
}

void NoteEdit::keepLongLayouts()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() > LongestBlockShapedAgain)
            block.layout()->setCacheEnabled(true);
    }
}

void NoteEdit::showPartNotice()
{
    if (!partNotice) {
        partNotice = new QLabel(this);
        partNotice->setObjectName(QStringLiteral("partNotice"));
        partNotice->setWordWrap(true);
        partNotice->setAutoFillBackground(true);
        partNotice->setBackgroundRole(QPalette::Window);
        partNotice->setForegroundRole(QPalette::WindowText);
        partNotice->setMargin(2);
    }
    const QString notice = partNoticeText(document()->characterCount() - 1, wholeText.size());
    partNotice->setText(notice);
    setAccessibleDescription(notice);
    partNotice->show();
    placePartNotice();
}

void NoteEdit::hidePartNotice()
{
    applyReadOnly(notesReadOnly);
    setViewportMargins(0, 0, 0, 0);
    setAccessibleDescription(QString());
    partNotice->hide();
}

// Above the text, outside what scrolls, so that it is in sight wherever the text is scrolled to.
void NoteEdit::placePartNotice()
{
    if (!showsPart() || !partNotice)
        return;
    const int height = partNotice->heightForWidth(viewport()->width());
    setViewportMargins(0, height, 0, 0);
    partNotice->setGeometry(viewport()->x(), viewport()->y() - height, viewport()->width(), height);
}

void NoteEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placePartNotice();
}

QString NoteEdit::editorText() const
{
    if (showsPart())
        return wholeText;
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void NoteEdit::appendAtEnd(const QString &text)
{
    if (isReadOnly())
        return;
    // Not typed, but it is saved all the same: what the file cannot hold shows as '?' now.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(CodePage::active().filterInput(text));
    setTextCursor(cursor);
}

void NoteEdit::selectText(qsizetype start, qsizetype length)
{
    const qsizetype end = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(int(qMin(start, end)));
    cursor.setPosition(int(qMin(start + length, end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void NoteEdit::keyPressEvent(QKeyEvent *event)
{
    // Read-only, Qt takes the keys that move and select and refuses the ones that would edit.
    if (isReadOnly())
        QPlainTextEdit::keyPressEvent(event);
    else if (event->matches(QKeySequence::InsertParagraphSeparator)
             || event->matches(QKeySequence::InsertLineSeparator)) {
        insertAccepted(QStringLiteral("\n"));
        event->accept();
    } else if (insertsText(event)) {
        insertAccepted(CodePage::active().filterInput(event->text()));
        event->accept();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void NoteEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const QString commit = fitted(CodePage::active().filterInput(event->commitString()));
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
        insertAccepted(CodePage::active().filterInput(source->text()));
}

void NoteEdit::insertAccepted(const QString &text)
{
    if (isReadOnly())
        return;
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
