#pragma once
// The competitor grid's rows as a table model: grid row r (1..) is model row r - 1, the grid's header row is
// the view's header. Only what a refresh step changed is announced to the view.

#include "core/competitors/CompGridRows.h"

#include <QAbstractTableModel>

class CompGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CompGridModel(QObject* parent = nullptr);

    CompGridRows& Rows() { return rows_; }
    // SetupCompGrid.
    void Setup(bool roc);
    // One step of the round robin; returns what it changed.
    CompGridStep RefreshRow(const CompGridContext& context);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CompGridRows rows_;
};
