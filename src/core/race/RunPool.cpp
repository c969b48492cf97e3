#include "core/race/RunPool.h"

#include "core/files/Defaults.h"
#include "core/files/RaceFile.h"
#include "core/program/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/seams/RaceFileCatalog.h"
#include "core/timing/RawTimerData.h"
#include "core/timing/TimingLog.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr int32_t MsPerDay = 86400000;

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpCase(a[i]) != UpCase(b[i])) return false;
    return true;
}

class NoCompEditor : public CompEditorSeam {
public:
    int EditNewCompetitor(CompType&) override {
        ReportMissingSeam("competitor editor", "new competitor");
        return EditCancel;
    }
};

// The slot after Index in a list; a slot that points to itself ends the list.
int NextRun(int index) {
    int next = Race.Runs[index].Next;
    return next == index ? 0 : next;
}

// Walks a competitor's run list in order, calling Visit(index, run) until it returns true; gives the index
// at which it stopped, or 0 at the end of the list. A slot that points to itself ends the list and is
// repaired. A second cursor runs ahead at twice the pace: it meets the first one inside a loop before the
// first one visits any slot twice, and the walk then stops with an error, having changed nothing. So no
// walk visits a slot twice or takes more steps than the pool has slots.
template <typename Visit> int WalkRuns(const CompType& comp, Visit visit) {
    int index = comp.FirstRun;
    int ahead = index;
    while (index != 0) {
        RunType& run = Race.Runs[index];
        if (visit(index, run)) return index;
        if (run.Next == index) {
            run.Next = 0;
            return 0;
        }
        for (int step = 0; step < 2 && ahead != 0; ++step)
            ahead = NextRun(ahead);
        index = run.Next;
        if (index != 0 && index == ahead)
            throw RangeError("Damaged run list of bib " + comp.Bib.str() + ": it runs in a circle");
    }
    return 0;
}

int LowestFreeRun() {
    for (int i = 1; i <= MaxRuns; ++i)
        if (Race.Runs[i].Status == RunFree) return i;
    return 0;
}

// The pool index of run N on the course, appending a new run when the course has fewer.
int GetRunIndex(CompType& comp, int n, int course) {
    int wanted = n < 1 ? 1 : n;
    int count = 0;
    int last = 0;
    int found = WalkRuns(comp, [&](int index, const RunType& run) {
        last = index;
        return run.Course == course && ++count == wanted;
    });
    if (found != 0) return found;
    int fresh = LowestFreeRun();
    if (fresh == 0) throw RangeError("Run pool full: all " + std::to_string(MaxRuns) + " runs are in use");
    if (last == 0)
        comp.FirstRun = fresh;
    else
        Race.Runs[last].Next = fresh;
    RunType& run = Race.Runs[fresh];
    run = RunType{};
    run.Status = RunOnCourse;
    run.Course = course;
    return fresh;
}

// The N-th list entry whatever its course, with its number among the runs of its course; 0 when the list
// is shorter.
int GetRunAnyIndex(const CompType& comp, int n, int& course, int& courseRunNo) {
    int position = 0;
    int found = WalkRuns(comp, [&](int, const RunType&) { return ++position == n; });
    if (found == 0) return 0;
    course = Race.Runs[found].Course;
    courseRunNo = 0;
    WalkRuns(comp, [&](int index, const RunType& run) {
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
int FreeTempSlot() {
    for (int i = MaxSlots; i >= FirstTempSlot; --i)
        if (Race.Comps[i].Bib.empty()) return i;
    return 0;
}

void NamePacesetter(CompType& comp, const std::string& bib) {
    int32_t n = StrToIntSafe(bib.substr(1));
    if (n < 1 || n > MaxPacesetters) return;
    const std::string& name = Defaults.Pacesetter[n].Name;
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

std::string DailyDescription() {
    const std::string base = "Daily Velmora";
    RaceFileCatalog& files = Installed<RaceFileCatalog>::Get();
    if (!files.RaceFileOfDescriptionExists(base)) return base;
    // Bounded so that a folder answering "exists" for every name cannot stall the program.
    int n = 2;
    for (; n < 100000; ++n)
        if (!files.RaceFileOfDescriptionExists(base + " " + std::to_string(n))) break;
    return base + " " + std::to_string(n);
}

} // namespace

template <> CompEditorSeam& NullSeam<CompEditorSeam>() {
    static NoCompEditor none;
    return none;
}

// ---- Competitors ----

bool IsTempBib(const std::string& Bib) {
    if (Bib.size() != 2 && Bib.size() != 3) return false;
    char first = UpCase(Bib[0]);
    return first == 'F' || first == 'P';
}

bool FindCompByBib(const std::string& Bib, int& Index) {
    Index = 0;
    if (Bib.empty()) return false;
    std::string bib = UpperCase(Bib);
    if (IsTempBib(bib)) {
        for (int i = MaxSlots; i >= FirstTempSlot && !Race.Comps[i].Bib.empty(); --i) {
            if (Race.Comps[i].Bib.str() == bib) {
                Index = i;
                return true;
            }
        }
        return false;
    }
    int last = std::min(Race.NumComps, MaxComps);
    for (int i = 1; i <= last; ++i) {
        if (EqualNoCase(Race.Comps[i].Bib, bib)) {
            Index = i;
            return true;
        }
    }
    return false;
}

void GetOrCreateComp(const std::string& Bib, int& Index) {
    Index = 0;
    if (Bib.empty()) {
        ShowError("Blank Bib !");
        return;
    }
    int found = 0;
    if (FindCompByBib(Bib, found)) {
        Index = found;
        return;
    }
    if (IsTempBib(Bib)) {
        std::string bib = UpperCase(Bib);
        int slot = FreeTempSlot();
        if (slot == 0) {
            ShowError("Too many forerunners and pacesetters!\r\rBib " + bib + " was not created.");
            return;
        }
        CompType& comp = Race.Comps[slot];
        comp = CompType{};
        comp.Sex = ' ';
        if (bib[0] == 'P') NamePacesetter(comp, bib);
        comp.Bib = bib;
        Index = slot;
        return;
    }
    Prompt().Beep();
    if (!ConfirmYesNo("Bib not found, create ?\r\r" + Bib)) return;
    if (Race.NumComps >= MaxComps) {
        ShowError("Too many competitors!");
        return;
    }
    int slot = Race.NumComps + 1;
    CompType& comp = Race.Comps[slot];
    comp = CompType{};
    comp.Sex = 'M';
    comp.Bib = Bib;
    Race.NumComps = slot;
    Index = slot;
    int result = CompEditor().EditNewCompetitor(comp);
    // The bib asked for stays, whatever the editor made of it.
    Race.Comps[slot].Bib = Bib;
    if (result == CompEditorSeam::EditOK || result == CompEditorSeam::EditNewComp) SetNeedsToBeSent();
    if (result == CompEditorSeam::EditNewComp) CompEditor().NewCompCommand();
}

void SwapComps(RaceType& race, int I, int J) {
    CompType& a = race.Comps[I];
    CompType& b = race.Comps[J];
    std::swap(a, b);
}

void NewRace(RaceType& race) {
    InitRaceHeader(race);
    race.Comps.Fill(CompType{});
    race.Runs.Fill(RunType{});
    ClearTimingLog();
    ClearRawTimerData();
    ForgetRaceFiles();
    race.NumComps = 0;
}

void InitRaceHeader(RaceType& race) {
    ResettingHeaderScope resetting;
    HeaderType& h = race.Header;
    // Field by field: a whole fresh header (with its queue of 2,000 entries) is too large for the stack.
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

    HeaderPage.RaceDate = SystemClock().TodayDate();
    HeaderPage.RaceDescription = DailyDescription();
    HeaderPage.Weather.clear();
    HeaderPage.RaceComments.clear();
    HeaderPage.Optiv = false;
    HeaderPage.ROC = false;
    HeaderPage.SlalomLeft = false;
    HeaderPage.SlalomRight = false;
    HeaderPage.LTSend = true;
    HeaderPage.HighSchool = 0;
    HeaderPage.Status = 0;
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

int32_t RaceDateNumber() {
    return HeaderPage.RaceDate;
}

// ---- Runs ----

int CountRuns(const CompType& Comp, int Course) {
    int count = 0;
    WalkRuns(Comp, [&](int, const RunType& run) {
        if (run.Course == Course) ++count;
        return false;
    });
    return count;
}

int TotalRuns(const CompType& Comp) {
    return CountRuns(Comp, 1) + CountRuns(Comp, 2);
}

RunType* GetRun(CompType& Comp, int N, int Course) {
    return &Race.Runs[GetRunIndex(Comp, N, Course)];
}

RunType* GetRunAny(const CompType& Comp, int N, int& Course, int& CourseRunNo) {
    int index = GetRunAnyIndex(Comp, N, Course, CourseRunNo);
    if (index == 0) throw RangeError("Bib " + Comp.Bib.str() + " has no run " + std::to_string(N));
    return &Race.Runs[index];
}

void DeleteRun(CompType& Comp, int N, int Course) {
    int index = GetRunIndex(Comp, N, Course);
    int next = NextRun(index);
    RunType& run = Race.Runs[index];
    if (Comp.FirstRun == index) {
        Comp.FirstRun = next;
    } else {
        int before = WalkRuns(Comp, [&](int, const RunType& r) { return r.Next == index; });
        Race.Runs[before].Next = next;
    }
    run = RunType{};
}

void DeleteCourseRuns(CompType& Comp, int Course) {
    for (int n = CountRuns(Comp, Course); n > 0; --n)
        DeleteRun(Comp, 1, Course);
}

void DeleteAllRuns(CompType& Comp) {
    DeleteCourseRuns(Comp, 1);
    DeleteCourseRuns(Comp, 2);
}

int32_t RunStatus(CompType& Comp, int N, int Course) {
    return GetRun(Comp, N, Course)->Status;
}

int32_t RunStart(CompType& Comp, int N, int Course) {
    return GetRun(Comp, N, Course)->StartTOD;
}

int32_t RunFinish(CompType& Comp, int N, int Course) {
    return GetRun(Comp, N, Course)->FinishTOD;
}

int32_t RunTime(CompType& Comp, int N, int Course) {
    return ElapsedTime(*GetRun(Comp, N, Course));
}

int32_t RunStatusAny(const CompType& Comp, int N) {
    int course = 0, courseRunNo = 0;
    int index = N < 1 ? 0 : GetRunAnyIndex(Comp, N, course, courseRunNo);
    return index == 0 ? 0 : Race.Runs[index].Status;
}

int32_t RunTimeAny(const CompType& Comp, int N) {
    int course = 0, courseRunNo = 0;
    int index = N < 1 ? 0 : GetRunAnyIndex(Comp, N, course, courseRunNo);
    return index == 0 ? 0 : ElapsedTime(Race.Runs[index]);
}

void ForEachRun(const CompType& Comp, const std::function<void(const RunType& Run)>& Visit) {
    WalkRuns(Comp, [&](int, const RunType& run) {
        Visit(run);
        return false;
    });
}

int32_t RunElapsedTime(const RunType& Run) {
    return ElapsedTime(Run);
}

std::string FormatRunTime(CompType& Comp, int N, int Course) {
    return FormatRun(*GetRun(Comp, N, Course), false);
}

std::string FormatRunTimeSeconds(CompType& Comp, int N, int Course) {
    return FormatRun(*GetRun(Comp, N, Course), true);
}

std::string FormatRunTimeAny(const CompType& Comp, int N) {
    int course = 0, courseRunNo = 0;
    int index = N < 1 ? 0 : GetRunAnyIndex(Comp, N, course, courseRunNo);
    return index == 0 ? Spaces(8) : FormatRun(Race.Runs[index], false);
}
