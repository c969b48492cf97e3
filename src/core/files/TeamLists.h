#pragma once
// The program's three lists of known team names: the item lists of the competitor editor's team boxes
// (FamilyTeamCombo series/league, ShopTeamCombo resort, ClubTeamCombo ski club). The team-names file and the
// database updates fill them; the editor, the block-edit dialog and the remote stations read them. Each list
// is sorted without regard to case and holds no name twice.

#include <string>
#include <vector>

struct TeamListsType {
    std::vector<std::string> Family; // series/league teams
    std::vector<std::string> Shop;   // resort teams; an empty entry first once the lists are in use
    std::vector<std::string> Club;   // ski-club teams
};

extern TeamListsType TeamLists;

// Adds a name that is not empty and not yet listed (case does not count).
void AddToFamilyTeamCombo(const std::string& TeamName);
void AddToClubTeamCombo(const std::string& TeamName);
// An empty (or blank) name is added only to an empty list; another name, when not yet listed, as given.
void AddToShopTeamCombo(const std::string& TeamName);
// Empties the three lists; the resort list keeps its empty entry.
void ClearTeamLists();
