/*
 * Turns a competitor's stored runs into editable text lines and back again. Load writes one line
 * per run and passes it through CheckTimes, which reads the typed text, sets Status, Ms and
 * CheckedText, and keeps one blank line at the end for the next entry. Store rebuilds the runs
 * from those checked fields and not from the text, so a text typed after the last CheckTimes is
 * not stored. The time-of-day entry puts its result and its two times into a line and then goes
 * through the same check.
 */
#include "core/competitors/CompEditorRuns.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/ScoreboardEngine.h"

#include <algorithm>

namespace {

std::string WithoutBlanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

std::string ResultText(int32_t ms) {
    return WithoutBlanks(FormatTime(ms, 10, 2));
}

// An empty text gives the null character, which CourseLetterOffered rejects, so a course without a
// name offers no letter.
char FirstLetter(const std::string& s) {
    return s.empty() ? '\0' : UpCase(s[0]);
}

void ClearDerived(TimesLine& line) {
    line.Handicap.clear();
    line.Medal.clear();
    line.Improvement.clear();
}

} // namespace

// Lines never becomes empty: RunLines() is its size minus one and the last element is the blank
// "new" line. The other methods index with both facts in mind.
void TimesGridModel::Reset() {
    Lines.assign(1, TimesLine{});
    TimesLabel.clear();
}

std::string TimesGridModel::LineNumberText(int line) const {
    return IsNewLine(line) ? "new" : std::to_string(line + 1);
}

// Any number other than 2 counts as course 1, the same rule Load uses for a run's course.
std::string TimesGridModel::CourseName(int course) {
    return course == 2 ? Defaults.Course2Name : Defaults.Course1Name;
}

bool TimesGridModel::CourseLetterOffered(char letter) const {
    const char c = UpCase(letter);
    return c != '\0' && (c == FirstLetter(CourseName(1)) || c == FirstLetter(CourseName(2)));
}

// The "new" line is allowed too, so its course can be chosen before a result is typed. Handicap,
// medal and improvement still belong to the former course until CheckTimes runs again.
bool TimesGridModel::TypeCourseLetter(int line, char letter) {
    if (line < 0 || line > RunLines() || !CourseLetterOffered(letter)) return false;
    const char c = UpCase(letter);
    const bool first = c == FirstLetter(CourseName(1));
    const bool second = c == FirstLetter(CourseName(2));
    TimesLine& l = Lines[static_cast<std::size_t>(line)];
    // With names such as "Red" and "Race" the letter R fits both, so each R flips the line: 1
    // becomes 2, then 1 again.
    if (first && second)
        l.Course = l.Course == 1 ? 2 : 1;
    else
        l.Course = first ? 1 : 2;
    return true;
}

bool TimesGridModel::ResultCharAccepted(char c) {
    const char u = UpCase(c);
    // The letters are those needed to spell DNF, DSQ, DNQ and DNS.
    return (u >= '0' && u <= '9') || u == ':' || u == '.' || u == 'D' || u == 'F' || u == 'N' || u == 'Q' || u == 'S';
}

void TimesGridModel::Load(const CompType& comp, const TimesScoring& scoring) {
    Reset();
    ForEachRun(race_, comp, [&](const RunType& run) {
        // The last line is blank here: Reset left one, and each pass of this loop ends by
        // appending another.
        TimesLine& line = Lines.back();
        line.Course = run.Course == 2 ? 2 : 1;
        line.StartTOD = run.StartTOD;
        line.FinishTOD = run.FinishTOD;
        line.ImportedLine = run.ImportedLine;
        if (run.Status == RunDNF) {
            line.Result = "DNF";
        } else if (run.Status == RunDSQ) {
            line.Result = "DSQ";
        } else if (run.Status == RunOnCourse || run.FinishTOD == 0) {
            // Still on its way down: shown, kept as it is, and not a result to edit.
            line.Status = RunOnCourse;
            line.Result = "on course";
            // CheckTimes recognises an untouched on-course line by Result being equal to
            // CheckedText, so both must be set together.
            line.CheckedText = line.Result;
            // CheckTimes is not called on this path, and it skips such lines without appending, so
            // the next blank line is added here. The append can move the vector's storage, so the
            // line reference must not be used after it.
            Lines.push_back(TimesLine{});
            return;
        } else {
            // LoadedMs keeps the elapsed time as the run gave it, while Ms is later read back from
            // the displayed text. Store compares the two to see whether the time was edited.
            line.LoadedMs = RunElapsedTime(run);
            line.Result = ResultText(line.LoadedMs);
        }
        CheckTimes(scoring);
    });
}

// Needs Status, Ms and Course to be set already, which is why CheckTimes calls it last for a
// finished line. The old texts are cleared first, so an early return leaves no medal from a
// previous time.
void TimesGridModel::Derive(TimesLine& line, const TimesScoring& scoring) const {
    ClearDerived(line);
    if (line.Status != RunFinished) return;
    const int course = line.Course;
    const int32_t par = race_.Header.ParTime[course];
    // A course without a par time has nothing to work a handicap from, so the medal and
    // improvement stay empty as well.
    if (par == 0) {
        line.Handicap = "no par";
        return;
    }
    const int32_t h = HandicapFromTime(race_, course, line.Ms);
    line.Handicap = FormatHandicap(h, Defaults.HandicapAccuracy);
    // Without an age the handicap still shows, but no medal can be looked up.
    if (scoring.Age < 1) return;
    MedalForHandicap(h, scoring.Age, scoring.Sex, scoring.Discipline, CourseGS_SL(race_, course), line.Medal);
    char next = ' ';
    const int32_t i = ImprovementNeeded(race_, line.Ms, par, scoring.Age, scoring.Sex, scoring.Discipline,
                                        FirstLetter(line.Medal), next, CourseGS_SL(race_, course));
    if (i != 0) line.Improvement = "-" + ResultText(i) + " for " + MedalName(next);
}

bool TimesGridModel::CheckTimes(const TimesScoring& scoring) {
    bool allRead = true;
    std::string refused;
    // A deleted line lets the next one move up into its place, so the index stays for the line that moved.
    for (std::size_t r = 0; r < Lines.size();) {
        TimesLine& line = Lines[r];
        if (line.Status == RunOnCourse && line.Result == line.CheckedText) {
            ++r;
            continue;
        }
        // The check works on a trimmed copy, so line.Result still holds the text as typed for the
        // warning and for the comparisons below.
        std::string res = TrimBlanks(line.Result);
        NormalizeResult(res);
        const bool typedSomething = !TrimBlanks(line.Result).empty();
        const std::string upper = UpperCase(TrimBlanks(line.Result));
        // DNQ and DNS are accepted without a warning but store no run: they go the same way as an
        // empty result.
        const bool countsEmpty = upper == "DNQ" || upper == "DNS";
        bool validTime = !res.empty() && res != "DNF" && res != "DSQ" && StrToIntSafe(res) > 0;
        if (typedSomething && !countsEmpty && res != "DNF" && res != "DSQ" && !validTime) {
            // Not a result: refused, and the line keeps what it read before.
            if (refused.empty()) refused = line.Result;
            allRead = false;
            line.Result = line.CheckedText;
            // A line that was never accepted has no earlier text to return to; it stays blank and
            // keeps its course.
            if (line.Result.empty() && line.Status == RunFree) {
                ++r;
                continue;
            }
            res = line.Result;
            NormalizeResult(res);
            validTime = !res.empty() && res != "DNF" && res != "DSQ" && StrToIntSafe(res) > 0;
        }
        const bool isNew = r + 1 == Lines.size();
        if (res.empty() || (!validTime && res != "DNF" && res != "DSQ")) {
            if (isNew) {
                // Everything but the course is dropped, so a course picked before the result
                // survives this check.
                const int course = line.Course;
                line = TimesLine{};
                line.Course = course;
                ++r;
            } else {
                Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(r));
            }
            continue;
        }
        if (res == "DNF" || res == "DSQ") {
            line.Status = res == "DNF" ? RunDNF : RunDSQ;
            line.Result = res;
            line.Ms = 0;
            ClearDerived(line);
        } else {
            line.Status = RunFinished;
            line.Ms = StrToIntSafe(res);
            // The text is rewritten from the time that was read, so different ways of typing one
            // time end up looking the same.
            line.Result = ResultText(line.Ms);
            Derive(line, scoring);
        }
        line.CheckedText = line.Result;
        // Filling the "new" line makes it a run line, so a fresh blank one must follow. The append
        // can invalidate the line reference, so it comes after the last use of it.
        if (isNew) Lines.push_back(TimesLine{});
        ++r;
    }
    if (!refused.empty()) ShowWarning("Invalid time, must be ssshh, sss.hh, m:ss.hh, dnf or dsq\r\r" + refused);
    return allRead;
}

// With lines on courses 1, 2, 1, 1 the last of them (index 3) is run 3 on course 1. The count must
// match the order in which Store creates runs, because TimeOfDayFor uses it to find the stored
// run.
int TimesGridModel::RunNumberOnCourse(int line) const {
    int n = 1;
    for (int r = 0; r < line && r < RunLines(); ++r)
        if (Lines[static_cast<std::size_t>(r)].Course == Lines[static_cast<std::size_t>(line)].Course) ++n;
    return n;
}

bool TimesGridModel::Store(CompType& comp) const {
    if (!Editable) return true;
    int needed = 0;
    for (int r = 0; r < RunLines(); ++r)
        if (Lines[static_cast<std::size_t>(r)].Status != RunFree) ++needed;
    // The competitor's own runs count as available because they are deleted before the new ones
    // are made. Three lines for someone with two runs therefore need just one free slot, and the
    // search stops once it is found.
    int available = TotalRuns(race_, comp);
    for (int i = 1; i <= MaxRuns && available < needed; ++i)
        if (race_.Runs[i].Status == RunFree) ++available;
    if (available < needed) {
        ShowError("Too many runs in this race: the times of this competitor cannot be stored");
        return false;
    }
    // Deleting comes only after the space check, so a refusal leaves the stored runs as they were.
    DeleteAllRuns(race_, comp);
    for (int r = 0; r < RunLines(); ++r) {
        const TimesLine& line = Lines[static_cast<std::size_t>(r)];
        if (line.Status == RunFree) continue;
        // Asking for one more than the present count on that course gives the next run, so runs
        // are numbered in line order.
        RunType* run = GetRun(race_, comp, CountRuns(race_, comp, line.Course) + 1, line.Course);
        run->Status = line.Status;
        run->StartTOD = 0;
        run->FinishTOD = 0;
        run->ImportedLine = line.ImportedLine;
        if (line.Status == RunOnCourse) {
            run->StartTOD = line.StartTOD;
        } else if (line.Status == RunFinished) {
            // A start of 1 marks a time whose start is unknown: 83450 ms is stored as start 1 and
            // finish 83451. TimeOfDayFor ignores starts below 2 for this reason.
            run->StartTOD = line.StartTOD != 0 ? line.StartTOD : 1;
            // A time as loaded or as set by its times of day keeps its finish to the millisecond.
            const bool asLoaded = line.LoadedMs >= 0 && line.LoadedMs == line.Ms;
            // Times of day can carry milliseconds that the result text lacks. A difference of
            // 83456 is cut to 83450, and if Ms is 83450 the exact finish is kept; an edited time
            // fails both tests and gets start plus Ms.
            const bool asTimed =
                line.FinishTOD > line.StartTOD && (line.FinishTOD - line.StartTOD) / 10 * 10 == line.Ms;
            const bool keep = line.StartTOD != 0 && (asLoaded || asTimed);
            run->FinishTOD = keep ? line.FinishTOD : run->StartTOD + line.Ms;
        }
    }
    return true;
}

void TimesGridModel::CourseCellSelected() {
    const std::string c1 = CourseName(1), c2 = CourseName(2);
    TimesLabel = "Course: type " + std::string(1, FirstLetter(c1)) + " for " + c1 + ", or " +
                 std::string(1, FirstLetter(c2)) + " for " + c2;
}

void TimesGridModel::ResultCellSelected() {
    TimesLabel = "Time as ssshh, sss.hh, m:ss.hh, dnf, dsq, leave blank to delete";
}

void TimesGridModel::GridLeft(const TimesScoring& scoring) {
    CheckTimes(scoring);
    TimesLabel = "to add a time fill in 'course' and 'result' on the 'new' line";
}

void TimeOfDayEntry::UpdateTODResult() {
    const auto read = [](const std::string& text, int32_t& tod, bool& invalid) {
        std::string t = TrimBlanks(text);
        invalid = false;
        // A blank text leaves the earlier time in place, whereas an unreadable one sets it to 0
        // and raises the flag.
        if (t.empty()) return;
        int32_t ms = 0;
        if (ParseTimeText(t, ms)) {
            tod = ms;
        } else {
            tod = 0;
            invalid = true;
        }
    };
    read(StartText, startTOD, InvalidStart);
    read(FinishText, finishTOD, InvalidFinish);
    // The finish must lie after the start, so a pair that crosses midnight gives "?". Otherwise
    // the difference is cut to hundredths, as in 83456 to 83450.
    Result = startTOD != 0 && finishTOD != 0 && finishTOD > startTOD
                 ? WithoutBlanks(FormatTime((finishTOD - startTOD) / 10 * 10, 10, 2))
                 : "?";
}

// Looks the run up in the race under the given bib, not in the line's own start and finish.
// Whenever no usable run is found the entry comes back blank. Result is still "?" even when times
// are filled in, so UpdateTODResult must run before ApplyTimeOfDay will accept it.
TimeOfDayEntry TimesGridModel::TimeOfDayFor(int line, const std::string& OriginalBib) const {
    TimeOfDayEntry entry;
    int index = 0;
    if (line < 0 || line > RunLines() || OriginalBib.empty() || !FindCompByBib(race_, OriginalBib, index)) return entry;
    const TimesLine& l = Lines[static_cast<std::size_t>(line)];
    if (TrimBlanks(l.Result).empty()) return entry;
    CompType& comp = race_.Comps[index];
    const int n = RunNumberOnCourse(line);
    if (CountRuns(race_, comp, l.Course) < n) return entry;
    const int32_t start = RunStart(race_, comp, n, l.Course), finish = RunFinish(race_, comp, n, l.Course);
    if (start < 2 || finish <= start) return entry;
    entry.startTOD = start;
    entry.finishTOD = finish;
    entry.StartText = WithoutBlanks(FormatTime(start, 12, 3));
    entry.FinishText = WithoutBlanks(FormatTime(finish, 12, 3));
    return entry;
}

void TimesGridModel::ApplyTimeOfDay(int line, const TimeOfDayEntry& entry, const TimesScoring& scoring) {
    // A competitor on course keeps his times, whichever way they would be entered.
    if (!Editable || line < 0 || line > RunLines() || entry.Result == "?") return;
    TimesLine& l = Lines[static_cast<std::size_t>(line)];
    l.Result = entry.Result;
    l.StartTOD = entry.startTOD;
    l.FinishTOD = entry.finishTOD;
    // The loaded time no longer applies; -1 makes Store judge the line by its new start and finish
    // alone.
    l.LoadedMs = -1;
    // Must follow the assignments above, since it reads Result and sets Status and Ms. On the
    // "new" line it also appends the next blank one, after which l may no longer be valid.
    CheckTimes(scoring);
}

bool TimesGridModel::SendToScoreboard(int line, const std::string& Bib) const {
    if (line < 0 || line > RunLines()) return false;
    const TimesLine& l = Lines[static_cast<std::size_t>(line)];
    std::string text = l.Result;
    int32_t t = 0;
    // The text is parsed as it reads now, not taken from the checked Ms, and a text that is no
    // time sends nothing.
    if (!ParseTimeText(text, t)) return false;
    const char medal = l.Medal.empty() || l.Medal == "none" ? '-' : l.Medal[0];
    Scoreboards().ResultToScoreboard(l.Course, Bib, 0, t, 1, medal);
    return true;
}
