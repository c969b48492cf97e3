/*
 * Moves a block by three reversals made of pair swaps, then marks the race as needing to be sent.
 * With First 2, Last 3 and Where 6, the order 2 3 4 5 becomes 3 2 5 4 and then 4 5 2 3.
 */
#include "core/competitors/MoveComps.h"

#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"

namespace {

void Reverse(RaceType& race, int first, int last) {
    for (; first < last; ++first, --last)
        SwapComps(race, first, last);
}

// Rotates first..last so that middle comes first, with about one swap per competitor.
void Rotate(RaceType& race, int first, int middle, int last) {
    Reverse(race, first, middle - 1);
    Reverse(race, middle, last);
    Reverse(race, first, last);
}

} // namespace

bool MoveTo(RaceType& race, int First, int Last, int Where) {
    if (First < 1 || Last < First || Last > race.NumComps || Where < 1 || Where > race.NumComps + 1) return false;
    if (Where >= First && Where <= Last + 1) return false; // already before Where
    if (Where < First)
        Rotate(race, Where, First, Last);
    else
        Rotate(race, First, Last + 1, Where - 1);
    SetNeedsToBeSent(race);
    return true;
}
