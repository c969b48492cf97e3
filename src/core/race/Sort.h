#pragma once
// Sorting of the competitor records themselves inside a block First..Last of Race.Comps (there is no separate
// index); run lists move with their competitors. Every sort is stable, so sorting by the minor key first and
// the major key last gives the nested order. Ascending false sorts descending; equal keys keep their order in
// both directions. A block of one competitor or with Last < First is left as it is.

#include "core/race/Checked.h"
#include "core/race/Race.h"

#include <cstdint>

// One key per competitor index, filled by ComputeSortKeys and moved together with the records by SortByKeys.
extern Array1<int32_t, 1, MaxSlots> SortKeys;

// The computed keys of ComputeSortKeys.
enum SortKeyKind : int {
    KeyBestHandicap = 1,
    KeyCombinedBestEachCourse = 2,
    KeyPoints = 3,
    KeyRunCount = 4,
    KeyRandom = 5,
    KeyBestTime = 6,
    KeyCombinedSingleCourse = 7,
    KeyPlace = 8,
    KeyNumberOfRuns = 9,
    KeyFirstRunCourse = 10,
    KeyCombinedEitherCourse = 11,
    KeyROCHandicap = 12,
    KeyROCAdjustedTime = 13,
    KeyROCGroup = 14,
};

// Sorts on a field of the record.
// Bibs compare right-justified in 8 characters, so numeric bibs sort by value; they are stored trimmed after.
void SortByBib(RaceType& race, int First, int Last, bool Ascending);
void SortByLastName(RaceType& race, int First, int Last, bool Ascending); // case-sensitive
// TeamKind 1 series/league, 2 resort, 3 ski club; case-sensitive.
void SortByTeam(RaceType& race, int TeamKind, int First, int Last, bool Ascending);
void SortByMisc(RaceType& race, int MiscNo, int First, int Last, bool Ascending); // case-insensitive
void SortBySex(RaceType& race, int First, int Last, bool Ascending);
void SortByAge(RaceType& race, int First, int Last, bool Ascending);
void SortByPaid(RaceType& race, int First, int Last, bool Ascending);
void SortByAgeGroup(RaceType& race, int First, int Last, bool Ascending);
// Alpine first, then the classes '1'..'8', then the letters.
void SortByDiscipline(RaceType& race, int First, int Last, bool Ascending);

// Sets all keys to 0, then computes the key of every competitor 1..NumComps.
void ComputeSortKeys(RaceType& race, int Kind);
void SortByKeys(RaceType& race, int First, int Last, bool Ascending);

// Sorts on a computed key.
void SortByBestHandicap(RaceType& race, int First, int Last, bool Ascending);
void SortByCombinedBestEachCourse(RaceType& race, int First, int Last, bool Ascending);
void SortByPoints(RaceType& race, int First, int Last, bool Ascending);
void SortByRunCount(RaceType& race, int First, int Last, bool Ascending);
void SortRandom(RaceType& race, int First, int Last); // always ascending on fresh random keys
void SortByBestTime(RaceType& race, int First, int Last, bool Ascending);
void SortByCombinedSingleCourse(RaceType& race, int First, int Last, bool Ascending);
// By TwoRunTime; competitors without one after all totals, ordered by the states of their first two runs.
void SortByPlace(RaceType& race, int First, int Last, bool Ascending);
void SortByNumberOfRuns(RaceType& race, int First, int Last, bool Ascending);
void SortByFirstRunCourse(RaceType& race, int First, int Last, bool Ascending); // no run last
void SortByCombinedEitherCourse(RaceType& race, int First, int Last, bool Ascending);
void SortByROCHandicap(RaceType& race, int First, int Last, bool Ascending);
void SortByROCAdjustedTime(RaceType& race, int First, int Last, bool Ascending); // no adjusted time last
void SortByROCGroup(RaceType& race, int First, int Last, bool Ascending);

void ReverseCompOrder(RaceType& race, int First, int Last);
