/*
 * Sorts blocks of competitor records in place, either on a field of the record or on a number
 * computed for it. Both ways end in SortBlock, which collects the keys, sorts an index array and
 * lets Permute move the records. Computed keys pass through the global SortKeys: ComputeSortKeys
 * fills it for all competitors and SortByKeys orders a block by it, so the first has to run before
 * the second. Reversing a block needs no keys and swaps records from both ends inwards.
 */
#include "core/race/Sort.h"

#include "core/race/Places.h"
#include "core/race/Random.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

// Entry i belongs to the record at index i only until the records move without it. A sort on a
// field leaves the keys where they are, so they must be computed again before the next SortByKeys.
Array1<int32_t, 1, MaxSlots> SortKeys;

namespace {

// False for a block that is left as it is; an index outside the slots throws before anything moves.
bool BlockToSort(RaceType& race, int First, int Last) {
    if (Last <= First) return false;
    (void)race.Comps[First];
    (void)race.Comps[Last];
    return true;
}

// Rearranges items so that position k receives what stood at position Order[k], following each cycle of the
// permutation with one spare item, so every record moves once (plus one move per cycle).
template <typename T> void Permute(T* Items, const std::vector<int>& Order) {
    // Order must hold each position exactly once, or a cycle would never return to its start. With
    // items A B C and Order 2 0 1, A is set aside, C moves to position 0, B to position 2, and A
    // lands in position 1, which gives C A B.
    std::vector<bool> placed(Order.size(), false);
    for (std::size_t start = 0; start < Order.size(); ++start) {
        if (placed[start] || Order[start] == static_cast<int>(start)) continue;
        T spare = std::move(Items[start]);
        std::size_t k = start;
        for (;;) {
            placed[k] = true;
            const auto from = static_cast<std::size_t>(Order[k]);
            if (from == start) {
                Items[k] = std::move(spare);
                break;
            }
            Items[k] = std::move(Items[from]);
            k = from;
        }
    }
}

// The stable order of the block by the key of each record: the keys are taken once, an index array is
// sorted, and then the records (and, for a key sort, their SortKeys) are moved into place.
template <typename KeyOf>
void SortBlock(RaceType& race, int First, int Last, bool Ascending, KeyOf keyOf, bool MoveSortKeys = false) {
    if (!BlockToSort(race, First, Last)) return;
    const int n = Last - First + 1;
    using Key = decltype(keyOf(First));
    // Taking the keys once spares the comparison from building padded or upper-case text again and
    // again, and guarantees that a record has the same key throughout the sort.
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = First; i <= Last; ++i)
        keys.push_back(keyOf(i));

    std::vector<int> order(static_cast<std::size_t>(n));
    // These indexes count from the start of the block, not from First. Descending order swaps the
    // operands of the comparison; reversing an ascending result instead would also turn equal keys
    // around.
    std::iota(order.begin(), order.end(), 0);
    if (Ascending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[b] < keys[a]; });

    // Slots count from 1, so First - 1 is the offset of the block. Some keys are views of text
    // taken from the records, so nothing may read them once the records start to move.
    Permute(race.Comps.begin() + (First - 1), order);
    if (MoveSortKeys) Permute(SortKeys.begin() + (First - 1), order);
}

template <typename FieldOf> void SortByField(RaceType& race, int First, int Last, bool Ascending, FieldOf fieldOf) {
    SortBlock(race, First, Last, Ascending, [&](int i) { return fieldOf(race.Comps[i]); });
}

// Characters compare by their code, as unsigned bytes.
unsigned char Code(char c) {
    // Where char is signed, a code above 127 would be negative and sort ahead of the blank and the
    // letters.
    return static_cast<unsigned char>(c);
}

// Competitors without a two-run total, after all totals, by the states of their first two runs.
int32_t PlaceCode(RaceType& race, const CompType& Comp) {
    // The codes sit at the top of the int32_t range so that they follow any real total. A finished
    // first run takes the lower codes, graded by the second run; otherwise the first run alone
    // decides. Two finished runs without a total come first with 2147483633, and 2147483647 is the
    // last possible place.
    const int32_t first = RunStatusAny(race, Comp, 1);
    if (first == RunFinished) {
        switch (RunStatusAny(race, Comp, 2)) {
        case RunFinished:
            return 2147483633;
        case RunDSQ:
            return 2147483634;
        case RunDNF:
            return 2147483635;
        case RunOnCourse:
            return 2147483636;
        default:
            return 2147483637;
        }
    }
    switch (first) {
    case RunDSQ:
        return 2147483644;
    case RunDNF:
        return 2147483645;
    case RunOnCourse:
        return 2147483646;
    default:
        return 2147483647;
    }
}

int32_t KeyOf(RaceType& race, int Kind, CompType& Comp) {
    switch (Kind) {
    case KeyBestHandicap: {
        int course = 0;
        int32_t time = 0, handicap = 0;
        char medal = 0;
        BestRun(race, Comp, course, time, handicap, medal);
        return handicap;
    }
    case KeyCombinedBestEachCourse:
        return CombinedBestEachCourse(race, Comp);
    case KeyPoints:
        return CompPoints(race, Comp);
    case KeyRunCount:
    case KeyNumberOfRuns:
        return TotalRuns(race, Comp);
    case KeyRandom:
        return RandomInt(2147483640);
    case KeyBestTime:
        return BestTimeEitherCourse(race, Comp);
    case KeyCombinedSingleCourse:
        return CombinedSingleCourse(race, Comp);
    case KeyPlace:
        return Comp.TwoRunTime != 0 ? Comp.TwoRunTime : PlaceCode(race, Comp);
    case KeyFirstRunCourse:
        // 99 is larger than the course numbers 1 and 2, which puts competitors without a run
        // behind the others in ascending order.
        return Comp.FirstRun == 0 ? 99 : race.Runs[Comp.FirstRun].Course;
    case KeyCombinedEitherCourse:
        return CombinedEitherCourse(race, Comp);
    case KeyROCHandicap:
        return Comp.ROCHC;
    case KeyROCAdjustedTime: {
        const int32_t adjusted = ROCAdjustedTime(race, Comp);
        return adjusted == 0 ? NoTime : adjusted;
    }
    case KeyROCGroup:
        return ROCGroup(Comp);
    default:
        // An unknown kind gives everyone the same key, and the stable sort then leaves the block
        // as it was.
        return 0;
    }
}

void SortByComputedKey(RaceType& race, int Kind, int First, int Last, bool Ascending) {
    // Keys are computed for all competitors, even when the block is smaller or too short to sort,
    // so SortKeys is refreshed as a whole.
    ComputeSortKeys(race, Kind);
    SortByKeys(race, First, Last, Ascending);
}

} // namespace

void SortByBib(RaceType& race, int First, int Last, bool Ascending) {
    // A blank sorts before a digit, so padding puts "7" ahead of "12", which plain text comparison
    // would not. A bib longer than 8 characters is compared by its first 8.
    SortByField(race, First, Last, Ascending, [](const CompType& c) { return PadLeft(c.Bib, 8); });
    if (Last <= First) return;
    for (int i = First; i <= Last; ++i)
        race.Comps[i].Bib = TrimBlanks(race.Comps[i].Bib);
}

void SortByLastName(RaceType& race, int First, int Last, bool Ascending) {
    SortByField(race, First, Last, Ascending, [](const CompType& c) { return std::string_view(c.LastName.str()); });
}

void SortByTeam(RaceType& race, int TeamKind, int First, int Last, bool Ascending) {
    SortByField(race, First, Last, Ascending,
                [TeamKind](const CompType& c) { return std::string_view(c.TeamName[TeamKind].str()); });
}

void SortByMisc(RaceType& race, int MiscNo, int First, int Last, bool Ascending) {
    SortByField(race, First, Last, Ascending, [MiscNo](const CompType& c) { return UpperCase(c.Misc[MiscNo]); });
}

void SortBySex(RaceType& race, int First, int Last, bool Ascending) {
    SortByField(race, First, Last, Ascending, [](const CompType& c) { return Code(c.Sex); });
}

void SortByAge(RaceType& race, int First, int Last, bool Ascending) {
    SortByField(race, First, Last, Ascending, [](const CompType& c) { return c.Age; });
}

void SortByPaid(RaceType& race, int First, int Last, bool Ascending) {
    SortByField(race, First, Last, Ascending, [](const CompType& c) { return c.Paid; });
}

void SortByAgeGroup(RaceType& race, int First, int Last, bool Ascending) {
    // Ascending order gives women by age, then men by age, then those without a known age or sex,
    // following the numbers 1..20, 31..50 and 61.
    SortByField(race, First, Last, Ascending, [](const CompType& c) { return AgeGroup(c); });
}

void SortByDiscipline(RaceType& race, int First, int Last, bool Ascending) {
    // Alpine counts as '0', ahead of the digit classes and the letters; the block's '0's end up as 'A'.
    SortByField(race, First, Last, Ascending,
                [](const CompType& c) { return Code(c.Discipline == 'A' ? '0' : c.Discipline); });
    // SortBlock has left such a block alone, so its discipline letters stay as they are too.
    if (Last <= First) return;
    for (int i = First; i <= Last; ++i)
        if (race.Comps[i].Discipline == '0') race.Comps[i].Discipline = 'A';
}

void ComputeSortKeys(RaceType& race, int Kind) {
    // Clearing first leaves 0 in the slots above NumComps instead of keys from an earlier and
    // longer list.
    SortKeys.Fill(0);
    for (int i = 1; i <= race.NumComps; ++i)
        SortKeys[i] = KeyOf(race, Kind, race.Comps[i]);
}

void SortByKeys(RaceType& race, int First, int Last, bool Ascending) {
    // The keys travel with their records, so after one ComputeSortKeys several blocks can be
    // sorted, or one block sorted again in the other direction, without computing them anew.
    SortBlock(
        race, First, Last, Ascending, [](int i) { return SortKeys[i]; }, true);
}

void SortByBestHandicap(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyBestHandicap, First, Last, Ascending);
}
void SortByCombinedBestEachCourse(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyCombinedBestEachCourse, First, Last, Ascending);
}
void SortByPoints(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyPoints, First, Last, Ascending);
}
void SortByRunCount(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyRunCount, First, Last, Ascending);
}
void SortRandom(RaceType& race, int First, int Last) {
    SortByComputedKey(race, KeyRandom, First, Last, true);
}
void SortByBestTime(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyBestTime, First, Last, Ascending);
}
void SortByCombinedSingleCourse(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyCombinedSingleCourse, First, Last, Ascending);
}
void SortByPlace(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyPlace, First, Last, Ascending);
}
void SortByNumberOfRuns(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyNumberOfRuns, First, Last, Ascending);
}
void SortByFirstRunCourse(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyFirstRunCourse, First, Last, Ascending);
}
void SortByCombinedEitherCourse(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyCombinedEitherCourse, First, Last, Ascending);
}
void SortByROCHandicap(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyROCHandicap, First, Last, Ascending);
}
void SortByROCAdjustedTime(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyROCAdjustedTime, First, Last, Ascending);
}
void SortByROCGroup(RaceType& race, int First, int Last, bool Ascending) {
    SortByComputedKey(race, KeyROCGroup, First, Last, Ascending);
}

void ReverseCompOrder(RaceType& race, int First, int Last) {
    if (!BlockToSort(race, First, Last)) return;
    // The indexes meet in the middle, so the middle record of an odd block stays put. Unlike a
    // descending sort, this also reverses the order of records with equal keys.
    for (int i = First, j = Last; i < j; ++i, --j)
        SwapComps(race, i, j);
}
