/*
 * Shows the notes as a table in a dialog and turns a double-click on a row into the index of a
 * note. Showing it clears the earlier pick; a double-click stores the new one and accepts, after
 * which the caller reads it.
 */
#include "AllNotesFrm.h"

#include "AllNotesModel.h"
#include "WindowPlacement.h"
#include "ui_AllNotesFrm.h"

#include <QShowEvent>

namespace {

constexpr int MarkColumnWidth = 20;
constexpr int NoteColumnWidth = 450;

} // namespace

TAllNotesForm::TAllNotesForm(std::span<const std::string> notes, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TAllNotesForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ui->lvAllNotes->setModel(new AllNotesModel(notes, this));
    ui->lvAllNotes->horizontalHeader()->resizeSection(0, MarkColumnWidth);
    ui->lvAllNotes->horizontalHeader()->resizeSection(1, NoteColumnWidth);

    connect(ui->lvAllNotes, &ReportView::viewDoubleClicked, this,
            &TAllNotesForm::lvAllNotesDblClick);
}

TAllNotesForm::~TAllNotesForm() = default;

void TAllNotesForm::showEvent(QShowEvent *event)
{
    // A spontaneous show, such as a restore by the window system, must neither drop the pick nor
    // move the window.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TAllNotesForm::FormShow()
{
    selectedIndex = -1;
    CentreOnScreen(this);
}

void TAllNotesForm::lvAllNotesDblClick()
{
    const QModelIndexList rows = ui->lvAllNotes->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // NumberRole counts from 1: note 3 gives index 2.
    selectedIndex = rows.front().data(AllNotesModel::NumberRole).toInt() - 1;
    accept();
}
