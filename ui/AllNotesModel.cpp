/*
 * Serves the note lines to a view as a two-column table without storing any rows. A request for a
 * cell builds its row from the lines, then answers with the note's number, a spoken form of the
 * mark or the decoded text, depending on the role.
 */
#include "AllNotesModel.h"

#include "CodePage.h"
#include "NoteViews.h"

namespace {

// ColumnCount stays last, so that it equals the number of columns before it.
enum Column { MarkColumn, NoteColumn, ColumnCount };

// A bare "!" or nothing says little when spoken: with it a screen reader reads a row as
// "3, priority, text", the note's number and its priority first.
QString spokenMark(const AllNotesRow &row)
{
    const QString number = QString::number(row.number);
    return row.mark.empty() ? number : number + AllNotesModel::tr(", priority");
}

} // namespace

AllNotesModel::AllNotesModel(NoteLines notes, QObject *parent)
    : QAbstractTableModel(parent), notes(notes)
{ }

int AllNotesModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows: a valid parent is a cell and has none.
    return parent.isValid() ? 0 : int(notes.size());
}

int AllNotesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AllNotesModel::data(const QModelIndex &index, int role) const
{
    // The note column gives no accessible text of its own, so Qt's accessibility falls back to its
    // display text.
    const bool spoken = role == Qt::AccessibleTextRole && index.column() == MarkColumn;
    if (!index.isValid() || (role != Qt::DisplayRole && role != NumberRole && !spoken))
        return {};
    const AllNotesRow row = allNotesRowAt(notes, std::size_t(index.row()));
    if (role == NumberRole)
        return qulonglong(row.number);
    if (spoken)
        return spokenMark(row);
    return CodePage::active().decode(index.column() == MarkColumn ? row.mark : row.text);
}

QVariant AllNotesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == MarkColumn ? QStringLiteral("#") : tr("Note");
}
