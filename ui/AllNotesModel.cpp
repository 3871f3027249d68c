#include "AllNotesModel.h"

#include "Cp1252.h"
#include "NoteViews.h"

namespace {

enum Column { MarkColumn, NoteColumn, ColumnCount };

} // namespace

AllNotesModel::AllNotesModel(NoteLines notes, QObject *parent)
    : QAbstractTableModel(parent), notes(notes)
{ }

int AllNotesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(notes.size());
}

int AllNotesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AllNotesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != NumberRole))
        return {};
    const AllNotesRow row = allNotesRowAt(notes, std::size_t(index.row()));
    if (role == NumberRole)
        return qulonglong(row.number);
    return Cp1252::decode(index.column() == MarkColumn ? row.mark : row.text);
}

QVariant AllNotesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == MarkColumn ? QStringLiteral("#") : QStringLiteral("Note");
}
