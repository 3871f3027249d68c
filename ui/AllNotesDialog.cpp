#include "AllNotesDialog.h"

#include "AllNotesModel.h"
#include "WindowPlacement.h"
#include "ui_AllNotesDialog.h"

#include <QShowEvent>

namespace {

constexpr int MarkColumnWidth = 20;
constexpr int NoteColumnWidth = 450;

} // namespace

AllNotesDialog::AllNotesDialog(NoteLines notes, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AllNotesDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ui->lvAllNotes->setModel(new AllNotesModel(notes, this));
    ui->lvAllNotes->horizontalHeader()->resizeSection(0, MarkColumnWidth);
    ui->lvAllNotes->horizontalHeader()->resizeSection(1, NoteColumnWidth);

    connect(ui->lvAllNotes, &ReportView::viewDoubleClicked, this, &AllNotesDialog::pickSelectedRow);
}

AllNotesDialog::~AllNotesDialog() = default;

void AllNotesDialog::showEvent(QShowEvent *event)
{
    // Each showing starts without a pick; a spontaneous show is only the window system's.
    if (!event->spontaneous()) {
        pickedIndex = -1;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void AllNotesDialog::pickSelectedRow()
{
    const QModelIndexList rows = ui->lvAllNotes->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    pickedIndex = rows.front().data(AllNotesModel::NumberRole).toInt() - 1;
    accept();
}
