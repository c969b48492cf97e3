#pragma once
// The competitor grid of the main window as texts: one row per competitor slot 1..NumComps under a header
// row 0, refreshed five rows per tick in a round robin so that it follows every change of the race
// (editing, timing, imports, remote stations) without being told of it. The window shows these texts.

#include "core/race/Race.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int CompGridCols = 13;
using CompGridRowTexts = std::array<std::string, CompGridCols>;

struct CompGridColumn {
    const char* Header;
    int Width; // base width in pixels
};
// The columns of normal mode and of race-of-champions mode.
const std::array<CompGridColumn, CompGridCols>& CompGridColumns(bool roc);

// What the last column shows; one item of the "&Use for VLM Points Column" sub-menu is checked.
enum class PointsColumnUse {
    Points,
    SeriesLeagueTeam,
    SkiClubTeam,
    Discipline,
    Misc1,
    Misc2,
    Misc3,
    CombinedBest,
    CombinedSingle
};
extern PointsColumnUse PointsColumn;

// "3/5/98" for 19980305; empty for 0.
std::string GridBirthDate(int32_t date);
// The 13 texts of competitor `index` of the race.
CompGridRowTexts CompGridRowText(RaceType& race, int index, bool roc);

// Column widths for a window of the given width: the base widths, and every pixel beyond 800 given out one at
// a time to the columns in turn.
std::array<int, CompGridCols> CompGridColumnWidths(bool roc, int windowWidth);

// The state of one refresh step as the window sees it.
struct CompGridContext {
    bool Roc = false;
    bool MoveWindowShowing = false;
    // The operator's selection spans more than one row: a growing grid leaves it alone.
    bool BlockSelected = false;
    // The race was loaded less than 3 seconds ago: opening a race does not jump to its last row.
    bool RaceJustLoaded = false;
};

// What one step changed, for the window to repaint.
struct CompGridStep {
    int OldRowCount = 0;
    int NewRowCount = 0;
    int Row = 0;              // the row whose cells were compared, 0 = none
    uint32_t ChangedCols = 0; // bit c set: column c of Row was written
    int SelectRow = 0;        // select this new last row, 0 = leave the selection
    bool RowOneCleared = false;
};

class CompGridRows {
public:
    CompGridRows();
    // SetupCompGrid: two rows (the header and one empty row) and the headers of the mode.
    void Setup(bool roc);
    int RowCount() const { return static_cast<int>(cells_.size()); }
    const std::string& Cell(int col, int row) const { return cells_[static_cast<std::size_t>(row)][col]; }
    // The row count that the next RefreshRow will leave, so that a view can announce the change before it.
    int NextRowCount(const RaceType& race, const CompGridContext& context) const;
    // RefreshCompGridRow: the next slot of the round robin.
    CompGridStep RefreshRow(RaceType& race, const CompGridContext& context);

    // The slot refreshed last; 0 starts a new round.
    int CompDisplayed = 0;

private:
    void SetRowCount(int rows);
    std::vector<CompGridRowTexts> cells_;
};
