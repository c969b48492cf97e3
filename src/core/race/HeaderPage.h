#pragma once
// What goes with the race's header page (RaceHeaderPageType, in the race record): the lists its combos offer
// and the sent status that a change of a competitor resets.

#include "core/race/RaceDecl.h"

#include <string>
#include <vector>

// The lists of HighSchoolCombo and SeriesMethodCombo; the race file stores the chosen item's text.
extern const std::vector<std::string> HighSchoolChoices;
extern const std::vector<std::string> SeriesMethodChoices;
constexpr int MaxRacesThatCount = 30; // NumberRacesThatCountCombo: "All", then "1" to "30"

// True while InitRaceHeader clears the header: the status handler ignores changes meanwhile.
extern bool ResettingHeader;

// A race marked "Sent" goes back to "Needs to be sent" when one of its competitors changes; the sent-races
// list is told (its row becomes "resend").
void SetNeedsToBeSent(RaceType& race);
