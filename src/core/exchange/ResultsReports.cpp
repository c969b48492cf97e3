#include "core/exchange/ResultsReports.h"

#include "core/exchange/FinancialReports.h"
#include "core/exchange/ImprovementReports.h"
#include "core/exchange/ReportLines.h"
#include "core/exchange/StartListReports.h"
#include "core/exchange/TeamReports.h"
#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/PointsTables.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <set>

namespace {

// A missing time gives seven blanks, so the columns to its right stay in place.
std::string CombinedTime(int32_t ms) {
    return ms == NoTime ? Spaces(7) : ReportTime(ms, 7);
}

// These letters form one part of the age-group list, so no separator line falls between them.
bool TopMedal(char letter) {
    return letter == 'D' || letter == 'P' || letter == 'G';
}

// State of one run of RaceResults.
struct ResultsRun {
    ReportBuffer& Report;
    int Start;
    int RType;
    int TeamNum;
    // Medal of the competitor handled just before, kept by OneLine for the separator test. It is
    // not reset when a new age group starts.
    char PreviousMedal = ' ';
};

// Kind 1: a line for every run, the competitor's columns on the first one only.
void ResultsLines(RaceType& race, ResultsRun& run, int i) {
    CompType& c = race.Comps[i];
    // The prefix is 8 + 18 + 2 + 5 + 12 = 45 characters for an age of up to two digits. Both forms
    // of the sex column are five wide.
    std::string prefix = PadRight(c.Bib, 8) + PadRight(CompDisplayName(c), 18) + AgeText(c.Age, 2) +
                         (KnownSex(c.Sex) ? std::string("  ") + c.Sex + "  " : "  ?  ") +
                         (c.Discipline == 'A' ? Spaces(12) : PadRight(DiscountShortName(c.Discipline), 12));
    // Without this line a competitor with no runs would vanish from the report, since the loops
    // below write one line per run.
    if (TotalRuns(race, c) == 0) {
        run.Report.AddLine(prefix + Spaces(14) + "DNS");
        return;
    }
    const BestRunType best = BestOf(race, c);
    // Lets one run at most carry the "best" mark, even if a second run on the same course has the
    // same time.
    bool marked = false;
    for (int course = 1; course <= 2; ++course) {
        const int count = CountRuns(race, c, course);
        for (int n = 1; n <= count; ++n) {
            std::string s =
                PadRight(CourseName(course), 6) + IntToStrRight(n, 2) + " " + RunText(race, c, n, course) + "  ";
            const bool finished = RunStatus(race, c, n, course) == RunFinished;
            if (finished) {
                // A course without a par time shows a dash instead of a handicap. Both forms take
                // seven characters, which keeps the medal letter in its column.
                s += race.Header.ParTime[course] != 0 ? FormatScaled(RunHandicap(race, c, n, course), 6, 2) + " "
                                                      : "  -    ";
                s += ' ';
                s += RunMedalLetter(race, c, n, course);
            } else {
                s += Spaces(8);
            }
            // Only a finished run can be the best one; a DSQ run of the same time is not.
            if (!marked && best.Time != 0 && finished && course == best.Course &&
                RunTime(race, c, n, course) == best.Time) {
                s += "    best";
                marked = true;
            }
            run.Report.AddLine(prefix + s);
            // Blanks of the same length replace the competitor's columns, so further runs line up
            // under the first.
            prefix = Spaces(static_cast<int>(prefix.size()));
        }
    }
}

// The line before a competitor of the age-group report that starts a new part of its list.
std::string AgeGroupSeparator(RaceType& race, const ResultsRun& run, const CompType& c, char medal, int i) {
    // The first match wins, so a change of discipline hides a change of medal at the same place.
    // Reads the competitor before i, so i must lie after the start of the block. With the same
    // discipline, 'G' followed by 'S' gives "Silver/Bronze", 'S' followed by 'B' gives nothing,
    // and 'B' followed by '-' gives "No medal".
    if (c.Discipline != 'A' && race.Comps[i - 1].Discipline == 'A') return "Non Alpine";
    // The scoring's top medal is 'D'; 'P' names the same medal.
    if (TopMedal(run.PreviousMedal) && (medal == 'S' || medal == 'B')) return "Silver/Bronze";
    if (run.PreviousMedal != '-' && medal == '-') return "No medal";
    return "";
}

// Kinds 2, 3 and 4: one line per competitor with the best run.
void OneLine(RaceType& race, ResultsRun& run, int i) {
    CompType& c = race.Comps[i];
    const bool team = run.RType == TeamReport;
    if (i != run.Start) {
        if (run.RType == AgeGroupReport && AgeGroup(c) != AgeGroup(race.Comps[i - 1])) {
            run.Report.StartGroupOnFreshPage();
            AgeGroupHeader(race, run.Report, AgeGroup(c));
        } else if (team && c.TeamName[run.TeamNum].str() != race.Comps[i - 1].TeamName[run.TeamNum].str()) {
            run.Report.StartGroupOnFreshPage();
            run.Report.TeamHeader(c.TeamName[run.TeamNum], c.TeamTotal, c.TeamPlace, c.TeamTied);
        }
    }
    std::string s = PadRight(c.Bib, 8);
    if (run.RType == AgeGroupReport)
        s += PadRight(CompDisplayName(c), 34);
    else
        s += PadRight(CompDisplayName(c), 17) + PadRight(c.TeamName[team ? run.TeamNum : 1], 17);
    s += AgeText(c.Age, 5) + (KnownSex(c.Sex) ? std::string("   ") + c.Sex : "   ?") + "   " +
         (c.Discipline == 'A' || c.Discipline == 0 ? "   " : std::string("  ") + c.Discipline);

    const BestRunType best = BestOf(race, c);
    if (run.RType == AgeGroupReport && i != run.Start) {
        const std::string separator = AgeGroupSeparator(race, run, c, best.Medal, i);
        if (!separator.empty()) run.Report.AddLine(separator);
    }
    run.PreviousMedal = best.Medal;

    if (best.Time == 0) {
        s += Spaces(6) + NoResultText(race, c);
    } else if (team) {
        s += Separated(ReportTime(best.Time, 9)) + FormatScaled(best.Handicap, 8, 2) +
             Separated(FormatScaled(CompPoints(race, c), 6, 2)) + (c.CountsForTeam ? "*" : "");
    } else {
        s += Separated(ReportTime(best.Time, 9)) + FormatScaled(best.Handicap, 8, 2) + "  " + best.Medal;
    }
    run.Report.AddLine(s);
}

// Gives five characters for one- and two-digit places: 3 becomes " (3) " and 12 becomes " (12)".
// Larger places depend on how PadRight treats a longer text.
std::string PlaceText(int32_t place) {
    return " (" + PadRight(std::to_string(place) + ")", 3);
}

// Kind 14: groups of the race of champions, each competitor's first run and adjusted time.
void ROCLine(RaceType& race, ResultsRun& run, int i) {
    CompType& c = race.Comps[i];
    const int group = ROCGroup(c);
    // The first competitor opens a group here as well, but without the blank line that parts later
    // groups.
    if (i == run.Start || group != ROCGroup(race.Comps[i - 1])) {
        if (i != run.Start) run.Report.AddLine("");
        run.Report.AddLine(ROCGroupName(group));
    }
    std::string s = PadRightWhole(c.Bib, 4) + PadRight(CompDisplayName(c), 16) + PadRight(CompHomeTown(c), 15) +
                    PadRight(c.Misc[1], 15) + FormatScaled(c.ROCHC, 7, 3);
    // Only the first run on course 1 is shown. Without one, the line ends after the ROCHC column.
    if (CountRuns(race, c, 1) > 0) {
        s += Separated(RunText(race, c, 1, 1));
        // Places and the adjusted time belong to a finished run only, never to a DSQ with a finish time.
        const int32_t place = ROCPlaceByTime(race, c, i);
        const int32_t adjusted = ROCAdjustedTime(race, c);
        // A place of 0 means unplaced, and then the adjusted time is dropped too. The adjusted
        // time also needs a ROCHC other than 0.
        if (place != 0) {
            s += PlaceText(place);
            if (c.ROCHC != 0 && adjusted != 0)
                s += Separated(ReportTime(adjusted, 8)) + PlaceText(ROCPlaceByAdjustedTime(race, c, i));
        }
    }
    run.Report.AddLine(s);
}

void CompResultLine(RaceType& race, ResultsRun& run, int i) {
    // Several report types share a line builder, which then tells them apart by RType. A type not
    // listed here gets its title block but no competitor lines.
    switch (run.RType) {
    case ResultsReport:
        ResultsLines(race, run, i);
        break;
    case BestResultReport:
    case AgeGroupReport:
    case TeamReport:
        OneLine(race, run, i);
        break;
    case ROCReport:
        ROCLine(race, run, i);
        break;
    case StartListReport:
        StartListLine(race, run.Report, i);
        break;
    case AlternateStartListReport:
        AlternateStartListLine(race, run.Report, run.Start, i);
        break;
    case FinancialDetailedReport:
    case FinancialSummaryReport:
        FinancialCompLine(race, run.Report, i);
        break;
    case ImprovementReport:
        ImprovementLine(race, run.Report, i);
        break;
    default:
        break;
    }
}

// Each medal has two neighbouring rows in the table, and f (0 for men, 1 for women) picks one of
// them: gold is row 4 or row 5. The limits are whole numbers that include their .99, so the next
// range starts one higher: with p = 20 and gold = 35 the line reads "20.99 or less" and "G =
// 21-35.99".
std::string MedalStandardLine(const std::string& prefix, int gs, int f, int g) {
    const auto limit = [&](int row) { return MedalStandards[gs][row + f][g]; };
    const int32_t p = limit(2), gold = limit(4), silver = limit(6), bronze = limit(8);
    // A range wider than its column keeps all its digits: a standard is never printed cut.
    const auto range = [](int32_t from, int32_t to, int width) {
        const std::string text = std::to_string(from) + "-" + std::to_string(to) + ".99";
        return PadRight(text, std::max(width, static_cast<int>(text.size())));
    };
    return prefix + IntToStrRight(p, 3) + ".99 or less" + "  G = " + range(p + 1, gold, 9) +
           "  S = " + range(gold + 1, silver, 10) + "  B = " + range(silver + 1, bronze, 10);
}

// A block is grouped unless an age group comes back after another group came in between.
bool GroupedByAgeGroup(RaceType& race, int start, int fini) {
    // Groups 3, 3, 5, 5 pass; 3, 3, 5, 3 fail at the last competitor, because 3 is already in the
    // set when it comes back. An empty block counts as grouped.
    std::set<int> seen;
    int previous = -1;
    for (int i = start; i <= fini; ++i) {
        const int g = AgeGroup(race.Comps[i]);
        if (g == previous) continue;
        if (!seen.insert(g).second) return false;
        previous = g;
    }
    return true;
}

void CombinedLine(RaceType& race, ReportBuffer& report, int i, int type) {
    CompType& c = race.Comps[i];
    std::string s = PadRight(c.Bib, 8) + PadRight(CompDisplayName(c), 22) + AgeText(c.Age, 5) +
                    (KnownSex(c.Sex) ? std::string("    ") + c.Sex + " " : "    ? ");
    // Eight characters, like a blank plus a seven-wide time and like the padded status text, so
    // the run columns line up whichever form is printed.
    const std::string dns = "     DNS";
    const auto unfinished = [](const std::string& text) { return PadLeft(TrimBlanks(text), 8); };
    if (type == CombinedEitherCourseType) {
        for (int n = 1; n <= 2; ++n) {
            // The count is tested before the status, so a run that does not exist is never asked
            // about. Here the runs are taken in list order, whatever their course.
            if (TotalRuns(race, c) < n)
                s += dns;
            else if (RunStatusAny(race, c, n) == RunFinished)
                s += " " + CombinedTime(RunTimeAny(race, c, n));
            else
                s += unfinished(FormatRunTimeAny(race, c, n));
        }
        s += "  " + CombinedTime(CombinedEitherCourse(race, c));
    } else if (type == CombinedSingleCourseType) {
        // Looks at course 1 alone; runs on course 2 do not appear in these columns.
        for (int n = 1; n <= 2; ++n) {
            if (CountRuns(race, c, 1) < n)
                s += dns;
            else if (RunStatus(race, c, n, 1) == RunFinished)
                s += " " + CombinedTime(RunTime(race, c, n, 1));
            else
                s += unfinished(FormatRunTime(race, c, n, 1));
        }
        s += "  " + CombinedTime(CombinedSingleCourse(race, c));
    } else {
        for (int course = 1; course <= 2; ++course) {
            // The course's best time whenever the combined time counts one, also after a first run that
            // did not finish.
            const int count = CountRuns(race, c, course);
            const int32_t best = count == 0 ? NoTime : BestTimeOnCourse(race, c, course);
            // No runs on the course prints DNS. Runs without a best time print the text of the
            // first one, so a failed start is not mistaken for a missing one.
            if (count == 0)
                s += dns;
            else if (best != NoTime)
                s += " " + CombinedTime(best);
            else
                s += unfinished(FormatRunTime(race, c, 1, course));
        }
        s += "  " + CombinedTime(CombinedBestEachCourse(race, c));
    }
    const BestRunType b = BestOf(race, c);
    // Handicap and medal come from the single best run, not from the combined time, and are left
    // off when there is no best run.
    if (b.Time != 0) s += FormatScaled(b.Handicap, 8, 2) + Spaces(4) + b.Medal;
    report.AddLine(s);
}

} // namespace

void RaceResults(RaceType& race, ReportBuffer& Report, int Start, int Fini, int RType, int TeamNum) {
    // Comes first because it resets the counters and sets the report type; the team rule, the
    // scoring and the title block all work on the buffer afterwards.
    Report.Clear(RType);
    // TeamScoring must run before the title block, because the Fini it returns bounds both the
    // header and the lines.
    if (RType == TeamReport) {
        SetTeamRule(Report, TeamNum);
        // Competitors without a team are left out of a team report.
        Fini = TeamScoring(race, Report, Start, Fini, TeamNum);
    }
    Report.ReportHeader(race, Start, Fini, TeamNum);
    ResultsRun run{Report, Start, RType, TeamNum};
    for (int i = Start; i <= Fini; ++i)
        CompResultLine(race, run, i);
    if (RType == FinancialDetailedReport || RType == FinancialSummaryReport)
        FinancialClosingLines(race, Report, Start, Fini);
}

void CombinedResults(RaceType& race, ReportBuffer& Report, int Start, int Fini, int CombinedType) {
    Report.Clear(CombinedType == CombinedSingleCourseType ? CombinedSingleReport : CombinedDualReport);
    Report.ReportHeader(race, Start, Fini, 0);
    if (!GroupedByAgeGroup(race, Start, Fini)) {
        Report.AddLine("");
        for (int i = Start; i <= Fini; ++i)
            CombinedLine(race, Report, i, CombinedType);
        return;
    }
    int last = -1;
    for (int i = Start; i <= Fini; ++i) {
        const int g = AgeGroup(race.Comps[i]);
        if (g != last) {
            Report.StartGroupOnFreshPage();
            AgeGroupHeader(race, Report, g);
            last = g;
        }
        CombinedLine(race, Report, i, CombinedType);
    }
}

void AgeGroupHeader(const RaceType& race, ReportBuffer& Report, int Group) {
    std::string heading = "Unknown Age Group - sex or age missing";
    const bool female = Group < MenAgeGroupOffset + 1;
    const int g = female ? Group : Group - MenAgeGroupOffset;
    if (Group != UnknownAgeGroup) {
        const std::string word = female ? "Female" : "Male";
        heading = g == 1 ? word + " " + std::to_string(AgeLimit[1]) + " and under"
                         : word + " age " + std::to_string(AgeLimit[g - 1] + 1) + " to " + std::to_string(AgeLimit[g]);
    }
    Report.AddBlankLines(2);
    Report.AddLine(heading);
    if (Group != UnknownAgeGroup) {
        const int f = female ? 1 : 0;
        if (!(race.HeaderPage.SlalomLeft && race.HeaderPage.SlalomRight))
            Report.AddLine(MedalStandardLine("  GS Medals:  P =", 1, f, g));
        if (race.HeaderPage.SlalomLeft || race.HeaderPage.SlalomRight)
            Report.AddLine(MedalStandardLine("  SL Medals:  P =", 2, f, g));
    }
    Report.ColumnHeader();
}
