#pragma once
// What every timing screen does the same way, whatever its courses: the on-course list (racers in rows 7, 5, 3
// and 1, row 7 the next to finish, at most four on course), the finished and DNF lists, the next bib armed at
// the start, and the rules of a finish, an elapsed time and a pacesetter's finish. The single-course screen,
// the dual-course screen (once per half) and the race-of-champions screen build on these.

#include "core/race/Race.h"
#include "core/timing/TimingGrid.h"

#include <cstdint>
#include <optional>
#include <string>

constexpr int FirstCourseRow = 7; // the next to finish
constexpr int LastCourseRow = 1;  // the latest starter

// A time in the given width, or whole when it needs more room: a long run is never cut.
std::string FullTime(int32_t Ms, int Width, int Decimals);
// FormatTime without the blanks around it.
std::string TrimmedTime(int32_t Ms, int Width, int Decimals);
// From an earlier to a later time of day; a later one below the earlier crossed midnight.
int32_t TimeSince(int32_t Earlier, int32_t Later);

// ---- The on-course list ----

// Row 1 is taken: four racers are on course and a start is not assigned.
bool CourseFull(const TimingGrid& OnCourse);
bool BibOnCourse(const TimingGrid& OnCourse, const std::string& Bib);
// The bib goes into the first blank of rows 7, 5, 3, else row 1; gives the row.
int PutOnCourse(TimingGrid& OnCourse, const std::string& Bib);
// The racers started after the bib move up two rows toward row 7.
void RemoveFromOnCourse(TimingGrid& OnCourse, const std::string& Bib);

// ---- The finished and DNF lists (row 0 the titles) ----

// The bib goes into Row, the rows below move down; the list holds at most MaxRows rows, titles included, and
// its oldest finisher drops off when it is full.
void AddToFinished(TimingGrid& Finished, const std::string& Bib, int Row, int MaxRows);
// Takes the bib's row out: the rows below move up, and the list keeps at least one row below its titles.
void RemoveListedBib(TimingGrid& List, const std::string& Bib);
// Takes the row out in the same way.
void RemoveListedRow(TimingGrid& List, int Row);

// ---- Starts, finishes and elapsed times ----

// "FA" .. "FY" give the next forerunner letter; a competitor gives the next competitor (the last, or a
// forerunner or pacesetter, gives competitor 1); anything else blank.
std::string NextStartBib(const RaceType& race, const std::string& Bib);
// "Minimum Time: " and the minimum time, or "none".
std::string MinimumTimeText(int32_t MinimumTime);
// The log line of a finish at TOD that comes sooner after the run's start than the minimum time allows; none
// when the finish counts.
std::optional<std::string> FinishTooSoon(const RunType& Run, int32_t TOD, int32_t MinimumTime,
                                         const std::string& LinePrefix);
// The finish at TOD: a disqualified run stays disqualified.
void FinishRun(RunType& Run, int32_t TOD);
// A run whose whole time the timer delivered: started at 1 ms, finished Elapsed later.
void SetElapsedRun(RunType& Run, int32_t Elapsed);
// The improvement text of a finished run ("    -1.23 for Gold"); empty when there is nothing to gain.
std::string ImprovementText(RaceType& race, CompType& Comp, int RunNo, int Course, int32_t Handicap,
                            const std::string& Medal, int32_t Time);
// A result sent to live results that no longer matches the competitor is sent again.
void ForgetChangedResultMark(CompType& Comp);

// ---- Pacesetters, forerunners ----

// "P" + 1..30: a pacesetter of the settings' list; 0 for any other bib.
int PacesetterNumber(const std::string& Bib);
// Pacesetter N's run time on the course goes into the race header and the par times follow. Gives the text
// of the main window's pacesetter box of the course.
std::string StorePacesetterTime(RaceType& race, int Course, int N, int32_t Time);
// Every forerunner and pacesetter slot goes, wherever it sits among the temporary slots, with its runs.
void ClearTemporarySlots(RaceType& race);
