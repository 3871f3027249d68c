#include "StandardDialogs.h"

#include "AllNotesFrm.h"
#include "NoteList.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QString title()
{
    return QString::fromLatin1(AppName);
}

} // namespace

void StandardDialogs::Message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, parent);
    box.exec();
}

void StandardDialogs::Information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, title(), text);
}

bool StandardDialogs::Confirm(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> StandardDialogs::InputText(QWidget *parent, const QString &title,
                                                  const QString &prompt)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(),
                                               &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

int StandardDialogs::ShowAllNotes(QWidget *parent, std::span<const std::string> notes)
{
    TAllNotesForm form(notes, parent);
    form.exec();
    return form.SelectedIndex();
}
