/*
 * Measures captions, sample texts and present cell texts in the grid's font and widens the columns
 * that are too narrow for the largest of them.
 */
#include "gui/program/ColumnWidths.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

void FitColumns(QTableWidget* grid, const QList<QStringList>& widest) {
    const QFontMetrics metrics(grid->font());
    // The cell's margins on both sides, as the item view draws its text.
    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Qt reports a hidden column's width as 0, so it would otherwise count as too narrow on
        // every call.
        if (grid->isColumnHidden(c)) continue;
        int needed = grid->horizontalHeader()->sectionSizeHint(c);
        if (c < widest.size())
            for (const QString& text : widest[c])
                needed = std::max(needed, metrics.horizontalAdvance(text) + padding);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c))
                needed = std::max(needed, metrics.horizontalAdvance(item->text()) + padding);
        if (grid->columnWidth(c) < needed) grid->setColumnWidth(c, needed);
    }
}
