#include "AllNotesDialog.h"

#include "AllNotesModel.h"
#include "WindowPlacement.h"
#include "ui_AllNotesDialog.h"

#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int MarkColumnWidth = 20;
constexpr int NoteColumnWidth = 450;

} // namespace

AllNotesDialog::AllNotesDialog(NoteLines notes, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AllNotesDialog>())
{
    ui->setupUi(this);
    mirrorForRightToLeft(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ui->lvAllNotes->setModel(new AllNotesModel(notes, this));
    ui->lvAllNotes->horizontalHeader()->resizeSection(0, MarkColumnWidth);
    ui->lvAllNotes->horizontalHeader()->resizeSection(1, NoteColumnWidth);

    connect(ui->lvAllNotes, &ReportView::viewDoubleClicked, this, &AllNotesDialog::pickSelectedRow);
    ui->lvAllNotes->installEventFilter(this);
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

bool AllNotesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lvAllNotes && event->type() == QEvent::KeyPress
        && listKeyPressed(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Enter picks as the double-click does. The list gives its first row the focus without selecting
// it, and a screen reader has read that row out: the first Up or Down selects it rather than
// leaving it, so even a single row can be picked with the arrow keys. Home and End go to the
// first and the last note, as in any list, not to the ends of the row. Every other key, Escape
// among them, goes its usual way.
bool AllNotesDialog::listKeyPressed(const QKeyEvent *key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    ReportView *list = ui->lvAllNotes;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pickSelectedRow();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (list->selectionModel()->hasSelection() || !list->currentIndex().isValid())
            return false;
        list->selectionModel()->select(list->currentIndex(), QItemSelectionModel::ClearAndSelect
                                                                     | QItemSelectionModel::Rows);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (const int rows = list->model()->rowCount(); rows > 0)
            list->setCurrentIndex(list->model()->index(key->key() == Qt::Key_Home ? 0 : rows - 1,
                                                       std::max(list->currentIndex().column(), 0)));
        return true;
    default:
        return false;
    }
}

void AllNotesDialog::pickSelectedRow()
{
    const QModelIndexList rows = ui->lvAllNotes->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    pickedIndex = rows.front().data(AllNotesModel::NumberRole).toInt() - 1;
    accept();
}
