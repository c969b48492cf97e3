/*
 * Holds a rectangle of text cells, at least one column by one row, and counts real changes so that
 * a viewer can tell when to repaint. Cell writes go through SetCell, which checks the position and
 * skips equal text; copying, swapping and clearing rows are built on it and so inherit both rules.
 */
#include "core/timing/TimingGrid.h"

#include "core/race/Checked.h"

#include <algorithm>

TimingGrid::TimingGrid(int cols, int rows) : cols_(std::max(cols, 1)) {
    SetRowCount(rows);
}

void TimingGrid::SetRowCount(int rows) {
    rows = std::max(rows, 1);
    if (rows == RowCount()) return;
    // Rows that stay keep their text; new ones start as blank rows of the current width.
    rows_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols_)));
    ++changes_;
}

void TimingGrid::SetColCount(int cols) {
    cols = std::max(cols, 1);
    if (cols == cols_) return;
    cols_ = cols;
    // Each row is resized to keep the rectangle whole. Narrowing loses the cells on the right for
    // good.
    for (auto& row : rows_)
        row.resize(static_cast<std::size_t>(cols));
    ++changes_;
}

void TimingGrid::Check(int col, int row) const {
    if (col < 0 || col >= cols_ || row < 0 || row >= RowCount())
        throw RangeError("Grid index out of range: cell " + std::to_string(col) + "," + std::to_string(row) + " of " +
                         std::to_string(cols_) + "x" + std::to_string(RowCount()));
}

const std::string& TimingGrid::Cell(int col, int row) const {
    Check(col, row);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TimingGrid::SetCell(int col, int row, const std::string& text) {
    Check(col, row);
    std::string& cell = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (cell == text) return;
    cell = text;
    ++changes_;
}

void TimingGrid::CopyRow(int from, int to) {
    for (int col = 0; col < cols_; ++col)
        SetCell(col, to, Cell(col, from));
}

void TimingGrid::SwapRows(int a, int b) {
    for (int col = 0; col < cols_; ++col) {
        // This must be a copy: Cell returns a reference, and the next line overwrites that cell.
        // Swapping rows that differ in two columns counts four changes.
        std::string cell = Cell(col, a);
        SetCell(col, a, Cell(col, b));
        SetCell(col, b, cell);
    }
}

void TimingGrid::ClearRow(int row) {
    for (int col = 0; col < cols_; ++col)
        SetCell(col, row, "");
}

void TimingGrid::ClearAll() {
    for (int row = 0; row < RowCount(); ++row)
        ClearRow(row);
}
