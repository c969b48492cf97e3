/*
 * Shows a handicap table in a grid without headers. The constructor lays out the empty grid, and
 * each exec() fills the caption and cells for the current TableOffset, so one window can show
 * different tables in turn.
 */
#include "gui/program/ViewNewHandicapsForm.h"

#include "core/program/ViewerTables.h"
#include "platform/Cp1252.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TViewNewHandicapsForm::TViewNewHandicapsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ViewNewHandicapsForm"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    handicapGrid_ = new QTableWidget(HandicapTableRows, HandicapTableColumns, this);
    handicapGrid_->setObjectName(QStringLiteral("HandicapGrid"));
    handicapGrid_->horizontalHeader()->hide();
    handicapGrid_->verticalHeader()->hide();
    handicapGrid_->horizontalHeader()->setDefaultSectionSize(103);
    handicapGrid_->verticalHeader()->setDefaultSectionSize(16);
    handicapGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for six columns of 103 pixels and all rows of 16, plus 4 in each direction: 6 * 103 + 4
    // is 622 wide.
    handicapGrid_->setMinimumSize(6 * 103 + 4, HandicapTableRows * 16 + 4);
    layout->addWidget(handicapGrid_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// TableOffset has to be set before the call; a change while the window is open shows only at the
// next exec().
int TViewNewHandicapsForm::exec() {
    setWindowTitle(FromCp1252(HandicapTableCaption(TableOffset)));
    const std::vector<HandicapTableRow> rows = HandicapTableCells(GS_SL, TableOffset);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < HandicapTableColumns; ++c) {
            auto* item =
                new QTableWidgetItem(FromCp1252(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // The first five rows are the fixed rows of the table.
            if (r < 5) item->setBackground(palette().button());
            // The grid takes ownership and deletes the item that was in the cell, so filling it
            // again leaves nothing behind.
            handicapGrid_->setItem(r, c, item);
        }
    return QDialog::exec();
}
