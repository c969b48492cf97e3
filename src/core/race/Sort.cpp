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

Array1<int32_t, 1, MaxSlots> SortKeys;

namespace {

// False for a block that is left as it is; an index outside the slots throws before anything moves.
bool BlockToSort(int First, int Last) {
    if (Last <= First) return false;
    (void)Race.Comps[First];
    (void)Race.Comps[Last];
    return true;
}

// Rearranges items so that position k receives what stood at position Order[k], following each cycle of the
// permutation with one spare item, so every record moves once (plus one move per cycle).
template <typename T> void Permute(T* Items, const std::vector<int>& Order) {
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
template <typename KeyOf> void SortBlock(int First, int Last, bool Ascending, KeyOf keyOf, bool MoveSortKeys = false) {
    if (!BlockToSort(First, Last)) return;
    const int n = Last - First + 1;
    using Key = decltype(keyOf(First));
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = First; i <= Last; ++i)
        keys.push_back(keyOf(i));

    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    if (Ascending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[b] < keys[a]; });

    Permute(Race.Comps.begin() + (First - 1), order);
    if (MoveSortKeys) Permute(SortKeys.begin() + (First - 1), order);
}

template <typename FieldOf> void SortByField(int First, int Last, bool Ascending, FieldOf fieldOf) {
    SortBlock(First, Last, Ascending, [&](int i) { return fieldOf(Race.Comps[i]); });
}

// Characters compare by their code, as unsigned bytes.
unsigned char Code(char c) {
    return static_cast<unsigned char>(c);
}

// Competitors without a two-run total, after all totals, by the states of their first two runs.
int32_t PlaceCode(const CompType& Comp) {
    const int32_t first = RunStatusAny(Comp, 1);
    if (first == RunFinished) {
        switch (RunStatusAny(Comp, 2)) {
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

int32_t KeyOf(int Kind, CompType& Comp) {
    switch (Kind) {
    case KeyBestHandicap: {
        int course = 0;
        int32_t time = 0, handicap = 0;
        char medal = 0;
        BestRun(Comp, course, time, handicap, medal);
        return handicap;
    }
    case KeyCombinedBestEachCourse:
        return CombinedBestEachCourse(Comp);
    case KeyPoints:
        return CompPoints(Comp);
    case KeyRunCount:
    case KeyNumberOfRuns:
        return TotalRuns(Comp);
    case KeyRandom:
        return RandomInt(2147483640);
    case KeyBestTime:
        return BestTimeEitherCourse(Comp);
    case KeyCombinedSingleCourse:
        return CombinedSingleCourse(Comp);
    case KeyPlace:
        return Comp.TwoRunTime != 0 ? Comp.TwoRunTime : PlaceCode(Comp);
    case KeyFirstRunCourse:
        return Comp.FirstRun == 0 ? 99 : Race.Runs[Comp.FirstRun].Course;
    case KeyCombinedEitherCourse:
        return CombinedEitherCourse(Comp);
    case KeyROCHandicap:
        return Comp.ROCHC;
    case KeyROCAdjustedTime: {
        const int32_t adjusted = ROCAdjustedTime(Comp);
        return adjusted == 0 ? NoTime : adjusted;
    }
    case KeyROCGroup:
        return ROCGroup(Comp);
    default:
        return 0;
    }
}

void SortByComputedKey(int Kind, int First, int Last, bool Ascending) {
    ComputeSortKeys(Kind);
    SortByKeys(First, Last, Ascending);
}

} // namespace

void SortByBib(int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [](const CompType& c) { return PadLeft(c.Bib, 8); });
    if (Last <= First) return;
    for (int i = First; i <= Last; ++i)
        Race.Comps[i].Bib = TrimBlanks(Race.Comps[i].Bib);
}

void SortByLastName(int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [](const CompType& c) { return std::string_view(c.LastName.str()); });
}

void SortByTeam(int TeamKind, int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending,
                [TeamKind](const CompType& c) { return std::string_view(c.TeamName[TeamKind].str()); });
}

void SortByMisc(int MiscNo, int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [MiscNo](const CompType& c) { return UpperCase(c.Misc[MiscNo]); });
}

void SortBySex(int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [](const CompType& c) { return Code(c.Sex); });
}

void SortByAge(int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [](const CompType& c) { return c.Age; });
}

void SortByPaid(int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [](const CompType& c) { return c.Paid; });
}

void SortByAgeGroup(int First, int Last, bool Ascending) {
    SortByField(First, Last, Ascending, [](const CompType& c) { return AgeGroup(c); });
}

void SortByDiscipline(int First, int Last, bool Ascending) {
    // Alpine counts as '0', ahead of the digit classes and the letters; the block's '0's end up as 'A'.
    SortByField(First, Last, Ascending,
                [](const CompType& c) { return Code(c.Discipline == 'A' ? '0' : c.Discipline); });
    if (Last <= First) return;
    for (int i = First; i <= Last; ++i)
        if (Race.Comps[i].Discipline == '0') Race.Comps[i].Discipline = 'A';
}

void ComputeSortKeys(int Kind) {
    SortKeys.Fill(0);
    for (int i = 1; i <= Race.NumComps; ++i)
        SortKeys[i] = KeyOf(Kind, Race.Comps[i]);
}

void SortByKeys(int First, int Last, bool Ascending) {
    SortBlock(
        First, Last, Ascending, [](int i) { return SortKeys[i]; }, true);
}

void SortByBestHandicap(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyBestHandicap, First, Last, Ascending);
}
void SortByCombinedBestEachCourse(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyCombinedBestEachCourse, First, Last, Ascending);
}
void SortByPoints(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyPoints, First, Last, Ascending);
}
void SortByRunCount(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyRunCount, First, Last, Ascending);
}
void SortRandom(int First, int Last) {
    SortByComputedKey(KeyRandom, First, Last, true);
}
void SortByBestTime(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyBestTime, First, Last, Ascending);
}
void SortByCombinedSingleCourse(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyCombinedSingleCourse, First, Last, Ascending);
}
void SortByPlace(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyPlace, First, Last, Ascending);
}
void SortByNumberOfRuns(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyNumberOfRuns, First, Last, Ascending);
}
void SortByFirstRunCourse(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyFirstRunCourse, First, Last, Ascending);
}
void SortByCombinedEitherCourse(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyCombinedEitherCourse, First, Last, Ascending);
}
void SortByROCHandicap(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyROCHandicap, First, Last, Ascending);
}
void SortByROCAdjustedTime(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyROCAdjustedTime, First, Last, Ascending);
}
void SortByROCGroup(int First, int Last, bool Ascending) {
    SortByComputedKey(KeyROCGroup, First, Last, Ascending);
}

void ReverseCompOrder(int First, int Last) {
    if (!BlockToSort(First, Last)) return;
    for (int i = First, j = Last; i < j; ++i, --j)
        SwapComps(Race, i, j);
}
