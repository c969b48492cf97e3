/*
 * Lists the discounts in a two-column table that cannot be edited. The rows are fetched and the
 * table is filled in the constructor alone, so a window that is kept and reopened goes on showing
 * the values from the time it was made.
 */
#include "gui/program/ViewDiscountsForm.h"

#include "core/program/ViewerTables.h"
#include "platform/Cp1252.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TViewDiscountsForm::TViewDiscountsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ViewDiscountsForm"));
    setWindowTitle(QStringLiteral("View Discounts"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);

    const std::vector<DiscountViewRow> rows = DiscountViewRows();
    // The row count comes from the data, so an empty list leaves just the headings.
    auto* grid = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    grid->setObjectName(QStringLiteral("DiscountGrid"));
    grid->setHorizontalHeaderLabels({FromCp1252(DiscountViewHeadings[0]), FromCp1252(DiscountViewHeadings[1])});
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(1, 50);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    // Without this a double click would open a cell for typing, though nothing here reads the
    // cells back.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // setItem hands the new item to the table, which deletes it; description and discount of a
        // row come from the same entry.
        grid->setItem(r, 0, new QTableWidgetItem(FromCp1252(rows[static_cast<std::size_t>(r)].Description)));
        grid->setItem(r, 1, new QTableWidgetItem(FromCp1252(rows[static_cast<std::size_t>(r)].Discount)));
    }
    grid->setMinimumSize(270, 240);
    layout->addWidget(grid);
    layout->addWidget(new QLabel(QStringLiteral("Discounts are applied only when the medal is determined"), this));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
