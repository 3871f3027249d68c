#include "StandardDialogs.h"

#include "AllNotesDialog.h"
#include "NoteList.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QString title()
{
    return QString::fromLatin1(AppName);
}

} // namespace

void StandardDialogs::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, parent);
    box.exec();
}

void StandardDialogs::information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, title(), text);
}

bool StandardDialogs::confirm(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> StandardDialogs::inputText(QWidget *parent, const QString &title,
                                                  const QString &prompt)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(),
                                               &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

int StandardDialogs::showAllNotes(QWidget *parent, std::span<const std::string> notes)
{
    AllNotesDialog form(notes, parent);
    form.exec();
    return form.selectedIndex();
}
