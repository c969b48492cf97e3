#pragma once
// Block edit: the three team names and the three miscellaneous fields set at once for a block of
// competitors, and the lists its team boxes offer.

#include "core/race/RaceDecl.h"

#include <string>
#include <vector>

inline constexpr const char* LeaveUnchanged = "- leave unchanged -";

struct BlockEditFields {
    // Series/league, resort, ski club: LeaveUnchanged, or the name to set.
    std::string Team[3] = {LeaveUnchanged, LeaveUnchanged, LeaveUnchanged};
    // Empty leaves the field, "*" (blanks around it allowed) empties it, anything else is set.
    std::string Misc[3];
};

struct BlockEditLists {
    std::vector<std::string> Family, Shop, Club; // each starting with LeaveUnchanged
};

// The series/league and ski-club names of the race and the program's resort teams.
BlockEditLists BlockEditTeamLists(const RaceType& race);
// Applies the fields to competitors First..Last; true when a competitor changed, and the race is then marked
// to be sent.
bool ApplyBlockEdit(RaceType& race, int First, int Last, const BlockEditFields& Fields);
