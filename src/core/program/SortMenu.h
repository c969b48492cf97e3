#pragma once
// The competitor page's sort menu as a table: each item, in the order of the menu, with the sub-menus that
// lead to it and the sort it runs on the selected block. The window builds the menu from the table; the
// items carry the names of their handlers without "Click", the sub-menus names that begin with "Sort".

#include "core/race/RaceDecl.h"

#include <string>
#include <vector>

struct SortMenuPath {
    const char* Name;
    const char* Caption;
};

struct SortMenuEntry {
    const char* Item; // "Ascending1"
    const char* Caption;
    std::vector<SortMenuPath> Menus; // from the top of the menu down to the item's own sub-menu
    void (*Sort)(RaceType& race, int First, int Last);
    bool RocOnly = false; // shown only in race-of-champions mode
};

const std::vector<SortMenuEntry>& SortMenuEntries();
// The entry of an item, or null.
const SortMenuEntry* FindSortMenuEntry(const std::string& Item);

// The sort button pops the menu up only when there are competitors; otherwise it says so.
bool SortMenuAvailable(const RaceType& race);

// Shuffles each run of neighbours whose first miscellaneous field is exactly the same.
void RandomwithMiscellaneous(RaceType& race, int First, int Last);
