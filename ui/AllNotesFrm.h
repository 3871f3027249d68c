#pragma once

#include <QDialog>

#include <memory>
#include <span>
#include <string>

namespace Ui {
class TAllNotesForm;
}

// The modal list of all notes, one row each, from which the user picks one by double-clicking.
// It reads the notes while it is open and never changes them.
class TAllNotesForm : public QDialog
{
    Q_OBJECT

public:
    TAllNotesForm(std::span<const std::string> notes, QWidget *parent = nullptr);
    ~TAllNotesForm() override;

    // 0-based index of the note picked, -1 when none was.
    int SelectedIndex() const { return selectedIndex; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void lvAllNotesDblClick();

    std::unique_ptr<Ui::TAllNotesForm> ui;
    int selectedIndex = -1;
};
