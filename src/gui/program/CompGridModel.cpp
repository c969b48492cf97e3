/*
 * Feeds a table view from the rows that rows_ keeps for the global Race. Grid row 0 holds the
 * column captions, so each model row is one less than its grid row, and a refresh step brackets
 * row changes with the begin and end calls Qt requires.
 */
#include "gui/program/CompGridModel.h"

#include "platform/Cp1252.h"

CompGridModel::CompGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void CompGridModel::Setup(bool roc) {
    beginResetModel();
    rows_.Setup(roc);
    endResetModel();
}

CompGridStep CompGridModel::RefreshRow(const CompGridContext& context) {
    int before = rows_.RowCount();
    int after = rows_.NextRowCount(Race, context);
    // Qt must hear of a size change before it happens, so NextRowCount predicts it. Growing from 5
    // to 6 grid rows inserts model row 4, as both bounds give 4.
    if (after > before) beginInsertRows({}, before - 1, after - 2);
    if (after < before) beginRemoveRows({}, after - 1, before - 2);
    CompGridStep step = rows_.RefreshRow(Race, context);
    if (after > before) endInsertRows();
    if (after < before) endRemoveRows();
    // ChangedCols has one bit per column. Bits 2 and 4 announce columns 2 to 4, including the
    // unchanged 3. A zero mask must not enter, since the loops below stop at a set bit.
    if (step.Row > 0 && step.ChangedCols != 0) {
        int first = 0;
        while (!(step.ChangedCols & (1u << first)))
            ++first;
        int last = CompGridCols - 1;
        while (!(step.ChangedCols & (1u << last)))
            --last;
        emit dataChanged(index(step.Row - 1, first), index(step.Row - 1, last), {Qt::DisplayRole});
    }
    if (step.RowOneCleared) emit dataChanged(index(0, 0), index(0, CompGridCols - 1), {Qt::DisplayRole});
    return step;
}

int CompGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.RowCount() - 1;
}

int CompGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CompGridCols;
}

QVariant CompGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return FromCp1252(rows_.Cell(index.column(), index.row() + 1));
}

QVariant CompGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < CompGridCols)
        return FromCp1252(rows_.Cell(section, 0));
    return {};
}
