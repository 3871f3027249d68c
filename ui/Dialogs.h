#pragma once

#include "NoteLines.h"

#include <QString>

#include <optional>

class QWidget;

// Every modal exchange of the main window with the user, so that it can be answered by a
// script as well as by a person. parent is the window the dialog belongs to, or null.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message with an OK button and no icon.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // An information message with an OK button.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // A one-line input box with OK and Cancel, empty at first; nullopt for Cancel.
    virtual std::optional<QString>
    inputText(QWidget *parent, const QString &title, const QString &prompt) = 0;
    // The all-notes window over notes, shown modally; the 0-based index of the note picked, or
    // -1 when the window was closed without a pick.
    virtual int showAllNotes(QWidget *parent, NoteLines notes) = 0;
};
