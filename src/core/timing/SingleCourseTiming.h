#pragma once
// The single-course screen as data: the start cell, the labels and the one course timer that takes the
// impulses off the device layer's queue. The lists (the start cell, the on-course rows 7, 5, 3, 1, the
// finished and the DNF list) are data here; the window only shows them and passes on the operator's keys and
// clicks.

#include "core/timing/CourseTimer.h"
#include "core/timing/StartOrder.h"
#include "core/timing/TimedCourse.h"
#include "core/timing/TimingGrid.h"
#include "core/timing/TimingScreenSeams.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SingleCourseColumns = 10;
constexpr int32_t ParTimeWarningMs = 5000;

inline constexpr std::array<const char*, SingleCourseColumns> SingleCourseTitles = {
    "Bib", "Name", "Hometown", "Age", "Sex", "Runs", "  Best", "  Time", "HC Medal Improvement", " Dis"};
inline constexpr std::array<int, SingleCourseColumns> SingleCourseColumnWidths = {60, 85, 80, 30,  30,
                                                                                  30, 50, 45, 110, 20};
inline constexpr std::array<int, 2> TrashColumnWidths = {55, 105};

inline constexpr const char* StillOnCourseMessage =
    "There are still competitors on course\r\rYou cannot exit the timing screen until the course is cleared";
inline constexpr const char* ElapsedTimerMessage =
    "ALGE TdC4000\r\rThis simply expects elapsed times from the TdC 4000\rNothing needs to be done except watch the "
    "screen and\rresults should appear in the Finished Window.";
inline constexpr const char* TimingInUseMessage = "Timing already being used";
inline constexpr const char* ProductStatusText = "     Velmora Technology by: Halvexa";
inline constexpr const char* ParTimeBeatenText = "CAUTION!   Time is less than the par time!";

class SingleCourseTiming : public TimedCourse {
public:
    explicit SingleCourseTiming(RaceType& race, TimingScreenSeams seams = {});
    SingleCourseTiming(const SingleCourseTiming&) = delete;
    SingleCourseTiming& operator=(const SingleCourseTiming&) = delete;

    // The race this screen times into.
    RaceType& TimedRace() const override { return race_; }
    // The course's lists and its handling of impulses.
    CourseTimer& Timer() override { return timer_; }
    const CourseTimer& Timer() const override { return timer_; }

    // ---- State ----

    void SetCrsNumber(int Course) { timer_.SetCrsNumber(Course); }
    // The racer armed at the start.
    const std::string& StartBibKeep() const { return startBibKeep_; }
    // ms, 0 = none; kept while the program runs.
    int32_t MinimumTime() const { return timer_.MinimumTime(); }
    void SetMinimumTime(int32_t Ms) { timer_.SetMinimumTime(Ms); }
    // The time of day the par-time warning came up.
    int32_t ParTimeDisplayed() const { return parTimeDisplayed_; }

    TimingGrid& StartGrid() override { return startGrid_; }
    const TimingGrid& StartGrid() const override { return startGrid_; }

    // The device layer gives this screen the impulses.
    bool Showing() const;
    // What the window shows besides the lists.
    bool PollTimerRunning() const { return pollTimerRunning_; }
    const std::string& StatusProduct() const { return statusProduct_; } // panel 0
    const std::string& StatusClock() const { return statusClock_; }     // panel 2
    const std::string& PaceSetterLabel() const { return paceSetterLabel_; }
    const std::string& ParTimeLabel() const { return parTimeLabel_; }
    const std::string& MinimumTimeLabel() const { return minimumTimeLabel_; }
    bool ParTimeBeatenVisible() const { return parTimeBeatenVisible_; }
    bool Course2LabelVisible() const { return course2LabelVisible_; }
    const std::string& Course2Label() const { return course2Label_; }
    bool FalseStartEnabled() const { return falseStartEnabled_; }
    bool FalseFinishEnabled() const { return falseFinishEnabled_; }
    bool MessageToRemoteRegEnabled() const { return messageToRemoteRegEnabled_; }
    // The next tick refills the finished list, as it does after an impulse.
    void RefreshFinishedOnNextTick() { refreshCountdown_ = 2; }

    struct PacesetterBoxRow {
        std::string Bib;
        std::string Name;
        std::string Handicap;
    };
    bool PacesettersBoxVisible() const { return pacesettersBoxVisible_; }
    void HidePacesettersBox() { pacesettersBoxVisible_ = false; }
    // The rows below the box's titles "Bib", "Name", "HC".
    const std::vector<PacesetterBoxRow>& PacesetterBox() const { return pacesetterBox_; }

    // ---- Showing and closing ----

    // The main window's menu item: refused while the dual-course screen shows, else picks the course.
    bool PrepareFromMenu();
    void FormShow();
    // False, after the error, while a racer is on course.
    bool FormClose();
    void StopPollTimer();
    void StartPollTimer();

    // ---- Impulses ----

    // The poll tick: every waiting impulse, then the lists.
    void SingleCourseTimerTimer();
    void ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime);
    void ProcessFinish(int32_t Sequence, int32_t TOD);
    void ProcessElapsed(int32_t BibNumber, int32_t Elapsed);
    // The bib armed after Bib has started: the next forerunner letter, else the next competitor in the order the
    // start took when the screen showed.
    std::string NextStartBib(const std::string& Bib) const;

    // ---- Lists ----

    void FillCompRow(TimingList List, int Row, const std::string& Bib) override;
    void StartGridExit() override;

    // ---- Arming a pacesetter ----

    // The start cell holds just "P": the box lists the settings' named pacesetters.
    void StartGridKeyUp();
    // Row 1.. of the box's list (below its title row).
    void PSGridSelectCell(int Row);
    // Enter in the start cell; a pacesetter chosen again from the box starts afresh.
    void StartGridEnter();

    // ---- Clicks that open the racer pop-up ----

    void StartGridClick(int Col);
    void OnCourseGridClick(int Row);
    void FinishedGridClick(int Row);

    // ---- Outputs ----

    // The text scoreboard's tick: the course as the Daktronics line shows it.
    void DAK7000TimerTimer();
    void ShowPacesetter() override;
    void ShowMinimumTime();

private:
    TimingGrid& GridOf(TimingList list);
    void SetUpLists();
    void Tick();
    void TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib);
    void EnableFalseButtons();
    void FillResult(CompType& comp, int index, int runNo, int row);

    RaceType& race_;
    TimingScreenSeams seams_;
    CourseTimer timer_;
    int64_t parTimeShownAt_ = 0; // monotonic ms

    std::string startBibKeep_;
    mutable StartOrder startOrder_;
    int32_t timeSequence_ = 0; // handed to and from the device layer
    int32_t parTimeDisplayed_ = 0;
    TimingGrid startGrid_{SingleCourseColumns, 2};

    bool pollTimerRunning_ = false;
    int refreshCountdown_ = 0;
    std::string statusProduct_;
    std::string statusClock_;
    std::string paceSetterLabel_ = "Pace Setter :";
    std::string parTimeLabel_ = "Par Time :";
    std::string minimumTimeLabel_;
    bool parTimeBeatenVisible_ = false;
    bool course2LabelVisible_ = false;
    std::string course2Label_;
    bool falseStartEnabled_ = false;
    bool falseFinishEnabled_ = false;
    bool messageToRemoteRegEnabled_ = false;
    bool pacesettersBoxVisible_ = false;
    std::vector<PacesetterBoxRow> pacesetterBox_;
};
