/*
 * Builds the cell texts of the competitor grid and refreshes them one row per call. RefreshRow
 * moves CompDisplayed through 1 to NumComps, has CompGridRowText work out the whole row, and
 * reports just the columns whose text differs from the stored cells. The call after the last
 * competitor sets CompDisplayed back to 0 and corrects the number of rows. NextRowCount foretells
 * the row count that the next RefreshRow will leave, so the conditions in the two must stay the
 * same. Row 0 is the header, which Setup writes for the chosen mode.
 */
#include "core/competitors/CompGridRows.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/Places.h"
#include "core/race/PointsTables.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

// Chooses what the last column shows outside race-of-champions mode. PointsColumnText reads it for
// every row, while the header text stays the one in ResultColumns.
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

// Puts the eight shared columns at 0 to 7 and the five of the mode at 8 to 12, the same indexes
// the row functions write to. As the tables are constexpr, a CompGridCols too small for them stops
// the build.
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

// Takes the date as year, month and day digits: 19870305 gives 1987 % 100 = 87, month 3 and day 5,
// shown as "3/5/87". Zero means no date and gives an empty cell.
std::string GridBirthDate(int32_t date) {
    if (date == 0) return "";
    int year = date / 10000 % 100;
    int month = date / 100 % 100;
    int day = date % 100;
    return std::to_string(month) + "/" + std::to_string(day) + "/" + IntToStrZero(year, 2);
}

namespace {

std::string CourseText(int course) {
    return " " + CourseName(Defaults, course) + " Crs";
}

std::string TimeOrEmpty(int32_t time) {
    return time == NoTime ? "" : TrimBlanks(FormatTime(time, 12, 2));
}

std::string PointsColumnText(RaceType& race, CompType& comp) {
    switch (PointsColumn) {
    case PointsColumnUse::Points:
        return FormatScaled(CompPoints(race, comp), 7, 2) + "   ";
    case PointsColumnUse::SeriesLeagueTeam:
        return comp.TeamName[1];
    case PointsColumnUse::SkiClubTeam:
        return comp.TeamName[3];
    case PointsColumnUse::Discipline:
        return comp.Discipline == 'A' ? "" : DiscountName(comp.Discipline);
    case PointsColumnUse::Misc1:
        return comp.Misc[1];
    case PointsColumnUse::Misc2:
        return comp.Misc[2];
    case PointsColumnUse::Misc3:
        return comp.Misc[3];
    case PointsColumnUse::CombinedBest:
        return TimeOrEmpty(CombinedBestEachCourse(race, comp));
    case PointsColumnUse::CombinedSingle:
        return TimeOrEmpty(CombinedSingleCourse(race, comp));
    }
    // Reached only if PointsColumn holds a value outside the listed cases.
    return "";
}

// Without a best run the column shows the competitor's fastest run, or the first when none has a time: a
// failed run never hides a finished one.
void FastestRunTexts(RaceType& race, CompType& comp, CompGridRowTexts& t) {
    int total = TotalRuns(race, comp);
    if (total == 0) return;
    int fastest = 1;
    int32_t fastestTime = NoTime;
    for (int n = 1; n <= total; ++n) {
        // Zero and NoTime both fail this test, so runs without a time are passed over. Times of 0,
        // 45000 and 43000 pick run 3; of two equal times the earlier run stays.
        int32_t time = RunTimeAny(race, comp, n);
        if (time > 0 && time < fastestTime) {
            fastest = n;
            fastestTime = time;
        }
    }
    int course = 0, courseRunNo = 0;
    // n counts the runs of both courses together, while FormatRunTime needs the course and the
    // run's number on it.
    GetRunAny(race, comp, fastest, course, courseRunNo);
    t[8] = TrimBlanks(FormatRunTime(race, comp, courseRunNo, course)) + CourseText(course);
}

void ResultTexts(RaceType& race, CompType& comp, CompGridRowTexts& t) {
    int course = 0;
    int32_t time = 0, handicap = 0;
    char medal = 0;
    BestRun(race, comp, course, time, handicap, medal);
    // A time of 0 means there is no best run; handicap, medal and improvement then stay empty and
    // only the time column is filled.
    if (time == 0) {
        FastestRunTexts(race, comp, t);
    } else {
        t[8] = TrimBlanks(FormatTime(time, 12, 2)) + CourseText(course);
        t[9] = FormatHandicap(handicap, Defaults.HandicapAccuracy);
        t[10] = MedalName(medal);
        // Without an age, or with one of these medal codes, no next medal is worked out and the
        // improvement cell stays empty.
        const bool improves =
            comp.Age != 0 && medal != '-' && medal != ' ' && medal != 0 && medal != 'P' && medal != 'D';
        if (improves) {
            char next = ' ';
            int32_t improvement = ImprovementNeeded(race, time, race.Header.ParTime[course], comp.Age, comp.Sex,
                                                    comp.Discipline, medal, next, CourseGS_SL(race, course));
            t[11] = "-" + TrimBlanks(FormatTime(improvement, 10, 2)) + " for " + MedalName(next);
        }
    }
    t[12] = PointsColumnText(race, comp);
}

// Uses the first run on course 1 only. The place in brackets is added once that run has a time of
// at least 1, so a failed or unfinished run shows its text alone.
void RocTexts(RaceType& race, CompType& comp, int index, CompGridRowTexts& t) {
    t[8] = ROCGroupName(ROCGroup(comp));
    t[9] = comp.Misc[1];
    t[10] = FormatScaled(comp.ROCHC, 7, 3);
    if (CountRuns(race, comp, 1) > 0) {
        t[11] = TrimBlanks(FormatRunTime(race, comp, 1, 1));
        if (RunTime(race, comp, 1, 1) >= 1) t[11] += " (" + std::to_string(ROCPlaceByTime(race, comp, index)) + ")";
    }
    int32_t adjusted = ROCAdjustedTime(race, comp);
    if (adjusted != 0)
        t[12] = TrimBlanks(FormatTime(adjusted, 8, 2)) + " (" +
                std::to_string(ROCPlaceByAdjustedTime(race, comp, index)) + ")";
}

} // namespace

// The index counts from 1, as RefreshRow passes it, and is not checked here.
CompGridRowTexts CompGridRowText(RaceType& race, int index, bool roc) {
    CompType& comp = race.Comps[index];
    CompGridRowTexts t;
    t[0] = comp.Bib;
    t[1] = CompDisplayName(comp);
    t[2] = CompHomeTown(comp);
    t[3] = comp.Zip;
    t[4] = GridBirthDate(comp.Birthdate);
    t[5] = IntToStrRightBlank(comp.Age, 4);
    // An unset sex is a null character, which is replaced by a blank to keep it out of the cell
    // text.
    t[6] = "   " + std::string(1, comp.Sex ? comp.Sex : ' ');
    t[7] = IntToStrRightBlank(TotalRuns(race, comp), 4);
    if (roc)
        RocTexts(race, comp, index, t);
    else
        ResultTexts(race, comp, t);
    return t;
}

std::array<int, CompGridCols> CompGridColumnWidths(bool roc, int windowWidth) {
    std::array<int, CompGridCols> widths{};
    const auto& columns = CompGridColumns(roc);
    for (int c = 0; c < CompGridCols; ++c)
        widths[c] = columns[c].Width;
    // Width beyond 800 is shared out in whole pixels, and the remainder goes to the first columns.
    // With 13 columns and a window of 830, each gets 2 and the first four get 1 more, 30 in all.
    // Narrower windows keep the base widths.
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

// Leaves the header and one empty row. Since the old texts are gone, the next pass reports every
// cell that has text as changed, which a change of mode needs.
void CompGridRows::Setup(bool roc) {
    cells_.assign(2, CompGridRowTexts{});
    cells_[0] = HeaderRow(roc);
}

// Added rows start empty and removed rows lose their texts. The count must not be negative, as the
// cast would turn it into a huge size.
void CompGridRows::SetRowCount(int rows) {
    cells_.resize(static_cast<std::size_t>(rows));
}

// Changes nothing itself. When no competitors are left it still answers 2, because the grid keeps
// an empty row below the header.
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
    // With three competitors, calls one to three handle rows 1 to 3, and the fourth takes the else
    // branch and starts the round again.
    int i = ++CompDisplayed;
    if (i <= race.NumComps) {
        if (RowCount() <= i) {
            SetRowCount(i + 1);
            // A row that appears during normal work is offered for selection, but not while a race
            // is being loaded or a block is selected.
            if (!context.RaceJustLoaded && !context.BlockSelected) step.SelectRow = i;
        }
        CompGridRowTexts texts = CompGridRowText(race, i, context.Roc);
        // Taken after SetRowCount, because resizing can move the rows and leave an earlier
        // reference dangling.
        CompGridRowTexts& row = cells_[static_cast<std::size_t>(i)];
        step.Row = i;
        for (int c = 0; c < CompGridCols; ++c) {
            if (row[c] != texts[c]) {
                row[c] = std::move(texts[c]);
                // Bit c stands for column c: a change in Bib (0) and Age (5) gives 1 + 32 = 33.
                step.ChangedCols |= 1u << c;
            }
        }
    } else {
        CompDisplayed = 0;
        if (context.MoveWindowShowing) {
            // An empty last row is the drop target after the last competitor.
            SetRowCount(race.NumComps + 2);
        } else if (RowCount() > race.NumComps + 1) {
            // Rows left over from removed competitors are dropped at the end of the round, not at
            // the moment of removal.
            if (race.NumComps > 0) {
                SetRowCount(race.NumComps + 1);
            } else {
                SetRowCount(2);
                // Reported only if the row still had text, so an empty race does not ask for a
                // redraw on every round.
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
