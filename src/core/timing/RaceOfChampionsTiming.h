#pragma once
// The race-of-champions screen as data. Every competitor races once, run 1 on course 1, and is ranked within
// his group by the run time and by the time his handicap adjusts. The screen keeps the start cell, the leaders
// of the chosen group (by adjusted time and by run time) and what re-starting a racer does; the lists and the
// log lines of its impulses are those of its one course timer.

#include "core/race/Places.h"
#include "core/timing/CourseTimer.h"
#include "core/timing/SingleCourseActions.h"
#include "core/timing/StartOrder.h"
#include "core/timing/TimedCourse.h"
#include "core/timing/TimingGrid.h"
#include "core/timing/TimingScreenSeams.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int ROCColumns = 8;
constexpr int ROCGroups = 4;
constexpr int LeadersRowCount = 11;
constexpr int LeadersColCount = 9;
constexpr int LeadersPerList = 4;
constexpr int LeadersByAdjustedRow = 1; // rows 1..4
constexpr int RawTimesTitleRow = 5;
constexpr int LeadersByTimeRow = 6; // rows 6..9

inline constexpr std::array<const char*, ROCColumns> ROCTitles = {
    "Bib", "Name", "Hometown", "Group", "Qual Group", "Handicap", "Result", "Adjusted Time"};
inline constexpr std::array<int, ROCColumns> ROCColumnWidths = {30, 70, 70, 60, 100, 50, 80, 80};

inline constexpr const char* ROCCaption = "Race of Champions - Single Course Timing";
inline constexpr const char* ROCForerunnerNote = "Forunners start with 'F' and will be removed";
inline constexpr const char* ROCClickHint =
    "Clicking on a racer anywhere on the left will  give options for DNF, Pass, Edit etc.";
inline constexpr const char* NetTimesCaptions[3] = {
    "Timing managed on timer : The software will accept only net times from the timer.",
    "There is no need to do anything on this screen except wait for times to appear",
    "below in the 'Finished' or 'DNF' section."};

// The question before a start replaces the run a racer already has.
std::string RunAgainQuestion(const std::string& Bib);

enum class ROCList { Start, OnCourse, Finished, Leaders };

class RaceOfChampionsTiming {
public:
    explicit RaceOfChampionsTiming(RaceType& race, TimingScreenSeams seams = {});
    RaceOfChampionsTiming(const RaceOfChampionsTiming&) = delete;
    RaceOfChampionsTiming& operator=(const RaceOfChampionsTiming&) = delete;

    RaceType& TimedRace() const { return race_; }
    CourseTimer& Timer() { return timer_; }
    const CourseTimer& Timer() const { return timer_; }

    // ---- State ----

    const std::string& StartBibKeep() const { return startBibKeep_; }
    int32_t MinimumTime() const { return timer_.MinimumTime(); }
    void SetMinimumTime(int32_t Ms) { timer_.SetMinimumTime(Ms); }
    // The group whose leaders are listed, 1..4.
    int ChosenGroup() const { return chosenGroup_; }
    void SetChosenGroup(int Group);
    bool LeadersVisible() const { return leadersVisible_; }
    // The "Display Leaders in Group" box; a shown list is filled at once.
    void LeadersCheckBoxClick(bool Checked);

    TimingGrid& StartGrid() { return startGrid_; }
    const TimingGrid& StartGrid() const { return startGrid_; }
    TimingGrid& OnCourseGrid() { return timer_.OnCourseGrid(); }
    const TimingGrid& OnCourseGrid() const { return timer_.OnCourseGrid(); }
    TimingGrid& FinishedGrid() { return timer_.FinishedGrid(); }
    const TimingGrid& FinishedGrid() const { return timer_.FinishedGrid(); }
    TimingGrid& TrashGrid() { return timer_.TrashGrid(); }
    const TimingGrid& TrashGrid() const { return timer_.TrashGrid(); }
    TimingGrid& LeadersGrid() { return leaders_; }
    const TimingGrid& LeadersGrid() const { return leaders_; }

    bool Showing() const;
    bool PollTimerRunning() const { return pollTimerRunning_; }
    const std::string& MinimumTimeLabel() const { return minimumTimeLabel_; }
    bool FalseStartEnabled() const { return falseStartEnabled_; }
    bool FalseFinishEnabled() const { return falseFinishEnabled_; }
    // The next tick refills the finished list, as it does after an impulse.
    void RefreshFinishedNextTick() { refreshCountdown_ = 2; }
    bool NetTimesPanelVisible() const { return netTimesPanelVisible_; }
    const std::string& TimerLabel() const { return timerLabel_; }

    // Set for the whole poll tick and every action that changes the lists; nested holders are counted.
    bool BusyWorking() const { return busyDepth_ > 0; }
    class Busy : public BusyGuard {
    public:
        explicit Busy(RaceOfChampionsTiming& t) : BusyGuard(t.busyDepth_) {}
    };

    // ---- Showing and closing ----

    // Refused, after the error, while another timing screen shows: they would share the timer's impulses.
    bool PrepareFromMenu();
    void FormShow();
    // False, after the error, while a racer is on course.
    bool FormClose();
    void StopPollTimer();
    void StartPollTimer();

    // ---- Impulses ----

    void ROCTimerTimer();
    void ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime);
    void ProcessFinish(int32_t Sequence, int32_t TOD);
    void ProcessElapsed(int32_t BibNumber, int32_t Elapsed);

    // ---- Lists ----

    void FillCompRow(ROCList List, int Row, const std::string& Bib);
    // Rows 1..4 the chosen group's leaders by adjusted time, rows 6..9 by run time; racers on course, without
    // a time or of another group are never listed.
    void LeadersFill();
    // Resolves the start cell: a bib, a forerunner or a pacesetter; else the armed bib comes back.
    void StartGridExit();
    // The operator resolves the start cell. A racer who already raced is asked about here, outside the tick:
    // Yes lets his next start replace his run, No arms the bib that was armed before.
    void ArmFromStartCell();

    // ---- The operator ----

    // key may be changed (lower case to capitals); Enter resolves the cell. cellLength is the cell's text length
    // before the key.
    StartKeyOutcome StartGridKeyPress(char& key, int cellLength);
    bool FalseStartButtonClick();
    bool FalseFinishButtonClick();
    // A click in the DNF list: asks, then puts the racer back on course in the order of the starts.
    bool TrashGridClick(int Row);

    // The racer a click opens the pop-up for, none when the row holds nobody. A click in the leaders list is
    // on that list's racer, offered as a finisher.
    std::optional<PopUpTarget> StartGridClick(int Col);
    std::optional<PopUpTarget> OnCourseGridClick(int Row);
    std::optional<PopUpTarget> FinishedGridClick(int Row);
    std::optional<PopUpTarget> LeadersGridClick(int Row);
    PopUpEntries PreparePopUp(const PopUpTarget& Target) const;
    void CarryOutPopUpAction(const PopUpTarget& Target, int Action);

    // The competitor whose bib is the answer, else the first whose displayed name begins with it, both
    // upper-cased; 0 for none.
    int LookupCompetitor(const std::string& Answer) const;

    void LogTiming(const std::string& S) { timer_.LogTiming(S); }
    void ShowMinimumTime();

private:
    TimingGrid& GridOf(ROCList list);
    CompType* Find(const std::string& bib) const;
    void SetUpLists();
    void Tick();
    void TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib);
    bool RestartAllowed(CompType& comp, const std::string& impulse);
    bool HasRaced(CompType& comp); // run 1 has a start
    void FillResult(TimingGrid& grid, CompType& comp, int index, int row);
    void EnableFalseButtons();
    void PrintLines(const std::string& first, const std::string& second);
    void SendFinishToScoreboards(CompType& comp, int index, int32_t time);
    // Counted once per refresh, not once per row.
    const ROCPlaceTable& Places();
    void PlacesChanged() { placesStale_ = true; }
    std::optional<PopUpTarget> Target(int listCode, int row, const std::string& bib) const;
    void PassedBib(const PopUpTarget& target);
    void WasPassedBy(const PopUpTarget& target);
    void SwapWithStart(const PopUpTarget& target, CompType& comp);
    void SwapWithFinisher(const PopUpTarget& target, CompType& comp);
    // Run 1 of `from` becomes run 1 of `to`, after asking when `to` has raced already; false when not moved.
    bool HandOverRun(CompType& from, CompType& to);

    RaceType& race_;
    TimingScreenSeams seams_;
    CourseTimer timer_;
    TimingDevicePrinter devicePrinter_;
    int busyDepth_ = 0;

    std::string startBibKeep_;
    std::string restartConfirmed_; // the armed racer whose next start may replace his run
    bool askingRestart_ = false;
    StartOrder startOrder_;
    int32_t timeSequence_ = 0;
    bool ignoreFinishedGridClick_ = false;
    TimingGrid startGrid_{ROCColumns, 2};
    TimingGrid leaders_{LeadersColCount, LeadersRowCount};
    int chosenGroup_ = 1;
    bool leadersVisible_ = true;
    ROCPlaceTable places_;
    bool placesStale_ = true;

    bool pollTimerRunning_ = false;
    int refreshCountdown_ = 0;
    std::string minimumTimeLabel_;
    bool falseStartEnabled_ = false;
    bool falseFinishEnabled_ = false;
    bool netTimesPanelVisible_ = false;
    std::string timerLabel_;
};
