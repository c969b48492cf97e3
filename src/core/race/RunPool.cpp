#include "core/race/RunPool.h"
#include "core/race/CompEditorSeam.h"

#include "core/race/HeaderPage.h"
#include "core/race/RawTimerData.h"
#include "core/race/TextAndTime.h"
#include "core/race/TimingLogPages.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/seams/RaceFileCatalog.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The slot after Index in a list; a slot that points to itself ends the list.
int NextRun(RaceType& race, int index) {
    int next = race.Runs[index].Next;
    return next == index ? 0 : next;
}

// Walks a competitor's run list in order, calling Visit(index, run) until it returns true; gives the index
// at which it stopped, or 0 at the end of the list. A slot that points to itself ends the list and is
// repaired. A second cursor runs ahead at twice the pace: it meets the first one inside a loop before the
// first one visits any slot twice, and the walk then stops with an error, having changed nothing. So no
// walk visits a slot twice or takes more steps than the pool has slots.
template <typename Visit> int WalkRuns(RaceType& race, const CompType& comp, Visit visit) {
    int index = comp.FirstRun;
    int ahead = index;
    while (index != 0) {
        RunType& run = race.Runs[index];
        if (visit(index, run)) return index;
        if (run.Next == index) {
            run.Next = 0;
            return 0;
        }
        for (int step = 0; step < 2 && ahead != 0; ++step)
            ahead = NextRun(race, ahead);
        index = run.Next;
        if (index != 0 && index == ahead)
            throw RangeError("Damaged run list of bib " + comp.Bib.str() + ": it runs in a circle");
    }
    return 0;
}

// The lowest free slot at or after From, which the caller knows has none free below it.
int LowestFreeRun(const RaceType& race, int from = 1) {
    for (int i = from < 1 ? 1 : from; i <= MaxRuns; ++i)
        if (race.Runs[i].Status == RunFree) return i;
    return 0;
}

// A new run on the course (status on course) in the lowest free slot from From, linked after Last (0: the
// competitor has no runs).
int LinkFreshRun(RaceType& race, CompType& comp, int last, int course, int from) {
    int fresh = LowestFreeRun(race, from);
    if (fresh == 0) throw RangeError("Run pool full: all " + std::to_string(MaxRuns) + " runs are in use");
    if (last == 0)
        comp.FirstRun = fresh;
    else
        race.Runs[last].Next = fresh;
    RunType& run = race.Runs[fresh];
    run = RunType{};
    run.Status = RunOnCourse;
    run.Course = course;
    return fresh;
}

// The pool index of run N on the course, appending a new run when the course has fewer.
int GetRunIndex(RaceType& race, CompType& comp, int n, int course) {
    int wanted = n < 1 ? 1 : n;
    int count = 0;
    int last = 0;
    int found = WalkRuns(race, comp, [&](int index, const RunType& run) {
        last = index;
        return run.Course == course && ++count == wanted;
    });
    if (found != 0) return found;
    return LinkFreshRun(race, comp, last, course, 1);
}

// The N-th list entry whatever its course, with its number among the runs of its course; 0 when the list
// is shorter.
int GetRunAnyIndex(RaceType& race, const CompType& comp, int n, int& course, int& courseRunNo) {
    int position = 0;
    int found = WalkRuns(race, comp, [&](int, const RunType&) { return ++position == n; });
    if (found == 0) return 0;
    course = race.Runs[found].Course;
    courseRunNo = 0;
    WalkRuns(race, comp, [&](int index, const RunType& run) {
        if (run.Course == course) ++courseRunNo;
        return index == found;
    });
    return found;
}

int32_t ElapsedTime(const RunType& run) {
    if (run.FinishTOD == 0) return 0;
    int64_t elapsed = static_cast<int64_t>(run.FinishTOD) - run.StartTOD;
    // A finish before the start crossed midnight.
    if (elapsed < 0) elapsed += MsPerDay;
    elapsed = elapsed / 10 * 10;
    if (elapsed > std::numeric_limits<int32_t>::max() || elapsed < std::numeric_limits<int32_t>::min())
        throw std::overflow_error("Arithmetic overflow: run time of " + std::to_string(elapsed) + " ms");
    return static_cast<int32_t>(elapsed);
}

std::string FormatRun(const RunType& run, bool seconds) {
    switch (run.Status) {
    case RunDNF:
        return "     DNF";
    case RunDSQ:
        return "     DSQ";
    case RunFinished:
        return seconds ? FormatSecondsHundredths(ElapsedTime(run), 8) : FormatTime(ElapsedTime(run), 8, 2);
    default:
        return Spaces(8);
    }
}

// The highest free temporary slot (they fill from the top without gaps), 0 when all are in use.
int FreeTempSlot(RaceType& race) {
    for (int i = MaxSlots; i >= FirstTempSlot; --i)
        if (race.Comps[i].Bib.empty()) return i;
    return 0;
}

void NamePacesetter(CompType& comp, const std::string& bib, const PacesetterListType& pacesetters) {
    int32_t n = StrToIntSafe(bib.substr(1));
    if (n < 1 || n > MaxPacesetters) return;
    const std::string& name = pacesetters[n].Name;
    std::size_t blank = name.find(' ');
    if (blank == std::string::npos) {
        comp.LastName = name;
    } else {
        comp.FirstName = name.substr(0, blank);
        comp.LastName = name.substr(blank + 1);
    }
}

struct ResettingHeaderScope {
    ResettingHeaderScope() { ResettingHeader = true; }
    ~ResettingHeaderScope() { ResettingHeader = false; }
};

// Field by field: a whole fresh header (with its queue of 2,000 entries) is too large for the stack.
void ClearHeader(HeaderType& h) {
    if (&h == &Race.Header) ++RaceGeneration;
    h.PacesetterNum.Fill(0);
    h.Pacesetter.Fill(PacesetterType{});
    h.PacesetterTime.Fill(0);
    h.ParTime.Fill(0);
    h.LTID = 0;
    h.LTsent.clear();
    h.LTOnCourseSent.clear();
    h.LTDeleted.clear();
    h.LTQueue.Fill(LTQueueType{});
    h.LTQueueHead = 0;
    h.LTQueueTail = 0;
}

std::string DailyDescription(int32_t raceDate) {
    const std::string base = "Daily Velmora";
    RaceFileCatalog& files = Installed<RaceFileCatalog>::Get();
    if (!files.RaceFileOfDescriptionExists(base, raceDate)) return base;
    // Bounded so that a folder answering "exists" for every name cannot stall the program.
    int n = 2;
    for (; n < 100000; ++n)
        if (!files.RaceFileOfDescriptionExists(base + " " + std::to_string(n), raceDate)) break;
    return base + " " + std::to_string(n);
}

} // namespace

// ---- Competitors ----

bool IsTempBib(const std::string& Bib) {
    if (Bib.size() != 2 && Bib.size() != 3) return false;
    char first = UpCase(Bib[0]);
    return first == 'F' || first == 'P';
}

std::string RegularBibProblem(const std::string& Bib) {
    if (IsTempBib(Bib)) return "Bib " + Bib + " is kept for forerunners and pacesetters";
    if (Bib.find('<') != std::string::npos) return "A bib cannot hold \"<\": " + Bib;
    return "";
}

bool FindCompByBib(const RaceType& race, const std::string& Bib, int& Index) {
    Index = 0;
    if (Bib.empty()) return false;
    std::string bib = UpperCase(Bib);
    if (IsTempBib(bib)) {
        for (int i = MaxSlots; i >= FirstTempSlot && !race.Comps[i].Bib.empty(); --i) {
            if (race.Comps[i].Bib.str() == bib) {
                Index = i;
                return true;
            }
        }
        return false;
    }
    int last = std::min(race.NumComps, MaxComps);
    for (int i = 1; i <= last; ++i) {
        if (EqualNoCase(race.Comps[i].Bib, bib)) {
            Index = i;
            return true;
        }
    }
    return false;
}

void GetOrCreateComp(RaceType& race, const std::string& Bib, int& Index, const PacesetterListType& Pacesetters) {
    Index = 0;
    if (Bib.empty()) {
        ShowError("Blank Bib !");
        return;
    }
    int found = 0;
    if (FindCompByBib(race, Bib, found)) {
        Index = found;
        return;
    }
    if (IsTempBib(Bib)) {
        std::string bib = UpperCase(Bib);
        int slot = FreeTempSlot(race);
        if (slot == 0) {
            ShowError("Too many forerunners and pacesetters!\r\rBib " + bib + " was not created.");
            return;
        }
        CompType& comp = race.Comps[slot];
        comp = CompType{};
        comp.Sex = ' ';
        if (bib[0] == 'P') NamePacesetter(comp, bib, Pacesetters);
        comp.Bib = bib;
        Index = slot;
        return;
    }
    Prompt().Beep();
    if (!ConfirmYesNo("Bib not found, create ?\r\r" + Bib)) return;
    if (race.NumComps >= MaxComps) {
        ShowError("Too many competitors!");
        return;
    }
    int slot = race.NumComps + 1;
    CompType& comp = race.Comps[slot];
    comp = CompType{};
    comp.Sex = 'M';
    comp.Bib = Bib;
    race.NumComps = slot;
    Index = slot;
    int result = CompEditor().EditNewCompetitor(comp);
    // The bib asked for stays, whatever the editor made of it.
    race.Comps[slot].Bib = Bib;
    if (result == CompEditorSeam::EditOK || result == CompEditorSeam::EditNewComp) SetNeedsToBeSent(race);
    if (result == CompEditorSeam::EditNewComp) CompEditor().NewCompCommand();
}

void SwapComps(RaceType& race, int I, int J) {
    CompType& a = race.Comps[I];
    CompType& b = race.Comps[J];
    std::swap(a, b);
}

uint64_t RaceGeneration = 0;

void ClearRace(RaceType& race) {
    InitRaceHeader(race);
    EmptyRace(race);
    ClearTimingLogPages(race.TimingLogPages);
    ClearRawTimerData(race.RawTimerData);
}

void EmptyRace(RaceType& race) {
    ClearHeader(race.Header);
    race.Comps.Fill(CompType{});
    race.Runs.Fill(RunType{});
    race.NumComps = 0;
}

void InitRaceHeader(RaceType& race) {
    ResettingHeaderScope resetting;
    ClearHeader(race.Header);

    RaceHeaderPageType& page = race.HeaderPage;
    page.RaceDate = SystemClock().TodayDate();
    page.RaceDescription = DailyDescription(page.RaceDate);
    page.Weather.clear();
    page.RaceComments.clear();
    page.Optiv = false;
    page.ROC = false;
    page.SlalomLeft = false;
    page.SlalomRight = false;
    page.LTSend = true;
    page.HighSchool = 0;
    page.Status = 0;
}

int CountCompsWithRuns(const RaceType& race) {
    int count = 0;
    for (int i = 1; i <= race.NumComps; ++i)
        if (race.Comps[i].FirstRun != 0) ++count;
    return count;
}

std::string CompDisplayName(const CompType& Comp) {
    std::string name = Comp.FirstName + " ";
    if (Comp.Initial != 0) name += std::string(1, Comp.Initial) + " ";
    return name + Comp.LastName;
}

std::string CompHomeTown(const CompType& Comp) {
    return Comp.City + " " + Comp.State;
}

// ---- Runs ----

int CountRuns(RaceType& race, const CompType& Comp, int Course) {
    int count = 0;
    WalkRuns(race, Comp, [&](int, const RunType& run) {
        if (run.Course == Course) ++count;
        return false;
    });
    return count;
}

int TotalRuns(RaceType& race, const CompType& Comp) {
    return CountRuns(race, Comp, 1) + CountRuns(race, Comp, 2);
}

RunType* GetRun(RaceType& race, CompType& Comp, int N, int Course) {
    return &race.Runs[GetRunIndex(race, Comp, N, Course)];
}

RunType* AppendRun(RaceType& race, CompType& Comp, int Course, int& FreeFrom) {
    int last = 0;
    WalkRuns(race, Comp, [&](int index, const RunType&) {
        last = index;
        return false;
    });
    FreeFrom = LinkFreshRun(race, Comp, last, Course, FreeFrom);
    return &race.Runs[FreeFrom];
}

RunType* GetRunAny(RaceType& race, const CompType& Comp, int N, int& Course, int& CourseRunNo) {
    int index = GetRunAnyIndex(race, Comp, N, Course, CourseRunNo);
    if (index == 0) throw RangeError("Bib " + Comp.Bib.str() + " has no run " + std::to_string(N));
    return &race.Runs[index];
}

void DeleteRun(RaceType& race, CompType& Comp, int N, int Course) {
    int index = GetRunIndex(race, Comp, N, Course);
    int next = NextRun(race, index);
    RunType& run = race.Runs[index];
    if (Comp.FirstRun == index) {
        Comp.FirstRun = next;
    } else {
        int before = WalkRuns(race, Comp, [&](int, const RunType& r) { return r.Next == index; });
        race.Runs[before].Next = next;
    }
    run = RunType{};
}

void DeleteCourseRuns(RaceType& race, CompType& Comp, int Course) {
    for (int n = CountRuns(race, Comp, Course); n > 0; --n)
        DeleteRun(race, Comp, 1, Course);
}

void DeleteAllRuns(RaceType& race, CompType& Comp) {
    DeleteCourseRuns(race, Comp, 1);
    DeleteCourseRuns(race, Comp, 2);
}

int32_t RunStatus(RaceType& race, CompType& Comp, int N, int Course) {
    return GetRun(race, Comp, N, Course)->Status;
}

int32_t RunStart(RaceType& race, CompType& Comp, int N, int Course) {
    return GetRun(race, Comp, N, Course)->StartTOD;
}

int32_t RunFinish(RaceType& race, CompType& Comp, int N, int Course) {
    return GetRun(race, Comp, N, Course)->FinishTOD;
}

int32_t RunTime(RaceType& race, CompType& Comp, int N, int Course) {
    return ElapsedTime(*GetRun(race, Comp, N, Course));
}

int32_t RunStatusAny(RaceType& race, const CompType& Comp, int N) {
    int course = 0, courseRunNo = 0;
    int index = N < 1 ? 0 : GetRunAnyIndex(race, Comp, N, course, courseRunNo);
    return index == 0 ? 0 : race.Runs[index].Status;
}

int32_t RunTimeAny(RaceType& race, const CompType& Comp, int N) {
    int course = 0, courseRunNo = 0;
    int index = N < 1 ? 0 : GetRunAnyIndex(race, Comp, N, course, courseRunNo);
    return index == 0 ? 0 : ElapsedTime(race.Runs[index]);
}

void ForEachRun(RaceType& race, const CompType& Comp, const std::function<void(const RunType& Run)>& Visit) {
    WalkRuns(race, Comp, [&](int, const RunType& run) {
        Visit(run);
        return false;
    });
}

int32_t RunElapsedTime(const RunType& Run) {
    return ElapsedTime(Run);
}

std::string FormatRunTime(RaceType& race, CompType& Comp, int N, int Course) {
    return FormatRun(*GetRun(race, Comp, N, Course), false);
}

std::string FormatRunTimeSeconds(RaceType& race, CompType& Comp, int N, int Course) {
    return FormatRun(*GetRun(race, Comp, N, Course), true);
}

std::string FormatRunTimeAny(RaceType& race, const CompType& Comp, int N) {
    int course = 0, courseRunNo = 0;
    int index = N < 1 ? 0 : GetRunAnyIndex(race, Comp, N, course, courseRunNo);
    return index == 0 ? Spaces(8) : FormatRun(race.Runs[index], false);
}

void TakeRunFields(RunType& Run, const RunType& From) {
    const int32_t next = Run.Next;
    Run = From;
    Run.Next = next;
}
