/*
 * Runs the timing of one course: a poll tick drains the device's waiting impulses, starts and
 * finishes racers through the course timer, then refills the lists. The bib in startBibKeep_ is
 * the one a start impulse starts; after each accepted start the next bib is put in the start cell
 * and resolved. The course must be picked before the screen is shown, and showing it resets lists,
 * start order and time sequence before old impulses are dropped. Operator actions and ticks share
 * the busy guard, so a tick finding it held does nothing.
 */
#include "core/timing/SingleCourseTiming.h"

#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingScreens.h"

#include <exception>

namespace {

constexpr int StartListPopUpTop = 50;
constexpr int OnCourseListPopUpTop = 100;
constexpr int FinishedListPopUpTop = 250;

// A zero character means no value and gives an empty text. Without the test the cell would hold a
// one-character string containing a NUL.
std::string CharText(char c) {
    return c == 0 ? std::string() : std::string(1, c);
}

} // namespace

// The race is kept by reference and must outlive this object. The timer begins on course 1;
// PrepareFromMenu picks the real one. The label can be filled in the body because the timer, which
// holds the minimum time, is built by then.
SingleCourseTiming::SingleCourseTiming(RaceType& race, TimingScreenSeams seams)
    : race_(race), seams_(seams), timer_(race, seams, 1, SingleCourseColumns) {
    ShowMinimumTime();
}

TimingGrid& SingleCourseTiming::GridOf(TimingList list) {
    switch (list) {
    case TimingList::Start:
        return startGrid_;
    case TimingList::OnCourse:
        return timer_.OnCourseGrid();
    default:
        return timer_.FinishedGrid();
    }
}

// ---- Showing and closing ----

bool SingleCourseTiming::Showing() const {
    return seams_.DeviceOrDefault().Showing == TimingScreen::SingleCourseScreen;
}

// The ROC screen blocks this one too. On refusal the course number is left as it was; otherwise
// the race's header page decides between course 1 and 2.
bool SingleCourseTiming::PrepareFromMenu() {
    if (TimingScreens.DualCourseShowing || TimingScreens.ROCShowing) {
        ShowError(TimingInUseMessage);
        return false;
    }
    timer_.SetCrsNumber(race_.HeaderPage.SingleCrsCrs2 ? 2 : 1);
    return true;
}

// Titles are written after ClearAll, which would otherwise take them away. The start and finished
// lists keep row 0 for titles, so their racers begin at row 1; the on-course list gets no titles
// and uses rows from 0.
void SingleCourseTiming::SetUpLists() {
    for (TimingGrid* grid : {&startGrid_, &timer_.OnCourseGrid(), &timer_.FinishedGrid()}) {
        grid->SetColCount(SingleCourseColumns);
        grid->ClearAll();
    }
    timer_.OnCourseGrid().SetRowCount(OnCourseRows);
    timer_.FinishedGrid().SetRowCount(2);
    for (int col = 0; col < SingleCourseColumns; ++col) {
        startGrid_.SetCell(col, 0, SingleCourseTitles[static_cast<std::size_t>(col)]);
        timer_.FinishedGrid().SetCell(col, 0, SingleCourseTitles[static_cast<std::size_t>(col)]);
    }
    timer_.TrashGrid().SetColCount(2);
    timer_.TrashGrid().SetRowCount(2);
    timer_.TrashGrid().ClearAll();
    timer_.TrashGrid().SetCell(0, 0, "Bib");
    timer_.TrashGrid().SetCell(1, 0, "Name");
}

void SingleCourseTiming::FormShow() {
    TimingDevice& device = seams_.DeviceOrDefault();
    TimingScreenWindow& window = seams_.WindowOrDefault();
    {
        // Held for the whole set-up: a tick that fires after StartPollTimer but inside this block
        // returns at once and cannot take an impulse into lists still being built.
        Busy busy(*this);
        TimingScreens.SingleCourseShowing = true;
        device.Showing = TimingScreen::SingleCourseScreen;
        // Lets a failure reported once during an earlier showing be reported again in this one.
        timer_.ForgetReports();
        // NextStartBib walks the order captured here.
        startOrder_.Capture(race_);
        if (timer_.CrsNumber() != 1 && timer_.CrsNumber() != 2) timer_.SetCrsNumber(1);
        course2LabelVisible_ = timer_.CrsNumber() == 2;
        course2Label_ = "All Times will be assigned to the " + Defaults.Course2Name + " Course";
        if (device.TimingData.Index == TimerAlgeTdC4000) ShowInformation(ElapsedTimerMessage);
        SetIgnoreFinishedGridClick(false);
        ShowMinimumTime();
        SetUpLists();
        refreshCountdown_ = 0;
        pacesettersBoxVisible_ = false;
        parTimeBeatenVisible_ = false;

        // The first forerunner is made here: refreshing a row never creates anyone.
        int forerunner = 0;
        GetOrCreateComp(race_, "FA", forerunner, Defaults.Pacesetter);
        startGrid_.SetBib(1, "FA");
        FillCompRow(TimingList::Start, 1, "FA");
        // Set together with the cell, since a start impulse uses this bib and does not read the
        // cell.
        startBibKeep_ = "FA";
        startGrid_.Row = 1;
        startGrid_.Col = 0;
        window.FocusStartGrid();

        LogTiming("");
        LogTiming(FooterDateTime(SystemClock().TodayDate(), TimeOfDayMs()) + " Starting Timing - Single Course");
        LogTiming("");
        timeSequence_ = device.TimesGrid.TimeSequence;
        ResumeTimerOutput(device);
        StartPollTimer();
        ShowPacesetter();
    }
    // What arrived before the screen showed belongs to nobody.
    device.TimeQueueClear();
    window.SetTextScoreboardTimer(device.TimingData.SBIndex == ScoreboardDaktronics7000);
    statusProduct_ = ProductStatusText;
}

// The on-course check counts only while polling runs; with the poll timer stopped the screen
// closes even if a row is filled. Polling stops before the temporary slots are cleared, so no
// further tick is asked for while competitors are being removed.
bool SingleCourseTiming::FormClose() {
    if (pollTimerRunning_ && !timer_.OnCourseGrid().Bib(FirstCourseRow).empty()) {
        ShowError(StillOnCourseMessage);
        return false;
    }
    StopPollTimer();
    ClearTemporarySlots(race_);
    TimingScreens.SingleCourseShowing = false;
    seams_.DeviceOrDefault().Showing = TimingScreen::None;
    return true;
}

// The flag and the window's timer must change together: FormClose and StartGridClick decide by the
// flag alone.
void SingleCourseTiming::StopPollTimer() {
    pollTimerRunning_ = false;
    seams_.WindowOrDefault().SetPollTimer(false);
}

void SingleCourseTiming::StartPollTimer() {
    pollTimerRunning_ = true;
    seams_.WindowOrDefault().SetPollTimer(true);
}

// ---- The poll tick ----

void SingleCourseTiming::SingleCourseTimerTimer() {
    // A skipped tick loses nothing, because impulses are taken off the device only in Tick and
    // wait there for the next one.
    if (BusyWorking()) return;
    Busy busy(*this);
    timer_.RunTick("tick", [this] { Tick(); });
}

void SingleCourseTiming::Tick() {
    TimingDevice& device = seams_.DeviceOrDefault();
    TimingScreenWindow& window = seams_.WindowOrDefault();
    statusClock_ = StatusClockText(TimeOfDayMs());
    for (;;) {
        int32_t channel = 0, ttime = 0, stime = 0;
        std::string bib;
        if (!device.TimeAvailable(1, timeSequence_, channel, ttime, stime, bib)) break;
        // Caught per impulse, so one that fails is reported and the remaining ones, as well as the
        // list refresh, still get their turn.
        try {
            TakeImpulse(channel, ttime, stime, bib);
        } catch (const std::exception& e) {
            timer_.ImpulseFailed(channel, ttime, e.what());
        }
        // Set for a failed impulse too, since it may have changed something before it threw. The
        // value 2 makes the finished list refill in this same tick.
        refreshCountdown_ = 2;
    }
    // Refilled on every tick because the running times change all the time; the finished list is
    // refilled less often.
    for (int row = 0; row < OnCourseRows; ++row)
        FillCompRow(TimingList::OnCourse, row, timer_.OnCourseGrid().Bib(row));
    if (refreshCountdown_ == 2) {
        CoursePlaces::Steady steady(timer_.Places());
        for (int row = 1; row < timer_.FinishedGrid().RowCount(); ++row)
            FillCompRow(TimingList::Finished, row, timer_.FinishedGrid().Bib(row));
    }
    // Without impulses the count seen at the test above goes 2, 1, 0, 2, so the finished list is
    // refilled every third tick. From 0 it is set to 3 and lowered to 2, which the next tick acts
    // on.
    if (refreshCountdown_ < 1) refreshCountdown_ = 3;
    --refreshCountdown_;
    if (pacesettersBoxVisible_) {
        // The box stays while "P" grows to "P1", so Enter can still tell that it was open. The
        // empty test must come before the look at the first character.
        const std::string& cell = startGrid_.Bib(1);
        if (!window.StartOrPacesetterGridFocused() || cell.empty() || cell[0] != 'P') pacesettersBoxVisible_ = false;
    }
    messageToRemoteRegEnabled_ = window.RemoteStationReachable();
    // Measured on the monotonic count, so midnight or a clock set back cannot keep the warning up.
    if (parTimeBeatenVisible_ && SystemClock().MonotonicMs() > parTimeShownAt_ + ParTimeWarningMs)
        parTimeBeatenVisible_ = false;
}

// Channel 1 starts and channel 2 finishes; above ElapsedChannelBase the excess is the bib number,
// so base + 12 is an elapsed time for bib 12. Other channels are only logged.
void SingleCourseTiming::TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib) {
    if (channel == 1) {
        int found = 0;
        // A known bib sent with the start replaces the armed racer, in the cell and in
        // startBibKeep_, before the start is processed. With an empty or unknown bib the racer
        // already armed is started.
        if (!bib.empty() && FindCompByBib(race_, bib, found)) {
            startGrid_.SetBib(1, bib);
            FillCompRow(TimingList::Start, 1, bib);
            startBibKeep_ = bib;
        }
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

void SingleCourseTiming::ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime) {
    // A refused start leaves the same racer armed.
    if (!timer_.ProcessStart(Sequence, TOD, STime, startBibKeep_)) return;
    startGrid_.SetBib(1, NextStartBib(startBibKeep_));
    StartGridExit();
}

std::string SingleCourseTiming::NextStartBib(const std::string& Bib) const {
    return startOrder_.NextStartBib(race_, Bib);
}

// ---- Finish ----

void SingleCourseTiming::ProcessFinish(int32_t Sequence, int32_t TOD) {
    const FinishOutcome outcome = timer_.ProcessFinish(Sequence, TOD);
    if (!outcome.Assigned) return;
    if (outcome.ParTimeBeaten) {
        parTimeBeatenVisible_ = true;
        // Two clocks are kept: the time of day is what ParTimeDisplayed reports, the monotonic
        // count is what the tick uses to take the warning down.
        parTimeDisplayed_ = TimeOfDayMs();
        parTimeShownAt_ = SystemClock().MonotonicMs();
    }
    ShowPacesetter();
}

void SingleCourseTiming::ProcessElapsed(int32_t BibNumber, int32_t Elapsed) {
    timer_.ProcessElapsed(BibNumber, Elapsed);
}

// ---- Rows ----

void SingleCourseTiming::FillCompRow(TimingList List, int Row, const std::string& Bib) {
    // An empty bib clears the row, while an unknown one leaves its old text standing. Each way out
    // updates the false start and false finish buttons, as they depend on which rows are filled.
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
    // The count doubles as the number of the latest run on this course; 0 means no run, and the
    // time and result cells are then left alone.
    const int runNo = CountRuns(race_, comp, timer_.CrsNumber());
    grid.SetCell(0, Row, comp.Bib);
    grid.SetCell(1, Row, CompDisplayName(comp));
    grid.SetCell(2, Row, CompHomeTown(comp));
    grid.SetCell(3, Row, IntToStrRightBlank(comp.Age, 4));
    grid.SetCell(4, Row, "  " + CharText(comp.Sex));
    grid.SetCell(5, Row, IntToStrRightBlank(TotalRuns(race_, comp), 4));
    int bestCourse = 0;
    int32_t bestTime = 0, bestHandicap = 0;
    char bestLetter = 0;
    BestRun(race_, comp, bestCourse, bestTime, bestHandicap, bestLetter);
    grid.SetCell(6, Row,
                 bestTime == 0 ? std::string()
                               : FormatHandicap(bestHandicap, Defaults.HandicapAccuracy) + " " + CharText(bestLetter));
    const bool otherDiscipline = comp.Discipline == 'S' || comp.Discipline == 'T';
    grid.SetCell(9, Row, otherDiscipline ? "  " + std::string(1, comp.Discipline) : std::string());
    if (runNo >= 1) {
        if (List == TimingList::OnCourse) {
            const std::string running = RunningTimeText(*GetRun(race_, comp, runNo, timer_.CrsNumber()), TimeOfDayMs());
            if (!running.empty()) timer_.OnCourseGrid().SetCell(7, Row, running);
        }
        if (List == TimingList::Finished) FillResult(comp, index, runNo, Row);
    }
    EnableFalseButtons();
}

// Shows the latest run only when it is disqualified or finished. With another status, as when a
// finisher is on course again, both cells keep the text they had.
void SingleCourseTiming::FillResult(CompType& comp, int index, int runNo, int row) {
    const int32_t status = RunStatus(race_, comp, runNo, timer_.CrsNumber());
    const int32_t time = RunTime(race_, comp, runNo, timer_.CrsNumber());
    if (status == RunDSQ) {
        // The time is trimmed before the mark is added, so "   45.12" becomes "45.12DQ". The medal
        // cell is emptied to remove what an earlier refresh wrote.
        timer_.FinishedGrid().SetCell(7, row, TrimBlanks(FullTime(time, 8, 2)) + "DQ");
        timer_.FinishedGrid().SetCell(8, row, "");
        return;
    }
    if (status != RunFinished) return;
    timer_.FinishedGrid().SetCell(
        7, row, FullTime(time, 8, 2) + " (" + IntToStrRightBlank(timer_.PlaceOnCourse(runNo, index), 0) + ")");
    // A par time of 0 means none is set: the medal cell is then written empty, since no handicap
    // can be shown.
    const int32_t par = race_.Header.ParTime[timer_.CrsNumber()];
    std::string text;
    if (par != 0) {
        const char letter = RunMedalLetter(race_, comp, runNo, timer_.CrsNumber());
        text =
            " " +
            TrimBlanks(FormatHandicap(RunHandicap(race_, comp, runNo, timer_.CrsNumber()), Defaults.HandicapAccuracy)) +
            " / " + CharText(letter);
        char next = ' ';
        // No improvement is worked out without an age or for letter P. ImprovementNeeded also
        // fills in the letter aimed at, which is shown only when the need is above 0.
        const int32_t need = comp.Age == 0 || letter == 'P'
                                 ? 0
                                 : ImprovementNeeded(race_, time, par, comp.Age, comp.Sex, comp.Discipline, letter,
                                                     next, CourseGS_SL(race_, timer_.CrsNumber()));
        if (need > 0) text += " / -" + TrimmedTime(need, 10, 2) + " for " + CharText(next);
    }
    timer_.FinishedGrid().SetCell(8, row, text);
}

// False start needs a racer in the first course row. False finish needs a finisher in row 1, below
// the titles, and the last course row empty.
void SingleCourseTiming::EnableFalseButtons() {
    falseStartEnabled_ = !timer_.OnCourseGrid().Bib(FirstCourseRow).empty();
    falseFinishEnabled_ = timer_.FinishedGrid().RowCount() > 1 && !timer_.FinishedGrid().Bib(1).empty() &&
                          timer_.OnCourseGrid().Bib(LastCourseRow).empty();
}

// ---- The start cell ----

void SingleCourseTiming::StartGridExit() {
    ResolveStartCell(startBibKeep_);
}

void SingleCourseTiming::StartGridKeyUp() {
    if (startGrid_.Bib(1) != "P") return;
    pacesetterBox_.clear();
    // Pacesetters count from 1 and unnamed ones are skipped, but each keeps its own number: with
    // only 1 and 3 named, the box's second row is P3.
    for (int n = 1; n <= MaxPacesetters; ++n) {
        const PacesetterType& p = Defaults.Pacesetter[n];
        if (!p.Name.empty())
            pacesetterBox_.push_back({"P" + std::to_string(n), p.Name, FormatScaled(p.Handicap, 5, 2)});
    }
    pacesettersBoxVisible_ = !pacesetterBox_.empty();
}

void SingleCourseTiming::PSGridSelectCell(int Row) {
    // Row counts from 1 below the titles, while the vector counts from 0; a click on the titles or
    // past the end does nothing.
    if (Row < 1 || Row > static_cast<int>(pacesetterBox_.size())) return;
    startGrid_.SetBib(1, pacesetterBox_[static_cast<std::size_t>(Row - 1)].Bib);
    StartGridExit();
    pacesettersBoxVisible_ = false;
}

void SingleCourseTiming::StartGridEnter() {
    Busy busy(*this);
    // Read before the cell is resolved, so the answer is not affected by anything that hides the
    // box meanwhile.
    const bool boxShowed = pacesettersBoxVisible_;
    StartGridExit();
    if (!boxShowed) return;
    pacesettersBoxVisible_ = false;
    const std::string cell = startGrid_.Bib(1);
    // Only P with one or two digits goes on, so an ordinary competitor's runs are never deleted
    // here. The finished row is removed before the runs it shows.
    if (cell.size() < 2 || cell.size() > 3 || PacesetterNumber(cell) == 0) return;
    RemoveFromFinished(cell);
    int index = 0;
    if (FindCompByBib(race_, cell, index)) DeleteAllRuns(race_, race_.Comps[index]);
}

// ---- Clicks ----

void SingleCourseTiming::StartGridClick(int Col) {
    // Column 0 is the cell being typed into, so a click there only returns the focus.
    if (pollTimerRunning_ && Col != 0) {
        startGrid_.Row = 1;
        Installed<RacerPopUp>::Get().CompPopupAction(PopUpStartList, StartListPopUpTop, startGrid_.Bib(1));
        startGrid_.Col = 0;
    }
    seams_.WindowOrDefault().FocusStartGrid();
}

void SingleCourseTiming::OnCourseGridClick(int Row) {
    if (Row >= 0 && Row < OnCourseRows) {
        timer_.OnCourseGrid().Row = Row;
        Installed<RacerPopUp>::Get().CompPopupAction(PopUpOnCourseList, OnCourseListPopUpTop,
                                                     timer_.OnCourseGrid().Bib(Row));
        timer_.OnCourseGrid().Row = 0;
    }
    seams_.WindowOrDefault().FocusStartGrid();
}

void SingleCourseTiming::FinishedGridClick(int Row) {
    // Row 0 holds the titles and opens nothing.
    if (!IgnoreFinishedGridClick() && Row >= 1 && Row < timer_.FinishedGrid().RowCount()) {
        timer_.FinishedGrid().Row = Row;
        Installed<RacerPopUp>::Get().CompPopupAction(PopUpFinishedList, FinishedListPopUpTop,
                                                     timer_.FinishedGrid().Bib(Row));
    }
    seams_.WindowOrDefault().FocusStartGrid();
}

// ---- Outputs ----

void SingleCourseTiming::DAK7000TimerTimer() {
    // Only one course is sent, the second being an empty DakCourse. An exception is caught here
    // and reported once, so a scoreboard that stays down does not bring up an error at each tick.
    CourseTimer::TickMessages quiet(timer_);
    try {
        Scoreboards().DataToDAK7000(1, timer_.TextScoreboardCourse(), DakCourse{});
    } catch (const std::exception& e) {
        timer_.ReportOnce("text scoreboard", std::string("Text scoreboard failed: ") + e.what(),
                          std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
}

void SingleCourseTiming::ShowPacesetter() {
    const PacesetterLabels labels = CoursePacesetterLabels(race_, timer_.CrsNumber(), "   ");
    paceSetterLabel_ = labels.PaceSetter;
    parTimeLabel_ = labels.ParTime;
}

// Must be called after SetMinimumTime, which changes the value but not the label.
void SingleCourseTiming::ShowMinimumTime() {
    minimumTimeLabel_ = MinimumTimeText(timer_.MinimumTime());
}
