/*
 * Runs two race courses side by side on one screen, each as a DualCourseHalf with its own timer,
 * start cell, on-course list and finished list. The poll tick takes impulses from the timing
 * device, and TakeImpulse passes each to a half by its channel; the half's timer records the start
 * or finish, and the tick then refills the rows from the race. The halves share the race, the
 * trash list and the busy guard, which keeps ticks from running inside other work. FormShow must
 * prepare the lists and forerunners before polling starts, and FormClose stops polling before it
 * removes them.
 */
#include "core/timing/DualCourseTiming.h"

#include "core/files/Defaults.h"
#include "core/files/TimingData.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "core/timing/SingleCourseActions.h"
#include "core/timing/TimerDecoder.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingScreens.h"

#include <exception>

namespace {

constexpr int StartListPopUpTop = 50;
constexpr int OnCourseListPopUpTop = 150;
constexpr int FinishedListPopUpTop = 250;

std::string CharText(char c) {
    // A zero character becomes an empty text, so a competitor without a sex or medal letter does
    // not put a null character into a cell.
    return c == 0 ? std::string() : std::string(1, c);
}

} // namespace

// ---- Names, colours, keys ----

CourseColour CourseColourOf(const std::string& Name) {
    // The comparison ignores case, so "Red" and "RED" give the same colour. A name that is none of
    // the four gets the plain button colour, and StartBoxTitle then gives it no shortcut.
    const std::string name = UpperCase(Name);
    if (name == "RED") return CourseColour::Red;
    if (name == "BLUE") return CourseColour::Blue;
    if (name == "GREEN") return CourseColour::Green;
    if (name == "YELLOW") return CourseColour::Yellow;
    return CourseColour::ButtonFace;
}

bool DarkTextOn(CourseColour Colour) {
    return Colour == CourseColour::ButtonFace || Colour == CourseColour::Yellow;
}

// CourseOfKey reads the key from position 14 of this text, so the 14 characters before the letter
// must keep their number in each title. The plain "Start" is shorter and therefore has no key.
std::string StartBoxTitle(const std::string& Name) {
    switch (CourseColourOf(Name)) {
    case CourseColour::Red:
        return "Start   (Ctrl-R) ";
    case CourseColour::Blue:
        return "Start   (Ctrl-B) ";
    case CourseColour::Yellow:
        return "Start   (Ctrl-Y) ";
    case CourseColour::Green:
        return "Start   (Ctrl-G) ";
    default:
        return "Start";
    }
}

int CourseOfKey(char Letter, const std::string& Course1Name, const std::string& Course2Name) {
    const char key = static_cast<char>(Letter >= 'a' && Letter <= 'z' ? Letter - 'a' + 'A' : Letter);
    auto keyOf = [](const std::string& name) {
        const std::string title = StartBoxTitle(name);
        return title.size() > 14 ? title[14] : '\0'; // the letter after "Start   (Ctrl-"
    };
    // A course without a colour name has '\0' as its key, so a zero key has to be turned away
    // before it can match one. If both courses have the same colour, course 1 gets the key.
    if (key == 0) return 0;
    if (keyOf(Course1Name) == key) return 1;
    if (keyOf(Course2Name) == key) return 2;
    return 0;
}

std::string NextForerunnerBib(const std::string& Bib) {
    // Steps two letters, unlike NextStartBib, because the halves take turns through the alphabet:
    // the left one goes FA, FC, FE and the right one FB, FD, FF. A bib that is no forerunner leads
    // to "FA".
    if (Bib.size() == 2 && Bib[0] == 'F' && Bib[1] >= 'A' && Bib[1] <= 'X')
        return std::string("F") + static_cast<char>(Bib[1] + 2);
    return "FA";
}

int ElapsedTimeCourse(const TimingDataType& Timing) {
    // The first input with a 2 in row 1 of the mapping decides; its entry in row 2 gives course 2
    // when it is 4, the channel TakeImpulse treats as the right finish. Without such an input the
    // time goes to course 1.
    for (int input = 1; input <= 16; ++input)
        if (Timing.Mapping[1][input] == 2) return Timing.Mapping[2][input] == 4 ? 2 : 1;
    return 1;
}

// ---- A half ----

DualCourseHalf::DualCourseHalf(DualCourseTiming& screen, int Course)
    : screen_(screen), timer_(screen.race_, screen.seams_, Course, DualCourseColumns) {
    // The halves are built while the screen itself is still under construction. The race, seams,
    // busy depth and trash list they use here must therefore be members constructed before them.
    timer_.SetCrsNumber(Course);
    ShareBusyGuard(screen.busyDepth_);
    TakeCourseName();
    SetUpLists();
}

RaceType& DualCourseHalf::TimedRace() const {
    return screen_.race_;
}

std::string DualCourseHalf::CourseName() const {
    return Course() == 2 ? Defaults.Course2Name : Defaults.Course1Name;
}

std::string DualCourseHalf::CourseLetter() const {
    const std::string name = CourseName();
    return name.empty() ? std::string() : name.substr(0, 1);
}

void DualCourseHalf::TakeCourseName() {
    // The timer keeps finished copies of these texts, so the whole set is built again whenever a
    // name changes; CourseNamesChanged and FormShow both call this.
    const std::string n = CourseName();
    const bool left = Course() == 1;
    CourseTimerTexts texts;
    texts.StartImpulse = n + " Start ";
    texts.StartLog = n + " Start ";
    texts.StartAction = n + (left ? "St to " : " St to ");
    texts.FinishImpulse = n + " Finish at ";
    texts.FinishTooSoon = n + (left ? "Fin " : " Fin ");
    texts.FinishAction = n + "Fin to ";
    texts.FinishLog = n + " Fin ";
    texts.FinishElapsedLog = n + " Elapsed bib ";
    texts.PrinterPrefix = CourseLetter() + " ";
    texts.ResultCourse = Course();
    texts.FinishedRows = DualFinishedRows;
    texts.OwnBoard = true;
    timer_.SetTexts(texts);
    // Both halves write to the screen's one trash list, and the course letter is passed along with
    // it.
    timer_.ShareTrash(screen_.trash_, CourseLetter());
}

void DualCourseHalf::SetUpLists() {
    for (TimingGrid* grid : {&startGrid_, &timer_.OnCourseGrid(), &timer_.FinishedGrid()}) {
        grid->SetColCount(DualCourseColumns);
        grid->ClearAll();
    }
    // Titles and one blank row are the empty form of a list: AddToFinished fills that blank row
    // first and the row count grows only after that. The on-course list has a fixed size instead.
    startGrid_.SetRowCount(2);
    timer_.OnCourseGrid().SetRowCount(OnCourseRows);
    timer_.FinishedGrid().SetRowCount(2);
    for (int col = 0; col < DualCourseColumns; ++col) {
        startGrid_.SetCell(col, 0, DualStartTitles[static_cast<std::size_t>(col)]);
        timer_.FinishedGrid().SetCell(col, 0, DualFinishedTitles[static_cast<std::size_t>(col)]);
    }
}

void DualCourseHalf::StartGridExit() {
    ResolveStartCell(startBibKeep_);
}

void DualCourseHalf::ArmBib(const std::string& Bib) {
    int found = 0;
    // An empty or unknown bib leaves the armed racer as it is, so an impulse without a bib starts
    // whoever the operator has put in the cell.
    if (Bib.empty() || !FindCompByBib(screen_.race_, Bib, found)) return;
    startGrid_.SetBib(1, Bib);
    FillCompRow(TimingList::Start, 1, Bib);
    startBibKeep_ = Bib;
}

void DualCourseHalf::ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime) {
    // When the timer does not accept the start, the same bib stays armed for the next impulse.
    // After an accepted one the next forerunner's bib goes into the cell and is resolved through
    // StartGridExit.
    if (!timer_.ProcessStart(Sequence, TOD, STime, startBibKeep_)) return;
    startGrid_.SetBib(1, NextForerunnerBib(startBibKeep_));
    StartGridExit();
}

void DualCourseHalf::ProcessFinish(int32_t Sequence, int32_t TOD) {
    const FinishOutcome outcome = timer_.ProcessFinish(Sequence, TOD);
    if (!outcome.Assigned) return;
    if (outcome.ParTimeBeaten) {
        parTimeBeatenVisible_ = true;
        // Two moments are kept: the time of day for display, and the monotonic one that
        // HideParTimeWarningAfter measures from.
        parTimeDisplayed_ = TimeOfDayMs();
        parTimeShownAt_ = SystemClock().MonotonicMs();
    }
    // A pacesetter's time moves both courses' par times.
    screen_.left_.ShowPacesetter();
    screen_.right_.ShowPacesetter();
}

void DualCourseHalf::HideParTimeWarningAfter(int64_t Now) {
    if (parTimeBeatenVisible_ && Now > parTimeShownAt_ + ParTimeWarningMs) parTimeBeatenVisible_ = false;
}

void DualCourseHalf::ShowPacesetter() {
    paceSetter_ = CoursePacesetterLabels(screen_.race_, Course(), Course() == 1 ? "   " : " ");
}

// Refills one row of the chosen list from the race, so the race stays the source and the grid a
// view of it. An empty bib clears the row, while a bib not found in the race leaves the row's
// cells as they were. The false-start and false-finish buttons are worked out again in each case.
void DualCourseHalf::FillCompRow(TimingList List, int Row, const std::string& Bib) {
    TimingGrid& grid = List == TimingList::Start      ? startGrid_
                       : List == TimingList::OnCourse ? timer_.OnCourseGrid()
                                                      : timer_.FinishedGrid();
    RaceType& race = screen_.race_;
    int index = 0;
    if (Bib.empty()) {
        grid.ClearRow(Row);
    } else if (FindCompByBib(race, Bib, index)) {
        CompType& comp = race.Comps[index];
        const int runNo = CountRuns(race, comp, Course());
        grid.SetCell(0, Row, comp.Bib);
        grid.SetCell(1, Row, CompDisplayName(comp));
        grid.SetCell(2, Row, IntToStrRightBlank(comp.Age, 4));
        grid.SetCell(3, Row, "  " + CharText(comp.Sex));
        const bool otherDiscipline = comp.Discipline == 'S' || comp.Discipline == 'T';
        grid.SetCell(6, Row, otherDiscipline ? "  " + std::string(1, comp.Discipline) : std::string());
        if (List == TimingList::Finished) {
            // A finisher without a run on this course gets the name columns but no result.
            if (runNo >= 1) FillResult(comp, index, runNo, Row);
        } else {
            int bestCourse = 0;
            int32_t bestTime = 0, bestHandicap = 0;
            char bestLetter = 0;
            // Racers who have not finished show their best run so far, which may come from either
            // course. A best time of 0 means there is none, and the cell is blank.
            BestRun(race, comp, bestCourse, bestTime, bestHandicap, bestLetter);
            grid.SetCell(5, Row,
                         bestTime == 0 ? std::string()
                                       : "  " + FormatHandicap(bestHandicap, Defaults.HandicapAccuracy) + " / " +
                                             CharText(bestLetter));
            if (List == TimingList::OnCourse && runNo >= 1) {
                const std::string running = RunningTimeText(*GetRun(race, comp, runNo, Course()), TimeOfDayMs());
                // Written only when there is a text, so an empty one does not wipe the time
                // already in the cell.
                if (!running.empty()) grid.SetCell(4, Row, running);
            }
        }
    }
    EnableFalseButtons();
}

void DualCourseHalf::FillResult(CompType& comp, int index, int runNo, int row) {
    RaceType& race = screen_.race_;
    TimingGrid& grid = timer_.FinishedGrid();
    const int c = Course();
    const int32_t status = RunStatus(race, comp, runNo, c);
    const int32_t time = RunTime(race, comp, runNo, c);
    // A disqualified run keeps its time on show with "DQ" after it, but gets no place, handicap or
    // medal; column 5 is blanked so that an earlier result does not linger.
    if (status == RunDSQ) {
        grid.SetCell(4, row, TrimBlanks(FullTime(time, 8, 2)) + "DQ");
        grid.SetCell(5, row, "");
        return;
    }
    if (status != RunFinished) return;
    grid.SetCell(4, row, FullTime(time, 8, 2) + " (" + IntToStrRightBlank(timer_.PlaceOnCourse(runNo, index), 0) + ")");
    const int32_t par = race.Header.ParTime[c];
    std::string text;
    // The text grows in steps: handicap and medal letter when the course has a par time, then the
    // gain needed and the next medal's letter when there is something to gain. Without a par time
    // the cell is blank.
    if (par != 0) {
        const char letter = RunMedalLetter(race, comp, runNo, c);
        text = "  " + FormatHandicap(RunHandicap(race, comp, runNo, c), Defaults.HandicapAccuracy) + " / " +
               CharText(letter);
        char next = ' ';
        // A racer without an age, or one who already has the letter 'P', has no further medal to
        // aim for, so the need is set to 0 and ImprovementNeeded is not called.
        const int32_t need = comp.Age == 0 || letter == 'P'
                                 ? 0
                                 : ImprovementNeeded(race, time, par, comp.Age, comp.Sex, comp.Discipline, letter, next,
                                                     CourseGS_SL(race, c));
        if (need > 0) text += " / -" + TrimmedTime(need, 10, 2) + " " + CharText(next);
    }
    grid.SetCell(5, row, text);
}

void DualCourseHalf::EnableFalseButtons() {
    const TimingGrid& onCourse = timer_.OnCourseGrid();
    const TimingGrid& finished = timer_.FinishedGrid();
    // Racers fill the course from row 7, so a blank row 7 means nobody is on course and there is
    // no start to call false.
    falseStartEnabled_ = !onCourse.Bib(FirstCourseRow).empty();
    // Needs a finisher in the top row and a free place on the course, which a blank row 1 stands
    // for. The row count is tested first, before row 1 is read.
    falseFinishEnabled_ = finished.RowCount() > 1 && !finished.Bib(1).empty() && onCourse.Bib(LastCourseRow).empty();
}

// ---- The screen ----

DualCourseTiming::DualCourseTiming(RaceType& race, TimingScreenSeams seams)
    : race_(race), seams_(seams), left_(*this, 1), right_(*this, 2) {
    right_.timer_.ShareNotice(left_.timer_);
    ShowMinimumTime();
}

void DualCourseTiming::SetMinimumTime(int32_t Ms) {
    // One minimum applies to both courses. The label is not touched here; ShowMinimumTime brings
    // it up to date.
    left_.Timer().SetMinimumTime(Ms);
    right_.Timer().SetMinimumTime(Ms);
}

void DualCourseTiming::ShowMinimumTime() {
    minimumTimeLabel_ = MinimumTimeText(MinimumTime());
}

bool DualCourseTiming::Showing() const {
    return seams_.DeviceOrDefault().Showing == TimingScreen::DualCourseScreen;
}

bool DualCourseTiming::PrepareFromMenu() {
    // One timing screen may be open at a time, so the menu is refused while either of the others
    // is showing.
    if (TimingScreens.SingleCourseShowing || TimingScreens.ROCShowing) {
        ShowError(TimingInUseMessage);
        return false;
    }
    return true;
}

void DualCourseTiming::FormShow() {
    TimingDevice& device = seams_.DeviceOrDefault();
    TimingScreenWindow& window = seams_.WindowOrDefault();
    {
        // While this guard lives, a poll tick returns at once, so no impulse is handled on
        // half-prepared lists. That covers the information message above all, which may wait for
        // the operator.
        BusyGuard busy(busyDepth_);
        TimingScreens.DualCourseShowing = true;
        device.Showing = TimingScreen::DualCourseScreen;
        if (device.TimingData.Index == TimerAlgeTdC4000) ShowInformation(ElapsedTimerMessage);
        ShowMinimumTime();
        trash_.SetColCount(DualTrashColumns);
        trash_.SetRowCount(2);
        trash_.ClearAll();
        trash_.SetCell(1, 0, "Bib");
        trash_.SetCell(2, 0, "Name");
        refreshCountdown_ = 0;
        // The halves run the forerunners in alternating letters; refreshing a row never creates anyone.
        const char* const firstForerunner[] = {"FA", "FB"};
        // Each half starts with blank lists, fresh texts and its own first forerunner, FA on
        // course 1 and FB on course 2.
        for (DualCourseHalf* half : {&left_, &right_}) {
            half->timer_.ForgetReports();
            half->SetIgnoreFinishedGridClick(false);
            half->TakeCourseName();
            half->SetUpLists();
            half->parTimeBeatenVisible_ = false;
            const std::string bib = firstForerunner[half->Course() - 1];
            int forerunner = 0;
            // FillCompRow only looks a bib up, so the forerunner must exist in the race before the
            // row is filled.
            GetOrCreateComp(race_, bib, forerunner, Defaults.Pacesetter);
            half->startGrid_.SetBib(1, bib);
            half->FillCompRow(TimingList::Start, 1, bib);
            half->startBibKeep_ = bib;
            half->startGrid_.Row = 1;
            half->startGrid_.Col = 0;
            half->ShowPacesetter();
        }
        activeCourse_ = 1;
        chipCrs_ = 1;
        FocusActive();

        left_.LogTiming("");
        left_.LogTiming(FooterDateTime(SystemClock().TodayDate(), TimeOfDayMs()) + " Starting Timing - Dual Course");
        left_.LogTiming("");
        // Starts reading at the device's present position, so that times already in its list are
        // not taken as new ones.
        timeSequence_ = device.TimesGrid.TimeSequence;
        ResumeTimerOutput(device);
        StartPollTimer();
    }
    // What arrived before the screen showed belongs to nobody.
    device.TimeQueueClear();
    window.SetTextScoreboardTimer(device.TimingData.SBIndex == ScoreboardDaktronics7000);
    statusProduct_ = ProductStatusText;
}

bool DualCourseTiming::FormClose() {
    // Row 7 is enough to tell whether anyone is still on a course. The refusal applies only while
    // the poll timer runs.
    if (pollTimerRunning_ &&
        (!left_.OnCourseGrid().Bib(FirstCourseRow).empty() || !right_.OnCourseGrid().Bib(FirstCourseRow).empty())) {
        ShowError(StillOnCourseMessage);
        return false;
    }
    // Polling ends before the forerunner and pacesetter slots are cleared, so no tick refreshes
    // rows whose competitors are being deleted.
    StopPollTimer();
    seams_.WindowOrDefault().SetTextScoreboardTimer(false);
    ClearTemporarySlots(race_);
    TimingScreens.DualCourseShowing = false;
    seams_.DeviceOrDefault().Showing = TimingScreen::None;
    return true;
}

void DualCourseTiming::StopPollTimer() {
    pollTimerRunning_ = false;
    seams_.WindowOrDefault().SetPollTimer(false);
}

void DualCourseTiming::StartPollTimer() {
    pollTimerRunning_ = true;
    seams_.WindowOrDefault().SetPollTimer(true);
}

void DualCourseTiming::CourseNamesChanged() {
    left_.TakeCourseName();
    right_.TakeCourseName();
}

// ---- The poll tick ----

void DualCourseTiming::DualCourseTimerTimer() {
    // A tick that arrives during other work does nothing. The impulses stay with the device and
    // are read by a later tick.
    if (BusyWorking()) return;
    BusyGuard busy(busyDepth_);
    left_.timer_.RunTick("tick", [this] { Tick(); });
}

void DualCourseTiming::Tick() {
    TimingDevice& device = seams_.DeviceOrDefault();
    statusClock_ = StatusClockText(TimeOfDayMs());
    // Reads until the device has nothing more, so several impulses that came between two ticks are
    // handled in the same one, in the order the device gives them.
    for (;;) {
        int32_t channel = 0, ttime = 0, stime = 0;
        std::string bib;
        if (!device.TimeAvailable(2, timeSequence_, channel, ttime, stime, bib)) break;
        // Each impulse has its own handler, so one that fails is reported and the next is still
        // read.
        try {
            TakeImpulse(channel, ttime, stime, bib);
        } catch (const std::exception& e) {
            left_.timer_.ImpulseFailed(channel, ttime, e.what());
        }
        // 2 is the value that refills the finished lists, so a new result appears in this same
        // tick.
        refreshCountdown_ = 2;
    }
    for (DualCourseHalf* half : {&left_, &right_}) {
        // On-course rows are refilled in each tick because their running times change; blank bibs
        // simply clear their rows.
        for (int row = 0; row < OnCourseRows; ++row)
            half->FillCompRow(TimingList::OnCourse, row, half->OnCourseGrid().Bib(row));
        if (refreshCountdown_ == 2) {
            CoursePlaces::Steady steady(half->timer_.Places());
            for (int row = 1; row < half->FinishedGrid().RowCount(); ++row)
                half->FillCompRow(TimingList::Finished, row, half->FinishedGrid().Bib(row));
        }
        // Measured on the monotonic count, so midnight or a clock set back cannot keep the warning up.
        half->HideParTimeWarningAfter(SystemClock().MonotonicMs());
    }
    // Without impulses the counter goes 2, 1, 0 and back to 2, so the finished lists are refilled
    // in one tick out of three. The reset to 3 comes before the decrement, which is why the check
    // above sees 2.
    if (refreshCountdown_ < 1) refreshCountdown_ = 3;
    --refreshCountdown_;
    messageToRemoteRegEnabled_ = seams_.WindowOrDefault().RemoteStationReachable();
}

void DualCourseTiming::TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib) {
    switch (channel) {
    case 1:
    case 3: {
        DualCourseHalf& half = channel == 1 ? left_ : right_;
        // A bib delivered with the impulse must be armed before the start is processed, since
        // ProcessStart starts the armed racer.
        half.ArmBib(bib);
        half.ProcessStart(timeSequence_, ttime, stime);
        return;
    }
    case 2:
        left_.ProcessFinish(timeSequence_, ttime);
        return;
    case 4:
        right_.ProcessFinish(timeSequence_, ttime);
        return;
    default:
        break;
    }
    // Channels above the base carry a whole run: the part above the base is the bib number and
    // ttime is the elapsed time, not a time of day. Base + 27 with 62,340 gives bib 27 a run of
    // 62,340 ms.
    if (channel > ElapsedChannelBase) {
        ProcessElapsed(ElapsedTimeCourse(seams_.DeviceOrDefault().TimingData), channel - ElapsedChannelBase, ttime);
        return;
    }
    left_.LogTiming("Impulse " + std::to_string(channel) + " at " + FormatTime(ttime, 12, 3) + " ignored");
}

void DualCourseTiming::ProcessElapsed(int Course, int32_t BibNumber, int32_t Elapsed) {
    Half(Course).Timer().ProcessElapsed(BibNumber, Elapsed);
}

bool DualCourseTiming::BibOnCourse(const std::string& Bib) const {
    return left_.BibOnCourse(Bib) || right_.BibOnCourse(Bib);
}

// ---- Operator actions ----

bool DualCourseTiming::TrashGridClick(int Row) {
    // The title row and clicks below the list are ignored. Column 3 holds the course number that
    // tells which half the line belongs to; a line without 1 or 2 there belongs to neither.
    if (Row < 1 || Row >= trash_.RowCount()) return false;
    const int course = StrToIntSafe(trash_.Cell(3, Row));
    if (course != 1 && course != 2) return false;
    // The leading :: is needed: without it the method's own name would hide the shared function.
    const bool done = ::TrashGridClick(Half(course), Row);
    FocusActive();
    return done;
}

void DualCourseTiming::ChipPrefix(int Course, char Prefix) {
    // '!' and '@' choose course 1 and 2 whatever Course says. With another prefix Course decides,
    // and a value other than 2 counts as 1. The choice holds for the following ChipEntered calls.
    chipCrs_ = Prefix == '!' ? 1 : Prefix == '@' ? 2 : (Course == 2 ? 2 : 1);
}

bool DualCourseTiming::ChipEntered(const std::string& Code) {
    return ::ChipEntered(Half(chipCrs_), Code);
}

bool DualCourseTiming::CourseKey(char Letter) {
    const int course = CourseOfKey(Letter, Defaults.Course1Name, Defaults.Course2Name);
    // False tells the caller that the letter is no course key; the active course is then
    // unchanged.
    if (course == 0) return false;
    activeCourse_ = course;
    FocusActive();
    return true;
}

void DualCourseTiming::FocusActive() {
    seams_.WindowOrDefault().FocusStartGrid();
}

// ---- Clicks ----

void DualCourseTiming::StartGridClick(int Course, int Col) {
    SetActiveCourse(Course);
    TimingGrid& grid = Half(Course).StartGrid();
    // Column 0 holds the bib, so a click there is left for typing and opens no pop-up. After a
    // pop-up the column goes back to 0 for the next entry.
    if (pollTimerRunning_ && Col != 0 && popUp_) {
        grid.Row = 1;
        popUp_->CompPopupAction(PopUpCode(Course, PopUpStartList), StartListPopUpTop, grid.Bib(1));
        grid.Col = 0;
    }
    FocusActive();
}

void DualCourseTiming::OnCourseGridClick(int Course, int Row) {
    TimingGrid& grid = Half(Course).OnCourseGrid();
    if (Row >= 0 && Row < OnCourseRows && popUp_) {
        // The row is selected for as long as the pop-up action runs, and the selection then
        // returns to row 0.
        grid.Row = Row;
        popUp_->CompPopupAction(PopUpCode(Course, PopUpOnCourseList), OnCourseListPopUpTop, grid.Bib(Row));
        grid.Row = 0;
    }
    FocusActive();
}

void DualCourseTiming::FinishedGridClick(int Course, int Row) {
    DualCourseHalf& half = Half(Course);
    TimingGrid& grid = half.FinishedGrid();
    if (!half.IgnoreFinishedGridClick() && Row >= 1 && Row < grid.RowCount() && popUp_) {
        grid.Row = Row;
        popUp_->CompPopupAction(PopUpCode(Course, PopUpFinishedList), FinishedListPopUpTop, grid.Bib(Row));
    }
    FocusActive();
}

// ---- Outputs ----

void DualCourseTiming::DAK7000TimerTimer() {
    CourseTimer::TickMessages quiet(left_.timer_);
    // This runs on a timer, so an exception is caught here and handed to ReportOnce under a fixed
    // key, with one text for the log and one for the operator.
    try {
        Scoreboards().DataToDAK7000(1, left_.Timer().TextScoreboardCourse(), right_.Timer().TextScoreboardCourse());
    } catch (const std::exception& e) {
        left_.timer_.ReportOnce("text scoreboard", std::string("Text scoreboard failed: ") + e.what(),
                                std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
}
