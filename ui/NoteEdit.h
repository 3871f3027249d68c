#pragma once

#include <QPlainTextEdit>

// The note editor. What the user types, pastes, drops or commits through an input method is
// filtered to what the note file can hold and cut to the length limit; text set by the program
// is taken whole.
class NoteEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The most the user can bring the text to, a line break counting as two characters.
    static constexpr int MaxLength = 8000;

    explicit NoteEdit(QWidget *parent = nullptr);

    // Shows a note's text, whatever its length: the limit is only for what the user adds.
    void showNoteText(const QString &text);

    // The text with every line break as '\n'. Unlike toPlainText() it keeps U+00A0 as it is.
    QString editorText() const;

    // Adds text at the very end, filtered as typed text is but not cut to the limit, with the
    // caret after it.
    void appendAtEnd(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertAccepted(const QString &text);
    QString fitted(const QString &text) const;
};
