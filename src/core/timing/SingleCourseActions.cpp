/*
 * Carries out what the operator does by hand on a timed course: start cell and chip entry,
 * keyboard impulses, false starts and finishes, undoing a DNF and the racer pop-up. It also reads
 * the minimum time and frames remote messages. A racer's place is held twice, as a bib in a grid
 * and as a run record in the race, so an action that moves him between lists has to change both.
 * On course the slots lie two rows apart, from LastCourseRow with the latest starter to
 * FirstCourseRow with the racer next to finish. The finished list has its newest entry in row 1.
 */
#include "core/timing/SingleCourseActions.h"
#include "core/race/CompEditorSeam.h"

#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <exception>
#include <limits>
#include <utility>

namespace {

using Busy = TimedCourse::Busy;

constexpr char Backspace = 8;
constexpr char Tab = 9;
constexpr char Enter = 13;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

RaceType& R(const TimedCourse& t) {
    return t.TimedRace();
}

// Gives null for an empty or unknown bib, which the callers test for. Otherwise the pointer leads
// into the race's own Comps array, so a change made through it is a change to the race.
CompType* Find(const TimedCourse& t, const std::string& bib) {
    int index = 0;
    if (bib.empty() || !FindCompByBib(R(t), bib, index)) return nullptr;
    return &R(t).Comps[index];
}

// A row takes another racer: every cell is his, none left from the racer before.
void PutRacer(TimedCourse& t, TimingList list, int row, const std::string& bib) {
    TimingGrid& grid = list == TimingList::Start      ? t.StartGrid()
                       : list == TimingList::OnCourse ? t.OnCourseGrid()
                                                      : t.FinishedGrid();
    grid.ClearRow(row);
    grid.SetBib(row, bib);
    t.FillCompRow(list, row, bib);
}

void Refill(TimedCourse& t, TimingList list, int row) {
    const TimingGrid& grid = list == TimingList::OnCourse ? t.OnCourseGrid() : t.FinishedGrid();
    t.FillCompRow(list, row, grid.Bib(row));
}

// Back on course, waiting for its finish impulse. The status is not "on course": the next finish sets it.
void Unfinished(RunType& run) {
    run.FinishTOD = 0;
    // A disqualified racer stays disqualified when his finish is taken away.
    if (run.Status != RunDSQ) run.Status = RunDNF;
}

// A new run of `to` that is `from`'s run, which is deleted: the run changes hands.
void HandOverRun(RaceType& race, CompType& from, int fromRunNo, CompType& to, int course) {
    // The copy is made by value before a run is added for the receiver, so it no longer depends on
    // the giver's record. The receiver gets the next number: with 2 runs on this course, this one
    // becomes his run 3.
    const RunType copied = *GetRun(race, from, fromRunNo, course);
    TakeRunFields(*GetRun(race, to, CountRuns(race, to, course) + 1, course), copied);
    DeleteRun(race, from, fromRunNo, course);
}

bool KeyboardImpulse(SingleCourseTiming& t, bool start) {
    if (t.BusyWorking()) {
        Prompt().Beep();
        return false;
    }
    Busy busy(t);
    // The time is read once, before ProcessStart or ProcessFinish runs, so their work does not add
    // to it.
    const int32_t now = TimeOfDayMs();
    try {
        if (start)
            t.ProcessStart(0, now, now);
        else
            t.ProcessFinish(0, now);
    } catch (const std::exception& e) {
        ShowError(e.what());
        return false;
    }
    return true;
}

} // namespace

// ---- Keys ----

StartKeyOutcome StartCellKey(char& key, int cellLength) {
    if (key == '~' || key == '!' || key == '@') return StartKeyOutcome::ChipEntry;
    // The letter is changed in the caller's key too, so 'a' reaches the cell as 'A', and the tests
    // below treat it as a capital.
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    const bool digitOrLetter = IsDigit(key) || IsCapital(key);
    if (digitOrLetter && cellLength >= StartCellLength) return StartKeyOutcome::Dropped;
    if (key == Backspace || key == Tab || digitOrLetter) return StartKeyOutcome::Typed;
    if (key == Enter) return StartKeyOutcome::Entered;
    return StartKeyOutcome::Dropped;
}

std::string StartCellAfterKey(std::string cell, char key) {
    if (key != Backspace)
        cell += key;
    else if (!cell.empty())
        cell.pop_back();
    return cell;
}

StartKeyOutcome StartGridKeyPress(SingleCourseTiming& t, char& key, int cellLength) {
    // The two impulse keys are dealt with before StartCellKey, which would drop them, and they
    // report Dropped so that they are not typed into the cell.
    if (key == '$') {
        KeyboardStart(t);
        return StartKeyOutcome::Dropped;
    }
    if (key == '%') {
        KeyboardFinish(t);
        return StartKeyOutcome::Dropped;
    }
    const StartKeyOutcome outcome = StartCellKey(key, cellLength);
    if (outcome == StartKeyOutcome::Typed) {
        // A letter typed behind one existing character hides the box. With "F" in the cell, 'a'
        // does it as well, because StartCellKey has already made it 'A'.
        if (t.PacesettersBoxVisible() && cellLength == 1 && IsCapital(key)) t.HidePacesettersBox();
    } else if (outcome == StartKeyOutcome::Entered) {
        if (t.BusyWorking()) return StartKeyOutcome::Dropped;
        t.StartGridEnter();
    }
    return outcome;
}

bool KeyboardStart(SingleCourseTiming& t) {
    return KeyboardImpulse(t, true);
}

bool KeyboardFinish(SingleCourseTiming& t) {
    return KeyboardImpulse(t, false);
}

// ---- False start, false finish, undo DNF ----

bool FalseStartButtonClick(TimedCourse& t) {
    if (t.BusyWorking() || t.OnCourseGrid().Bib(FirstCourseRow).empty()) return false;
    Busy busy(t);
    // Searches from the latest starter towards the finish. The test above found FirstCourseRow
    // filled, so the loop stops at a racer there at the latest.
    int row = LastCourseRow;
    while (row < FirstCourseRow && t.OnCourseGrid().Bib(row).empty())
        row += 2;
    const std::string bib = t.OnCourseGrid().Bib(row);
    CompType* comp = Find(t, bib);
    if (!comp) return false;
    const int runNo = CountRuns(R(t), *comp, t.CrsNumber());
    if (runNo >= 1) DeleteRun(R(t), *comp, runNo, t.CrsNumber());
    t.OnCourseGrid().ClearRow(row);
    t.StartGrid().SetBib(1, bib);
    t.StartGridExit();
    t.LogTiming("False start,  bib " + bib);
    t.ScoreboardNextToFinish();
    return true;
}

bool FalseFinishButtonClick(TimedCourse& t) {
    if (t.BusyWorking() || t.FinishedGrid().RowCount() < 2 || t.FinishedGrid().Bib(1).empty()) return false;
    // Four on course: moving them back would push the latest starter off the list.
    if (!t.OnCourseGrid().Bib(LastCourseRow).empty()) return false;
    Busy busy(t);
    const std::string bib = t.FinishedGrid().Bib(1);
    CompType* comp = Find(t, bib);
    if (!comp) return false;
    const int runNo = RunOfRow(t, PopUpFinishedList, bib);
    if (runNo == 0) return false;
    // Starts at the free last slot, so that each slot is read before the next step overwrites it.
    // In the other direction the racer next to finish would be copied into every slot.
    for (int row = LastCourseRow; row < FirstCourseRow; row += 2)
        t.OnCourseGrid().CopyRow(row + 2, row);
    PutRacer(t, TimingList::OnCourse, FirstCourseRow, bib);

    RunType& run = *GetRun(R(t), *comp, runNo, t.CrsNumber());
    // The run time has to be read before the finish is cleared, since it is compared below with
    // the pacesetter's stored time.
    const int32_t time = RunTime(R(t), *comp, runNo, t.CrsNumber());
    run.FinishTOD = 0;
    if (run.Status != RunDSQ) run.Status = RunOnCourse;
    // The pacesetter's time this finish set is no time: the par times go back to none.
    HeaderType& header = R(t).Header;
    const int n = PacesetterNumber(bib);
    // Only a pacesetter time equal to this run's time is removed; a different time of the same
    // pacesetter stays.
    if (n != 0 && header.PacesetterNum[t.CrsNumber()] == n && header.PacesetterTime[t.CrsNumber()] == time) {
        header.PacesetterTime[t.CrsNumber()] = 0;
        SetParTimes(R(t));
        t.ShowPacesetter();
    }
    t.RemoveFromFinished(bib);
    t.LogTiming("False finish, bib " + bib);
    t.ScoreboardNextToFinish();
    return true;
}

bool TrashGridClick(TimedCourse& t, int Row) {
    if (t.BusyWorking() || Row < 1 || Row >= t.TrashGrid().RowCount()) return false;
    Busy busy(t);
    const std::string bib = t.TrashBib(Row);
    // The slot at LastCourseRow must be empty, because putting the racer back shifts others one
    // slot towards it.
    if (!t.OnCourseGrid().Bib(LastCourseRow).empty() || bib.empty()) return false;
    if (Prompt().Message(MsgKind::Information, "Bib " + bib + "\r\r" + "Undo DNF and put back on course ?",
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    CompType* comp = Find(t, bib);
    if (!comp) return false;
    const int runNo = CountRuns(R(t), *comp, t.CrsNumber());
    if (runNo == 0) return false;
    RunType& run = *GetRun(R(t), *comp, runNo, t.CrsNumber());
    // The start time decides the racer's place among the others, so a run without one cannot be
    // put back.
    if (run.StartTOD == 0) return false;

    int row = FirstCourseRow;
    // Walks back from the finish and stops at a free slot or at a racer who started later. With
    // starts of 10:01 and 10:03 on course and 10:02 to be put back, it stops at the second slot:
    // 10:03 moves back one and 10:02 takes its place. If nothing stops it, row ends at
    // LastCourseRow, which was tested to be empty.
    for (; row > LastCourseRow; row -= 2) {
        const std::string other = t.OnCourseGrid().Bib(row);
        if (other.empty()) break;
        CompType* ahead = Find(t, other);
        const int aheadRun = ahead ? CountRuns(R(t), *ahead, t.CrsNumber()) : 0;
        if (aheadRun >= 1 && GetRun(R(t), *ahead, aheadRun, t.CrsNumber())->StartTOD > run.StartTOD) break;
    }
    // The racers from that row on move one slot away from the finish; row 1 is free.
    for (int r = LastCourseRow; r < row; r += 2)
        t.OnCourseGrid().CopyRow(r + 2, r);
    PutRacer(t, TimingList::OnCourse, row, bib);
    t.LogTiming("Undo DNF bib " + bib);
    run.Status = RunOnCourse;
    t.RemoveFromTrash(bib);
    t.ScoreboardNextToFinish();
    return true;
}

// ---- Chips and look-up ----

bool ChipEntered(TimedCourse& t, const std::string& Code) {
    const std::string code = TrimBlanks(Code);
    if (code.empty()) return false;
    if (t.BusyWorking()) {
        Prompt().Beep();
        return false;
    }
    RaceType& race = R(t);
    int found = 0;
    // The loops run to the end, so if two competitors carry the same chip, the one later in the
    // list is taken.
    for (int i = 1; i <= race.NumComps; ++i)
        for (int k = 1; k <= 4; ++k)
            if (race.Comps[i].ChipIDs[k] == code) found = i;
    if (found != 0) {
        t.StartGrid().SetBib(1, race.Comps[found].Bib);
        t.StartGridExit();
        return true;
    }
    if (race.NumComps >= MaxComps) {
        ShowError("Too many competitors!");
        return false;
    }
    // Nobody carries the chip: the operator registers its carrier, the chip already filled in.
    const int slot = race.NumComps + 1;
    // The entry is edited in place behind the last competitor while NumComps still leaves it out.
    // Cancelling blanks it again, and NumComps grows only after the editor has accepted it.
    CompType& comp = race.Comps[slot];
    comp = CompType{};
    comp.ChipIDs[1] = code;
    const int result = CompEditor().EditNewCompetitor(comp);
    if (result != CompEditorSeam::EditOK && result != CompEditorSeam::EditNewComp) {
        comp = CompType{};
        return false;
    }
    race.NumComps = slot;
    SetNeedsToBeSent(race);
    t.StartGrid().SetBib(1, comp.Bib);
    t.StartGridExit();
    if (result == CompEditorSeam::EditNewComp) CompEditor().NewCompCommand();
    return true;
}

bool EditCompetitor(RaceType& race, CompType& Comp) {
    const int result = CompEditor().EditNewCompetitor(Comp);
    if (result != CompEditorSeam::EditOK && result != CompEditorSeam::EditNewComp) return false;
    SetNeedsToBeSent(race);
    if (result == CompEditorSeam::EditNewComp) CompEditor().NewCompCommand();
    return true;
}

// Upper and lower case are treated alike. 0 can stand for "not found" because the competitors are
// numbered from 1.
int LookupBib(const RaceType& race, const std::string& Bib) {
    const std::string wanted = UpperCase(Bib);
    for (int i = 1; i <= race.NumComps; ++i)
        if (UpperCase(race.Comps[i].Bib) == wanted) return i;
    return 0;
}

// ---- The racer pop-up ----

int RunOfRow(const TimedCourse& t, int ListCode, const std::string& Bib) {
    CompType* comp = Find(t, Bib);
    if (!comp) return 0;
    const int count = CountRuns(R(t), *comp, t.CrsNumber());
    if (ListCode != PopUpFinishedList) return count;
    // A racer may have finished one run and be out on the next. With 3 runs, the third still
    // without a finish time and the second finished, his row in the finished list means run 2, not
    // 3.
    for (int n = count; n >= 1; --n) {
        const RunType& run = *GetRun(R(t), *comp, n, t.CrsNumber());
        if (run.FinishTOD != 0 && (run.Status == RunFinished || run.Status == RunDSQ)) return n;
    }
    return count;
}

PopUpEntries PreparePopUp(const TimedCourse& t, const PopUpTarget& target) {
    PopUpEntries e;
    const std::string& bib = target.Bib;
    e.Caption = "Bib - " + bib;
    e.DNF = e.DSQ = target.ListCode != PopUpStartList;
    if (target.ListCode != PopUpStartList) {
        CompType* comp = Find(t, bib);
        if (comp && target.RunNo >= 1 && GetRun(R(t), *comp, target.RunNo, t.CrsNumber())->Status == RunDSQ)
            e.DSQCaption = "Undo DS&Q";
    }
    // Bibs of up to three characters that start with F or P cannot be edited: "F1" and "P12" are
    // refused, "P123" is not.
    e.Edit = !((bib[0] == 'F' || bib[0] == 'P') && bib.size() <= 3);
    const int r = target.Row;
    if (target.ListCode == PopUpOnCourseList) {
        if (r != FirstCourseRow && r + 2 <= FirstCourseRow && !t.OnCourseGrid().Bib(r + 2).empty()) {
            e.PassedBib = true;
            e.PassedBibCaption = "&Passed bib " + t.OnCourseGrid().Bib(r + 2);
        }
        if (r != LastCourseRow && r - 2 >= 0 && !t.OnCourseGrid().Bib(r - 2).empty()) {
            e.PassedBy = true;
            e.PassedByCaption = "&Was passed by bib " + t.OnCourseGrid().Bib(r - 2);
        }
    } else if (target.ListCode == PopUpFinishedList) {
        // Behind the newest finisher comes the racer next to finish, who is still on course;
        // behind an older finisher comes the row above.
        const std::string behind = r == 1 ? t.OnCourseGrid().Bib(FirstCourseRow) : t.FinishedGrid().Bib(r - 1);
        if (!behind.empty()) {
            e.PassedBy = true;
            e.PassedByCaption = "&Was passed by bib " + behind;
        }
    }
    e.SwapWithStart = target.ListCode == PopUpOnCourseList || target.ListCode == PopUpFinishedList;
    e.SwapWithFinisher = (target.ListCode == PopUpStartList || target.ListCode == PopUpOnCourseList) &&
                         t.FinishedGrid().RowCount() > 1 && !t.FinishedGrid().Bib(1).empty();
    return e;
}

namespace {

void DNFAction(TimedCourse& t, const PopUpTarget& target, CompType& comp) {
    const int last = CountRuns(R(t), comp, t.CrsNumber());
    if (target.RunNo == 0 || target.RunNo == last) {
        t.DNF(target.Bib);
        return;
    }
    // A finished run of a racer who is out on a newer one: only the finished run is given up.
    const int32_t lastStatus = GetRun(R(t), comp, last, t.CrsNumber())->Status;
    // The newest run's status was saved before this call and is written back after it, so that run
    // keeps the state it had. The DNF is put on the clicked run alone.
    t.MoveToTrash(target.Bib);
    GetRun(R(t), comp, last, t.CrsNumber())->Status = lastStatus;
    GetRun(R(t), comp, target.RunNo, t.CrsNumber())->Status = RunDNF;
    t.LogTiming("DNF bib " + target.Bib);
    t.RemoveFromFinished(target.Bib);
    t.ScoreboardNextToFinish();
}

void DSQAction(TimedCourse& t, const PopUpTarget& target, CompType& comp) {
    if (target.RunNo == 0) return;
    RunType& run = *GetRun(R(t), comp, target.RunNo, t.CrsNumber());
    if (run.Status != RunDSQ) {
        run.Status = RunDSQ;
        t.LogTiming("DSQ to bib " + comp.Bib.str());
        return;
    }
    // The status before the disqualification is not kept in the run, so it is derived from the
    // list the racer was clicked in.
    run.Status = target.ListCode == PopUpOnCourseList ? RunOnCourse : RunFinished;
    t.LogTiming("Undo DSQ to bib " + comp.Bib.str());
}

void WasPassedBy(TimedCourse& t, const PopUpTarget& target, CompType& comp) {
    const int r = target.Row;
    if (target.ListCode == PopUpOnCourseList) {
        if (r == LastCourseRow || r < 2 || t.OnCourseGrid().Bib(r - 2).empty()) return;
        t.LogTiming("Bib " + target.Bib + " was passed by bib " + t.OnCourseGrid().Bib(r - 2));
        t.OnCourseGrid().SwapRows(r, r - 2);
        return;
    }
    if (target.ListCode != PopUpFinishedList || target.RunNo == 0) return;
    const std::string otherBib = r == 1 ? t.OnCourseGrid().Bib(FirstCourseRow) : t.FinishedGrid().Bib(r - 1);
    CompType* other = Find(t, otherBib);
    if (!other) return;
    const int otherRunNo = r == 1 ? CountRuns(R(t), *other, t.CrsNumber()) : RunOfRow(t, PopUpFinishedList, otherBib);
    if (otherRunNo == 0) return;
    t.LogTiming("Bib " + target.Bib + " was passed by bib " + otherBib);
    RunType& mine = *GetRun(R(t), comp, target.RunNo, t.CrsNumber());
    RunType& theirs = *GetRun(R(t), *other, otherRunNo, t.CrsNumber());
    if (r == 1) {
        // The racer next to finish crossed the line first: he takes the finish, the clicked one is next.
        FinishRun(theirs, mine.FinishTOD);
        // Clearing has to come after FinishRun, which takes its time from this run; in the other
        // order the other racer would finish at 0.
        Unfinished(mine);
        PutRacer(t, TimingList::Finished, 1, otherBib);
        PutRacer(t, TimingList::OnCourse, FirstCourseRow, target.Bib);
        return;
    }
    // The times change hands along with the rows. With the clicked racer at 10:05:10 in row 2 and
    // the other at 10:05:12 in row 1, the clicked one ends in row 1 with 10:05:12. Both rows are
    // refilled because their times are now different.
    std::swap(mine.FinishTOD, theirs.FinishTOD);
    t.FinishedGrid().SwapRows(r, r - 1);
    Refill(t, TimingList::Finished, r);
    Refill(t, TimingList::Finished, r - 1);
}

void SwapWithStart(TimedCourse& t, const PopUpTarget& target, CompType& comp) {
    const std::string starter = t.StartGrid().Bib(1);
    CompType* s = Find(t, starter);
    // The swap needs two different racers: one racer may stand in the start cell for his next run
    // and still be in the finished list.
    if (!s || s == &comp || target.RunNo == 0) return;
    t.LogTiming("Starter, bib " + starter + " swapped with bib " + target.Bib);
    HandOverRun(R(t), comp, target.RunNo, *s, t.CrsNumber());
    PutRacer(t, target.ListCode == PopUpOnCourseList ? TimingList::OnCourse : TimingList::Finished, target.Row,
             starter);
    t.StartGrid().SetBib(1, target.Bib);
}

void SwapWithFinisher(TimedCourse& t, const PopUpTarget& target, CompType& comp) {
    if (t.FinishedGrid().RowCount() < 2) return;
    const std::string finisher = t.FinishedGrid().Bib(1);
    CompType* f = Find(t, finisher);
    if (!f || f == &comp) return;
    const int finisherRunNo = RunOfRow(t, PopUpFinishedList, finisher);
    if (finisherRunNo == 0) return;
    // From the start list RunNo may be 0, since the finisher's run is handed over as a new one. On
    // course the racer's own run has to exist to receive the finish time.
    if (target.ListCode == PopUpOnCourseList && target.RunNo == 0) return;
    t.LogTiming("Finisher, bib " + finisher + " swapped with bib " + target.Bib);
    if (target.ListCode == PopUpOnCourseList) {
        RunType& theirs = *GetRun(R(t), *f, finisherRunNo, t.CrsNumber());
        FinishRun(*GetRun(R(t), comp, target.RunNo, t.CrsNumber()), theirs.FinishTOD);
        Unfinished(theirs);
        PutRacer(t, TimingList::OnCourse, target.Row, finisher);
    } else {
        HandOverRun(R(t), *f, finisherRunNo, comp, t.CrsNumber());
        t.StartGrid().SetBib(1, finisher);
    }
    PutRacer(t, TimingList::Finished, 1, target.Bib);
}

} // namespace

void CarryOutPopUpAction(TimedCourse& t, const PopUpTarget& target, int Action) {
    Busy busy(t);
    CompType* comp = Find(t, target.Bib);
    if (comp) {
        switch (Action) {
        case PopUpDNF:
            DNFAction(t, target, *comp);
            break;
        // The braces are needed: r is initialised here, and C++ does not let the later case labels
        // jump past that.
        case PopUpPassedBib: {
            const int r = target.Row;
            if (target.ListCode != PopUpOnCourseList || r + 2 > FirstCourseRow || t.OnCourseGrid().Bib(r + 2).empty())
                break;
            t.LogTiming("Bib " + target.Bib + " passed bib " + t.OnCourseGrid().Bib(r + 2));
            t.OnCourseGrid().SwapRows(r, r + 2);
            t.ScoreboardNextToFinish();
            break;
        }
        case PopUpWasPassedBy:
            WasPassedBy(t, target, *comp);
            t.ScoreboardNextToFinish();
            break;
        case PopUpSwapWithStart:
            SwapWithStart(t, target, *comp);
            t.ScoreboardNextToFinish();
            break;
        case PopUpSwapWithFinisher:
            SwapWithFinisher(t, target, *comp);
            t.ScoreboardNextToFinish();
            break;
        case PopUpDSQ:
            DSQAction(t, target, *comp);
            break;
        case PopUpEdit:
            EditCompetitor(t.TimedRace(), *comp);
            break;
        default:
            break;
        }
    }
    // These last steps run after each action, and for an unknown bib too. The ignore flag is up
    // while Row is set, so that the change is not taken for a click on the finished list.
    t.StartGridExit();
    t.SetIgnoreFinishedGridClick(true);
    t.FinishedGrid().Row = 0;
    t.SetIgnoreFinishedGridClick(false);
}

// ---- Minimum time ----

namespace {

// Digits, optionally a point and up to three digits of fractions, into ms; false for anything else.
bool ReadSeconds(const std::string& text, int64_t& ms) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // One of the two parts may be missing: "5." is 5000 ms and ".5" is 500 ms, but a lone point is
    // refused.
    if (whole.empty() && fraction.empty()) return false;
    // Nine digits times 1000 stay well inside int64_t. A fourth fraction digit is refused, not
    // rounded.
    if (whole.size() > 9 || fraction.size() > 3) return false;
    int64_t value = 0;
    for (char c : whole) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    int64_t frac = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Missing digits count as 0, so the fraction of "2.5" is 500 ms and not 5.
        const char c = i < fraction.size() ? fraction[i] : '0';
        if (!IsDigit(c)) return false;
        frac = frac * 10 + (c - '0');
    }
    ms = value * 1000 + frac;
    return true;
}

} // namespace

bool ReadMinimumTime(const std::string& Text, int32_t& Ms) {
    const std::string text = TrimBlanks(Text);
    // An empty text is valid and means 0. When the function returns false, Ms is left unchanged.
    if (text.empty()) {
        Ms = 0;
        return true;
    }
    int64_t total = 0;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        if (!ReadSeconds(text, total)) return false;
    } else {
        const std::string minutes = text.substr(0, colon);
        if (minutes.empty() || minutes.size() > 6) return false;
        int64_t m = 0;
        for (char c : minutes) {
            if (!IsDigit(c)) return false;
            m = m * 10 + (c - '0');
        }
        int64_t seconds = 0;
        if (!ReadSeconds(text.substr(colon + 1), seconds)) return false;
        // For "1:02.5" m is 1 and seconds is 2500, so total is 62500. Seconds above 59 are
        // accepted: "1:75" gives 135000.
        total = m * 60000 + seconds;
    }
    // A run lasts less than a day: a minimum of a day or more would refuse every finish.
    if (total >= MsPerDay) return false;
    Ms = static_cast<int32_t>(total);
    return true;
}

// ---- Remote registration ----

std::string RemoteMessageFrame(const std::string& Text) {
    std::string escaped;
    // Each character is replaced once in a single pass, so the ampersand of an inserted entity is
    // not escaped again. A line break becomes a blank, and a CR LF pair becomes two.
    for (char c : Text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '\r':
        case '\n':
            escaped += ' ';
            break;
        default:
            escaped += c;
        }
    }
    return "<ToRemote>\r<Message>" + escaped + "</Message>\r</ToRemote>\r\n";
}
