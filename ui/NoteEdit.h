#pragma once

#include <QPlainTextEdit>

class QLabel;

// The note editor. What the user types, pastes, drops or commits through an input method is
// filtered to what the note file can hold and cut to the length limit; text set by the program
// is taken whole.
//
// A note longer than LongestShownText characters, which only a hand-made or synced file can hold,
// is shown in part: its first LongestShownText characters, read-only, under a line that says so.
// The editor keeps the whole note all the same, and gives it back whole and unchanged.
class NoteEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The most the user can bring the text to, a line break counting as two characters.
    static constexpr int MaxLength = 8000;
    // The longest note shown whole. Qt lays out and shapes a paragraph whole: one of this length
    // without a blank takes a few tens of milliseconds, one of a megabyte half a second, and one
    // of fifty megabytes gigabytes of memory.
    static constexpr qsizetype LongestShownText = 100000;

    explicit NoteEdit(QWidget *parent = nullptr);

    // Shows a note's text, whatever its length: the limit is only for what the user adds. A note
    // longer than LongestShownText is shown in part, read-only, until the next note is shown.
    void showNoteText(const QString &text);

    // The whole note with every line break as '\n'. Unlike toPlainText() it keeps U+00A0 as it is.
    // While a note is shown in part, this is the note as it was given to showNoteText().
    QString editorText() const;

    // Adds text at the very end, filtered as typed text is but not cut to the limit, with the
    // caret after it. A read-only editor (a note shown in part, a kept version) takes nothing.
    void appendAtEnd(const QString &text);

    // Takes no change at all, whatever note it shows: a kept version open to copy from. The
    // caret still moves and selects, by mouse and keyboard.
    void setNotesReadOnly(bool readOnly);

    // Whether the editor shows only the first LongestShownText characters of the note.
    bool showsPart() const { return !wholeText.isNull(); }

    // Selects the text from `start` on, `length` characters of the note. What lies beyond the
    // part shown cannot be selected: the caret then stands at the end of the part shown.
    void selectText(qsizetype start, qsizetype length);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setShownText(const QString &shown);
    void applyReadOnly(bool readOnly);
    void keepLongLayouts();
    void showPartNotice();
    void hidePartNotice();
    void placePartNotice();
    void insertAccepted(const QString &text);
    QString fitted(const QString &text) const;

    QString wholeText; // the note shown in part; null while the editor shows all of it
    QLabel *partNotice = nullptr; // made the first time a note is shown in part
    bool notesReadOnly = false; // every note, not only one shown in part
};
