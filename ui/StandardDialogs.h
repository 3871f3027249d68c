#pragma once

#include "Dialogs.h"

// The dialogs as the user meets them: message boxes, an input box and the all-notes window.
class StandardDialogs : public Dialogs
{
public:
    void Message(QWidget *parent, const QString &text) override;
    void Information(QWidget *parent, const QString &text) override;
    bool Confirm(QWidget *parent, const QString &text) override;
    std::optional<QString> InputText(QWidget *parent, const QString &title,
                                     const QString &prompt) override;
    int ShowAllNotes(QWidget *parent, std::span<const std::string> notes) override;
};
