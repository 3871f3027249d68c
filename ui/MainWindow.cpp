#include "MainWindow.h"

#include "AccessibleControls.h"
#include "AppIcon.h"
#include "AppName.h"
#include "CodePage.h"
#include "DateLine.h"
#include "NoteFileAccess.h"
#include "NoteViews.h"
#include "TrayHost.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QSessionManager>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

const QColor PriorityColour(255, 255, 0);
// On yellow, dark text reads under every theme, the dark ones included.
const QColor PriorityTextColour(0, 0, 0);

QString appName()
{
    return QString::fromLatin1(AppName);
}

QString saveFailedText()
{
    return MainWindow::tr("Failed to save pagly file!");
}

QString takenOverText(const QString &fileName)
{
    return MainWindow::tr("The note file \"%1\" was replaced by a link or by a file of another "
                          "user, so the notes were not saved there. Remove what took its place "
                          "and they are saved again.")
            .arg(fileName);
}

QString conflictCopiesText(const QList<ConflictCopy> &copies)
{
    QStringList names;
    bool mayBeIncomplete = false;
    for (const ConflictCopy &copy : copies) {
        names << QStringLiteral("\"%1\"").arg(copy.fileName);
        mayBeIncomplete = mayBeIncomplete || copy.mayBeIncomplete;
    }
    QString text
            = names.size() == 1
                      ? MainWindow::tr("Another program changed the note file. Its version was "
                                       "kept as %1.")
                                .arg(names.front())
                      : MainWindow::tr(
                                "Another program changed the note file. Its versions were kept as "
                                "%1.")
                                .arg(names.join(QStringLiteral(", ")));
    if (mayBeIncomplete)
        text += MainWindow::tr(" That program was still writing the file: what was kept may be "
                               "incomplete.");
    return text;
}

// How soon a hidden window notices that the tray has gone; one cheap question each time.
constexpr std::chrono::milliseconds TrayWatchInterval = std::chrono::seconds(2);
// How long the user has not typed before a message the program opens on its own is shown.
constexpr std::chrono::milliseconds TypingPause = std::chrono::seconds(1);

} // namespace

MainWindow::MainWindow(NoteKeeper &keeper, std::unique_ptr<Dialogs> dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::MainWindow>())
    , dialogs(std::move(dialogs))
    , keeper(keeper)
    , session(keeper.session())
    , trayWatch(new QTimer(this))
    , typingPause(new QTimer(this))
{
    // Before setupUi: Qt keeps the first accessible interface made for each control.
    installAccessibleControls();
    ui->setupUi(this);
    mirrorForRightToLeft(this);
    // One-letter captions mean nothing when spoken: screen readers say the tooltip instead.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (!control->toolTip().isEmpty())
            control->setAccessibleName(control->toolTip());
    }
    trayWatch->setInterval(TrayWatchInterval);
    typingPause->setSingleShot(true);
    typingPause->setInterval(TypingPause);
    connectControls();
    connectKeeper();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls()
{
    connect(ui->btnPrev, &QPushButton::clicked, this, &MainWindow::showPrevious);
    connect(ui->btnNext, &QPushButton::clicked, this, &MainWindow::showNext);
    connect(ui->labelActNote, &QToolButton::clicked, this, &MainWindow::showLast);
    connect(ui->btnNewNote, &QPushButton::clicked, this, &MainWindow::addNote);
    connect(ui->btnDelNote, &QPushButton::clicked, this, &MainWindow::deleteNote);
    connect(ui->btnPriority, &QPushButton::clicked, this, &MainWindow::togglePriority);
    connect(ui->btnCopyAll, &QPushButton::clicked, this, &MainWindow::copyAllNotes);
    connect(ui->btnFindStart, &QPushButton::clicked, this, &MainWindow::startFind);
    connect(ui->btnFindNext, &QPushButton::clicked, this, &MainWindow::findAgain);
    connect(ui->btnShowAll, &QPushButton::clicked, this, &MainWindow::showAllNotes);
    connect(ui->btnQuit, &QPushButton::clicked, this, &MainWindow::askToQuit);
    connect(ui->PanelInsertDate, &QToolButton::clicked, this, &MainWindow::insertDateLine);
    connect(ui->Memo->document(), &QTextDocument::contentsChanged, this, [this] {
        if (showingNote)
            return;
        session.noteEdited();
        keeper.noteChanged();
        typingPause->start();
    });
    connect(typingPause, &QTimer::timeout, this, &MainWindow::tellUntold);
    connect(trayWatch, &QTimer::timeout, this, &MainWindow::watchTray);
    for (QPushButton *button : findChildren<QPushButton *>())
        button->installEventFilter(this);
}

void MainWindow::connectKeeper()
{
    // At once, on this thread: the save must find what was typed in the session.
    connect(&keeper, &NoteKeeper::aboutToSave, this, &MainWindow::storeCurrentNote,
            Qt::DirectConnection);
    connect(&keeper, &NoteKeeper::saveFailed, this, &MainWindow::tellSaveFailure);
    connect(&keeper, &NoteKeeper::conflictCopiesKept, this, &MainWindow::tellConflictCopies);
    connect(&keeper, &NoteKeeper::autosaveFinished, this, &MainWindow::autosaveFinished);
    connect(&keeper, &NoteKeeper::notesReloaded, this, [this] {
        if (isVisible())
            showCurrentNote();
    });
}

// A dialog may be reading the notes (the all-notes list, a search's answer): another program's
// version waits until it is closed.
template<typename ShowDialog>
auto MainWindow::withDialog(ShowDialog show)
{
    struct OpenDialog
    {
        NoteKeeper &keeper;
        explicit OpenDialog(NoteKeeper &keeper) : keeper(keeper) { keeper.dialogOpened(); }
        ~OpenDialog() { keeper.dialogClosed(); }
        OpenDialog(const OpenDialog &) = delete;
        OpenDialog &operator=(const OpenDialog &) = delete;
    } open(keeper);
    return show();
}

void MainWindow::tellSaveFailure(SaveFailure why)
{
    const QString text = why == SaveFailure::NoteFileTakenOver ? takenOverText(keeper.fileName())
                                                               : saveFailedText();
    tellWhenTypingPauses([this, text] { withDialog([&] { dialogs->message(this, text); }); });
}

void MainWindow::tellConflictCopies(const QList<ConflictCopy> &copies)
{
    const QString text = conflictCopiesText(copies);
    tellWhenTypingPauses([this, text] { withDialog([&] { dialogs->information(this, text); }); });
}

void MainWindow::tellWhenTypingPauses(std::function<void()> tell)
{
    if (typingPause->isActive())
        untold.push_back(std::move(tell));
    else
        tell();
}

// The user turned from the note to the window itself: nothing waits for a pause any more.
void MainWindow::tellUntoldNow()
{
    typingPause->stop();
    tellUntold();
}

void MainWindow::tellUntold()
{
    for (const auto &tell : std::exchange(untold, {}))
        tell();
}

QSystemTrayIcon *MainWindow::availableTrayIcon()
{
    if (!trayIcon) {
        // Qt asks once per process whether a StatusNotifierItem host runs, and keeps the answer:
        // asked before the desktop's panel has started (the race at login), it would never show
        // an icon. So on Wayland the icon is made only once a host is there. On X11 Qt falls
        // back to the XEmbed tray, which it looks for afresh each time.
        if (trayIsStatusNotifierOnly() && !statusNotifierHostRunning())
            return nullptr;
        trayIcon = new QSystemTrayIcon(appIcon(), this);
        trayIcon->setToolTip(title());
        connect(trayIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // Showing the window hides the icon, which must not happen while the icon
                    // is still handling its own mouse press: queued, it comes after. A click
                    // soon after an earlier one arrives as a double click alone.
                    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context
                        || reason == QSystemTrayIcon::DoubleClick)
                        QMetaObject::invokeMethod(
                                this, [this] { showFromTray(); }, Qt::QueuedConnection);
                });
    }
    return QSystemTrayIcon::isSystemTrayAvailable() ? trayIcon : nullptr;
}

QString MainWindow::title() const
{
    // Read-only comes first: a narrow caption cuts the path's end off, and that word with it.
    const QString name = keeper.readOnly() ? appName() + tr(" (read-only)") : appName();
    return name + QStringLiteral(" - ") + keeper.fileName();
}

bool MainWindow::loadNotes(const QString &fileName)
{
    return loaded(keeper.load(fileName));
}

bool MainWindow::loadNotesReadOnly(const QString &fileName)
{
    if (!loaded(keeper.loadReadOnly(fileName)))
        return false;
    lockNotes();
    return true;
}

bool MainWindow::openNotes(const QString &fileName)
{
    return noteFileAccess(fileName) == NoteFileAccess::ReadOnly ? loadNotesReadOnly(fileName)
                                                                : loadNotes(fileName);
}

// Nothing there to change: the commands that would are off, and the editor moves and selects
// only. Each command also checks for itself, since assistive tools may press a disabled control.
void MainWindow::lockNotes()
{
    ui->Memo->setNotesReadOnly(true);
    QWidget *const changers[] = {ui->btnNewNote, ui->btnDelNote, ui->btnPriority,
                                 ui->PanelInsertDate};
    for (QWidget *control : changers)
        control->setEnabled(false);
}

bool MainWindow::loaded(const Result<> &loading)
{
    if (!loading) {
        const FileError *error = &loading.error();
        qWarning("Cannot load %s: %s", qPrintable(error->fileName), qPrintable(error->reason));
        // No window exists for the user yet, so the message stands on its own.
        dialogs->message(nullptr, tr("Failed to load the \"%1\" file!").arg(error->fileName));
        return false;
    }
    // Only loaded notes can be stored and saved for the session or on the way out.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // A message box would hold up the logout unless the session manager lets us talk.
        keeper.saveForSession(manager.allowsInteraction());
    });
    qApp->installEventFilter(this);
    // Without a tray the close box minimises, which needs the minimise button.
    if (!availableTrayIcon())
        setWindowFlag(Qt::WindowMinimizeButtonHint);
    // The caption reads "[*]" as the place of a modified mark; doubled, it shows as it is.
    setWindowTitle(title().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    return true;
}

void MainWindow::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system (a restore, a desktop switch): the window
    // was visible all along, so the editor keeps what the user typed.
    if (!event->spontaneous()) {
        if (!placed) {
            centreOnScreen(this);
            placed = true;
        }
        showCurrentNote();
        if (trayIcon)
            trayIcon->hide();
        trayWatch->stop();
    }
    QWidget::showEvent(event);
}

void MainWindow::hideEvent(QHideEvent *event)
{
    // A spontaneous hide is the window system minimising the window: the taskbar has it then.
    if (!event->spontaneous() && trayIcon) {
        trayIcon->show();
        trayWatch->start();
    }
    QWidget::hideEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    tellUntoldNow();
    // A kept version is looked at and left: there is nothing to keep in the tray for.
    if (keeper.readOnly()) {
        QCoreApplication::exit(0);
        return;
    }
    // Closing never ends the program: only "Q", a stop signal or the end of the session do.
    event->ignore();
    storeCurrentNote();
    keeper.saveAndTell();
    hideAfterSaving();
}

void MainWindow::changeEvent(QEvent *event)
{
    // The desktop switched to another theme: normal notes follow it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        colourEditor();
    QWidget::changeEvent(event);
}

// The end of the session (and any other request to quit the application) arrives as a Quit
// event, which Qt would first turn into close requests that this window refuses. And Enter on a
// focused button clicks it, as on the desktops where a button takes Enter as well as Space.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Quit && watched == qApp) {
        quit();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::startInTray()
{
    if (QSystemTrayIcon *icon = availableTrayIcon()) {
        icon->show();
        trayWatch->start();
        return;
    }
    minimiseToTaskbar();
}

void MainWindow::showFromTray(const QByteArray &activationToken)
{
    // Qt's Wayland plugin takes the token from there when the window asks to be activated, as
    // it does with the one a tray host provides.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::quit()
{
    storeCurrentNote();
    QCoreApplication::exit(0);
}

void MainWindow::hideAfterSaving()
{
    // Without a notification area a hidden window could never be brought back, nor the program
    // quit: the taskbar keeps a minimised one within reach.
    if (availableTrayIcon()) {
        hide();
        // Minimising asks X11 window managers to map the window iconic, and Qt 6.4 never takes
        // that back: a new native window comes back from the tray as a normal one.
        if (std::exchange(minimisedByProgram, false)
            && QGuiApplication::platformName() == QLatin1String("xcb"))
            windowHandle()->destroy();
        return;
    }
    // The tray went away since the start.
    minimiseToTaskbar();
}

void MainWindow::minimiseToTaskbar()
{
    // Window managers refuse to minimise a window that offers no minimise button.
    if (!windowFlags().testFlag(Qt::WindowMinimizeButtonHint))
        setWindowFlag(Qt::WindowMinimizeButtonHint);
    showMinimized();
    minimisedByProgram = true;
}

// The tray's panel can end or crash while the window is hidden in it: the window then goes to
// the taskbar, where the user can still reach it.
void MainWindow::watchTray()
{
    if (!trayHostPresent()) {
        trayWatch->stop();
        minimiseToTaskbar();
    }
}

void MainWindow::showCurrentNote()
{
    const EditorNote note = session.showCurrentNote();
    showingNote = true;
    ui->Memo->showNoteText(CodePage::active().toEditorText(note.text));
    showingNote = false;
    colourEditor();
    const std::size_t number = session.currentIndex() + 1;
    const std::size_t count = session.notes().count();
    ui->labelActNote->setText(QStringLiteral("%1/%2").arg(number).arg(count));
    ui->labelActNote->setAccessibleName(tr("Note %1 of %2").arg(number).arg(count));
    ui->Memo->setFocus();
}

void MainWindow::storeCurrentNote()
{
    session.storeCurrentNote(editorBytes());
}

std::string MainWindow::editorBytes() const
{
    return CodePage::active().toEditorBytes(ui->Memo->editorText());
}

// A priority note is yellow with dark text; every other note follows the desktop's palette.
void MainWindow::colourEditor()
{
    QPalette palette = QApplication::palette(ui->Memo);
    if (session.currentPriority()) {
        palette.setColor(QPalette::Base, PriorityColour);
        palette.setColor(QPalette::Text, PriorityTextColour);
    }
    ui->Memo->setPalette(palette);
    ui->Memo->setAccessibleName(session.currentPriority() ? tr("Priority note") : tr("Note"));
}

void MainWindow::findNext()
{
    if (const auto found = session.findNext(editorBytes())) {
        showCurrentNote();
        ui->Memo->selectText(qsizetype(found->start), qsizetype(found->length));
    } else {
        withDialog([&] {
            dialogs->information(this,
                                 tr("String \"%1\" was not found in notes!")
                                         .arg(CodePage::active().decode(session.searchText())));
        });
    }
    ui->Memo->setFocus();
}

void MainWindow::showPrevious()
{
    session.step(-1, editorBytes());
    showCurrentNote();
}

void MainWindow::showNext()
{
    session.step(+1, editorBytes());
    showCurrentNote();
}

void MainWindow::showLast()
{
    session.goToLast(editorBytes());
    showCurrentNote();
}

void MainWindow::addNote()
{
    if (keeper.readOnly())
        return;
    session.addNote(editorBytes());
    showCurrentNote();
    keeper.noteChanged();
}

void MainWindow::deleteNote()
{
    // With a single note there is nothing to ask: it is never deleted.
    if (keeper.readOnly() || !session.canDeleteCurrentNote() || !withDialog([&] {
            return dialogs->confirm(this, tr("Are you sure to delete the current note?"));
        }))
        return;
    session.deleteCurrentNote();
    showCurrentNote();
    keeper.noteChanged();
}

void MainWindow::togglePriority()
{
    if (keeper.readOnly())
        return;
    session.togglePriority();
    colourEditor();
    keeper.noteChanged();
}

void MainWindow::copyAllNotes()
{
    // The notes as last stored: what is typed in the editor since then is not in it.
    QGuiApplication::clipboard()->setText(
            CodePage::active().decode(allNotesText(session.notes().lines())));
    withDialog([&] { dialogs->information(this, tr("All notes have been copied to clipboard.")); });
}

void MainWindow::startFind()
{
    session.restartSearch();
    const std::optional<QString> answer = withDialog([&] {
        return dialogs->inputText(this, appName(), tr("Please specify the text to find:"));
    });
    if (!answer || answer->isEmpty())
        return;
    const CodePage &codePage = CodePage::active();
    session.setSearchText(codePage.toEditorBytes(codePage.filterInput(*answer)));
    findNext();
}

void MainWindow::findAgain()
{
    if (session.searchText().empty())
        startFind();
    else
        findNext();
}

void MainWindow::showAllNotes()
{
    const int picked = withDialog(
            [&] { return dialogs->showAllNotes(this, session.notes().lines()); });
    if (picked < 0)
        return;
    session.pick(std::size_t(picked), editorBytes());
    showCurrentNote();
}

void MainWindow::askToQuit()
{
    tellUntoldNow();
    if (!withDialog([&] {
            return dialogs->confirm(this, tr("Are you sure to quit %1?").arg(appName()));
        }))
        return;
    storeCurrentNote();
    // Ending now would throw the typing away: the window stays, the save is tried again by
    // itself, and the user can free space and quit once more.
    if (keeper.saveToQuit())
        QCoreApplication::exit(0);
}

void MainWindow::insertDateLine()
{
    if (keeper.readOnly())
        return;
    const QString stamp = dateStampText(QDateTime::currentDateTime(), QLocale::system(),
                                        CodePage::active());
    ui->Memo->appendAtEnd(dateLineAddition(ui->Memo->editorText(), stamp));
}
