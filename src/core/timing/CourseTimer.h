#pragma once
// One course of a timing screen: its on-course, finished and DNF lists, and what a start, a finish and an
// elapsed time do there. A start or a finish becomes a run of the race with its timing-log line; a finish is
// scored, printed on the timer's strip, shown on the scoreboard and has its live-results mark checked. The
// screen keeps what only it shows (the start cell, its labels) and arms the next racer after a start.

#include "core/race/CoursePlaces.h"
#include "core/seams/Prompter.h"
#include "core/timing/CourseTiming.h"
#include "core/timing/ScoreboardFrames.h"
#include "core/timing/TimingGrid.h"
#include "core/timing/TimingScreenSeams.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

constexpr int OnCourseRows = 9;     // racers in rows 7, 5, 3, 1; row 7 finishes next
constexpr int MaxFinishedRows = 20; // the title row and the latest 19 finishers

// What a finish impulse did.
struct FinishOutcome {
    bool Assigned = false;      // a racer on course finished; otherwise the log says why not
    bool ParTimeBeaten = false; // the run was faster than the course's par time
};

// What the course's log lines, action texts and timer-strip lines begin with, and how it drives its board. The
// defaults are those of a screen that times one course.
struct CourseTimerTexts {
    std::string StartImpulse = "St "; // + time: a start that is not assigned
    std::string StartLog = "St  ";    // + time + " bib " ...
    std::string StartAction = "Start  to ";
    std::string FinishImpulse = "Finish at ";
    std::string FinishTooSoon = "Fin ";
    std::string FinishAction = "Finish  to ";
    std::string FinishLog = "Fin ";
    std::string FinishElapsedLog = "Elapsed bib ";
    std::string PrinterPrefix;          // before the bib on the timer's strip; the name gives up as much room
    int ResultCourse = 0;               // the course a result on the scoreboard names; 0 for none
    int FinishedRows = MaxFinishedRows; // the finished list's rows, its title row included
    // The course has a board of its own: the boards count only when there is one for each course, and every
    // start refreshes them.
    bool OwnBoard = false;
};

class CourseTimer {
public:
    // Board is the scoreboard that shows this course; Columns the width of the on-course and finished lists.
    CourseTimer(RaceType& race, TimingScreenSeams seams, int Board, int Columns);
    CourseTimer(const CourseTimer&) = delete;
    CourseTimer& operator=(const CourseTimer&) = delete;

    RaceType& TimedRace() const { return race_; }
    // Every run made here is on this course.
    int CrsNumber() const { return crsNumber_; }
    void SetCrsNumber(int Course) { crsNumber_ = Course; }
    // ms, 0 = none: a finish sooner after its start is ignored.
    int32_t MinimumTime() const { return minimumTime_; }
    void SetMinimumTime(int32_t Ms) { minimumTime_ = Ms; }
    void SetTexts(CourseTimerTexts Texts) { texts_ = std::move(Texts); }
    // The DNF list is Shared with the screen's other course: its rows hold the course Letter, the bib, the name
    // and, not shown, the course number that tells the courses apart.
    void ShareTrash(TimingGrid& Shared, const std::string& Letter);

    TimingGrid& OnCourseGrid() { return onCourse_; }
    const TimingGrid& OnCourseGrid() const { return onCourse_; }
    TimingGrid& FinishedGrid() { return finished_; } // row 0 titles, the latest finisher in row 1
    const TimingGrid& FinishedGrid() const { return finished_; }
    TimingGrid& TrashGrid() { return *trash_; } // "Bib", "Name"; the latest DNF in row 1
    const TimingGrid& TrashGrid() const { return *trash_; }

    // ---- Impulses ----

    // The racer armed as Bib starts at TOD (STime on the timer's own count). False, with the log line, when
    // the start is not assigned.
    bool ProcessStart(int32_t Sequence, int32_t TOD, int32_t STime, const std::string& Bib);
    // The racer next to finish (on-course row 7) finishes at TOD.
    FinishOutcome ProcessFinish(int32_t Sequence, int32_t TOD);
    // A whole run time from the timer for bib BibNumber: a new run, straight into the finished list.
    bool ProcessElapsed(int32_t BibNumber, int32_t Elapsed);

    // ---- Lists ----

    bool BibOnCourse(const std::string& Bib) const;
    void RemoveFromOnCourse(const std::string& Bib);
    void AddToFinished(const std::string& Bib, int Row);
    void RemoveFromFinished(const std::string& Bib);
    void RemoveFromTrash(const std::string& Bib);
    // The bib's latest run on this course is a DNF, and the bib goes on top of the DNF list.
    void MoveToTrash(const std::string& Bib);
    // The racer goes to the DNF list and leaves the other lists.
    void DNF(const std::string& Bib);

    // The place of run RunNo of competitor Index on this course. The places are counted once for each change
    // of the race; hold a CoursePlaces::Steady on Places() while refilling a whole list.
    int32_t PlaceOnCourse(int RunNo, int Index) { return places_.Place(race_, RunNo, crsNumber_, Index); }
    CoursePlaces& Places() { return places_; }

    // ---- Outputs ----

    void LogTiming(const std::string& S);
    // The scoreboard counts for the racer next to finish, or is cleared when nobody is on course.
    void ScoreboardNextToFinish();
    // The course on the text scoreboard: the latest finisher while the scoreboard's freeze time lasts, else
    // the racer next to finish with the running time his row shows.
    DakCourse TextScoreboardCourse() const;
    // A failure that must not stop timing: logged and noticed the first time its key is met.
    void ReportOnce(const std::string& Key, const std::string& LogLine, const std::string& Message);
    // Every failure is reported again the next time it happens, and the notice is dismissed.
    void ForgetReports();

    // ---- Notices ----

    // What timing must tell the operator without waiting for him: the line goes to the timing log, the
    // message to the screen's notice, which shows until he dismisses it or a newer one replaces it.
    void Notify(const std::string& LogLine, const std::string& Message);
    const std::string& Notice() const { return *notice_; }
    void DismissNotice() { notice_->clear(); }
    // The screen's other course tells the operator through Shared's notice: a screen shows one notice.
    void ShareNotice(CourseTimer& Shared) { notice_ = Shared.notice_; }
    // An impulse whose handling failed is spent: its time stays on record in the log, and the failure is noticed.
    void ImpulseFailed(int32_t Channel, int32_t TOD, const std::string& What);
    // A screen's tick, held under TickMessages; a failure that escapes it is reported once under Key, and the
    // ticks go on.
    void RunTick(const std::string& Key, const std::function<void()>& Tick);

    // Held for the whole of a tick: a message box raised anywhere inside becomes a notice, and a question is
    // not asked but takes its negative answer, so that no impulse waits behind an open window.
    class TickMessages : public Prompter {
    public:
        explicit TickMessages(CourseTimer& timer);
        TickMessages(const TickMessages&) = delete;
        TickMessages& operator=(const TickMessages&) = delete;

        MsgAnswer Message(MsgKind kind, const std::string& text, MsgButtons buttons) override;
        bool InputLine(const std::string& caption, const std::string& prompt, std::string& value) override;
        bool OpenFileName(const FileChoice& choice, std::string& path) override;
        bool SaveFileName(const FileChoice& choice, std::string& path) override;
        bool SaveFileNameAndType(const FileChoice& choice, std::string& path, int& filterIndex) override;
        bool ChooseFolder(const std::string& title, std::string& path) override;
        void Beep() override { previous_.Beep(); }

    private:
        void NotAsked(const std::string& what);

        CourseTimer& timer_;
        Prompter& previous_;
        ScopedInstall<Prompter> install_;
    };

private:
    // The racer of the bib, created when it is a forerunner or pacesetter or the operator says so; else none,
    // and the impulse is logged as not assigned.
    CompType* TimedComp(const std::string& bib, const std::string& impulse);
    void NotAssigned(const std::string& impulse, const std::string& why);
    void PrintFinish(CompType& comp, int32_t time, int32_t handicap, const std::string& medal,
                     const std::string& improvement);
    void PacesetterFinished(const std::string& bib, int32_t time);

    RaceType& race_;
    TimingScreenSeams seams_;
    TimingDevicePrinter devicePrinter_;
    int board_;
    int crsNumber_ = 1;
    int32_t minimumTime_ = 0;
    TimingGrid onCourse_;
    TimingGrid finished_;
    TimingGrid ownTrash_{2, 2};
    TimingGrid* trash_ = &ownTrash_;
    bool sharedTrash_ = false;
    std::string trashLetter_;
    CourseTimerTexts texts_;
    std::set<std::string> reported_;
    std::string ownNotice_;
    std::string* notice_ = &ownNotice_;
    CoursePlaces places_;
};
