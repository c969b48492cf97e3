#pragma once
// One course of a timing screen as the operator's corrections see it: its start cell, its course timer's
// lists and the refill of a row. The single-course screen is one such course; the dual-course screen has two.
// The false start and finish, the undo of a DNF, chips and the racer pop-up's actions work on this.

#include "core/timing/CourseTimer.h"
#include "core/timing/TimingGrid.h"

#include <cstdint>
#include <string>

class TimingDevice;

enum class TimingList { Start, OnCourse, Finished };

// The lists' codes for the racer pop-up, on one course.
constexpr int PopUpStartList = 1;
constexpr int PopUpOnCourseList = 2;
constexpr int PopUpFinishedList = 3;

// Counts the holders of a screen's busy guard, so an inner action never releases an outer one's guard.
class BusyGuard {
public:
    explicit BusyGuard(int& depth) : depth_(depth) { ++depth_; }
    ~BusyGuard() { --depth_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    int& depth_;
};

class TimedCourse {
public:
    virtual ~TimedCourse() = default;

    virtual RaceType& TimedRace() const = 0;
    virtual CourseTimer& Timer() = 0;
    virtual const CourseTimer& Timer() const = 0;
    virtual TimingGrid& StartGrid() = 0; // row 0 titles, row 1 the armed racer
    virtual const TimingGrid& StartGrid() const = 0;
    // Resolves the start cell: a racer-database ID, a bib, a forerunner or pacesetter; else the armed bib.
    virtual void StartGridExit() = 0;
    virtual void FillCompRow(TimingList List, int Row, const std::string& Bib) = 0;
    virtual void ShowPacesetter() = 0;
    // The bib of a row of the DNF list.
    virtual std::string TrashBib(int Row) const { return Timer().TrashGrid().Bib(Row); }

    int CrsNumber() const { return Timer().CrsNumber(); }
    TimingGrid& OnCourseGrid() { return Timer().OnCourseGrid(); }
    const TimingGrid& OnCourseGrid() const { return Timer().OnCourseGrid(); }
    TimingGrid& FinishedGrid() { return Timer().FinishedGrid(); }
    const TimingGrid& FinishedGrid() const { return Timer().FinishedGrid(); }
    TimingGrid& TrashGrid() { return Timer().TrashGrid(); }
    const TimingGrid& TrashGrid() const { return Timer().TrashGrid(); }

    bool BibOnCourse(const std::string& Bib) const { return Timer().BibOnCourse(Bib); }
    void RemoveFromOnCourse(const std::string& Bib) { Timer().RemoveFromOnCourse(Bib); }
    void AddToFinished(const std::string& Bib, int Row) { Timer().AddToFinished(Bib, Row); }
    void RemoveFromFinished(const std::string& Bib) { Timer().RemoveFromFinished(Bib); }
    void RemoveFromTrash(const std::string& Bib) { Timer().RemoveFromTrash(Bib); }
    void MoveToTrash(const std::string& Bib) { Timer().MoveToTrash(Bib); }
    // The pop-up's DNF: the racer goes to the DNF list and leaves the other lists.
    void DNF(const std::string& Bib) { Timer().DNF(Bib); }
    void LogTiming(const std::string& S) { Timer().LogTiming(S); }
    void ScoreboardNextToFinish() { Timer().ScoreboardNextToFinish(); }

    bool IgnoreFinishedGridClick() const { return ignoreFinishedGridClick_; }
    void SetIgnoreFinishedGridClick(bool Ignore) { ignoreFinishedGridClick_ = Ignore; }

    // ---- The busy guard ----

    // Set for the whole poll tick and for every action that changes the lists.
    bool BusyWorking() const { return *busyDepth_ > 0; }
    class Busy : public BusyGuard {
    public:
        explicit Busy(TimedCourse& t) : BusyGuard(*t.busyDepth_) {}
    };

protected:
    // The courses of one screen share its guard.
    void ShareBusyGuard(int& Depth) { busyDepth_ = &Depth; }
    // The start cell's text names the racer to arm; Keep is the armed bib, kept when the text names nobody.
    void ResolveStartCell(std::string& Keep);

private:
    void ArmFromDatabase(const std::string& text);

    int ownBusyDepth_ = 0;
    int* busyDepth_ = &ownBusyDepth_;
    bool ignoreFinishedGridClick_ = false;
};

// ---- What every timing screen shows the same way ----

// "h:nn:ss am/pm" and the blanks that follow it in the status bar.
std::string StatusClockText(int32_t TOD);
// The timers that pause their output until told to go on are told so.
void ResumeTimerOutput(TimingDevice& Device);

struct PacesetterLabels {
    std::string PaceSetter = "Pace Setter :";
    std::string ParTime = "Par Time :";
};
// The course's pacesetter, his handicap and the par time; Gap is the blanks after "Pace Setter :".
PacesetterLabels CoursePacesetterLabels(const RaceType& race, int Course, const std::string& Gap);
// A racer's running time as an on-course row shows it; empty in its first second.
std::string RunningTimeText(const RunType& Run, int32_t Now);
