#include "core/program/MoveComps.h"

#include "core/program/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"

namespace {

void Reverse(int first, int last) {
    for (; first < last; ++first, --last)
        SwapComps(Race, first, last);
}

// Rotates first..last so that middle comes first, with about one swap per competitor.
void Rotate(int first, int middle, int last) {
    Reverse(first, middle - 1);
    Reverse(middle, last);
    Reverse(first, last);
}

} // namespace

bool MoveTo(int First, int Last, int Where) {
    if (First < 1 || Last < First || Last > Race.NumComps || Where < 1 || Where > Race.NumComps + 1) return false;
    if (Where >= First && Where <= Last + 1) return false; // already before Where
    if (Where < First)
        Rotate(Where, First, Last);
    else
        Rotate(First, Last + 1, Where - 1);
    SetNeedsToBeSent();
    return true;
}
