#pragma once
// Grid columns as wide as the widest value they can hold, in the font the grid shows, so that no time, bib or
// place is cut.

#include <QStringList>

class QTableWidget;

// Widens every column of the grid that is narrower than its caption, the texts it holds now, or the widest
// of `widest` (one list per column, from column 0; missing lists count as empty). Never narrows a column.
void FitColumns(QTableWidget* grid, const QList<QStringList>& widest = {});
