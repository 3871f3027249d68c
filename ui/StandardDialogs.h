#pragma once

#include "Dialogs.h"

// The dialogs as the user meets them: message boxes, an input box and the all-notes window.
class StandardDialogs : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text) override;
    void information(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    std::optional<QString> inputText(QWidget *parent, const QString &title,
                                     const QString &prompt) override;
    int showAllNotes(QWidget *parent, NoteLines notes) override;
};
