#pragma once
// The dual-course screen as data: two courses timed side by side, course 1 on the left half and course 2 on
// the right. Each half is a timed course of its own (start cell, course timer, labels); the screen adds what
// the halves share: the DNF list, the minimum time, the poll tick that hands each impulse to its half, the
// course keys and colours, and the busy guard.

#include "core/timing/TimedCourse.h"
#include "core/timing/TimingGrid.h"
#include "core/timing/TimingScreenSeams.h"

#include <array>
#include <cstdint>
#include <string>

struct TimingDataType;

constexpr int DualCourseColumns = 7;
constexpr int DualFinishedRows = 10; // the title row and the latest 9 finishers
constexpr int DualTrashColumns = 4;  // the course letter, "Bib", "Name" and the course number, not shown

inline constexpr std::array<const char*, DualCourseColumns> DualStartTitles = {"Bib",    "Name",           "Age", "Sex",
                                                                               "  Time", " Best HC/Medal", "Dis"};
inline constexpr std::array<const char*, DualCourseColumns> DualFinishedTitles = {
    "Bib", "Name", "Age", "Sex", "  Time", "HC Medal Improvmnt", "Dis"};
inline constexpr std::array<int, DualCourseColumns> DualCourseColumnWidths = {60, 85, 30, 30, 45, 100, 17};
inline constexpr std::array<int, 3> DualTrashColumnWidths = {10, 50, 60};

// The colour a course's name stands for; any other name has the window's button face.
enum class CourseColour { ButtonFace, Red, Blue, Green, Yellow };
CourseColour CourseColourOf(const std::string& Name);
// Black on the button face and on yellow, white on the others.
bool DarkTextOn(CourseColour Colour);
// "Start   (Ctrl-R) " for a course named Red, and so on for the four colours; "Start" for any other name.
std::string StartBoxTitle(const std::string& Name);
// The course a course key (Ctrl and a letter of Red, Blue, Yellow or Green) goes to: the course whose name
// is that colour, whatever its case, course 1 first; 0 when neither is.
int CourseOfKey(char Letter, const std::string& Course1Name, const std::string& Course2Name);
// The next forerunner at a start after Bib: "FA" gives "FC", "FB" "FD" (the halves alternate letters); after
// "FY", "FZ" or anyone else, "FA".
std::string NextForerunnerBib(const std::string& Bib);
// The course of an elapsed time from the timer: the one the timer's finish input is mapped to for two courses
// (input 4, the right finish, is course 2).
int ElapsedTimeCourse(const TimingDataType& Timing);

class DualCourseTiming;

// One half of the screen: one course, its start cell, lists and labels.
class DualCourseHalf : public TimedCourse {
public:
    DualCourseHalf(DualCourseTiming& screen, int Course);

    RaceType& TimedRace() const override;
    CourseTimer& Timer() override { return timer_; }
    const CourseTimer& Timer() const override { return timer_; }
    TimingGrid& StartGrid() override { return startGrid_; }
    const TimingGrid& StartGrid() const override { return startGrid_; }
    void StartGridExit() override;
    void FillCompRow(TimingList List, int Row, const std::string& Bib) override;
    void ShowPacesetter() override;
    std::string TrashBib(int Row) const override { return TrashGrid().Cell(1, Row); }

    // 1 on the left, 2 on the right.
    int Course() const { return timer_.CrsNumber(); }
    const std::string& StartBibKeep() const { return startBibKeep_; }
    // The name of the course in the settings and its first letter ("" for an empty name).
    std::string CourseName() const;
    std::string CourseLetter() const;

    // The poll tick's impulses; a start the timer named a bib for arms him first.
    void ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime);
    void ProcessFinish(int32_t Sequence, int32_t TOD);
    void ArmBib(const std::string& Bib);

    const std::string& PaceSetterLabel() const { return paceSetter_.PaceSetter; }
    const std::string& ParTimeLabel() const { return paceSetter_.ParTime; }
    bool ParTimeBeatenVisible() const { return parTimeBeatenVisible_; }
    int32_t ParTimeDisplayed() const { return parTimeDisplayed_; }
    bool FalseStartEnabled() const { return falseStartEnabled_; }
    bool FalseFinishEnabled() const { return falseFinishEnabled_; }

private:
    friend class DualCourseTiming;
    void SetUpLists();
    // The course's names went into the log lines, the timer strip and the DNF list.
    void TakeCourseName();
    void HideParTimeWarningAfter(int64_t Now);
    void EnableFalseButtons();
    void FillResult(CompType& comp, int index, int runNo, int row);

    DualCourseTiming& screen_;
    CourseTimer timer_;
    TimingGrid startGrid_{DualCourseColumns, 2};
    std::string startBibKeep_;
    PacesetterLabels paceSetter_;
    bool parTimeBeatenVisible_ = false;
    int32_t parTimeDisplayed_ = 0;
    int64_t parTimeShownAt_ = 0; // monotonic ms
    bool falseStartEnabled_ = false;
    bool falseFinishEnabled_ = false;
};

class DualCourseTiming {
public:
    explicit DualCourseTiming(RaceType& race, TimingScreenSeams seams = {});
    DualCourseTiming(const DualCourseTiming&) = delete;
    DualCourseTiming& operator=(const DualCourseTiming&) = delete;

    RaceType& TimedRace() const { return race_; }
    const TimingScreenSeams& Seams() const { return seams_; }
    DualCourseHalf& Left() { return left_; }
    DualCourseHalf& Right() { return right_; }
    const DualCourseHalf& Left() const { return left_; }
    const DualCourseHalf& Right() const { return right_; }
    // Course 1 or 2.
    DualCourseHalf& Half(int Course) { return Course == 2 ? right_ : left_; }
    const DualCourseHalf& Half(int Course) const { return Course == 2 ? right_ : left_; }
    TimingGrid& TrashGrid() { return trash_; }
    const TimingGrid& TrashGrid() const { return trash_; }

    // ---- State ----

    // ms, 0 = none, for both courses; kept while the program runs.
    int32_t MinimumTime() const { return left_.Timer().MinimumTime(); }
    void SetMinimumTime(int32_t Ms);
    const std::string& MinimumTimeLabel() const { return minimumTimeLabel_; }
    void ShowMinimumTime();
    // The half whose start cell takes the keys after an action.
    int ActiveCourse() const { return activeCourse_; }
    void SetActiveCourse(int Course) { activeCourse_ = Course == 2 ? 2 : 1; }
    // The course whose start cell the next chip arms.
    int ChipCrs() const { return chipCrs_; }
    bool BusyWorking() const { return busyDepth_ > 0; }
    int& BusyDepth() { return busyDepth_; }
    bool Showing() const;
    bool PollTimerRunning() const { return pollTimerRunning_; }
    const std::string& StatusProduct() const { return statusProduct_; }
    const std::string& StatusClock() const { return statusClock_; }
    bool MessageToRemoteRegEnabled() const { return messageToRemoteRegEnabled_; }
    // The next tick refills the finished lists, as it does after an impulse.
    void RefreshFinishedOnNextTick() { refreshCountdown_ = 2; }

    // ---- Showing and closing ----

    // The main window's menu item: refused while the single-course screen shows.
    bool PrepareFromMenu();
    void FormShow();
    // False, after the error, while a racer is on course on either half. Closing stops every timer of the
    // screen.
    bool FormClose();
    void StopPollTimer();
    void StartPollTimer();
    // The course names were changed: the halves take the new names (their colours are the window's).
    void CourseNamesChanged();

    // ---- Impulses ----

    void DualCourseTimerTimer();
    // An elapsed time from the timer: a new run on Course, straight into its finished list.
    void ProcessElapsed(int Course, int32_t BibNumber, int32_t Elapsed);
    bool BibOnCourse(const std::string& Bib) const;

    // ---- Operator actions the halves share ----

    // A click in the DNF list: the racer goes back on the course his row names.
    bool TrashGridClick(int Row);
    // A chip prefix typed into Course's start cell: "!" course 1, "@" course 2, "~" the course typed in.
    void ChipPrefix(int Course, char Prefix);
    bool ChipEntered(const std::string& Code);
    // Ctrl and a colour's letter: the course whose start cell takes the keys; false when no course has it.
    bool CourseKey(char Letter);

    // ---- Clicks that open the racer pop-up ----

    void SetPopUp(RacerPopUp* popUp) { popUp_ = popUp; }
    void StartGridClick(int Course, int Col);
    void OnCourseGridClick(int Course, int Row);
    void FinishedGridClick(int Course, int Row);
    // The pop-up's list code (1..6) as the half and its own code (1..3).
    static int PopUpCode(int Course, int ListCode) { return (Course == 2 ? 3 : 0) + ListCode; }

    // ---- Outputs ----

    void DAK7000TimerTimer();

private:
    friend class DualCourseHalf;
    void Tick();
    void TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib);
    void FocusActive();

    RaceType& race_;
    TimingScreenSeams seams_;
    int busyDepth_ = 0;
    TimingGrid trash_{DualTrashColumns, 2};
    DualCourseHalf left_;
    DualCourseHalf right_;
    RacerPopUp* popUp_ = nullptr;

    int32_t timeSequence_ = 0;
    int activeCourse_ = 1;
    int chipCrs_ = 1;
    bool pollTimerRunning_ = false;
    int refreshCountdown_ = 0;
    std::string statusProduct_;
    std::string statusClock_;
    std::string minimumTimeLabel_;
    bool messageToRemoteRegEnabled_ = false;
};
