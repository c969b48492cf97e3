#pragma once
// Moving a block of competitors to another place in the race order.

#include "core/race/RaceDecl.h"

// Moves competitors First..Last so that they stand before competitor Where (NumComps + 1: at the end); the
// order inside the block and of all others is kept. The indexes are checked against the race as it is now
// (competitors may have come or gone since the block was chosen): false, and nothing moved, when they no
// longer fit, or when Where lies inside the block.
bool MoveTo(RaceType& race, int First, int Last, int Where);
