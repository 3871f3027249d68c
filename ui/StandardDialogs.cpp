#include "StandardDialogs.h"

#include "AllNotesDialog.h"
#include "AppName.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

QString title()
{
    return QString::fromLatin1(AppName);
}

// The texts hold search texts and file names, which QMessageBox would take for markup when they
// look like it ("<b>x</b>"): every box shows its text as written.
int execPlain(QMessageBox::Icon icon, QWidget *parent, const QString &text,
              QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

void StandardDialogs::message(QWidget *parent, const QString &text)
{
    execPlain(QMessageBox::NoIcon, parent, text, QMessageBox::Ok);
}

void StandardDialogs::information(QWidget *parent, const QString &text)
{
    execPlain(QMessageBox::Information, parent, text, QMessageBox::Ok);
}

bool StandardDialogs::confirm(QWidget *parent, const QString &text)
{
    return execPlain(QMessageBox::Question, parent, text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> StandardDialogs::inputText(QWidget *parent, const QString &title,
                                                  const QString &prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // The prompt's label exists once its text is set; like the message boxes, it shows text,
    // never markup.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

int StandardDialogs::showAllNotes(QWidget *parent, NoteLines notes)
{
    AllNotesDialog form(notes, parent);
    form.exec();
    return form.selectedIndex();
}
