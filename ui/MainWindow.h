#pragma once

#include "Dialogs.h"
#include "NoteList.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>

class QSessionManager;
class QSystemTrayIcon;

namespace Ui {
class TForm1;
}

// The main window: one note at a time in the editor, and the row of commands under it. It owns
// the notes from loading to the final save.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(std::unique_ptr<Dialogs> dialogs, QWidget *parent = nullptr);
    // Saves the notes when they were loaded.
    ~TForm1() override;

    // Loads the note file named by firstArgument, or the default file when it is empty. On
    // failure tells the user and returns false; the window must then not be shown.
    bool FormCreate(const QString &firstArgument);

    // Brings the window back where it was, with the current note: a click on the tray icon, or
    // a second start of the program on the same note file.
    void RxTrayIcon1Click();
    // Stores the editor and ends the program, which saves the notes once more on the way out.
    void TerminateApplication();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void FormCloseQuery();
    void FormDestroy();
    void SessionSaveRequest(QSessionManager &manager);
    void SaveNotesOrTell();
    bool SaveNotes();
    void ShowCurrentNote();
    void StoreCurrentNote();
    void ColourEditor();
    void FindNext();

    void btnPrevClick();
    void labelActNoteClick();
    void btnNewNoteClick();
    void btnDelNoteClick();
    void btnPriorityClick();
    void btnCopyAllClick();
    void btnFindStartClick();
    void btnFindNextClick();
    void btnShowAllClick();
    void btnQuitClick();
    void PanelInsertDateClick();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Dialogs> dialogs;
    QSystemTrayIcon *RxTrayIcon1;
    NoteList Notes;
    bool loaded = false;
    bool placed = false;
    std::size_t CurrentIndex = 0;
    int CurrentPriority = 0; // 1 for a priority note
    std::string SearchText; // Windows-1252 bytes, as the notes hold them
    std::size_t SearchStart = 0;
};
