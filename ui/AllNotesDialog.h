#pragma once

#include "NoteLines.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AllNotesDialog;
}

// The modal list of all notes, one row each, from which the user picks one by double-clicking.
// It reads the notes while it is open and never changes them.
class AllNotesDialog : public QDialog
{
    Q_OBJECT

public:
    AllNotesDialog(NoteLines notes, QWidget *parent = nullptr);
    ~AllNotesDialog() override;

    // 0-based index of the note picked, -1 when none was.
    int selectedIndex() const { return pickedIndex; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pickSelectedRow();

    std::unique_ptr<Ui::AllNotesDialog> ui;
    int pickedIndex = -1;
};
