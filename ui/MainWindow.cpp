#include "MainWindow.h"

#include "Cp1252.h"
#include "DateStamp.h"
#include "NoteFormat.h"
#include "NoteViews.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QSessionManager>
#include <QShowEvent>
#include <QSystemTrayIcon>

#include <algorithm>

namespace {

const QColor PriorityColour(255, 255, 0);

QString appName()
{
    return QString::fromLatin1(AppName);
}

// Where the character at storedPosition (0-based) of a stored line lands in the editor text:
// the editor drops every PriorityMark and shows the pair TAB BS (CR LF once swapped) as one
// '\n', while a lone TAB or BS is a line break of its own.
int EditorPosition(std::string_view line, std::size_t storedPosition)
{
    int position = 0;
    bool afterTab = false;
    for (const char c : line.substr(0, storedPosition)) {
        if (c == PriorityMark)
            continue;
        if (!(afterTab && c == '\b'))
            ++position;
        afterTab = c == '\t';
    }
    return position;
}

} // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TForm1>())
    , dialogs(std::move(dialogs))
    , RxTrayIcon1(new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/vpagly.png")), this))
{
    ui->setupUi(this);

    connect(ui->btnPrev, &QPushButton::clicked, this, &TForm1::btnPrevClick);
    connect(ui->btnNext, &QPushButton::clicked, this, &TForm1::btnPrevClick);
    connect(ui->labelActNote, &ClickableLabel::clicked, this, &TForm1::labelActNoteClick);
    connect(ui->btnNewNote, &QPushButton::clicked, this, &TForm1::btnNewNoteClick);
    connect(ui->btnDelNote, &QPushButton::clicked, this, &TForm1::btnDelNoteClick);
    connect(ui->btnPriority, &QPushButton::clicked, this, &TForm1::btnPriorityClick);
    connect(ui->btnCopyAll, &QPushButton::clicked, this, &TForm1::btnCopyAllClick);
    connect(ui->btnFindStart, &QPushButton::clicked, this, &TForm1::btnFindStartClick);
    connect(ui->btnFindNext, &QPushButton::clicked, this, &TForm1::btnFindNextClick);
    connect(ui->btnShowAll, &QPushButton::clicked, this, &TForm1::btnShowAllClick);
    connect(ui->btnQuit, &QPushButton::clicked, this, &TForm1::btnQuitClick);
    connect(ui->PanelInsertDate, &ClickableLabel::clicked, this, &TForm1::PanelInsertDateClick);
    connect(RxTrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
                    RxTrayIcon1Click();
            });
}

TForm1::~TForm1()
{
    if (loaded)
        FormDestroy();
}

bool TForm1::FormCreate(const QString &firstArgument)
{
    if (const auto error = Notes.LoadNotes(firstArgument)) {
        // No window exists for the user yet, so the message stands on its own.
        dialogs->Message(nullptr,
                         QStringLiteral("Failed to load the \"%1\" file!").arg(error->fileName));
        return false;
    }
    loaded = true;
    // Only loaded notes can be stored and saved for the session or on the way out.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::SessionSaveRequest);
    qApp->installEventFilter(this);
    // Without a tray the close box minimises, which needs the minimise button.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowTitle(appName() + QStringLiteral(" - ") + Notes.NoteFileName());
    RxTrayIcon1->setToolTip(windowTitle());
    CurrentIndex = 0;
    return true;
}

void TForm1::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system (a restore, a desktop switch): the window
    // was visible all along, so the editor keeps what the user typed.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TForm1::hideEvent(QHideEvent *event)
{
    // A spontaneous hide is the window system minimising the window: the taskbar has it then.
    if (!event->spontaneous())
        FormHide();
    QWidget::hideEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing never ends the program: only "Q", a stop signal or the end of the session do.
    event->ignore();
    FormCloseQuery();
}

// The end of the session (and any other request to quit the application) arrives as a Quit
// event, which Qt would first turn into close requests that this window refuses.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Quit && watched == qApp) {
        TerminateApplication();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::RxTrayIcon1Click()
{
    showNormal();
    raise();
    activateWindow();
}

void TForm1::TerminateApplication()
{
    StoreCurrentNote();
    QCoreApplication::exit(0);
}

void TForm1::FormShow()
{
    if (!placed) {
        CentreOnScreen(this);
        placed = true;
    }
    ShowCurrentNote();
    RxTrayIcon1->hide();
}

void TForm1::FormHide()
{
    RxTrayIcon1->show();
}

void TForm1::FormCloseQuery()
{
    StoreCurrentNote();
    SaveNotesOrTell();
    // Without a notification area a hidden window could never be brought back, nor the program
    // quit: the taskbar keeps a minimised one within reach.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
        return;
    }
    // The tray went away since the start: window managers refuse to minimise a window that
    // offers no minimise button.
    if (!windowFlags().testFlag(Qt::WindowMinimizeButtonHint))
        setWindowFlag(Qt::WindowMinimizeButtonHint);
    showMinimized();
}

void TForm1::FormDestroy()
{
    SaveNotesOrTell();
}

// The session manager asks us to save, maybe only to store the session and go on: save, and
// neither refuse, hide nor quit. If the session then ends, the program ends and saves again.
void TForm1::SessionSaveRequest(QSessionManager &manager)
{
    StoreCurrentNote();
    // A message box would hold up the logout unless the session manager lets us talk.
    if (!SaveNotes() && manager.allowsInteraction())
        dialogs->Message(this, QStringLiteral("Failed to save pagly file!"));
}

void TForm1::SaveNotesOrTell()
{
    if (!SaveNotes())
        dialogs->Message(this, QStringLiteral("Failed to save pagly file!"));
}

bool TForm1::SaveNotes()
{
    const auto error = Notes.SaveNotes();
    if (error)
        qWarning("Cannot save %s: %s", qPrintable(error->fileName), qPrintable(error->reason));
    return !error;
}

void TForm1::ShowCurrentNote()
{
    const std::string text = ConvertNote(Notes.Line(CurrentIndex), false, CurrentPriority);
    ui->Memo->setPlainText(Cp1252::ToEditorText(text));
    ColourEditor();
    ui->labelActNote->setText(QStringLiteral("%1/%2").arg(CurrentIndex + 1).arg(Notes.Count()));
    ui->Memo->setFocus();
}

void TForm1::StoreCurrentNote()
{
    Notes.Replace(CurrentIndex, ConvertNote(Cp1252::FromEditorText(ui->Memo->EditorText()), true,
                                            CurrentPriority));
}

void TForm1::ColourEditor()
{
    QPalette palette = ui->Memo->palette();
    palette.setColor(QPalette::Base,
                     CurrentPriority == 1 ? PriorityColour
                                          : QApplication::palette(ui->Memo).color(QPalette::Base));
    ui->Memo->setPalette(palette);
}

void TForm1::FindNext()
{
    if (const auto hit = FindInNotes(Notes.Lines(), SearchText, SearchStart)) {
        CurrentIndex = hit->Index;
        SearchStart = hit->Index + 1;
        ShowCurrentNote();
        const std::string &line = Notes.Line(hit->Index);
        QTextCursor cursor = ui->Memo->textCursor();
        cursor.setPosition(EditorPosition(line, hit->Position - 1));
        cursor.setPosition(EditorPosition(line, hit->Position - 1 + SearchText.size()),
                           QTextCursor::KeepAnchor);
        ui->Memo->setTextCursor(cursor);
    } else {
        dialogs->Information(this, QStringLiteral("String \"%1\" was not found in notes!")
                                           .arg(Cp1252::Decode(SearchText)));
    }
    ui->Memo->setFocus();
}

void TForm1::btnPrevClick()
{
    StoreCurrentNote();
    const std::ptrdiff_t step = sender() == ui->btnNext ? 1 : -1;
    const std::ptrdiff_t last = std::ptrdiff_t(Notes.Count()) - 1;
    CurrentIndex = std::size_t(
            std::clamp(std::ptrdiff_t(CurrentIndex) + step, std::ptrdiff_t(0), last));
    ShowCurrentNote();
}

void TForm1::labelActNoteClick()
{
    StoreCurrentNote();
    CurrentIndex = Notes.Count() - 1;
    ShowCurrentNote();
}

void TForm1::btnNewNoteClick()
{
    StoreCurrentNote();
    Notes.AppendNewNote();
    CurrentIndex = Notes.Count() - 1;
    ShowCurrentNote();
}

void TForm1::btnDelNoteClick()
{
    if (Notes.Count() < 2
        || !dialogs->Confirm(this, QStringLiteral("Are you sure to delete the current note?")))
        return;
    Notes.Delete(CurrentIndex);
    CurrentIndex = 0;
    ShowCurrentNote();
}

void TForm1::btnPriorityClick()
{
    CurrentPriority = CurrentPriority == 1 ? 0 : 1;
    ColourEditor();
}

void TForm1::btnCopyAllClick()
{
    QGuiApplication::clipboard()->setText(Cp1252::Decode(AllNotesText(Notes.Lines())));
    dialogs->Information(this, QStringLiteral("All notes have been copied to clipboard."));
}

void TForm1::btnFindStartClick()
{
    SearchStart = 0;
    const std::optional<QString> answer = dialogs->InputText(
            this, appName(), QStringLiteral("Please specify the text to find:"));
    if (!answer || answer->isEmpty())
        return;
    SearchText = Cp1252::FromEditorText(Cp1252::FilterInput(*answer));
    FindNext();
}

void TForm1::btnFindNextClick()
{
    if (SearchText.empty())
        btnFindStartClick();
    else
        FindNext();
}

void TForm1::btnShowAllClick()
{
    const int selected = dialogs->ShowAllNotes(this, Notes.Lines());
    if (selected < 0)
        return;
    CurrentIndex = std::size_t(selected);
    ShowCurrentNote();
}

void TForm1::btnQuitClick()
{
    if (!dialogs->Confirm(this, QStringLiteral("Are you sure to quit %1?").arg(appName())))
        return;
    TerminateApplication();
}

void TForm1::PanelInsertDateClick()
{
    ui->Memo->AppendLine(DateStampText(QDateTime::currentDateTime(), QLocale::system()));
}
