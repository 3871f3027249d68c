#pragma once

#include "NoteLines.h"

#include <QAbstractTableModel>

// The rows of the all-notes list over borrowed note lines: the "#" column holds the priority
// mark, the "Note" column the note on one line. A row is built only when the view asks for it,
// so a list of any length opens at once. Screen readers read the "#" column as the note's number
// and priority.
class AllNotesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The 1-based number of the row's note.
    static constexpr int NumberRole = Qt::UserRole;

    AllNotesModel(NoteLines notes, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    NoteLines notes;
};
