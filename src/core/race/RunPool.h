#pragma once
// The routines that keep the race in memory consistent: emptying a race, finding and creating competitors
// by bib (with the temporary slots of forerunners and pacesetters), swapping competitors, and allocating,
// walking and freeing runs in the shared pool. Every walk of a run list is bounded by the pool's size.

#include "core/race/Race.h"

#include <cstdint>
#include <functional>
#include <string>

// ---- Competitors ----

// A forerunner ("F..") or pacesetter ("P..") bib of 2 or 3 characters, in either case. Such bibs are
// stored upper-cased in the temporary slots 1501..1550.
bool IsTempBib(const std::string& Bib);
// Why a competitor of the race cannot take this bib, "" when he can: a forerunner's or pacesetter's bib is
// looked for only among the temporary slots, and "<" cannot be kept in the race file.
std::string RegularBibProblem(const std::string& Bib);
// Index := 0; true and Index := the slot when a competitor (or a temporary slot) has the bib.
bool FindCompByBib(const RaceType& race, const std::string& Bib, int& Index);
// The competitor of a bib, created when missing (asking first for a regular bib); a pacesetter's bib takes his
// name from the list. Index 0 = none.
void GetOrCreateComp(RaceType& race, const std::string& Bib, int& Index, const PacesetterListType& Pacesetters);
void SwapComps(RaceType& race, int I, int J);
// A new race of today, empty: header, competitors, runs, timing-log pages and raw timer data.
void ClearRace(RaceType& race);
// Counts the times the race in memory (Race) was emptied by ClearRace or EmptyRace: an answer asked for before
// the count changed belongs to a race that is no longer in memory.
extern uint64_t RaceGeneration;
// No header, competitors or runs; nothing outside the race changes.
void EmptyRace(RaceType& race);
void InitRaceHeader(RaceType& race);
int CountCompsWithRuns(const RaceType& race);
// 'Ann B Smith', 'Ann Smith'.
std::string CompDisplayName(const CompType& Comp);
std::string CompHomeTown(const CompType& Comp);

// ---- Runs (Course 1 or 2; N counts from 1) ----

int CountRuns(RaceType& race, const CompType& Comp, int Course);
int TotalRuns(RaceType& race, const CompType& Comp);
// Run N on the course; when the course has fewer runs, a new run (status on course) is appended to the
// list and returned. Throws RangeError when the pool is full or the list is damaged.
RunType* GetRun(RaceType& race, CompType& Comp, int N, int Course);
// The N-th run of the list whatever its course, with its course and its number on that course.
// A new run on the course (status on course) at the end of the list, as GetRun appends it, in the lowest free
// slot at or after FreeFrom, which then names that slot. A reader that fills an empty pool passes the same
// FreeFrom to every call and finds each slot at once.
RunType* AppendRun(RaceType& race, CompType& Comp, int Course, int& FreeFrom);
RunType* GetRunAny(RaceType& race, const CompType& Comp, int N, int& Course, int& CourseRunNo);
void DeleteRun(RaceType& race, CompType& Comp, int N, int Course);
// Run takes the whole of From (its times, status, course and the identity of an imported line), and keeps its
// own place in its competitor's chain of runs: a run changes hands.
void TakeRunFields(RunType& Run, const RunType& From);
void DeleteCourseRuns(RaceType& race, CompType& Comp, int Course);
void DeleteAllRuns(RaceType& race, CompType& Comp);
int32_t RunStatus(RaceType& race, CompType& Comp, int N, int Course);
int32_t RunStart(RaceType& race, CompType& Comp, int N, int Course);
int32_t RunFinish(RaceType& race, CompType& Comp, int N, int Course);
// Elapsed time cut to whole hundredths; a run that crossed midnight counts its real length.
int32_t RunTime(RaceType& race, CompType& Comp, int N, int Course);
int32_t RunStatusAny(RaceType& race, const CompType& Comp, int N);
int32_t RunTimeAny(RaceType& race, const CompType& Comp, int N);
// Visits the runs of the competitor's list in order, bounded like every walk.
void ForEachRun(RaceType& race, const CompType& Comp, const std::function<void(const RunType& Run)>& Visit);
// The time of a run as RunTime gives it.
int32_t RunElapsedTime(const RunType& Run);
// 8 characters: "     DNF", "     DSQ", the time of a finished run, or blanks.
std::string FormatRunTime(RaceType& race, CompType& Comp, int N, int Course);
std::string FormatRunTimeSeconds(RaceType& race, CompType& Comp, int N, int Course);
std::string FormatRunTimeAny(RaceType& race, const CompType& Comp, int N);
