#pragma once
// One list of a timing screen as data: rows and columns of text, numbered from 0 as the screen shows them,
// with the selected cell. The screen paints what is here; the timing logic reads and moves the bibs.

#include <cstdint>
#include <string>
#include <vector>

class TimingGrid {
public:
    TimingGrid(int cols, int rows);

    int ColCount() const { return cols_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Rows are added blank or taken away from the bottom; at least one row stays.
    void SetRowCount(int rows);
    void SetColCount(int cols);

    // A cell outside the grid throws RangeError.
    const std::string& Cell(int col, int row) const;
    // Writes only when the text differs, so the screen repaints only what changed.
    void SetCell(int col, int row, const std::string& text);
    const std::string& Bib(int row) const { return Cell(0, row); }
    void SetBib(int row, const std::string& bib) { SetCell(0, row, bib); }

    // Row `to` takes every cell of row `from`.
    void CopyRow(int from, int to);
    // Rows a and b change places.
    void SwapRows(int a, int b);
    void ClearRow(int row);
    void ClearAll();

    // Counts the writes that changed a cell and the changes of size.
    int64_t Changes() const { return changes_; }

    int Row = 0; // the selected cell
    int Col = 0;

private:
    void Check(int col, int row) const;

    int cols_;
    std::vector<std::vector<std::string>> rows_;
    int64_t changes_ = 0;
};
