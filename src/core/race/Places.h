#pragma once
// Values derived from a competitor on every call: best run and best times, combined times, places among
// competitors of the same sex or race-of-champions group, age-group texts and race-of-champions values.
// Places are counted, not sorted: equal values share a place and the next place is skipped.

#include "core/race/RaceDecl.h"

#include <cstdint>
#include <string>
#include <vector>

// Best and combined times without a time, so that ascending sorts put them last.
constexpr int32_t NoTime = 2147483647;
// BestRun's handicap before any run is taken; no run at or above it counts.
constexpr int32_t NoHandicap = 99900;

// The finished run with the lowest handicap (then the lower time, then the first found) over the courses that
// have a par time. Time 0 afterwards means there is none; Course is written only when a run is taken.
void BestRun(RaceType& race, const CompType& Comp, int& Course, int32_t& Time, int32_t& Handicap, char& MedalLetter);
int32_t BestTimeOnCourse(RaceType& race, const CompType& Comp, int Course);
// Time of run N on the course when that run exists and finished, else 0. Asks for no run beyond the list,
// so nothing is appended.
int32_t FinishedRunTime(RaceType& race, CompType& Comp, int N, int Course);
int32_t BestTimeEitherCourse(RaceType& race, const CompType& Comp);
int32_t CombinedSingleCourse(RaceType& race, CompType& Comp);
int32_t CombinedBestEachCourse(RaceType& race, const CompType& Comp);
int32_t CombinedEitherCourse(RaceType& race, const CompType& Comp);

// The place functions read the competitor through Race.Comps[CompIndex] and count over 1..NumComps; 0 = none.
int32_t PlaceAmongSex(RaceType& race, const CompType& Comp, int CompIndex);
int32_t PlaceOnCourse(RaceType& race, CompType& Comp, int N, int Course, int CompIndex);

// Points of the best run, 0 without one.
int32_t CompPoints(RaceType& race, const CompType& Comp);

// 'Male age 36 to 40', 'Female 5 and under', "no age specified".
std::string AgeGroupText(const CompType& Comp);
// '36 to 40', '5 & under', ''.
std::string AgeGroupShortText(const CompType& Comp);

// Race-of-champions groups: 1 non-alpine women, 2 non-alpine men, 3 alpine women, 4 alpine men, 0 not grouped.
int ROCGroup(const CompType& Comp);
std::string ROCGroupName(int Group);
// The first run's time adjusted by the race-of-champions handicap; 0 = none.
int32_t ROCAdjustedTime(RaceType& race, const CompType& Comp);
int32_t ROCPlaceByTime(RaceType& race, const CompType& Comp, int CompIndex);
int32_t ROCPlaceByAdjustedTime(RaceType& race, const CompType& Comp, int CompIndex);

// Both race-of-champions places of every competitor, counted in one pass over the race rather than once per
// competitor: what a whole-race pass (the race file, a screen's lists) needs. Indexed by competitor 1..NumComps;
// 0 = none. The places are those of ROCPlaceByTime and ROCPlaceByAdjustedTime.
struct ROCPlaceTable {
    std::vector<int32_t> ByTime;
    std::vector<int32_t> ByAdjustedTime;
};
ROCPlaceTable ROCPlacesOfRace(RaceType& race);
