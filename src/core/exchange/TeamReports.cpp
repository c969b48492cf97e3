/*
 * Ranks the teams of a block of competitors by the average points of their best members.
 * SetTeamRule puts the size and the male or female quota into the report; TeamScoring then sorts
 * the block so that each team is contiguous, stores every team's total, derives places from those
 * totals and sorts again into report order. Results are kept in the competitors themselves, the
 * same total and place for each member of a team. The remaining functions move the rule between
 * the settings and the options window.
 */
#include "core/exchange/TeamReports.h"

#include "core/exchange/ReportLines.h"
#include "core/files/Defaults.h"
#include "core/race/Places.h"
#include "core/race/Race.h"
#include "core/race/Sort.h"

#include <algorithm>
#include <vector>

const std::string TeamOptionsAtLeastWarning =
    "The 'at least' value cannot be more than the number included in the score!";

namespace {

// Tie-breaks count one more member at a time up to this many.
constexpr int MaxCounted = 100;

const std::string& TeamOf(RaceType& race, int i, int teamNum) {
    return race.Comps[i].TeamName[teamNum].str();
}

// The last index of the team block that starts at First.
int TeamBlockEnd(RaceType& race, int first, int fini, int teamNum) {
    // The block must already be sorted by team: only neighbours are compared, so a team whose
    // members are scattered would be split into several blocks.
    int last = first;
    while (last < fini && TeamOf(race, last + 1, teamNum) == TeamOf(race, first, teamNum))
        ++last;
    return last;
}

// Index is a position in race.Comps, so a Member is valid only until the block is sorted again.
struct Member {
    int32_t Points;
    int Index;
};

} // namespace

void SetTeamRule(ReportBuffer& Report, int TeamNum) {
    int32_t atLeast = 0;
    char sex = 'M';
    // Kinds other than series/league and resort, such as ski clubs, count up to 15 members and
    // have no quota.
    Report.MinimumTeamSize = 15;
    if (TeamNum == SeriesTeam) {
        Report.MinimumTeamSize = Defaults.NumInFamilyFriendsTeam;
        atLeast = Defaults.AtLeastNumInFamilyFriendsTeam;
        sex = Defaults.AtLeastSexInFamilyFriendsTeam;
    } else if (TeamNum == ResortTeam) {
        Report.MinimumTeamSize = Defaults.NumInResortTeam;
        atLeast = Defaults.AtLeastNumInResortTeam;
        sex = Defaults.AtLeastSexInResortTeam;
    }
    // At most one of the two minimums is above 0; any sex letter other than 'M' puts the quota on
    // the women.
    Report.MinimumMales = sex == 'M' ? atLeast : 0;
    Report.MinimumFemales = sex == 'M' ? 0 : atLeast;
}

namespace {

// A team's members by points, best first (equal points in block order); taken once per team, since a
// tie-break counts the same team again and again.
std::vector<Member> MembersByPoints(RaceType& race, int first, int last) {
    std::vector<Member> list;
    list.reserve(static_cast<std::size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        list.push_back({CompPoints(race, race.Comps[i]), i});
    std::stable_sort(list.begin(), list.end(), [](const Member& a, const Member& b) { return a.Points > b.Points; });
    return list;
}

// The list is a copy because counted members have their points set to 0 in it. The quota is taken
// first, then the best of the rest. With n 3, one woman required and points 500, 400 and 300 for
// men and 200 for a woman, 200 counts first, then 500 and 400: 1100 * 1000 / 3 gives 366666.
int32_t TeamTotal(RaceType& race, const ReportBuffer& report, std::vector<Member> list, int n, bool mark) {
    if (n > MaxCounted || n <= 0) return 0;
    // The list is sorted best first, so 0 at the front means that nobody in the team has points.
    if (list.empty() || list.front().Points == 0) return UnrankedTeamTotal;
    int64_t sum = 0;
    const auto count = [&](Member& m) {
        sum += m.Points;
        if (mark) race.Comps[m.Index].CountsForTeam = true;
        // Zero marks the member as used, so the fill-up below cannot count the same person twice.
        m.Points = 0;
    };
    const auto countSex = [&](char sex, int wanted) {
        int counted = 0;
        for (Member& m : list) {
            if (counted >= wanted) break;
            if (m.Points != 0 && race.Comps[m.Index].Sex == sex) {
                count(m);
                ++counted;
            }
        }
    };
    countSex('M', report.MinimumMales);
    countSex('F', report.MinimumFemales);
    int counted = 0;
    // Quota places that could not be filled stay empty and are not given to others. In the example
    // above without the woman, only 500 and 400 count and the total is 300000.
    const int fillUp = n - report.MinimumMales - report.MinimumFemales;
    for (Member& m : list) {
        if (counted >= fillUp) break;
        if (m.Points != 0) {
            count(m);
            ++counted;
        }
    }
    // The divisor is n even when fewer members counted, so a short team scores lower. The sum is
    // 64 bits wide and the result is capped to fit the 32-bit total.
    return static_cast<int32_t>(std::min<int64_t>(sum * 1000 / n, INT32_MAX));
}

// One team's range in race.Comps with its members already sorted by points.
struct TeamBlock {
    int First, Last;
    std::vector<Member> Members;
};

std::vector<TeamBlock> TeamBlocks(RaceType& race, int start, int fini, int teamNum) {
    std::vector<TeamBlock> blocks;
    for (int first = start; first <= fini;) {
        const int end = TeamBlockEnd(race, first, fini, teamNum);
        blocks.push_back({first, end, MembersByPoints(race, first, end)});
        first = end + 1;
    }
    return blocks;
}

// The place is 1 plus the number of teams that beat this one: totals 300, 300 and 200 give the
// last team place 3, while the first two go to the tie-break. It reads the total stored in each
// block's first competitor, so all totals must be stored before the first call.
int32_t PlaceAmong(RaceType& race, const ReportBuffer& report, const std::vector<TeamBlock>& blocks, std::size_t me,
                   bool& tied) {
    tied = false;
    const int32_t mine = race.Comps[blocks[me].First].TeamTotal;
    if (mine == UnrankedTeamTotal) return UnrankedTeamPlace;
    int32_t place = 1;
    for (std::size_t j = 0; j < blocks.size(); ++j) {
        const int32_t other = race.Comps[blocks[j].First].TeamTotal;
        if (j == me || other < mine) continue;
        if (other > mine) {
            ++place;
            continue;
        }
        // A tie is broken by counting one more member in both teams, starting one above the
        // report's size, until the totals differ. With size 6 the first comparison counts 7. Teams
        // still level at MaxCounted share the place and are reported as tied.
        int n = report.MinimumTeamSize;
        int32_t a = 0, b = 0;
        do {
            ++n;
            // Only the team being placed has its extra members marked; the other team marks its own when
            // its place is computed.
            a = TeamTotal(race, report, blocks[me].Members, n, true);
            b = TeamTotal(race, report, blocks[j].Members, n, false);
        } while (a == b && a != UnrankedTeamTotal && n < MaxCounted);
        if ((a == UnrankedTeamTotal && b == UnrankedTeamTotal) || n >= MaxCounted)
            tied = true;
        else if (b > a)
            ++place;
    }
    return place;
}

} // namespace

int32_t ComputeTeamTotal(RaceType& race, const ReportBuffer& Report, int First, int Last, int N, bool Mark) {
    return TeamTotal(race, Report, MembersByPoints(race, First, Last), N, Mark);
}

int32_t ComputeTeamPlace(RaceType& race, const ReportBuffer& Report, int TeamNum, int First, int Start, int Fini,
                         bool& Tied) {
    const std::vector<TeamBlock> blocks = TeamBlocks(race, Start, Fini, TeamNum);
    // First must be the exact start of a team block; any other index gives the unranked place.
    for (std::size_t k = 0; k < blocks.size(); ++k)
        if (blocks[k].First == First) return PlaceAmong(race, Report, blocks, k, Tied);
    Tied = false;
    return UnrankedTeamPlace;
}

int TeamScoring(RaceType& race, ReportBuffer& Report, int Start, int Fini, int TeamNum) {
    // Scoring only ever sets CountsForTeam, so marks from an earlier report must be cleared here.
    for (int i = Start; i <= Fini; ++i) {
        CompType& c = race.Comps[i];
        c.CountsForTeam = false;
        c.TeamTotal = 0;
        c.TeamPlace = 0;
        c.TeamTied = false;
    }
    // The sorts run from the least to the most important key, each relying on the one before to
    // order equal entries.
    SortByLastName(race, Start, Fini, true);
    SortByTeam(race, TeamNum, Start, Fini, true);
    // No team name is no team: those competitors go behind the teams and are never scored.
    SortBlockByKey(race, Start, Fini, true,
                   [TeamNum](const CompType& c) { return c.TeamName[TeamNum].str().empty() ? 1 : 0; });
    // Competitors without a team are now at the end; stepping over them leaves last at Start - 1
    // when nobody has a team, and then there are no blocks.
    int last = Fini;
    while (last >= Start && TeamOf(race, last, TeamNum).empty())
        --last;

    const std::vector<TeamBlock> blocks = TeamBlocks(race, Start, last, TeamNum);
    // Every total is stored before any place is computed, because a place compares with all other
    // teams. Nothing may be sorted until the places are stored either: the blocks refer to
    // competitors by position.
    for (const TeamBlock& b : blocks) {
        const int32_t total = TeamTotal(race, Report, b.Members, Report.MinimumTeamSize, true);
        for (int i = b.First; i <= b.Last; ++i)
            race.Comps[i].TeamTotal = total;
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        bool tied = false;
        const int32_t place = PlaceAmong(race, Report, blocks, k, tied);
        for (int i = blocks[k].First; i <= blocks[k].Last; ++i) {
            race.Comps[i].TeamPlace = place;
            race.Comps[i].TeamTied = tied;
        }
    }
    // Teams in place order (equal places by team name), members by points, best first.
    SortBlockByKey(race, Start, last, false, [&](const CompType& c) { return CompPoints(race, c); });
    // Sorting by name before place keeps teams that share a place in separate blocks instead of
    // mixing their members by points.
    SortByTeam(race, TeamNum, Start, last, true);
    SortBlockByKey(race, Start, last, true, [](const CompType& c) { return c.TeamPlace; });
    return last;
}

std::string TeamOptionsCaption(int TeamNum) {
    return TeamNum == SeriesTeam ? "Series/League Report Options" : "Resort Team Report Options";
}

TeamOptionsType TeamOptionsFromDefaults(int TeamNum) {
    if (TeamNum == SeriesTeam)
        return {Defaults.NumInFamilyFriendsTeam, Defaults.AtLeastNumInFamilyFriendsTeam,
                Defaults.AtLeastSexInFamilyFriendsTeam};
    // Every kind other than series/league gets the resort rule.
    return {Defaults.NumInResortTeam, Defaults.AtLeastNumInResortTeam, Defaults.AtLeastSexInResortTeam};
}

bool TeamOptionsAcceptable(const TeamOptionsType& Options) {
    return Options.AtLeast <= Options.NumIncluded;
}

void StoreTeamOptions(int TeamNum, const TeamOptionsType& Options) {
    // Only 'M' and 'F' reach the settings; anything else is stored as 'F', in line with how
    // SetTeamRule reads the letter.
    const char sex = Options.AtLeastSex == 'M' ? 'M' : 'F';
    if (TeamNum == SeriesTeam) {
        Defaults.NumInFamilyFriendsTeam = Options.NumIncluded;
        Defaults.AtLeastNumInFamilyFriendsTeam = Options.AtLeast;
        Defaults.AtLeastSexInFamilyFriendsTeam = sex;
    } else {
        Defaults.NumInResortTeam = Options.NumIncluded;
        Defaults.AtLeastNumInResortTeam = Options.AtLeast;
        Defaults.AtLeastSexInResortTeam = sex;
    }
}

std::string TeamMenuCaption(int TeamNum, int32_t NumIncluded) {
    // The ampersand marks the menu item's access key and is not shown as text.
    return (TeamNum == SeriesTeam ? "by &Series/League Team (" : "by &Resort Team (") + std::to_string(NumIncluded) +
           ")";
}
