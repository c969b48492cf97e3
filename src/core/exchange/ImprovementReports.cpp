/*
 * Builds one line of the improvement report: bib, name and home town, then the best run and the
 * time to gain for the next medal. BestOf and ImprovementNeeded supply the figures; a competitor
 * without a best time gets the first three columns alone.
 */
#include "core/exchange/ImprovementReports.h"
#include "core/files/Defaults.h"

#include "core/exchange/ReportLines.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

void ImprovementLine(RaceType& race, ReportBuffer& Report, int I) {
    const CompType& c = race.Comps[I];
    std::string s = PadRightWhole(c.Bib, 7) + PadRight(CompDisplayName(c), 16) + PadRight(CompHomeTown(c), 15);
    const BestRunType best = BestOf(race, c);
    if (best.Time != 0) {
        s += PadLeftWhole(TrimBlanks(FormatTime(best.Time, 12, 2)), 7) + PadLeft(CourseName(best.Course), 7) +
             PadLeft(FormatHandicap(best.Handicap, Defaults.HandicapAccuracy), 7) + " " +
             PadRight(MedalName(best.Medal), 7);
        // No goal is printed for an empty medal letter, for 'P' or 'D', or for age 0.
        const bool topOrNone = best.Medal == 0 || best.Medal == ' ' || best.Medal == 'P' || best.Medal == 'D';
        if (c.Age != 0 && !topOrNone) {
            char next = ' ';
            const int32_t needed = ImprovementNeeded(race, best.Time, race.Header.ParTime[best.Course], c.Age, c.Sex,
                                                     c.Discipline, best.Medal, next, CourseGS_SL(race, best.Course));
            s += " -" + TrimBlanks(FormatTime(needed, 10, 2)) + " for " + MedalName(next);
        }
    }
    Report.AddLine(s);
}
