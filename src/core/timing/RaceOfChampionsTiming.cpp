/*
 * Runs a single-course timing screen from a poll timer: each tick reads the waiting impulses from
 * the timing device, turns them into starts, finishes or elapsed times, and then refreshes the
 * lists. A racer goes from the start cell to the on-course rows and from there to the finished
 * list or the trash list, while his one run in race_ is updated beside it. FormShow must run
 * before the first tick, because it lays out the grids and sets the reading position. Operator
 * actions and the tick share these grids, so they keep each other out through Busy and
 * BusyWorking.
 */
#include "core/timing/RaceOfChampionsTiming.h"

#include "core/files/Defaults.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimedCourse.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingScreens.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace {

// Every run of this screen is run 1 on course 1.
constexpr int Course = 1;
// The run number goes to GetRun and its relatives together with Course, so a racer here has at
// most one run, and a new start overwrites it.
constexpr int RunNo = 1;

// A leading F marks a forerunner, such as the "FA" that FormShow creates. PreparePopUp and
// CarryOutPopUpAction both test this, so that such a bib is not edited.
bool IsForerunnerBib(const std::string& bib) {
    return !bib.empty() && bib[0] == 'F';
}

} // namespace

std::string RunAgainQuestion(const std::string& Bib) {
    return "Bib " + Bib + "\r\rThis racer already has a run. Starting again replaces it.\r\rStart again ?";
}

// devicePrinter_ is the printer that PrintLines falls back on when the seams bring none of their
// own. The minimum time is put on its label here and again in FormShow.
RaceOfChampionsTiming::RaceOfChampionsTiming(RaceType& race, TimingScreenSeams seams)
    : race_(race), seams_(seams), timer_(race, seams, 1, ROCColumns), devicePrinter_(seams_.DeviceOrDefault()) {
    timer_.SetCrsNumber(Course);
    ShowMinimumTime();
}

TimingGrid& RaceOfChampionsTiming::GridOf(ROCList list) {
    switch (list) {
    case ROCList::Start:
        return startGrid_;
    case ROCList::OnCourse:
        return timer_.OnCourseGrid();
    case ROCList::Finished:
        return timer_.FinishedGrid();
    default:
        return leaders_;
    }
}

// Gives null for an empty or unknown bib and creates nobody, unlike GetOrCreateComp. Callers use
// it where a missing racer should end the action quietly.
CompType* RaceOfChampionsTiming::Find(const std::string& bib) const {
    int index = 0;
    if (bib.empty() || !FindCompByBib(race_, bib, index)) return nullptr;
    return &race_.Comps[index];
}

const ROCPlaceTable& RaceOfChampionsTiming::Places() {
    // The table has one entry per competitor plus an unused entry 0, because competitors count
    // from 1: 40 racers need 41 entries. The size test catches a racer added since the last build
    // even when the table was not marked stale, so an index into it stays in range.
    if (placesStale_ || places_.ByTime.size() != static_cast<std::size_t>(race_.NumComps) + 1) {
        places_ = ROCPlacesOfRace(race_);
        placesStale_ = false;
    }
    return places_;
}

void RaceOfChampionsTiming::SetChosenGroup(int Group) {
    // Clamped to 1..ROCGroups, so a 0 from the window selects group 1 and a number that is too
    // high selects the last group.
    chosenGroup_ = std::clamp(Group, 1, ROCGroups);
    if (leadersVisible_) LeadersFill();
}

void RaceOfChampionsTiming::LeadersCheckBoxClick(bool Checked) {
    leadersVisible_ = Checked;
    if (leadersVisible_) LeadersFill();
}

// ---- Showing and closing ----

bool RaceOfChampionsTiming::Showing() const {
    return seams_.DeviceOrDefault().Showing == TimingScreen::RaceOfChampionsScreen;
}

// The single-course and dual-course screens exclude this one. The caller must not show the screen
// after false; the operator has already seen the reason.
bool RaceOfChampionsTiming::PrepareFromMenu() {
    if (TimingScreens.SingleCourseShowing || TimingScreens.DualCourseShowing) {
        ShowError(TimingInUseMessage);
        return false;
    }
    return true;
}

void RaceOfChampionsTiming::SetUpLists() {
    for (TimingGrid* grid : {&startGrid_, &timer_.OnCourseGrid(), &timer_.FinishedGrid(), &leaders_}) {
        grid->SetColCount(grid == &leaders_ ? LeadersColCount : ROCColumns);
        // The grids are emptied before titles are written and before FormShow arms the forerunner;
        // in any other order those cells would be lost.
        grid->ClearAll();
    }
    timer_.OnCourseGrid().SetRowCount(OnCourseRows);
    // Two rows are the title row and one empty row. Code that looks at the latest finisher
    // therefore tests both the row count and whether row 1 has a bib.
    timer_.FinishedGrid().SetRowCount(2);
    leaders_.SetRowCount(LeadersRowCount);
    for (int col = 0; col < ROCColumns; ++col) {
        startGrid_.SetCell(col, 0, ROCTitles[static_cast<std::size_t>(col)]);
        timer_.FinishedGrid().SetCell(col, 0, ROCTitles[static_cast<std::size_t>(col)]);
    }
    TimingGrid& trash = timer_.TrashGrid();
    trash.SetColCount(2);
    trash.SetRowCount(2);
    trash.ClearAll();
    trash.SetCell(0, 0, "Bib");
    trash.SetCell(1, 0, "Name");
}

void RaceOfChampionsTiming::FormShow() {
    TimingDevice& device = seams_.DeviceOrDefault();
    TimingScreenWindow& window = seams_.WindowOrDefault();
    // Held until the function returns, so a poll tick that comes in while the information message
    // is open does no work on half-prepared lists.
    Busy busy(*this);
    TimingScreens.ROCShowing = true;
    device.Showing = TimingScreen::RaceOfChampionsScreen;
    timer_.ForgetReports();
    timer_.SetCrsNumber(Course);
    // The start order is captured on showing; ProcessStart later asks it for the bib that follows
    // the one just started.
    startOrder_.Capture(race_);
    netTimesPanelVisible_ = false;
    if (device.TimingData.Index == TimerAlgeTdC4000) {
        ShowInformation(ElapsedTimerMessage);
        timerLabel_ = TimerTypeItems()[device.TimingData.Index];
        netTimesPanelVisible_ = true;
    }
    ignoreFinishedGridClick_ = false;
    ShowMinimumTime();
    SetUpLists();
    PlacesChanged();
    refreshCountdown_ = 0;

    // The first forerunner is made here: refreshing a row never creates anyone.
    int forerunner = 0;
    GetOrCreateComp(race_, "FA", forerunner, Defaults.Pacesetter);
    startGrid_.SetBib(1, "FA");
    // The kept bib is what ProcessStart times, not the text in the cell, so both are set together
    // here.
    startBibKeep_ = "FA";
    FillCompRow(ROCList::Start, 1, "FA");
    startGrid_.Row = 1;
    startGrid_.Col = 0;
    window.FocusStartGrid();

    LogTiming("");
    LogTiming(FooterDateTime(SystemClock().TodayDate(), TimeOfDayMs()) + " Starting Timing - Single Course");
    LogTiming("");
    // Reading begins at the device's current sequence, so times already in its table are not taken
    // as new impulses.
    timeSequence_ = device.TimesGrid.TimeSequence;
    ResumeTimerOutput(device);
    // What arrived before the screen showed belongs to nobody.
    device.TimeQueueClear();
    StartPollTimer();
    leaders_.SetCell(1, 0, "Leaders");
    if (leadersVisible_) LeadersFill();
}

// Closing is refused while the poll timer runs and somebody is next to finish, since his finish
// would no longer be read. With the timer stopped, the window closes even with racers on course.
bool RaceOfChampionsTiming::FormClose() {
    if (pollTimerRunning_ && !timer_.OnCourseGrid().Bib(FirstCourseRow).empty()) {
        ShowError(StillOnCourseMessage);
        return false;
    }
    // The timer is stopped before the temporary slots are cleared, so no further tick is started
    // on a race that is being tidied up.
    StopPollTimer();
    ClearTemporarySlots(race_);
    TimingScreens.ROCShowing = false;
    seams_.DeviceOrDefault().Showing = TimingScreen::None;
    return true;
}

// The flag and the window's timer change together: FormClose and StartGridClick read the flag to
// learn whether timing is running.
void RaceOfChampionsTiming::StopPollTimer() {
    pollTimerRunning_ = false;
    seams_.WindowOrDefault().SetPollTimer(false);
}

void RaceOfChampionsTiming::StartPollTimer() {
    pollTimerRunning_ = true;
    seams_.WindowOrDefault().SetPollTimer(true);
}

// ---- The poll tick ----

void RaceOfChampionsTiming::ROCTimerTimer() {
    // A tick that meets other work returns at once. Its impulses are not read, so they are left
    // for a later tick.
    if (BusyWorking()) return;
    Busy busy(*this);
    timer_.RunTick("tick", [this] { Tick(); });
}

void RaceOfChampionsTiming::Tick() {
    TimingDevice& device = seams_.DeviceOrDefault();
    PlacesChanged();
    // Takes all waiting impulses before any list is redrawn. The try stands inside the loop, so
    // one impulse that fails is reported with its channel and time and the next one is still
    // processed.
    for (;;) {
        int32_t channel = 0, ttime = 0, stime = 0;
        std::string bib;
        if (!device.TimeAvailable(1, timeSequence_, channel, ttime, stime, bib)) break;
        try {
            TakeImpulse(channel, ttime, stime, bib);
        } catch (const std::exception& e) {
            timer_.ImpulseFailed(channel, ttime, e.what());
        }
        PlacesChanged();
        // The value 2 makes the finished list refresh in this same tick, so a new finisher shows
        // his result without waiting for his turn in the countdown.
        refreshCountdown_ = 2;
    }
    for (int row = 0; row < OnCourseRows; ++row)
        FillCompRow(ROCList::OnCourse, row, timer_.OnCourseGrid().Bib(row));
    // Without impulses the countdown at this test goes 0, 2, 1, 0, 2, 1, so the finished list is
    // refreshed in every third tick. The on-course rows are redrawn each time because their
    // running times change.
    if (refreshCountdown_ == 2)
        for (int row = 1; row < timer_.FinishedGrid().RowCount(); ++row)
            FillCompRow(ROCList::Finished, row, timer_.FinishedGrid().Bib(row));
    if (leadersVisible_) LeadersFill();
    if (refreshCountdown_ < 1) refreshCountdown_ = 3;
    --refreshCountdown_;
}

// Channel 1 is a start, channel 2 a finish, and a channel above ElapsedChannelBase carries the bib
// in its number: the base plus 27 is an elapsed time for bib 27. Anything else is logged and
// changes no run.
void RaceOfChampionsTiming::TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib) {
    if (channel == 1) {
        // The timer named the starter: he is armed first.
        if (Find(bib)) {
            startGrid_.SetBib(1, bib);
            startBibKeep_ = bib;
            // A confirmed restart belongs to one bib. When the timer names another starter the
            // confirmation lapses, so it cannot later replace a run without a new question.
            if (bib != restartConfirmed_) restartConfirmed_.clear();
            FillCompRow(ROCList::Start, 1, bib);
        }
        // When the timer sent no known bib, the start goes to the racer already kept in
        // startBibKeep_.
        ProcessStart(timeSequence_, ttime, stime);
    } else if (channel == 2) {
        ProcessFinish(timeSequence_, ttime);
    } else if (channel > ElapsedChannelBase) {
        ProcessElapsed(channel - ElapsedChannelBase, ttime);
    } else {
        LogTiming("Impulse " + std::to_string(channel) + " at " + FormatTime(ttime, 12, 3) + " ignored");
    }
}

// ---- Start ----

bool RaceOfChampionsTiming::RestartAllowed(CompType& comp, const std::string& impulse) {
    // Timing the racer on course again would take the run he is still timed on.
    if (timer_.BibOnCourse(comp.Bib)) {
        LogTiming(impulse + " not assigned, bib " + comp.Bib.str() + " already on course");
        return false;
    }
    if (!HasRaced(comp)) return true;
    if (restartConfirmed_ == comp.Bib.str()) {
        // The confirmation given at the start cell is used up by one start; another start of the
        // same bib needs a new one.
        restartConfirmed_.clear();
        return true;
    }
    // Inside the tick the question is not asked: it takes its No and the operator is told.
    if (ConfirmYesNo(RunAgainQuestion(comp.Bib))) return true;
    LogTiming(impulse + " not assigned, bib " + comp.Bib.str() + " keeps its run");
    return false;
}

// A run counts as raced when it has a start time of day. The count is tested first because GetRun
// can take a new run from the pool, and a mere question must not do that.
bool RaceOfChampionsTiming::HasRaced(CompType& comp) {
    return CountRuns(race_, comp, Course) >= 1 && GetRun(race_, comp, RunNo, Course)->StartTOD != 0;
}

void RaceOfChampionsTiming::ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime) {
    const std::string at = FormatTime(TOD, 12, 3);
    // Tested before the racer is looked up, so a start with all places taken leaves the start
    // cell, the runs and the lists as they were.
    if (CourseFull(timer_.OnCourseGrid())) {
        LogTiming("St " + at + " not assigned, too many on course");
        return;
    }
    int index = 0;
    GetOrCreateComp(race_, startBibKeep_, index, Defaults.Pacesetter);
    // Index 0 means there is no such racer and none was created; the impulse then changes nothing.
    if (index == 0) return;
    CompType& comp = race_.Comps[index];
    if (!RestartAllowed(comp, "St " + at)) return;
    // Taken first: a full run pool stops the start before anything is logged or armed.
    RunType& run = *GetRun(race_, comp, RunNo, Course);
    const std::string bib = comp.Bib;
    LogTiming("St  " + at + " bib " + PadRight(bib, 4));
    // The next starter is armed as part of this start, so a following impulse finds its own bib.
    // StartGridExit then brings startBibKeep_ and the row into line with the cell.
    startGrid_.SetBib(1, startOrder_.NextStartBib(race_, bib));
    StartGridExit();
    // Out on course the run counts as not finished until the finish.
    run.Status = RunDNF;
    run.StartTOD = TOD;
    // Clearing the old finish matters on a restart: otherwise the new start would stand beside the
    // finish of the run it replaces.
    run.FinishTOD = 0;
    run.STime = STime;
    PlacesChanged();
    timer_.RemoveFromTrash(bib);
    seams_.DeviceOrDefault().SetTimeAction(Sequence, "Start  to " + bib);
    const int row = PutOnCourse(timer_.OnCourseGrid(), bib);
    timer_.OnCourseGrid().SetCell(1, row, "1st Run");
    // The next racer to finish changes only when the new one lands in the first row, that is, when
    // the course was empty. Behind others he leaves the scoreboard as it is.
    if (row == FirstCourseRow) timer_.ScoreboardNextToFinish();
}

// ---- Finish ----

void RaceOfChampionsTiming::ProcessFinish(int32_t Sequence, int32_t TOD) {
    // A finish is given to the racer in FirstCourseRow, whoever that is. The pop-up's passing
    // actions exist to put the right bib there before the impulse comes.
    const std::string bib = timer_.OnCourseGrid().Bib(FirstCourseRow);
    if (bib.empty()) {
        LogTiming("Finish at " + FormatTime(TOD, 12, 3) + " not assigned, nobody on course");
        return;
    }
    int index = 0;
    if (!FindCompByBib(race_, bib, index)) return;
    CompType& comp = race_.Comps[index];
    RunType& run = *GetRun(race_, comp, RunNo, Course);
    // A finish that comes too soon after the start is logged and dropped; the racer stays in his
    // row, waiting for the next finish impulse.
    if (std::optional<std::string> ignored = FinishTooSoon(run, TOD, timer_.MinimumTime(), "Fin ")) {
        LogTiming(*ignored);
        return;
    }
    FinishRun(run, TOD);
    PlacesChanged();
    seams_.DeviceOrDefault().SetTimeAction(Sequence, "Finish  to " + bib);
    timer_.RemoveFromOnCourse(bib);
    timer_.RemoveFromFinished(bib);
    // Any older row of the bib is removed first, so he is not listed twice. Row 1 then holds the
    // latest finisher, which the false-finish button and the swap with the finisher rely on.
    timer_.AddToFinished(bib, 1);
    const int32_t time = RunTime(race_, comp, RunNo, Course);
    LogTiming("Fin " + FormatTime(run.FinishTOD, 12, 3) + " bib " + PadRight(bib, 4) + " run 1");
    LogTiming("Elapsed bib " + bib + " run 1 " + FullTime(time, 12, 2));
    // An hour-long run keeps all its digits on the strip.
    std::string runTime = TrimmedTime(time, 12, 2);
    if (runTime.size() < 8) runTime = PadRight(runTime, 8);
    // The bib in 4 places and the name in 20 fill the 24 characters of one printer text.
    PrintLines(PadRight(bib, 4) + PadRight(CompDisplayName(comp), 20), runTime);
    SendFinishToScoreboards(comp, index, time);
    timer_.ScoreboardNextToFinish();
}

void RaceOfChampionsTiming::PrintLines(const std::string& first, const std::string& second) {
    TimerPrinterOutput& printer = seams_.Printer ? *seams_.Printer : devicePrinter_;
    // A printer failure ends here and is reported under its own key. Without the catch it would
    // leave ProcessFinish early, and the scoreboards would not get the finish.
    try {
        if (!printer.PrinterAvailable()) return;
        printer.SendToPrinter(first);
        printer.SendToPrinter(second);
        printer.SendToPrinter("");
    } catch (const std::exception& e) {
        timer_.ReportOnce("printer", std::string("Timer printer failed: ") + e.what(),
                          std::string("Unable to send to the timer's printer\r\r") + e.what());
    }
}

void RaceOfChampionsTiming::SendFinishToScoreboards(CompType& comp, int index, int32_t time) {
    try {
        ScoreboardEngine& boards = Scoreboards();
        boards.ResultToScoreboard(1, comp.Bib, 0, time, 0, ' ');
        // A single board shows the adjusted time after the run time.
        const int second = boards.NumberOfBoards() >= 2 ? 2 : 1;
        // The place is read after ProcessFinish has stored the run and called PlacesChanged, so
        // this finish is counted in it.
        boards.ResultToScoreboard(second, comp.Bib, Places().ByAdjustedTime[static_cast<std::size_t>(index)],
                                  ROCAdjustedTime(race_, comp), 0, ' ');
    } catch (const std::exception& e) {
        timer_.ReportOnce("scoreboard", std::string("Scoreboard failed: ") + e.what(),
                          std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
}

// Serves timers that send whole run times instead of starts and finishes. The bib is first taken
// out of both lists, so a repeated report for the same racer replaces the earlier one.
void RaceOfChampionsTiming::ProcessElapsed(int32_t BibNumber, int32_t Elapsed) {
    int index = 0;
    GetOrCreateComp(race_, std::to_string(BibNumber), index, Defaults.Pacesetter);
    if (index == 0) return;
    CompType& comp = race_.Comps[index];
    const std::string bib = comp.Bib;
    RunType& run = *GetRun(race_, comp, RunNo, Course);
    PlacesChanged();
    timer_.RemoveFromTrash(bib);
    timer_.RemoveFromFinished(bib);
    // An elapsed time of -1 stands for a racer who did not finish: he goes to the trash list and
    // no time is stored.
    if (Elapsed == -1) {
        run.Status = RunDNF;
        timer_.MoveToTrash(bib);
        LogTiming("DNF bib " + PadRight(bib, 4) + " run 1");
        return;
    }
    SetElapsedRun(run, Elapsed);
    timer_.AddToFinished(bib, 1);
    LogTiming("Elapsed " + FullTime(RunTime(race_, comp, RunNo, Course), 8, 3) + " bib " + PadRight(bib, 4) + " run 1");
}

// ---- Rows ----

void RaceOfChampionsTiming::FillCompRow(ROCList List, int Row, const std::string& Bib) {
    TimingGrid& grid = GridOf(List);
    if (Bib.empty()) {
        grid.ClearRow(Row);
        EnableFalseButtons();
        return;
    }
    // A refresh only shows: an unknown bib is never offered for creation here.
    int index = 0;
    if (!FindCompByBib(race_, Bib, index)) {
        EnableFalseButtons();
        return;
    }
    CompType& comp = race_.Comps[index];
    grid.SetCell(0, Row, comp.Bib);
    grid.SetCell(1, Row, CompDisplayName(comp));
    grid.SetCell(2, Row, CompHomeTown(comp));
    grid.SetCell(3, Row, ROCGroupName(ROCGroup(comp)));
    grid.SetCell(4, Row, comp.Misc[1]);
    grid.SetCell(5, Row, FormatScaled(comp.ROCHC, 7, 3));
    if (List == ROCList::OnCourse) {
        grid.SetCell(6, Row,
                     CountRuns(race_, comp, Course) >= 1
                         ? RunningTimeText(*GetRun(race_, comp, RunNo, Course), TimeOfDayMs())
                         : std::string());
    } else {
        FillResult(grid, comp, index, Row);
    }
    EnableFalseButtons();
}

void RaceOfChampionsTiming::FillResult(TimingGrid& grid, CompType& comp, int index, int row) {
    const ROCPlaceTable& places = Places();
    const auto at = static_cast<std::size_t>(index);
    std::string result;
    if (CountRuns(race_, comp, Course) >= 1) {
        // A DNF or DSQ reads as such; a run keeps every digit, an hour-long one too.
        const int32_t time = RunTime(race_, comp, RunNo, Course);
        // The number in brackets is the place by that time: the third fastest racer gets "(3)"
        // after his time. Times below 1 have no place and show the run's own text.
        result = time >= 1 ? TrimBlanks(FullTime(time, 8, 2)) + " (" + std::to_string(places.ByTime[at]) + ")"
                           : TrimBlanks(FormatRunTime(race_, comp, RunNo, Course));
    }
    grid.SetCell(6, row, result);
    const int32_t adjusted = ROCAdjustedTime(race_, comp);
    // An adjusted time of 0 means there is none, so the cell is emptied instead of showing a zero
    // with a place.
    grid.SetCell(7, row,
                 adjusted == 0
                     ? std::string()
                     : TrimBlanks(FullTime(adjusted, 8, 2)) + " (" + std::to_string(places.ByAdjustedTime[at]) + ")");
}

// The conditions match the guards of the two button methods: a false start needs somebody on
// course, a false finish needs a finisher in row 1 and a free LastCourseRow to move the others
// into.
void RaceOfChampionsTiming::EnableFalseButtons() {
    falseStartEnabled_ = !timer_.OnCourseGrid().Bib(FirstCourseRow).empty();
    falseFinishEnabled_ = timer_.FinishedGrid().RowCount() > 1 && !timer_.FinishedGrid().Bib(1).empty() &&
                          timer_.OnCourseGrid().Bib(LastCourseRow).empty();
}

// Collects the chosen group's finished racers once and fills two lists from them, first by
// adjusted time and then by run time. Racers on course are left out, because their run is still
// changing.
void RaceOfChampionsTiming::LeadersFill() {
    if (race_.NumComps == 0) return;
    // The largest number stands for "no adjusted time", so such racers sort behind all real times.
    // With 61000, none and 60000 the list shows 60000, 61000 and then empty rows.
    constexpr int32_t None = std::numeric_limits<int32_t>::max();
    struct Keyed {
        int Index;
        int32_t Adjusted, Time;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(race_.NumComps));
    for (int i = 1; i <= race_.NumComps; ++i) {
        CompType& comp = race_.Comps[i];
        if (ROCGroup(comp) != chosenGroup_ || CountRuns(race_, comp, Course) < 1 || timer_.BibOnCourse(comp.Bib))
            continue;
        // Only a finished run with a time is ranked, as the places rank it.
        if (RunStatus(race_, comp, RunNo, Course) != RunFinished) continue;
        const int32_t time = RunTime(race_, comp, RunNo, Course);
        if (time <= 0) continue;
        // A handicap that adjusts to no time leaves the racer out of that list, not at its top.
        const int32_t adjusted = ROCAdjustedTime(race_, comp);
        keyed.push_back({i, adjusted == 0 ? None : adjusted, time});
    }
    auto fill = [&](int firstRow, auto key) {
        // Each list sorts its own copy, so equal times fall back on the race's order and not on
        // the order of the list filled before.
        std::vector<Keyed> order = keyed;
        // Equal keys keep the race's order.
        std::stable_sort(order.begin(), order.end(), [&](const Keyed& a, const Keyed& b) { return key(a) < key(b); });
        for (int k = 0; k < LeadersPerList; ++k) {
            const int row = firstRow + k;
            const bool listed = k < static_cast<int>(order.size()) && key(order[static_cast<std::size_t>(k)]) != None;
            if (listed)
                FillCompRow(ROCList::Leaders, row, race_.Comps[order[static_cast<std::size_t>(k)].Index].Bib);
            else
                leaders_.ClearRow(row);
        }
    };
    fill(LeadersByAdjustedRow, [](const Keyed& k) { return k.Adjusted; });
    leaders_.SetCell(1, RawTimesTitleRow, "Raw Times");
    fill(LeadersByTimeRow, [](const Keyed& k) { return k.Time; });
}

// ---- The start cell ----

void RaceOfChampionsTiming::StartGridExit() {
    Busy busy(*this);
    const std::string text = startGrid_.Bib(1);
    bool armed = false;
    if (!text.empty()) {
        int index = 0;
        GetOrCreateComp(race_, text, index, Defaults.Pacesetter);
        if (index != 0) {
            startBibKeep_ = text;
            armed = true;
        }
    }
    if (!armed) startGrid_.SetBib(1, startBibKeep_);
    FillCompRow(ROCList::Start, 1, startBibKeep_);
}

// Asks about replacing a run while the operator is at the cell, because the same question inside
// the tick would count as No. A Yes is kept in restartConfirmed_ for the start impulse; a No puts
// the previous starter back.
void RaceOfChampionsTiming::ArmFromStartCell() {
    // Copied before StartGridExit, which overwrites startBibKeep_ with the new entry.
    const std::string previous = startBibKeep_;
    StartGridExit();
    // The question's window takes the focus from the cell, which resolves it once more.
    if (askingRestart_) return;
    if (restartConfirmed_ != startBibKeep_) restartConfirmed_.clear();
    CompType* comp = Find(startBibKeep_);
    // No question is needed for a bib already confirmed or without a started run. A racer on
    // course is skipped too, since RestartAllowed refuses him whatever the answer.
    if (!comp || !restartConfirmed_.empty() || !HasRaced(*comp) || timer_.BibOnCourse(startBibKeep_)) return;
    askingRestart_ = true;
    const bool again = ConfirmYesNo(RunAgainQuestion(startBibKeep_));
    askingRestart_ = false;
    if (again) {
        restartConfirmed_ = startBibKeep_;
        return;
    }
    startBibKeep_ = previous;
    startGrid_.SetBib(1, previous);
    FillCompRow(ROCList::Start, 1, previous);
}

StartKeyOutcome RaceOfChampionsTiming::StartGridKeyPress(char& key, int cellLength) {
    const StartKeyOutcome outcome = StartCellKey(key, cellLength);
    // This screen reads no chips: a reader's prefix is a key like any other it does not take.
    if (outcome == StartKeyOutcome::ChipEntry) return StartKeyOutcome::Dropped;
    if (outcome == StartKeyOutcome::Entered) {
        // Enter during other work is dropped, because arming would change the start cell under the
        // method that is running.
        if (BusyWorking()) return StartKeyOutcome::Dropped;
        ArmFromStartCell();
    }
    return outcome;
}

// ---- False start, false finish, undo DNF ----

bool RaceOfChampionsTiming::FalseStartButtonClick() {
    if (BusyWorking() || timer_.OnCourseGrid().Bib(FirstCourseRow).empty()) return false;
    Busy busy(*this);
    // Searches from LastCourseRow towards FirstCourseRow, so the first bib found is the latest
    // starter. With racers in the two rows nearest the finish, it passes the empty rows and takes
    // the second of them.
    int row = LastCourseRow;
    while (row < FirstCourseRow && timer_.OnCourseGrid().Bib(row).empty())
        row += 2;
    const std::string bib = timer_.OnCourseGrid().Bib(row);
    CompType* comp = Find(bib);
    if (!comp) return false;
    // The run is deleted, so at his next start he does not count as having raced and no restart
    // question comes up.
    if (CountRuns(race_, *comp, Course) >= 1) DeleteRun(race_, *comp, RunNo, Course);
    PlacesChanged();
    timer_.OnCourseGrid().ClearRow(row);
    // The racer goes back into the start cell, and StartGridExit makes him the kept bib that the
    // next start impulse is given to.
    startGrid_.SetBib(1, bib);
    StartGridExit();
    LogTiming("False start,  bib " + bib);
    timer_.ScoreboardNextToFinish();
    return true;
}

bool RaceOfChampionsTiming::FalseFinishButtonClick() {
    TimingGrid& finished = timer_.FinishedGrid();
    TimingGrid& onCourse = timer_.OnCourseGrid();
    if (BusyWorking() || finished.RowCount() < 2 || finished.Bib(1).empty()) return false;
    // Four on course: moving them back would push the latest starter off the list.
    if (!onCourse.Bib(LastCourseRow).empty()) return false;
    Busy busy(*this);
    const std::string bib = finished.Bib(1);
    CompType* comp = Find(bib);
    if (!comp || CountRuns(race_, *comp, Course) < 1) return false;
    // Moves everyone one place back from the finish. Going upwards, each row is copied before it
    // is overwritten, and the guard above has made sure that the row overwritten first is empty.
    for (int row = LastCourseRow; row < FirstCourseRow; row += 2)
        onCourse.CopyRow(row + 2, row);
    onCourse.ClearRow(FirstCourseRow);
    onCourse.SetBib(FirstCourseRow, bib);
    onCourse.SetCell(1, FirstCourseRow, "1st Run");
    RunType& run = *GetRun(race_, *comp, RunNo, Course);
    // The start time is kept, so the running time goes on from the original start. A
    // disqualification also survives the move back on course.
    run.FinishTOD = 0;
    if (run.Status != RunDSQ) run.Status = RunOnCourse;
    PlacesChanged();
    timer_.RemoveFromFinished(bib);
    LogTiming("False finish, bib " + bib);
    timer_.ScoreboardNextToFinish();
    return true;
}

bool RaceOfChampionsTiming::TrashGridClick(int Row) {
    TimingGrid& trash = timer_.TrashGrid();
    if (BusyWorking() || Row < 1 || Row >= trash.RowCount()) return false;
    Busy busy(*this);
    const std::string bib = trash.Bib(Row);
    TimingGrid& onCourse = timer_.OnCourseGrid();
    if (bib.empty() || !onCourse.Bib(LastCourseRow).empty()) return false;
    if (Prompt().Message(MsgKind::Information, "Bib " + bib + "\r\r" + "Undo DNF and put back on course ?",
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    CompType* comp = Find(bib);
    if (!comp || CountRuns(race_, *comp, Course) < 1) return false;
    RunType& run = *GetRun(race_, *comp, RunNo, Course);
    // Without a start time there is nothing to time him from, as with a DNF reported as an elapsed
    // time, so he stays in the trash list.
    if (run.StartTOD == 0) return false;
    // Back in the order of the starts: the earliest starter finishes first.
    struct OnCourse {
        std::string Bib;
        int32_t StartTOD;
    };
    std::vector<OnCourse> racers;
    for (int row = FirstCourseRow; row >= LastCourseRow; row -= 2) {
        CompType* other = Find(onCourse.Bib(row));
        if (other && CountRuns(race_, *other, Course) >= 1)
            racers.push_back({onCourse.Bib(row), GetRun(race_, *other, RunNo, Course)->StartTOD});
    }
    // The rows are read from the next to finish backwards, so racers is in starting order. For
    // starts at 1000 and 3000, a racer who started at 2000 is inserted between them; one with an
    // equal start goes behind the racer already there.
    const auto later =
        std::find_if(racers.begin(), racers.end(), [&](const OnCourse& r) { return r.StartTOD > run.StartTOD; });
    racers.insert(later, {bib, run.StartTOD});
    // All course rows are rewritten from the ordered list; rows beyond its end are left cleared.
    for (int row = FirstCourseRow, k = 0; row >= LastCourseRow; row -= 2, ++k) {
        onCourse.ClearRow(row);
        if (k >= static_cast<int>(racers.size())) continue;
        onCourse.SetBib(row, racers[static_cast<std::size_t>(k)].Bib);
        onCourse.SetCell(1, row, "1st Run");
    }
    run.FinishTOD = 0;
    run.Status = RunOnCourse;
    PlacesChanged();
    timer_.RemoveFromTrash(bib);
    LogTiming("Undo DNF bib " + bib);
    timer_.ScoreboardNextToFinish();
    return true;
}

// ---- The racer pop-up ----

std::optional<PopUpTarget> RaceOfChampionsTiming::Target(int listCode, int row, const std::string& bib) const {
    if (bib.empty() || !Find(bib)) return std::nullopt;
    PopUpTarget target;
    target.ListCode = listCode;
    target.Row = row;
    target.Bib = bib;
    target.RunNo = CountRuns(race_, *Find(bib), Course) >= 1 ? RunNo : 0;
    return target;
}

std::optional<PopUpTarget> RaceOfChampionsTiming::StartGridClick(int Col) {
    // Column 0 is where the bib is typed, so a click there does not open the pop-up.
    if (!pollTimerRunning_ || Col == 0) return std::nullopt;
    startGrid_.Row = 1;
    startGrid_.Col = 0;
    return Target(PopUpStartList, 1, startGrid_.Bib(1));
}

std::optional<PopUpTarget> RaceOfChampionsTiming::OnCourseGridClick(int Row) {
    if (Row < 0 || Row >= OnCourseRows) return std::nullopt;
    return Target(PopUpOnCourseList, Row, timer_.OnCourseGrid().Bib(Row));
}

std::optional<PopUpTarget> RaceOfChampionsTiming::FinishedGridClick(int Row) {
    if (ignoreFinishedGridClick_ || Row < 1 || Row >= timer_.FinishedGrid().RowCount()) return std::nullopt;
    timer_.FinishedGrid().Row = Row;
    return Target(PopUpFinishedList, Row, timer_.FinishedGrid().Bib(Row));
}

std::optional<PopUpTarget> RaceOfChampionsTiming::LeadersGridClick(int Row) {
    if (ignoreFinishedGridClick_ || Row < 1 || Row >= leaders_.RowCount() || Row == RawTimesTitleRow)
        return std::nullopt;
    // The leaders pass as the finished list, but the row is a row of the leaders grid. Whoever
    // uses the target must look the bib up in the finished list, as SwapWithStart does.
    return Target(PopUpFinishedList, Row, leaders_.Bib(Row));
}

PopUpEntries RaceOfChampionsTiming::PreparePopUp(const PopUpTarget& Target) const {
    PopUpEntries e;
    e.Caption = "Bib - " + Target.Bib;
    // A racer in the start list has nothing to end or disqualify, so both entries are off there.
    e.DNF = e.DSQ = Target.ListCode != PopUpStartList;
    CompType* comp = Find(Target.Bib);
    if (e.DSQ && comp && Target.RunNo >= 1 && GetRun(race_, *comp, RunNo, Course)->Status == RunDSQ)
        e.DSQCaption = "Undo DS&Q";
    e.Edit = !IsForerunnerBib(Target.Bib);
    const TimingGrid& onCourse = timer_.OnCourseGrid();
    const int r = Target.Row;
    // Passing happens on course only.
    if (Target.ListCode == PopUpOnCourseList) {
        // Rows two higher are nearer the finish. A racer in row 2 can thus be offered as having
        // passed the one in row 4, and as passed by the one in row 0.
        if (r != FirstCourseRow && r + 2 <= FirstCourseRow && !onCourse.Bib(r + 2).empty()) {
            e.PassedBib = true;
            e.PassedBibCaption = "&Passed bib " + onCourse.Bib(r + 2);
        }
        if (r != LastCourseRow && r - 2 >= 0 && !onCourse.Bib(r - 2).empty()) {
            e.PassedBy = true;
            e.PassedByCaption = "&Was passed by bib " + onCourse.Bib(r - 2);
        }
    }
    const bool finisher = timer_.FinishedGrid().RowCount() > 1 && !timer_.FinishedGrid().Bib(1).empty();
    e.SwapWithStart = Target.ListCode == PopUpOnCourseList || Target.ListCode == PopUpFinishedList;
    e.SwapWithFinisher = (Target.ListCode == PopUpStartList || Target.ListCode == PopUpOnCourseList) && finisher;
    return e;
}

void RaceOfChampionsTiming::PassedBib(const PopUpTarget& target) {
    TimingGrid& onCourse = timer_.OnCourseGrid();
    const int r = target.Row;
    // The row ahead is tested again although the menu offered the action, because the target was
    // made earlier and the list may have moved since.
    if (target.ListCode != PopUpOnCourseList || r + 2 > FirstCourseRow || onCourse.Bib(r + 2).empty()) return;
    LogTiming("Bib " + target.Bib + " passed bib " + onCourse.Bib(r + 2));
    onCourse.SwapRows(r, r + 2);
}

void RaceOfChampionsTiming::WasPassedBy(const PopUpTarget& target) {
    TimingGrid& onCourse = timer_.OnCourseGrid();
    const int r = target.Row;
    if (target.ListCode != PopUpOnCourseList || r == LastCourseRow || r < 2 || onCourse.Bib(r - 2).empty()) return;
    LogTiming("Bib " + target.Bib + " was passed by bib " + onCourse.Bib(r - 2));
    onCourse.SwapRows(r, r - 2);
}

// Moves a run from one racer to the other. On false neither run has changed, whether there was
// nothing to give or the operator chose to keep the receiver's own run.
bool RaceOfChampionsTiming::HandOverRun(CompType& from, CompType& to) {
    if (CountRuns(race_, from, Course) < 1) return false;
    if (HasRaced(to) && !ConfirmYesNo(RunAgainQuestion(to.Bib))) return false;
    // A copy, not a reference, so the values do not depend on the giver's record. That record is
    // deleted last, after the receiver has them.
    const RunType copied = *GetRun(race_, from, RunNo, Course);
    TakeRunFields(*GetRun(race_, to, RunNo, Course), copied);
    DeleteRun(race_, from, RunNo, Course);
    return true;
}

// Corrects a start given to the wrong racer: the starter takes over the run and the list row, and
// the chosen racer goes to the start cell. With 12 in the cell and 7 on course, 12 is then timed
// from 7's start.
void RaceOfChampionsTiming::SwapWithStart(const PopUpTarget& target, CompType& comp) {
    const std::string starter = startGrid_.Bib(1);
    CompType* s = Find(starter);
    if (!s || s == &comp || target.ListCode == PopUpStartList || !HandOverRun(comp, *s)) return;
    LogTiming("Starter, bib " + starter + " swapped with bib " + target.Bib);
    TimingGrid& list = target.ListCode == PopUpOnCourseList ? timer_.OnCourseGrid() : timer_.FinishedGrid();
    int row = target.Row;
    // A finisher offered from the leaders list has his row there, not in the finished list.
    if (target.ListCode == PopUpFinishedList) {
        // The value -1 means the bib is not in the finished list; the run still changes hands, but
        // no row is rewritten.
        row = -1;
        for (int r = 1; r < list.RowCount() && row < 0; ++r)
            if (list.Bib(r) == target.Bib) row = r;
    }
    if (row >= 0) {
        list.ClearRow(row);
        list.SetBib(row, starter);
    }
    startGrid_.SetBib(1, target.Bib);
}

// The chosen racer takes the latest finisher's place in row 1. From the course the two exchange
// the finish time and each keeps his own start; from the start cell the whole run changes hands.
void RaceOfChampionsTiming::SwapWithFinisher(const PopUpTarget& target, CompType& comp) {
    TimingGrid& finished = timer_.FinishedGrid();
    if (finished.RowCount() < 2 || target.ListCode == PopUpFinishedList) return;
    const std::string finisher = finished.Bib(1);
    CompType* f = Find(finisher);
    if (!f || f == &comp || CountRuns(race_, *f, Course) < 1) return;
    if (target.ListCode == PopUpOnCourseList) {
        // The racer on course crossed the line: he takes the finish, the finisher is back on course.
        if (target.RunNo == 0) return;
        RunType& theirs = *GetRun(race_, *f, RunNo, Course);
        // The finish time is passed on before it is cleared on the finisher's run.
        FinishRun(*GetRun(race_, comp, RunNo, Course), theirs.FinishTOD);
        theirs.FinishTOD = 0;
        if (theirs.Status != RunDSQ) theirs.Status = RunDNF;
        timer_.OnCourseGrid().ClearRow(target.Row);
        timer_.OnCourseGrid().SetBib(target.Row, finisher);
    } else {
        if (!HandOverRun(*f, comp)) return;
        startGrid_.SetBib(1, finisher);
    }
    LogTiming("Finisher, bib " + finisher + " swapped with bib " + target.Bib);
    finished.ClearRow(1);
    finished.SetBib(1, target.Bib);
}

void RaceOfChampionsTiming::CarryOutPopUpAction(const PopUpTarget& Target, int Action) {
    Busy busy(*this);
    // Looked up again by bib, because the race may have changed since the menu opened. If he is
    // gone, no action is carried out but the lists are still refreshed.
    CompType* comp = Find(Target.Bib);
    if (comp) {
        switch (Action) {
        case PopUpDNF:
            if (Target.ListCode == PopUpStartList) break;
            timer_.DNF(Target.Bib);
            PrintLines(PadRight(Target.Bib, 4) + PadRight(CompDisplayName(*comp), 20), "    1st Run   DNF");
            break;
        case PopUpDSQ: {
            if (Target.ListCode == PopUpStartList || Target.RunNo == 0) break;
            RunType& run = *GetRun(race_, *comp, RunNo, Course);
            if (run.Status != RunDSQ) {
                run.Status = RunDSQ;
                LogTiming("DSQ to bib " + comp->Bib.str());
            } else {
                // Undoing a disqualification goes by the list he was chosen from: on course he is
                // still under way, elsewhere he has finished.
                run.Status = Target.ListCode == PopUpOnCourseList ? RunOnCourse : RunFinished;
                LogTiming("Undo DSQ to bib " + comp->Bib.str());
            }
            break;
        }
        case PopUpEdit:
            if (!IsForerunnerBib(Target.Bib)) EditCompetitor(race_, *comp);
            break;
        case PopUpPassedBib:
            PassedBib(Target);
            timer_.ScoreboardNextToFinish();
            break;
        case PopUpWasPassedBy:
            WasPassedBy(Target);
            timer_.ScoreboardNextToFinish();
            break;
        case PopUpSwapWithStart:
            SwapWithStart(Target, *comp);
            timer_.ScoreboardNextToFinish();
            break;
        case PopUpSwapWithFinisher:
            SwapWithFinisher(Target, *comp);
            timer_.ScoreboardNextToFinish();
            break;
        default:
            break;
        }
    }
    PlacesChanged();
    // The swaps change the text of the start cell without touching startBibKeep_. This call makes
    // the kept bib follow, so the next start goes to the racer shown.
    StartGridExit();
    timer_.FinishedGrid().Row = 0;
    for (int row = 0; row < OnCourseRows; ++row)
        FillCompRow(ROCList::OnCourse, row, timer_.OnCourseGrid().Bib(row));
    for (int row = 1; row < timer_.FinishedGrid().RowCount(); ++row)
        FillCompRow(ROCList::Finished, row, timer_.FinishedGrid().Bib(row));
    if (leadersVisible_) LeadersFill();
}

// Tries the answer as a bib first and then as the beginning of a displayed name, ignoring case;
// the first match in the race's order wins. The result is the competitor's index, with 0 for an
// empty answer or no match.
int RaceOfChampionsTiming::LookupCompetitor(const std::string& Answer) const {
    const std::string wanted = UpperCase(Answer);
    if (wanted.empty()) return 0;
    if (const int index = LookupBib(race_, wanted)) return index;
    for (int i = 1; i <= race_.NumComps; ++i) {
        const std::string name = UpperCase(CompDisplayName(race_.Comps[i]));
        if (name.compare(0, wanted.size(), wanted) == 0) return i;
    }
    return 0;
}

void RaceOfChampionsTiming::ShowMinimumTime() {
    minimumTimeLabel_ = MinimumTimeText(timer_.MinimumTime());
}
