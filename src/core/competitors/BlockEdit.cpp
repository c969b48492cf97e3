/*
 * Gathers the team names a block edit can offer, and writes the chosen values into a range of
 * competitors. The lists are built afresh from the race and TeamLists at each call. The edit
 * changes the race in place and marks it at most once, after the last competitor.
 */
#include "core/competitors/BlockEdit.h"

#include "core/files/TeamLists.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr std::size_t FieldLength = 40;

// The set tells whether a name is new, the list keeps it for sorting; names differing only in case
// both stay.
void AddOnce(std::vector<std::string>& list, std::unordered_set<std::string>& listed, const std::string& name) {
    if (!name.empty() && listed.insert(name).second) list.push_back(name);
}

} // namespace

BlockEditLists BlockEditTeamLists(const RaceType& race) {
    BlockEditLists lists;
    lists.Family = {LeaveUnchanged};
    lists.Shop = {LeaveUnchanged};
    lists.Club = {LeaveUnchanged};
    std::unordered_set<std::string> family, club, shop;
    for (int i = 1; i <= race.NumComps; ++i) {
        AddOnce(lists.Family, family, race.Comps[i].TeamName[1]);
        AddOnce(lists.Club, club, race.Comps[i].TeamName[3]);
    }
    for (const std::string& name : TeamLists.Shop)
        AddOnce(lists.Shop, shop, name);
    // The boxes list their names sorted, the "leave unchanged" item first.
    for (auto* list : {&lists.Family, &lists.Club, &lists.Shop})
        std::sort(list->begin() + 1, list->end());
    return lists;
}

bool ApplyBlockEdit(RaceType& race, int First, int Last, const BlockEditFields& Fields) {
    // With 3 competitors, 0..500 becomes 1..3; a range left empty changes nothing and returns
    // false.
    First = std::max(First, 1);
    Last = std::min(Last, race.NumComps);
    bool changed = false;
    for (int i = First; i <= Last; ++i) {
        CompType& c = race.Comps[i];
        // Kept for comparison, so setting a value the competitor already has does not count as a
        // change.
        const CompType before = c;
        for (int k = 0; k < 3; ++k) {
            const std::string& team = Fields.Team[k];
            // An emptied box is taken as "leave unchanged": clearing teams is done with the editor.
            if (team != LeaveUnchanged && !team.empty()) c.TeamName[k + 1] = team.substr(0, FieldLength);
            const std::string& misc = Fields.Misc[k];
            if (misc.empty()) continue;
            if (TrimBlanks(misc) == "*")
                c.Misc[k + 1] = "";
            else
                c.Misc[k + 1] = misc.substr(0, FieldLength);
        }
        changed = changed || !(c == before);
    }
    if (changed) SetNeedsToBeSent(race);
    return changed;
}
