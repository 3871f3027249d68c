#pragma once

#include "NoteLines.h"

#include <QDialog>

#include <memory>

class QKeyEvent;

namespace Ui {
class AllNotesDialog;
}

// The modal list of all notes, one row each, from which the user picks one by double-clicking,
// or from the keyboard by moving the selection with the arrow keys and pressing Enter; Escape
// closes it without a pick. It reads the notes while it is open and never changes them.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickSelectedRow();
    bool listKeyPressed(const QKeyEvent *key);

    std::unique_ptr<Ui::AllNotesDialog> ui;
    int pickedIndex = -1;
};
