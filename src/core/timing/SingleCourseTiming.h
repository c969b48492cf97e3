#pragma once
// The timing of one course: what the single-course screen holds and decides. Impulses taken off the device
// layer's queue become runs of the race, scored as they finish, with every decision in the timing log. The
// lists (the start cell, the on-course rows 7, 5, 3, 1, the finished and the DNF list) are data here; the
// window only shows them and passes on the operator's keys and clicks.

#include "core/timing/CourseTiming.h"
#include "core/timing/TimingGrid.h"
#include "core/timing/TimingScreenSeams.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

constexpr int SingleCourseColumns = 10;
constexpr int OnCourseRows = 9;     // racers in rows 7, 5, 3, 1; row 7 finishes next
constexpr int MaxFinishedRows = 20; // the title row and the latest 19 finishers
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

enum class TimingList { Start, OnCourse, Finished };

// The lists' codes for the racer pop-up and where it shows.
constexpr int PopUpStartList = 1;
constexpr int PopUpOnCourseList = 2;
constexpr int PopUpFinishedList = 3;

class SingleCourseTiming {
public:
    explicit SingleCourseTiming(RaceType& race, TimingScreenSeams seams = {});
    SingleCourseTiming(const SingleCourseTiming&) = delete;
    SingleCourseTiming& operator=(const SingleCourseTiming&) = delete;

    // The race this screen times into.
    RaceType& TimedRace() const { return race_; }

    // ---- State ----

    int CrsNumber = 1;        // every run created here is on this course
    std::string StartBibKeep; // the racer armed at the start
    int32_t TimeSequence = 0; // handed to and from the device layer
    int32_t MinimumTime = 0;  // ms, 0 = none; kept while the program runs
    int32_t ParTimeDisplayed = 0;
    bool IgnoreFinishedGridClick = false;

    TimingGrid StartGrid{SingleCourseColumns, 2}; // row 0 titles, row 1 the armed racer
    TimingGrid OnCourseGrid{SingleCourseColumns, OnCourseRows};
    TimingGrid FinishedGrid{SingleCourseColumns, 2}; // row 0 titles, the latest finisher in row 1
    TimingGrid TrashGrid{2, 2};                      // "Bib", "Name"; the latest DNF in row 1

    // What the window shows besides the lists.
    bool Showing = false;
    bool PollTimerRunning = false;
    bool TextScoreboardRunning = false;
    int RefreshCountdown = 0;
    std::string StatusProduct; // panel 0
    std::string StatusClock;   // panel 2
    std::string PaceSetterLabel = "Pace Setter :";
    std::string ParTimeLabel = "Par Time :";
    std::string MinimumTimeLabel;
    bool ParTimeBeatenVisible = false;
    bool Course2LabelVisible = false;
    std::string Course2Label;
    bool FalseStartEnabled = false;
    bool FalseFinishEnabled = false;
    bool MessageToRemoteRegEnabled = false;

    struct PacesetterBoxRow {
        std::string Bib;
        std::string Name;
        std::string Handicap;
    };
    bool PacesettersBoxVisible = false;
    std::vector<PacesetterBoxRow> PacesetterBox; // the rows below the box's titles "Bib", "Name", "HC"

    // ---- The busy guard ----

    // Set for the whole poll tick and for every action that changes the lists. Nested holders are counted,
    // so an inner action never releases an outer one's guard.
    bool BusyWorking() const { return busyDepth_ > 0; }
    class Busy {
    public:
        explicit Busy(SingleCourseTiming& t) : depth_(t.busyDepth_) { ++depth_; }
        ~Busy() { --depth_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        int& depth_;
    };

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
    // The bib armed after Bib has started: the next forerunner letter, else the next competitor.
    std::string NextStartBib(const std::string& Bib) const;

    // ---- Lists ----

    void FillCompRow(TimingList List, int Row, const std::string& Bib);
    // Resolves the start cell: a racer-database ID, a bib, a forerunner or pacesetter; else the armed bib.
    void StartGridExit();
    bool BibOnCourse(const std::string& Bib) const;
    void RemoveFromOnCourse(const std::string& Bib);
    void AddToFinished(const std::string& Bib, int Row);
    void RemoveFromFinished(const std::string& Bib);
    void RemoveFromTrash(const std::string& Bib);
    void MoveToTrash(const std::string& Bib);
    // The pop-up's DNF: the racer goes to the DNF list and leaves the other lists.
    void DNF(const std::string& Bib);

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

    void LogTiming(const std::string& S);
    void ScoreboardNextToFinish();
    // The text scoreboard's tick: the latest finisher while the freeze time lasts, else the racer next to
    // finish with his running time, as the Daktronics line.
    void DAK7000TimerTimer();
    void ShowPacesetter();
    void ShowMinimumTime();

private:
    TimingGrid& GridOf(TimingList list);
    void SetUpLists();
    void Tick();
    void TakeImpulse(int32_t channel, int32_t ttime, int32_t stime, const std::string& bib);
    void EnableFalseButtons();
    void FillRunningTime(CompType& comp, int runNo, int row);
    void FillResult(CompType& comp, int index, int runNo, int row);
    void PrintFinish(CompType& comp, int32_t time, int32_t handicap, const std::string& medal,
                     const std::string& improvement);
    void PacesetterFinished(const std::string& bib, int32_t time);
    void ArmFromDatabase(const std::string& text);
    // A failure that must not stop timing: logged and shown the first time its key is met.
    void ReportOnce(const std::string& key, const std::string& logLine, const std::string& message);

    RaceType& race_;
    TimingScreenSeams seams_;
    TimingDevicePrinter devicePrinter_;
    int busyDepth_ = 0;
    int64_t parTimeShownAt_ = 0; // monotonic ms
    std::set<std::string> reported_;
};
