/*
 * Holds the list handling and timing rules that the timing screens share. Racers enter the
 * on-course grid at the highest free row of 7, 5, 3 and 1 and move toward row 7 as others leave,
 * so the taken rows stay packed at the row 7 end. The finished and DNF lists instead run down from
 * row 1 and change their row count as bibs come and go. The functions keep no state of their own;
 * they change the grid, run or race handed to them. Times are milliseconds, and TimeSince is the
 * one place here that handles a run across midnight.
 */
#include "core/timing/CourseTiming.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/timing/TimingScreenSeams.h"

namespace {} // namespace

std::string FullTime(int32_t Ms, int Width, int Decimals) {
    // The first pass formats into 16 places to learn the real length. A text of 10 characters
    // asked for in a width of 8 comes back whole with 10; one of 7 is formatted again in a field
    // of 8.
    std::string whole = TrimBlanks(FormatTime(Ms, 16, Decimals));
    if (static_cast<int>(whole.size()) > Width) return whole;
    return FormatTime(Ms, Width, Decimals);
}

std::string TrimmedTime(int32_t Ms, int Width, int Decimals) {
    return TrimBlanks(FormatTime(Ms, Width, Decimals));
}

int32_t TimeSince(int32_t Earlier, int32_t Later) {
    // The subtraction is done in 64 bits so that it cannot overflow. A start at 86,390,000 and a
    // finish at 10,000 give -86,380,000, and adding a day makes that 20,000 ms. Equal times give
    // 0, not a whole day.
    int64_t d = static_cast<int64_t>(Later) - Earlier;
    if (d < 0) d += MsPerDay;
    return static_cast<int32_t>(d);
}

// ---- The on-course list ----

bool CourseFull(const TimingGrid& OnCourse) {
    // Row 1 is the last to be filled and the first to be emptied, so this one cell answers for the
    // whole list.
    return !OnCourse.Bib(LastCourseRow).empty();
}

bool BibOnCourse(const TimingGrid& OnCourse, const std::string& Bib) {
    // The blank rows between the racers are nobody.
    if (Bib.empty()) return false;
    for (int row = FirstCourseRow; row >= LastCourseRow; row -= 2)
        if (OnCourse.Bib(row) == Bib) return true;
    return false;
}

int PutOnCourse(TimingGrid& OnCourse, const std::string& Bib) {
    int row = FirstCourseRow;
    // The loop stops at row 1 without looking whether it is taken, and the row is then cleared. On
    // a full course the latest starter would be overwritten, so CourseFull has to be asked
    // beforehand.
    while (row != LastCourseRow && !OnCourse.Bib(row).empty())
        row -= 2;
    OnCourse.ClearRow(row);
    OnCourse.SetBib(row, Bib);
    return row;
}

void RemoveFromOnCourse(TimingGrid& OnCourse, const std::string& Bib) {
    for (int row = FirstCourseRow; row >= LastCourseRow; row -= 2) {
        if (OnCourse.Bib(row) != Bib) continue;
        // Works from the freed row down to row 1, so each row is copied before it is overwritten.
        // With A, B, C, D in rows 7, 5, 3, 1, removing B copies C to 5 and D to 3, then clears row
        // 1.
        for (int r = row; r > LastCourseRow; r -= 2)
            OnCourse.CopyRow(r - 2, r);
        OnCourse.ClearRow(LastCourseRow);
        return;
    }
}

// ---- The finished and DNF lists ----

void AddToFinished(TimingGrid& Finished, const std::string& Bib, int Row, int MaxRows) {
    if (Row < 1 || Row > MaxRows) return;
    // An empty list still has two rows, the titles and a blank one. The first finisher takes that
    // blank row, so the list does not grow for it.
    const bool onlyBlankRow = Finished.RowCount() == 2 && Finished.Bib(1).empty();
    if (!onlyBlankRow && Finished.RowCount() < MaxRows) Finished.SetRowCount(Finished.RowCount() + 1);
    if (Row >= Finished.RowCount()) return;
    // From the bottom up; with a full list the oldest finisher drops off.
    for (int r = Finished.RowCount() - 1; r > Row; --r)
        Finished.CopyRow(r - 1, r);
    Finished.ClearRow(Row);
    Finished.SetBib(Row, Bib);
}

void RemoveListedBib(TimingGrid& List, const std::string& Bib) {
    for (int row = 1; row < List.RowCount(); ++row) {
        if (List.Bib(row) != Bib) continue;
        RemoveListedRow(List, row);
        return;
    }
}

void RemoveListedRow(TimingGrid& List, int Row) {
    if (Row < 1 || Row >= List.RowCount()) return;
    // Moves up from the top so that no row is lost before it is copied. At two rows nothing moves
    // and row 1 is blanked instead, which is the empty state AddToFinished looks for.
    for (int r = Row; r < List.RowCount() - 1; ++r)
        List.CopyRow(r + 1, r);
    if (List.RowCount() > 2)
        List.SetRowCount(List.RowCount() - 1);
    else
        List.ClearRow(1);
}

// ---- Starts, finishes and elapsed times ----

std::string NextStartBib(const RaceType& race, const std::string& Bib) {
    // Tested before the lookup, because a forerunner found in the race would otherwise lead to
    // competitor 1. 'Y' is the last letter accepted, so the step ends at "FZ".
    if (Bib.size() == 2 && Bib[0] == 'F' && Bib[1] >= 'A' && Bib[1] <= 'Y')
        return std::string("F") + static_cast<char>(Bib[1] + 1);
    int i = 0;
    if (!FindCompByBib(race, Bib, i)) return "";
    // Forerunners and pacesetters live above the competitors: competitor 1 follows them, as it follows the last.
    return i + 1 > race.NumComps ? race.Comps[1].Bib.str() : race.Comps[i + 1].Bib.str();
}

std::string MinimumTimeText(int32_t MinimumTime) {
    if (MinimumTime == 0) return "Minimum Time: none";
    // An hour or more shows its hours; a shorter time keeps its minutes-and-seconds form.
    if (MinimumTime >= 3600000) return "Minimum Time: " + TrimBlanks(FormatTime(MinimumTime, 8, 0));
    return "Minimum Time: " + FormatTime(MinimumTime, 5, 0);
}

std::optional<std::string> FinishTooSoon(const RunType& Run, int32_t TOD, int32_t MinimumTime,
                                         const std::string& LinePrefix) {
    const int32_t elapsed = TimeSince(Run.StartTOD, TOD);
    // A minimum of 0 switches the check off, and a run of exactly the minimum counts.
    if (MinimumTime == 0 || elapsed >= MinimumTime) return std::nullopt;
    return LinePrefix + FormatTime(TOD, 12, 3) + " ignored, elapsed (" + TrimmedTime(elapsed, 12, 2) +
           ") less than minimum of " + TrimmedTime(MinimumTime, 12, 2);
}

void FinishRun(RunType& Run, int32_t TOD) {
    Run.FinishTOD = TOD;
    if (Run.Status != RunDSQ) Run.Status = RunFinished;
}

void SetElapsedRun(RunType& Run, int32_t Elapsed) {
    // The 1 ms is added at both ends and cancels out: an elapsed time of 62,340 is stored as 1 and
    // 62,341, and the difference is 62,340 again.
    Run.StartTOD = 1;
    Run.FinishTOD = Elapsed + 1;
    Run.Status = RunFinished;
}

std::string ImprovementText(RaceType& race, CompType& Comp, int RunNo, int Course, int32_t Handicap,
                            const std::string& Medal, int32_t Time) {
    if (Handicap == 0 || Medal == "Platinum" || Medal == "DBD") return "";
    char next = ' ';
    const int32_t need = ImprovementNeeded(race, Time, race.Header.ParTime[Course], Comp.Age, Comp.Sex, Comp.Discipline,
                                           RunMedalLetter(race, Comp, RunNo, Course), next, CourseGS_SL(race, Course));
    // Nothing to gain (no higher medal, or a racer without age or sex): no text rather than "- for".
    if (need <= 0) return "";
    return "    -" + TrimmedTime(need, 10, 2) + " for " + MedalName(next);
}

void ForgetChangedResultMark(CompType& Comp) {
    if (!Comp.LTRSent.empty() && Comp.LTRSent != Installed<LiveResultsMarks>::Get().LTResultRecord(Comp))
        Comp.LTRSent.clear();
}

// ---- Pacesetters, forerunners ----

int PacesetterNumber(const std::string& Bib) {
    if (Bib.empty() || Bib[0] != 'P') return 0;
    int32_t n = StrToIntSafe(Bib.substr(1));
    // The range check keeps the number usable as an index into the settings' pacesetter list: "P7"
    // gives 7, while "P0" gives 0 like any bib that is no pacesetter.
    return n >= 1 && n <= MaxPacesetters ? n : 0;
}

std::string StorePacesetterTime(RaceType& race, int Course, int N, int32_t Time) {
    HeaderType& header = race.Header;
    header.PacesetterNum[Course] = N;
    header.Pacesetter[Course] = Defaults.Pacesetter[N];
    header.PacesetterTime[Course] = Time;
    // Has to follow the three header assignments, since the par times are worked out from the race
    // they were just written to.
    SetParTimes(race);
    const PacesetterType& p = header.Pacesetter[Course];
    return "P" + PadRight(std::to_string(N), 3) + PadRight(p.Name, Course == 1 ? 24 : 16) +
           FormatScaled(p.Handicap, 5, 2);
}

void ClearTemporarySlots(RaceType& race) {
    for (int slot = MaxSlots; slot >= FirstTempSlot; --slot) {
        CompType& comp = race.Comps[slot];
        // A blank slot is skipped and does not end the loop, as used slots may lie on either side
        // of it. The runs go before the reset, because DeleteAllRuns needs the competitor that the
        // reset empties.
        if (comp.Bib.empty()) continue;
        DeleteAllRuns(race, comp);
        comp = CompType{};
    }
}
