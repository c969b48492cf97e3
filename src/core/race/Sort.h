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
void SortByBib(int First, int Last, bool Ascending);
void SortByLastName(int First, int Last, bool Ascending); // case-sensitive
// TeamKind 1 series/league, 2 resort, 3 ski club; case-sensitive.
void SortByTeam(int TeamKind, int First, int Last, bool Ascending);
void SortByMisc(int MiscNo, int First, int Last, bool Ascending); // case-insensitive
void SortBySex(int First, int Last, bool Ascending);
void SortByAge(int First, int Last, bool Ascending);
void SortByPaid(int First, int Last, bool Ascending);
void SortByAgeGroup(int First, int Last, bool Ascending);
// Alpine first, then the classes '1'..'8', then the letters.
void SortByDiscipline(int First, int Last, bool Ascending);

// Sets all keys to 0, then computes the key of every competitor 1..NumComps.
void ComputeSortKeys(int Kind);
void SortByKeys(int First, int Last, bool Ascending);

// Sorts on a computed key.
void SortByBestHandicap(int First, int Last, bool Ascending);
void SortByCombinedBestEachCourse(int First, int Last, bool Ascending);
void SortByPoints(int First, int Last, bool Ascending);
void SortByRunCount(int First, int Last, bool Ascending);
void SortRandom(int First, int Last); // always ascending on fresh random keys
void SortByBestTime(int First, int Last, bool Ascending);
void SortByCombinedSingleCourse(int First, int Last, bool Ascending);
// By TwoRunTime; competitors without one after all totals, ordered by the states of their first two runs.
void SortByPlace(int First, int Last, bool Ascending);
void SortByNumberOfRuns(int First, int Last, bool Ascending);
void SortByFirstRunCourse(int First, int Last, bool Ascending); // no run last
void SortByCombinedEitherCourse(int First, int Last, bool Ascending);
void SortByROCHandicap(int First, int Last, bool Ascending);
void SortByROCAdjustedTime(int First, int Last, bool Ascending); // no adjusted time last
void SortByROCGroup(int First, int Last, bool Ascending);

void ReverseCompOrder(int First, int Last);
