#pragma once

#include "Dialogs.h"
#include "NoteKeeper.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSystemTrayIcon;

namespace Ui {
class MainWindow;
}

// The main window: one note at a time in the editor and the row of commands under it. It is a
// view of a NoteSession: it shows the session's state and hands each click to it. The NoteKeeper
// it is given keeps the notes on the disk; the window stores the shown note when the keeper is
// about to save, tells it when a dialog opens and closes, and tells the user what it reports.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // `keeper` must outlive the window.
    MainWindow(NoteKeeper &keeper, std::unique_ptr<Dialogs> dialogs, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Loads the note file. On failure tells the user and returns false; the window must then
    // not be shown.
    [[nodiscard]] bool loadNotes(const QString &fileName);
    // Loads the note file to be read and copied from: the editor takes no typing, the commands
    // that change notes are off, nothing is ever written to the file, the caption says so
    // ("VPagly (read-only) - FILE"), and closing the window ends the program. As loadNotes() on
    // failure.
    [[nodiscard]] bool loadNotesReadOnly(const QString &fileName);
    // Loads the note file as a start opens it: read-only for a kept version or a file that may
    // not be written (see noteFileAccess()), else to be worked on.
    [[nodiscard]] bool openNotes(const QString &fileName);

    // Starts without showing the window: in the tray, or minimised where there is none.
    void startInTray();

    // Brings the window back where it was, with the current note: a click on the tray icon, or
    // a second start of the program on the same note file, which hands over the activation
    // token its launcher gave it (Wayland lets only such an activation take the focus).
    void showFromTray(const QByteArray &activationToken = {});
    // Stores the editor and ends the event loop without asking (a stop signal, the session's
    // end); the keeper's saveBeforeExit() saves afterwards.
    void quit();

signals:
    // An autosave's outcome has been taken in: the notes are written, or the failure was told
    // (once per run of failures). A close or quit that waited for the autosave takes its
    // outcome in without this.
    void autosaveFinished(bool saved);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    // After a load: tells its failure, or readies the window for the notes loaded.
    [[nodiscard]] bool loaded(const Result<> &loading);
    void lockNotes();
    // The tray icon, made on first need once the desktop has a tray to show it in; null while
    // there is none.
    QSystemTrayIcon *availableTrayIcon();
    QString title() const;
    void connectKeeper();
    void tellSaveFailure(SaveFailure why);
    void tellConflictCopies(const QList<ConflictCopy> &copies);
    // Shows a message that the program opens on its own, once the user has stopped typing: a
    // box that opens mid-word takes the next keys, and they are lost.
    void tellWhenTypingPauses(std::function<void()> tell);
    void tellUntold();
    void tellUntoldNow();
    // Runs `show`, which opens a dialog, with the keeper told that a dialog is open.
    template<typename ShowDialog>
    auto withDialog(ShowDialog show);
    void hideAfterSaving();
    void minimiseToTaskbar();
    void watchTray();
    void showCurrentNote();
    void storeCurrentNote();
    std::string editorBytes() const;
    void colourEditor();
    void findNext();

    void showPrevious();
    void showNext();
    void showLast();
    void addNote();
    void deleteNote();
    void togglePriority();
    void copyAllNotes();
    void startFind();
    void findAgain();
    void showAllNotes();
    void askToQuit();
    void insertDateLine();

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<Dialogs> dialogs;
    QSystemTrayIcon *trayIcon = nullptr;
    bool minimisedByProgram = false; // since it was last hidden to the tray
    NoteKeeper &keeper;
    NoteSession &session; // the keeper's
    bool placed = false; // centred once, at the first showing
    bool showingNote = false; // the editor is being filled, not edited
    QTimer *trayWatch; // runs while the window is hidden in the tray
    QTimer *typingPause; // runs from each edit of the note until the user has paused
    std::vector<std::function<void()>> untold; // messages waiting for the pause
};
