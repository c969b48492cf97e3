/*
 * Keeps the texts of the competitor grid and brings them up to date one row per call.
 * CompGridRowText turns a competitor into cell texts; RefreshRow compares them with the stored
 * cells and reports the row, columns and row counts concerned, so a caller need repaint no more
 * than that. CompDisplayed carries the position from call to call: it steps through rows 1 to
 * NumComps, and one further call settles the row count and sets it back to 0. Row 0 holds the
 * headers.
 */
#include "app/CompGridRows.h"

#include "data/Lib.h"
#include "data/TamselLib.h"

PointsColumnUse PointsColumn = PointsColumnUse::Points;

namespace {

// Columns 0 to 7 are the same in both modes; race-of-champions mode replaces the last five.
constexpr std::array<CompGridColumn, 8> PersonColumns = {{{"Bib", 55},
                                                          {"   Name", 100},
                                                          {"Hometown", 70},
                                                          {" Zip", 40},
                                                          {"Birthdate", 50},
                                                          {"Age", 30},
                                                          {" Sex", 30},
                                                          {"Runs", 30}}};
constexpr std::array<CompGridColumn, 5> ResultColumns = {
    {{"  Best", 80}, {"Handicap", 50}, {"Medal", 40}, {"Improvement", 105}, {"VLM Points", 70}}};
constexpr std::array<CompGridColumn, 5> RocColumns = {
    {{" Group", 65}, {" Qualifying Group", 110}, {"ROC HC", 50}, {" Result", 60}, {"Disc. Time", 60}}};

// Evaluated at compile time for both tables, so a CompGridCols too small for the two parts is a
// compile error, not a write past the array.
constexpr std::array<CompGridColumn, CompGridCols> Columns(const std::array<CompGridColumn, 5>& last) {
    std::array<CompGridColumn, CompGridCols> all{};
    for (std::size_t c = 0; c < PersonColumns.size(); ++c)
        all[c] = PersonColumns[c];
    for (std::size_t c = 0; c < last.size(); ++c)
        all[PersonColumns.size() + c] = last[c];
    return all;
}
constexpr std::array<CompGridColumn, CompGridCols> NormalModeColumns = Columns(ResultColumns);
constexpr std::array<CompGridColumn, CompGridCols> RocModeColumns = Columns(RocColumns);

CompGridRowTexts HeaderRow(bool roc) {
    CompGridRowTexts row;
    const auto& columns = CompGridColumns(roc);
    for (int c = 0; c < CompGridCols; ++c)
        row[c] = columns[c].Header;
    return row;
}

} // namespace

const std::array<CompGridColumn, CompGridCols>& CompGridColumns(bool roc) {
    return roc ? RocModeColumns : NormalModeColumns;
}

// Reads the date as decimal digits, year first, and drops the century: 19870305 gives year 87,
// month 3, day 5 and the text "3/5/87". Zero means no date and gives an empty text.
std::string GridBirthDate(int32_t date) {
    if (date == 0) return "";
    int year = date / 10000 % 100;
    int month = date / 100 % 100;
    int day = date % 100;
    return std::to_string(month) + "/" + std::to_string(day) + "/" + IntToStrZero(year, 2);
}

CompGridRowTexts CompGridRowText(CompType& comp, bool /*roc*/) {
    CompGridRowTexts t;
    t[0] = comp.Bib;
    t[1] = CompDisplayName(comp);
    t[2] = CompHomeTown(comp);
    t[3] = comp.Zip;
    t[4] = GridBirthDate(comp.Birthdate);
    t[5] = IntToStrRightBlank(comp.Age, 4);
    // A zero Sex is replaced by a blank, as it would otherwise put a NUL character into the cell
    // text.
    t[6] = "   " + std::string(1, comp.Sex ? comp.Sex : ' ');
    t[7] = IntToStrRightBlank(TotalRuns(comp), 4);
    return t;
}

std::array<int, CompGridCols> CompGridColumnWidths(bool roc, int windowWidth) {
    std::array<int, CompGridCols> widths{};
    const auto& columns = CompGridColumns(roc);
    for (int c = 0; c < CompGridCols; ++c)
        widths[c] = columns[c].Width;
    // Only width beyond 800 is shared out, and the division's remainder goes one pixel each to the
    // leftmost columns. With 13 columns and a window of 830, the extra 30 gives every column 2 and
    // the first four one more: 26 + 4 = 30.
    int extra = windowWidth - 800;
    if (extra > 0) {
        for (int c = 0; c < CompGridCols; ++c)
            widths[c] += extra / CompGridCols + (c < extra % CompGridCols ? 1 : 0);
    }
    return widths;
}

CompGridRows::CompGridRows() {
    Setup(false);
}

void CompGridRows::Setup(bool roc) {
    // One blank row stays under the header, the same minimum that RefreshRow keeps for a race
    // without competitors.
    cells_.assign(2, CompGridRowTexts{});
    cells_[0] = HeaderRow(roc);
}

void CompGridRows::SetRowCount(int rows) {
    cells_.resize(static_cast<std::size_t>(rows));
}

// Foretells the row count that the next RefreshRow will leave, changing nothing. Its branches must
// stay in step with that method. With 5 competitors all displayed and 9 rows, the answer is 6, or
// 7 while the move window shows.
int CompGridRows::NextRowCount(const RaceType& race, const CompGridContext& context) const {
    int i = CompDisplayed + 1;
    if (i <= race.NumComps) return RowCount() <= i ? i + 1 : RowCount();
    if (context.MoveWindowShowing) return race.NumComps + 2;
    if (RowCount() > race.NumComps + 1) return race.NumComps > 0 ? race.NumComps + 1 : 2;
    return RowCount();
}

CompGridStep CompGridRows::RefreshRow(RaceType& race, const CompGridContext& context) {
    CompGridStep step;
    step.OldRowCount = RowCount();
    int i = ++CompDisplayed;
    if (i <= race.NumComps) {
        if (RowCount() <= i) {
            SetRowCount(i + 1);
            // A selection is asked for only when the row is new to the grid, and not just after a
            // race was loaded or while a block is selected.
            if (!context.RaceJustLoaded && !context.BlockSelected) step.SelectRow = i;
        }
        CompGridRowTexts texts = CompGridRowText(race.Comps[i], context.Roc);
        // Taken after SetRowCount, because a resize may move the rows and leave an earlier
        // reference dangling.
        CompGridRowTexts& row = cells_[static_cast<std::size_t>(i)];
        step.Row = i;
        for (int c = 0; c < CompGridCols; ++c) {
            if (row[c] != texts[c]) {
                row[c] = std::move(texts[c]);
                // Bit c stands for column c: changes in columns 1 and 5 give 2 + 32 = 34.
                step.ChangedCols |= 1u << c;
            }
        }
    } else {
        // The pass is over, so the next call starts again at row 1.
        CompDisplayed = 0;
        if (context.MoveWindowShowing) {
            // An empty last row is the drop target after the last competitor.
            SetRowCount(race.NumComps + 2);
        } else if (RowCount() > race.NumComps + 1) {
            if (race.NumComps > 0) {
                SetRowCount(race.NumComps + 1);
            } else {
                SetRowCount(2);
                // Row 1 stays even with no competitors, so old texts in it must be blanked; the
                // flag is set only if there were some.
                if (cells_[1] != CompGridRowTexts{}) {
                    cells_[1] = CompGridRowTexts{};
                    step.RowOneCleared = true;
                }
            }
        }
    }
    step.NewRowCount = RowCount();
    return step;
}
