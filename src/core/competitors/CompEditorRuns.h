#pragma once
// The competitor editor's times grid as data: one line per run and a last "new" line, each with its course
// kept as a number (two courses of the same name stay apart), the result as typed and as checked, and the
// handicap, medal and improvement worked out from the race's par times and the competitor as edited.

#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <vector>

struct TimesLine {
    int Course = 1;     // 1 or 2
    std::string Result; // the result cell as it reads ("1:23.45", "DNF", "DSQ", or what is being typed)
    std::string Handicap;
    std::string Medal;
    std::string Improvement;
    // What the last check accepted: RunFree (none), RunFinished, RunDNF, RunDSQ or RunOnCourse.
    int32_t Status = RunFree;
    int32_t Ms = 0;          // the checked time of a finished line
    std::string CheckedText; // the result text of the last check, put back when a typed text is refused
    int32_t StartTOD = 0;    // the run's start as loaded or set by time of day, 0 = unknown
    int32_t FinishTOD = 0;
    int32_t LoadedMs = -1; // the time as loaded: an unchanged line keeps its finish to the millisecond
    // The result-file line the run was imported from, kept through edits so that the import still knows it.
    uint64_t ImportedLine = 0;
};

// The competitor's data that the medal columns need, as the editor shows it.
struct TimesScoring {
    int32_t Age = 0;
    char Sex = 'M';
    char Discipline = 'A';
};

// The time-of-day dialog: a start and a finish typed as times of day give the line's result.
struct TimeOfDayEntry {
    std::string StartText;
    std::string FinishText;
    int32_t startTOD = 0; // ms since midnight, 0 = none
    int32_t finishTOD = 0;
    bool InvalidStart = false;
    bool InvalidFinish = false;
    std::string Result = "?";
    // Reads both texts (a text that is no time warns and leaves its time 0) and works out the result.
    void UpdateTODResult();
};

class TimesGridModel {
public:
    explicit TimesGridModel(RaceType& race) : race_(race) { Reset(); }

    // Lines 0 .. Count()-2 are runs, the last one is the "new" line.
    std::vector<TimesLine> Lines;
    bool Editable = true;
    std::string TimesLabel;

    void Reset();
    int RunLines() const { return static_cast<int>(Lines.size()) - 1; }
    bool IsNewLine(int line) const { return line == RunLines(); }
    // "1", "2", ... or "new".
    std::string LineNumberText(int line) const;
    static std::string CourseName(int course);

    // The course letters this race offers: the first letters of its two course names.
    bool CourseLetterOffered(char letter) const;
    // Puts the course of the letter on the line; a letter both courses start with switches between them.
    bool TypeCourseLetter(int line, char letter);
    // The characters the result column takes (after upper-casing).
    static bool ResultCharAccepted(char c);

    void Load(const CompType& comp, const TimesScoring& scoring);
    // Checks every line: an empty result deletes its run line; a text that is not a time, "DNF" or "DSQ"
    // is refused with one warning and gets back what it read before. False when a text was refused.
    bool CheckTimes(const TimesScoring& scoring);
    // Rebuilds the competitor's runs from the checked lines. Refused (false, runs untouched) when the pool
    // cannot hold them.
    bool Store(CompType& comp) const;
    // The run number on its course of a line (1 + the lines above on the same course).
    int RunNumberOnCourse(int line) const;

    // The dialog for a line, showing the start and finish of its run when the competitor has them.
    TimeOfDayEntry TimeOfDayFor(int line, const std::string& OriginalBib) const;
    // OK of the dialog: its result, start and finish go into the line; "?" changes nothing.
    void ApplyTimeOfDay(int line, const TimeOfDayEntry& entry, const TimesScoring& scoring);
    // "Send to Scoreboard": the line's result to the board of its course; false when it is no time.
    bool SendToScoreboard(int line, const std::string& Bib) const;

    void CourseCellSelected();
    void ResultCellSelected();
    void GridLeft(const TimesScoring& scoring);

private:
    void Derive(TimesLine& line, const TimesScoring& scoring) const;
    RaceType& race_;
};
