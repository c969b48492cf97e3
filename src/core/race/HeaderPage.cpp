/*
 * Defines the header page's combo lists and puts a race marked sent back to unsent.
 */
#include "core/race/HeaderPage.h"

#include "core/race/Race.h"
#include "core/seams/SentStatusListener.h"

// The header page stores an item's position, so item 0 must stay "Not a High School Race".
const std::vector<std::string> HighSchoolChoices{
    "Not a High School Race", "Colorado", "Maine", "Michigan", "Minnesota", "New Hampshire", "Connecticut"};
const std::vector<std::string> SeriesMethodChoices{"none", "Based on Velmora Team Points",
                                                   "Use Place Points 100, 80, 60, 50...",
                                                   "Use Place Points 50, 45, 40...", "WI High School Scoring"};

bool ResettingHeader = false;

void SetNeedsToBeSent(RaceType& race) {
    // Only 2 (sent) is reset; 1 (don't send) stays as chosen.
    if (race.HeaderPage.Status != 2) return;
    race.HeaderPage.Status = 0;
    Installed<SentStatusListener>::Get().SentStatusChanged(race);
}
