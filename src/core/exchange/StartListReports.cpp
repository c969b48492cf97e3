/*
 * Formats one competitor as one fixed-column report line, in a plain and an alternate layout. Both
 * read race.Comps at the index given and append through Report.AddLine, so the caller's order of
 * calls is the order of the list.
 */
#include "core/exchange/StartListReports.h"

#include "core/exchange/ReportLines.h"
#include "core/race/PointsTables.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"

void StartListLine(RaceType& race, ReportBuffer& Report, int I) {
    const CompType& c = race.Comps[I];
    Report.AddLine(PadRightWhole(c.Bib, 8) + PadRight(CompDisplayName(c), 18) + PadRight(CompHomeTown(c), 17) +
                   AgeText(c.Age, 5) + (KnownSex(c.Sex) ? std::string("    ") + c.Sex : "    ?") + "  " +
                   PadRight(DiscountShortName(c.Discipline), 12) + c.TeamName[1].str());
}

void AlternateStartListLine(RaceType& race, ReportBuffer& Report, int Start, int I) {
    CompType& c = race.Comps[I];
    // The running number counts from the start of the block: with Start 5, index 7 prints 3.
    std::string s = PadRightWhole(std::to_string(I - Start + 1), 4) + PadRightWhole(c.Bib, 4) +
                    PadRight(CompDisplayName(c), 18) + PadRight(CompHomeTown(c), 17) + AgeText(c.Age, 2) +
                    (KnownSex(c.Sex) ? std::string(" ") + c.Sex + " " : " ? ");
    // Both are handed to GetRunAny and used only when it returned a run.
    int course = 0, n = 0;
    // Reading the first run only: a competitor without runs keeps having none.
    if (TotalRuns(race, c) > 0 && GetRunAny(race, c, 1, course, n) != nullptr)
        s += PadRight(CourseName(course), 6) + RunText(race, c, n, course);
    else
        s += Spaces(14);
    Report.AddLine(s + "  " + c.TeamName[3].str());
}
