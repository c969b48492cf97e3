/*
 * Keeps three name lists sorted and free of duplicates. Family and club names go straight to
 * AddName, which looks for the name before inserting it; the shop list has its own path because it
 * may also hold an empty entry.
 */
#include "core/files/TeamLists.h"

#include "core/race/TextAndTime.h"

#include <algorithm>

TeamListsType TeamLists;

namespace {

char Fold(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned so that bytes above 127 sort after the ASCII letters.
        return static_cast<unsigned char>(Fold(x)) < static_cast<unsigned char>(Fold(y));
    });
}

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    // Neither less than the other means equal under the order that sorts the list, so "Alpine" and
    // "ALPINE" are one name.
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& n) { return !LessNoCase(n, name) && !LessNoCase(name, n); });
}

void InsertSorted(std::vector<std::string>& list, const std::string& name) {
    list.insert(std::upper_bound(list.begin(), list.end(), name, LessNoCase), name);
}

void AddName(std::vector<std::string>& list, const std::string& name) {
    if (!name.empty() && !Listed(list, name)) InsertSorted(list, name);
}

} // namespace

void AddToFamilyTeamCombo(const std::string& TeamName) {
    AddName(TeamLists.Family, TeamName);
}

void AddToClubTeamCombo(const std::string& TeamName) {
    AddName(TeamLists.Club, TeamName);
}

void AddToShopTeamCombo(const std::string& TeamName) {
    if (TrimBlanks(TeamName).empty()) {
        // Added only as the first item, which keeps it in front: an empty text sorts before any
        // name.
        if (TeamLists.Shop.empty()) TeamLists.Shop.push_back("");
        return;
    }
    AddName(TeamLists.Shop, TeamName);
}

void ClearTeamLists() {
    // Must be noted before the reset below wipes the list.
    bool hadEmptyEntry = !TeamLists.Shop.empty() && TeamLists.Shop.front().empty();
    TeamLists = TeamListsType{};
    if (hadEmptyEntry) TeamLists.Shop.push_back("");
}
