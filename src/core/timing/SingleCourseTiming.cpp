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

constexpr char XON = 17;
constexpr int StartListPopUpTop = 50;
constexpr int OnCourseListPopUpTop = 100;
constexpr int FinishedListPopUpTop = 250;

// "h:nn:ss am/pm" and the blanks that follow it in the status bar.
std::string ClockText(int32_t tod) {
    const int32_t seconds = tod / 1000;
    const int32_t h = seconds / 3600 % 24;
    const int32_t h12 = h % 12 == 0 ? 12 : h % 12;
    return std::to_string(h12) + ":" + IntToStrZero(seconds / 60 % 60, 2) + ":" + IntToStrZero(seconds % 60, 2) +
           (h < 12 ? " am" : " pm") + "      ";
}

std::string CharText(char c) {
    return c == 0 ? std::string() : std::string(1, c);
}

// At least four characters: three capital letters and a digit 1..9, as the racer database numbers racers.
bool LooksLikeRacerID(const std::string& text) {
    if (text.size() < 4) return false;
    for (int i = 0; i < 3; ++i)
        if (text[static_cast<std::size_t>(i)] < 'A' || text[static_cast<std::size_t>(i)] > 'Z') return false;
    return text[3] >= '1' && text[3] <= '9';
}

bool IsTimerTypeWithXON(int type) {
    return type == TimerTagCP520 || type == TimerTagPTB605 || type == TimerPTBLibrary;
}

} // namespace

SingleCourseTiming::SingleCourseTiming(RaceType& race, TimingScreenSeams seams)
    : race_(race), seams_(seams), devicePrinter_(seams_.DeviceOrDefault()) {
    ShowMinimumTime();
}

TimingGrid& SingleCourseTiming::GridOf(TimingList list) {
    switch (list) {
    case TimingList::Start:
        return StartGrid;
    case TimingList::OnCourse:
        return OnCourseGrid;
    default:
        return FinishedGrid;
    }
}

// ---- Showing and closing ----

bool SingleCourseTiming::PrepareFromMenu() {
    if (TimingScreens.DualCourseShowing) {
        ShowError(TimingInUseMessage);
        return false;
    }
    CrsNumber = race_.HeaderPage.SingleCrsCrs2 ? 2 : 1;
    return true;
}

void SingleCourseTiming::SetUpLists() {
    for (TimingGrid* grid : {&StartGrid, &OnCourseGrid, &FinishedGrid}) {
        grid->SetColCount(SingleCourseColumns);
        grid->ClearAll();
    }
    OnCourseGrid.SetRowCount(OnCourseRows);
    FinishedGrid.SetRowCount(2);
    for (int col = 0; col < SingleCourseColumns; ++col) {
        StartGrid.SetCell(col, 0, SingleCourseTitles[static_cast<std::size_t>(col)]);
        FinishedGrid.SetCell(col, 0, SingleCourseTitles[static_cast<std::size_t>(col)]);
    }
    TrashGrid.SetColCount(2);
    TrashGrid.SetRowCount(2);
    TrashGrid.ClearAll();
    TrashGrid.SetCell(0, 0, "Bib");
    TrashGrid.SetCell(1, 0, "Name");
}

void SingleCourseTiming::FormShow() {
    TimingDevice& device = seams_.DeviceOrDefault();
    TimingScreenWindow& window = seams_.WindowOrDefault();
    {
        Busy busy(*this);
        Showing = true;
        TimingScreens.SingleCourseShowing = true;
        device.Showing = TimingScreen::SingleCourseScreen;
        reported_.clear();
        if (CrsNumber != 1 && CrsNumber != 2) CrsNumber = 1;
        Course2LabelVisible = CrsNumber == 2;
        Course2Label = "All Times will be assigned to the " + Defaults.Course2Name + " Course";
        if (device.TimingData.Index == TimerAlgeTdC4000) ShowInformation(ElapsedTimerMessage);
        IgnoreFinishedGridClick = false;
        ShowMinimumTime();
        SetUpLists();
        RefreshCountdown = 0;
        PacesettersBoxVisible = false;
        ParTimeBeatenVisible = false;

        // The first forerunner is made here: refreshing a row never creates anyone.
        int forerunner = 0;
        GetOrCreateComp(race_, "FA", forerunner, Defaults.Pacesetter);
        StartGrid.SetBib(1, "FA");
        FillCompRow(TimingList::Start, 1, "FA");
        StartBibKeep = "FA";
        StartGrid.Row = 1;
        StartGrid.Col = 0;
        window.FocusStartGrid();

        LogTiming("");
        LogTiming(FooterDateTime(SystemClock().TodayDate(), TimeOfDayMs()) + " Starting Timing - Single Course");
        LogTiming("");
        TimeSequence = device.TimesGrid.TimeSequence;
        if (device.TimerSerial && device.TimerSerial->IsOpen() && IsTimerTypeWithXON(device.TimingData.Index))
            device.TimerSerial->Write(std::string(1, XON));
        StartPollTimer();
        ShowPacesetter();
    }
    // What arrived before the screen showed belongs to nobody.
    device.TimeQueueClear();
    TextScoreboardRunning = device.TimingData.SBIndex == ScoreboardDaktronics7000;
    window.SetTextScoreboardTimer(TextScoreboardRunning);
    StatusProduct = ProductStatusText;
}

bool SingleCourseTiming::FormClose() {
    if (PollTimerRunning && !OnCourseGrid.Bib(FirstCourseRow).empty()) {
        ShowError(StillOnCourseMessage);
        return false;
    }
    StopPollTimer();
    ClearTemporarySlots(race_);
    Showing = false;
    TimingScreens.SingleCourseShowing = false;
    seams_.DeviceOrDefault().Showing = TimingScreen::None;
    return true;
}

void SingleCourseTiming::StopPollTimer() {
    PollTimerRunning = false;
    seams_.WindowOrDefault().SetPollTimer(false);
}

void SingleCourseTiming::StartPollTimer() {
    PollTimerRunning = true;
    seams_.WindowOrDefault().SetPollTimer(true);
}

// ---- The poll tick ----

void SingleCourseTiming::SingleCourseTimerTimer() {
    if (BusyWorking()) return;
    Busy busy(*this);
    try {
        Tick();
    } catch (const std::exception& e) {
        ReportOnce(std::string("tick: ") + e.what(), std::string("Timing screen error: ") + e.what(), e.what());
    }
}

void SingleCourseTiming::Tick() {
    TimingDevice& device = seams_.DeviceOrDefault();
    TimingScreenWindow& window = seams_.WindowOrDefault();
    StatusClock = ClockText(TimeOfDayMs());
    for (;;) {
        int32_t channel = 0, ttime = 0, stime = 0;
        std::string bib;
        if (!device.TimeAvailable(1, TimeSequence, channel, ttime, stime, bib)) break;
        try {
            TakeImpulse(channel, ttime, stime, bib);
        } catch (const std::exception& e) {
            // The impulse is spent; its time stays on record in the log.
            LogTiming("Impulse " + std::to_string(channel) + " at " + FormatTime(ttime, 12, 3) +
                      " not assigned: " + e.what());
            ShowError(e.what());
        }
        RefreshCountdown = 2;
    }
    for (int row = 0; row < OnCourseRows; ++row)
        FillCompRow(TimingList::OnCourse, row, OnCourseGrid.Bib(row));
    window.ProcessMessages();
    if (RefreshCountdown == 2)
        for (int row = 1; row < FinishedGrid.RowCount(); ++row)
            FillCompRow(TimingList::Finished, row, FinishedGrid.Bib(row));
    if (RefreshCountdown < 1) RefreshCountdown = 3;
    --RefreshCountdown;
    if (PacesettersBoxVisible) {
        const std::string& cell = StartGrid.Bib(1);
        if (!window.StartOrPacesetterGridFocused() || cell.empty() || cell[0] != 'P') PacesettersBoxVisible = false;
    }
    MessageToRemoteRegEnabled = window.RemoteStationReachable();
    // Measured on the monotonic count, so midnight or a clock set back cannot keep the warning up.
    if (ParTimeBeatenVisible && SystemClock().MonotonicMs() > parTimeShownAt_ + ParTimeWarningMs)
        ParTimeBeatenVisible = false;
}

void SingleCourseTiming::TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib) {
    if (channel == 1) {
        int found = 0;
        if (!bib.empty() && FindCompByBib(race_, bib, found)) {
            StartGrid.SetBib(1, bib);
            FillCompRow(TimingList::Start, 1, bib);
            StartBibKeep = bib;
        }
        ProcessStart(TimeSequence, ttime, stime);
    } else if (channel == 2) {
        ProcessFinish(TimeSequence, ttime);
    } else if (channel > ElapsedChannelBase) {
        ProcessElapsed(channel - ElapsedChannelBase, ttime);
    } else {
        LogTiming("Impulse " + std::to_string(channel) + " at " + FormatTime(ttime, 12, 3) + " ignored");
    }
}

// ---- Start ----

void SingleCourseTiming::ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime) {
    const std::string at = FormatTime(TOD, 12, 3);
    if (CourseFull(OnCourseGrid)) {
        LogTiming("St " + at + " not assigned, too many on course");
        return;
    }
    int index = 0;
    GetOrCreateComp(race_, StartBibKeep, index, Defaults.Pacesetter);
    if (index == 0) {
        LogTiming("St " + at + " not assigned, bib " + StartBibKeep + " not found");
        return;
    }
    CompType& comp = race_.Comps[index];
    // A second start would take the run the racer on course is still timed on.
    if (BibOnCourse(comp.Bib)) {
        LogTiming("St " + at + " not assigned, bib " + comp.Bib + " already on course");
        return;
    }
    const int runNo = CountRuns(race_, comp, CrsNumber) + 1;
    // Taken first: a full run pool stops the start before anything is logged or armed.
    RunType* run = GetRun(race_, comp, runNo, CrsNumber);
    run->Status = RunOnCourse;
    run->StartTOD = TOD;
    run->STime = STime;
    LogTiming("St  " + at + " bib " + PadRight(StartBibKeep, 8) + " run " + std::to_string(runNo));

    StartGrid.SetBib(1, NextStartBib(StartBibKeep));
    StartGridExit();
    RemoveFromTrash(comp.Bib);
    seams_.DeviceOrDefault().SetTimeAction(Sequence, "Start  to " + comp.Bib);
    if (PutOnCourse(OnCourseGrid, comp.Bib) == FirstCourseRow) ScoreboardNextToFinish();
}

std::string SingleCourseTiming::NextStartBib(const std::string& Bib) const {
    return ::NextStartBib(race_, Bib);
}

// ---- Finish ----

void SingleCourseTiming::ProcessFinish(int32_t Sequence, int32_t TOD) {
    const std::string at = FormatTime(TOD, 12, 3);
    const std::string bib = OnCourseGrid.Bib(FirstCourseRow);
    if (bib.empty()) {
        LogTiming("Finish at " + at + " not assigned, nobody on course");
        return;
    }
    int index = 0;
    GetOrCreateComp(race_, bib, index, Defaults.Pacesetter);
    if (index == 0) {
        LogTiming("Finish at " + at + " not assigned, bib " + bib + " not found");
        return;
    }
    CompType& comp = race_.Comps[index];
    const int runNo = CountRuns(race_, comp, CrsNumber);
    if (runNo == 0) {
        LogTiming("Finish at " + at + " not assigned, bib " + bib + " has no run");
        return;
    }
    RunType* run = GetRun(race_, comp, runNo, CrsNumber);
    if (std::optional<std::string> ignored = FinishTooSoon(*run, TOD, MinimumTime, "Fin ")) {
        LogTiming(*ignored);
        return;
    }
    FinishRun(*run, TOD);
    seams_.DeviceOrDefault().SetTimeAction(Sequence, "Finish  to " + comp.Bib);
    RemoveFromOnCourse(bib);
    RemoveFromFinished(bib);
    AddToFinished(bib, 1);
    LogTiming("Fin " + FormatTime(run->FinishTOD, 12, 3) + " bib " + PadRight(bib, 8) + " run " +
              std::to_string(runNo));

    const int32_t time = RunTime(race_, comp, runNo, CrsNumber);
    const int32_t handicap = RunHandicap(race_, comp, runNo, CrsNumber);
    std::string medal;
    RunMedal(race_, comp, runNo, CrsNumber, medal); // no medal without a par time, nor for a disqualified run
    const std::string improvement = ImprovementText(race_, comp, runNo, CrsNumber, handicap, medal, time);
    LogTiming("Elapsed bib " + bib + " run " + std::to_string(runNo) + " " + FullTime(time, 12, 2) + "  handicap " +
              FormatScaled(handicap, 0, 2) + "  " + medal + improvement);

    const int32_t par = race_.Header.ParTime[CrsNumber];
    if (par != 0 && time < par) {
        ParTimeBeatenVisible = true;
        ParTimeDisplayed = TimeOfDayMs();
        parTimeShownAt_ = SystemClock().MonotonicMs();
    }
    PrintFinish(comp, time, handicap, medal, improvement);
    PacesetterFinished(bib, time);

    const char letter = RunMedalLetter(race_, comp, runNo, CrsNumber);
    try {
        Scoreboards().ResultToScoreboard(1, bib, 0, time, 0, letter);
    } catch (const std::exception& e) {
        ReportOnce("scoreboard", std::string("Scoreboard failed: ") + e.what(),
                   std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
    ScoreboardNextToFinish();

    ForgetChangedResultMark(comp);
    ShowPacesetter();
}

void SingleCourseTiming::PrintFinish(CompType& comp, int32_t time, int32_t handicap, const std::string& medal,
                                     const std::string& improvement) {
    TimerPrinterOutput& printer = seams_.Printer ? *seams_.Printer : devicePrinter_;
    try {
        if (!printer.PrinterAvailable()) return;
        const char sex = comp.Sex == 0 ? ' ' : comp.Sex;
        // An hour-long run keeps all its digits; the rest of the line moves along.
        std::string runTime = TrimmedTime(time, 12, 2);
        if (runTime.size() < 8) runTime = PadRight(runTime, 8);
        printer.SendToPrinter(PadRight(comp.Bib, 8) + PadRight(CompDisplayName(comp), 13) + sex +
                              IntToStrRightBlank(comp.Age, 2));
        printer.SendToPrinter(runTime + "HC=" + FormatScaled(handicap, 0, 2) + "  " + medal);
        if (!improvement.empty()) printer.SendToPrinter(improvement);
        printer.SendToPrinter("");
    } catch (const std::exception& e) {
        ReportOnce("printer", std::string("Timer printer failed: ") + e.what(),
                   std::string("Unable to send to the timer's printer\r\r") + e.what());
    }
}

void SingleCourseTiming::PacesetterFinished(const std::string& bib, int32_t time) {
    const int n = PacesetterNumber(bib);
    if (n == 0) return;
    const std::string combo = StorePacesetterTime(race_, CrsNumber, n, time);
    Installed<MainWindowPacesetters>::Get().PacesetterTimed(CrsNumber, combo, TrimmedTime(time, 10, 2));
    ShowPacesetter();
}

// ---- Elapsed times ----

void SingleCourseTiming::ProcessElapsed(int32_t BibNumber, int32_t Elapsed) {
    const std::string bib = std::to_string(BibNumber);
    int index = 0;
    GetOrCreateComp(race_, bib, index, Defaults.Pacesetter);
    if (index == 0) {
        LogTiming("Elapsed " + FullTime(Elapsed, 8, 3) + " not assigned, bib " + bib + " not found");
        return;
    }
    CompType& comp = race_.Comps[index];
    const int runNo = CountRuns(race_, comp, CrsNumber) + 1;
    RunType* run = GetRun(race_, comp, runNo, CrsNumber);
    SetElapsedRun(*run, Elapsed);
    RemoveFromTrash(comp.Bib);
    RemoveFromFinished(comp.Bib);
    AddToFinished(comp.Bib, 1);
    LogTiming("Elapsed " + FullTime(RunTime(race_, comp, runNo, CrsNumber), 8, 3) + " bib " + PadRight(comp.Bib, 8) +
              " run " + std::to_string(runNo));
}

// ---- Rows ----

void SingleCourseTiming::FillCompRow(TimingList List, int Row, const std::string& Bib) {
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
    const int runNo = CountRuns(race_, comp, CrsNumber);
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
        if (List == TimingList::OnCourse) FillRunningTime(comp, runNo, Row);
        if (List == TimingList::Finished) FillResult(comp, index, runNo, Row);
    }
    EnableFalseButtons();
}

void SingleCourseTiming::FillRunningTime(CompType& comp, int runNo, int row) {
    const RunType& run = *GetRun(race_, comp, runNo, CrsNumber);
    const int32_t seconds = TimeSince(run.STime, TimeOfDayMs()) / 1000;
    if (seconds < 1) return;
    std::string text = seconds >= 60 ? FormatTime(seconds * 1000, 8, 0) : IntToStrRight(seconds, 8);
    if (run.Status == RunDSQ) text = TrimBlanks(text) + " DSQ";
    OnCourseGrid.SetCell(7, row, text);
}

void SingleCourseTiming::FillResult(CompType& comp, int index, int runNo, int row) {
    const int32_t status = RunStatus(race_, comp, runNo, CrsNumber);
    const int32_t time = RunTime(race_, comp, runNo, CrsNumber);
    if (status == RunDSQ) {
        FinishedGrid.SetCell(7, row, TrimBlanks(FullTime(time, 8, 2)) + "DQ");
        FinishedGrid.SetCell(8, row, "");
        return;
    }
    if (status != RunFinished) return;
    FinishedGrid.SetCell(7, row,
                         FullTime(time, 8, 2) + " (" +
                             IntToStrRightBlank(PlaceOnCourse(race_, comp, runNo, CrsNumber, index), 0) + ")");
    const int32_t par = race_.Header.ParTime[CrsNumber];
    std::string text;
    if (par != 0) {
        const char letter = RunMedalLetter(race_, comp, runNo, CrsNumber);
        text = " " + TrimBlanks(FormatHandicap(RunHandicap(race_, comp, runNo, CrsNumber), Defaults.HandicapAccuracy)) +
               " / " + CharText(letter);
        char next = ' ';
        const int32_t need = comp.Age == 0 || letter == 'P'
                                 ? 0
                                 : ImprovementNeeded(race_, time, par, comp.Age, comp.Sex, comp.Discipline, letter,
                                                     next, CourseGS_SL(race_, CrsNumber));
        if (need > 0) text += " / -" + TrimmedTime(need, 10, 2) + " for " + CharText(next);
    }
    FinishedGrid.SetCell(8, row, text);
}

void SingleCourseTiming::EnableFalseButtons() {
    FalseStartEnabled = !OnCourseGrid.Bib(FirstCourseRow).empty();
    FalseFinishEnabled =
        FinishedGrid.RowCount() > 1 && !FinishedGrid.Bib(1).empty() && OnCourseGrid.Bib(LastCourseRow).empty();
}

// ---- The start cell ----

void SingleCourseTiming::StartGridExit() {
    Busy busy(*this);
    const std::string text = StartGrid.Bib(1);
    bool armed = false;
    if (!text.empty()) {
        int found = 0;
        if (LooksLikeRacerID(text) && !FindCompByBib(race_, text, found)) ArmFromDatabase(text);
        int index = 0;
        GetOrCreateComp(race_, text, index, Defaults.Pacesetter);
        if (index != 0) {
            StartBibKeep = text;
            armed = true;
        }
    }
    if (!armed) StartGrid.SetBib(1, StartBibKeep);
    FillCompRow(TimingList::Start, 1, StartBibKeep);
}

void SingleCourseTiming::ArmFromDatabase(const std::string& text) {
    int count = 0;
    DBListType list;
    SearchDatabase(text, count, list);
    if (count == 0) return;
    AddCompFromDB(race_, list, 1);
    Prompt().Beep();
    ShowInformation("Bib " + text + " Created\r\rData successfully extracted from the database");
}

void SingleCourseTiming::StartGridKeyUp() {
    if (StartGrid.Bib(1) != "P") return;
    PacesetterBox.clear();
    for (int n = 1; n <= MaxPacesetters; ++n) {
        const PacesetterType& p = Defaults.Pacesetter[n];
        if (!p.Name.empty()) PacesetterBox.push_back({"P" + std::to_string(n), p.Name, FormatScaled(p.Handicap, 5, 2)});
    }
    PacesettersBoxVisible = !PacesetterBox.empty();
}

void SingleCourseTiming::PSGridSelectCell(int Row) {
    if (Row < 1 || Row > static_cast<int>(PacesetterBox.size())) return;
    StartGrid.SetBib(1, PacesetterBox[static_cast<std::size_t>(Row - 1)].Bib);
    StartGridExit();
    PacesettersBoxVisible = false;
}

void SingleCourseTiming::StartGridEnter() {
    Busy busy(*this);
    const bool boxShowed = PacesettersBoxVisible;
    StartGridExit();
    if (!boxShowed) return;
    PacesettersBoxVisible = false;
    const std::string cell = StartGrid.Bib(1);
    if (cell.size() < 2 || cell.size() > 3 || PacesetterNumber(cell) == 0) return;
    RemoveFromFinished(cell);
    int index = 0;
    if (FindCompByBib(race_, cell, index)) DeleteAllRuns(race_, race_.Comps[index]);
}

// ---- List operations ----

bool SingleCourseTiming::BibOnCourse(const std::string& Bib) const {
    return ::BibOnCourse(OnCourseGrid, Bib);
}

void SingleCourseTiming::RemoveFromOnCourse(const std::string& Bib) {
    ::RemoveFromOnCourse(OnCourseGrid, Bib);
}

void SingleCourseTiming::AddToFinished(const std::string& Bib, int Row) {
    ::AddToFinished(FinishedGrid, Bib, Row, MaxFinishedRows);
}

void SingleCourseTiming::RemoveFromFinished(const std::string& Bib) {
    RemoveListedBib(FinishedGrid, Bib);
}

void SingleCourseTiming::RemoveFromTrash(const std::string& Bib) {
    RemoveListedBib(TrashGrid, Bib);
}

void SingleCourseTiming::MoveToTrash(const std::string& Bib) {
    int index = 0;
    if (!FindCompByBib(race_, Bib, index)) return;
    CompType& comp = race_.Comps[index];
    if (TrashGrid.RowCount() > 2 || !TrashGrid.Bib(1).empty()) {
        TrashGrid.SetRowCount(TrashGrid.RowCount() + 1);
        for (int r = TrashGrid.RowCount() - 1; r > 1; --r)
            TrashGrid.CopyRow(r - 1, r);
    }
    const int runNo = CountRuns(race_, comp, CrsNumber);
    if (runNo >= 1) GetRun(race_, comp, runNo, CrsNumber)->Status = RunDNF;
    TrashGrid.SetCell(0, 1, comp.Bib);
    TrashGrid.SetCell(1, 1, CompDisplayName(comp));
    TrashGrid.Row = 1;
}

void SingleCourseTiming::DNF(const std::string& Bib) {
    MoveToTrash(Bib);
    LogTiming("DNF bib " + Bib);
    RemoveFromOnCourse(Bib);
    RemoveFromFinished(Bib);
    ScoreboardNextToFinish();
}

// ---- Clicks ----

void SingleCourseTiming::StartGridClick(int Col) {
    if (PollTimerRunning && Col != 0) {
        StartGrid.Row = 1;
        Installed<RacerPopUp>::Get().CompPopupAction(PopUpStartList, StartListPopUpTop, StartGrid.Bib(1));
        StartGrid.Col = 0;
    }
    seams_.WindowOrDefault().FocusStartGrid();
}

void SingleCourseTiming::OnCourseGridClick(int Row) {
    if (Row >= 0 && Row < OnCourseRows) {
        OnCourseGrid.Row = Row;
        Installed<RacerPopUp>::Get().CompPopupAction(PopUpOnCourseList, OnCourseListPopUpTop, OnCourseGrid.Bib(Row));
        OnCourseGrid.Row = 0;
    }
    seams_.WindowOrDefault().FocusStartGrid();
}

void SingleCourseTiming::FinishedGridClick(int Row) {
    if (!IgnoreFinishedGridClick && Row >= 1 && Row < FinishedGrid.RowCount()) {
        FinishedGrid.Row = Row;
        Installed<RacerPopUp>::Get().CompPopupAction(PopUpFinishedList, FinishedListPopUpTop, FinishedGrid.Bib(Row));
    }
    seams_.WindowOrDefault().FocusStartGrid();
}

// ---- Outputs ----

void SingleCourseTiming::LogTiming(const std::string& S) {
    Installed<TimingLogWriter>::Get().AddToLog(S);
}

void SingleCourseTiming::ScoreboardNextToFinish() {
    ScoreboardEngine& boards = Scoreboards();
    const std::string bib = OnCourseGrid.Bib(FirstCourseRow);
    int index = 0;
    if (!bib.empty() && !FindCompByBib(race_, bib, index)) return;
    try {
        if (bib.empty()) {
            boards.ClearScoreboardCount(1);
            return;
        }
        CompType& comp = race_.Comps[index];
        const int runNo = CountRuns(race_, comp, CrsNumber);
        const int32_t stime = runNo >= 1 ? GetRun(race_, comp, runNo, CrsNumber)->STime : 0;
        boards.ScoreboardCountFrom(1, comp.Bib, stime);
    } catch (const std::exception& e) {
        ReportOnce("scoreboard", std::string("Scoreboard failed: ") + e.what(),
                   std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
}

void SingleCourseTiming::DAK7000TimerTimer() {
    DakCourse shown;
    auto racer = [&](const std::string& bib, CompType*& comp) {
        int index = 0;
        comp = !bib.empty() && FindCompByBib(race_, bib, index) ? &race_.Comps[index] : nullptr;
        if (!comp) return false;
        shown.Bib = comp->Bib;
        shown.Name = CompDisplayName(*comp);
        shown.Age = comp->Age;
        shown.Sex = comp->Sex == 0 ? std::string() : std::string(1, comp->Sex);
        return true;
    };
    CompType* comp = nullptr;
    try {
        bool finisher = false;
        if (racer(FinishedGrid.Bib(1), comp)) {
            const int runNo = CountRuns(race_, *comp, CrsNumber);
            if (runNo >= 1) {
                const RunType& run = *GetRun(race_, *comp, runNo, CrsNumber);
                const int32_t time = RunTime(race_, *comp, runNo, CrsNumber);
                // Measured back from now, so a finish just before midnight still counts as recent.
                int64_t ago = static_cast<int64_t>(TimeOfDayMs()) - run.STime - time;
                if (ago < -43200000) ago += 86400000;
                finisher = run.Status == RunFinished && ago < int64_t{1000} * seams_.DeviceOrDefault().TimingData.SBDT;
                if (finisher) {
                    shown.Time = FormatTime(time, 8, 2);
                    if (race_.Header.ParTime[CrsNumber] != 0) {
                        shown.Handicap = FormatScaled(RunHandicap(race_, *comp, runNo, CrsNumber), 0, 2);
                        RunMedal(race_, *comp, runNo, CrsNumber, shown.Medal);
                    }
                }
            }
        }
        if (!finisher) {
            shown = DakCourse{};
            if (racer(OnCourseGrid.Bib(FirstCourseRow), comp))
                shown.Time = TrimBlanks(OnCourseGrid.Cell(7, FirstCourseRow));
        }
        Scoreboards().DataToDAK7000(1, shown, DakCourse{});
    } catch (const std::exception& e) {
        ReportOnce("text scoreboard", std::string("Text scoreboard failed: ") + e.what(),
                   std::string("Unable to send to the scoreboard\r\r") + e.what());
    }
}

void SingleCourseTiming::ShowPacesetter() {
    const PacesetterType& p = race_.Header.Pacesetter[CrsNumber];
    if (p.Name.empty()) {
        PaceSetterLabel = "Pace Setter :";
        ParTimeLabel = "Par Time :";
        return;
    }
    PaceSetterLabel = "Pace Setter :   " + p.Name + " (" + FormatScaled(p.Handicap, 0, 2) + ")";
    ParTimeLabel = "Par Time : " + FormatTime(race_.Header.ParTime[CrsNumber], 10, 2);
}

void SingleCourseTiming::ShowMinimumTime() {
    MinimumTimeLabel = MinimumTimeText(MinimumTime);
}

void SingleCourseTiming::ReportOnce(const std::string& key, const std::string& logLine, const std::string& message) {
    if (!reported_.insert(key).second) return;
    LogTiming(logLine);
    ShowError(message);
}
