/*
 * Holds the header page's fixed choice lists and reacts to changes of the race's sent status.
 */
#include "core/program/HeaderPage.h"

#include "core/exchange/SentRaces.h"
#include "core/program/SkiArea.h"

const std::vector<std::string> HighSchoolChoices{
    "Not a High School Race", "Colorado", "Maine", "Michigan", "Minnesota", "New Hampshire", "Connecticut"};
const std::vector<std::string> SeriesMethodChoices{"none", "Based on Velmora Team Points",
                                                   "Use Place Points 100, 80, 60, 50...",
                                                   "Use Place Points 50, 45, 40...", "WI High School Scoring"};

void StatusChoiceChanged() {
    if (ResettingHeader || SkiArea.Number == 0) return;
    UpdateFileSentStatus();
}

// Only status 2 is changed: a race set to 1 (don't send) stays so, and once the status is 0
// further competitor changes do nothing here.
void SetNeedsToBeSent() {
    if (HeaderPage.Status != 2) return;
    HeaderPage.Status = 0;
    StatusChoiceChanged();
}
