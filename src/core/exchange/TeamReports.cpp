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
    Report.MinimumTeamSize = 15;
    if (TeamNum == SeriesTeamNum) {
        Report.MinimumTeamSize = Defaults.NumInFamilyFriendsTeam;
        atLeast = Defaults.AtLeastNumInFamilyFriendsTeam;
        sex = Defaults.AtLeastSexInFamilyFriendsTeam;
    } else if (TeamNum == ResortTeamNum) {
        Report.MinimumTeamSize = Defaults.NumInResortTeam;
        atLeast = Defaults.AtLeastNumInResortTeam;
        sex = Defaults.AtLeastSexInResortTeam;
    }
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

// The tie-break of two teams of equal totals counts one more member each step while their totals stay equal
// and ranked, up to MaxCounted members. Each team's totals for those counts are taken once, so a race of many
// tied teams compares their lists instead of recounting every pair.
struct TieBreak {
    std::vector<int32_t> Totals; // Totals[k]: the total of MinimumTeamSize + 1 + k members
};

int32_t TieTotal(const TieBreak& t, int step) {
    return static_cast<std::size_t>(step) < t.Totals.size() ? t.Totals[static_cast<std::size_t>(step)] : 0;
}

TieBreak TieBreakOf(RaceType& race, const ReportBuffer& report, const TeamBlock& block) {
    TieBreak t;
    const int first = report.MinimumTeamSize + 1;
    for (int n = first; n == first || n <= MaxCounted; ++n) {
        t.Totals.push_back(TeamTotal(race, report, block.Members, n, false));
        if (t.Totals.back() == UnrankedTeamTotal) break;
    }
    return t;
}

struct TieOutcome {
    int Stop;    // the member count at which the comparison ended
    bool Tied;   // no difference found
    bool Behind; // the first team loses
};

TieOutcome CompareTie(const ReportBuffer& report, const TieBreak& a, const TieBreak& b) {
    int n = report.MinimumTeamSize;
    int32_t x = 0, y = 0;
    do {
        ++n;
        x = TieTotal(a, n - report.MinimumTeamSize - 1);
        y = TieTotal(b, n - report.MinimumTeamSize - 1);
    } while (x == y && x != UnrankedTeamTotal && n < MaxCounted);
    const bool tied = (x == UnrankedTeamTotal && y == UnrankedTeamTotal) || n >= MaxCounted;
    return {n, tied, !tied && y > x};
}

// Lexicographic order of what the comparison reads: the totals up to the first unranked one, before MaxCounted.
bool TieAhead(const ReportBuffer& report, const TieBreak& a, const TieBreak& b) {
    const TieOutcome o = CompareTie(report, b, a);
    return o.Behind;
}

struct TeamPlace {
    int32_t Place = UnrankedTeamPlace;
    bool Tied = false;
};

// Every team's place. A team tied on its total is placed behind the equal teams that win the tie-break; its
// members counted in the longest tie-break it took part in are marked as counting for the team.
std::vector<TeamPlace> PlaceTeams(RaceType& race, const ReportBuffer& report, const std::vector<TeamBlock>& blocks) {
    std::vector<TeamPlace> places(blocks.size());
    std::vector<std::size_t> order(blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k)
        order[k] = k;
    const auto total = [&](std::size_t k) { return race.Comps[blocks[k].First].TeamTotal; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return total(a) > total(b); });
    std::vector<TieBreak> ties(blocks.size());
    for (std::size_t g = 0; g < order.size();) {
        std::size_t h = g;
        while (h < order.size() && total(order[h]) == total(order[g]))
            ++h;
        const int32_t higher = static_cast<int32_t>(g);
        if (total(order[g]) != UnrankedTeamTotal) {
            if (h - g == 1) {
                places[order[g]] = {higher + 1, false};
            } else {
                for (std::size_t i = g; i < h; ++i)
                    ties[order[i]] = TieBreakOf(race, report, blocks[order[i]]);
                std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(g),
                                 order.begin() + static_cast<std::ptrdiff_t>(h),
                                 [&](std::size_t a, std::size_t b) { return TieAhead(report, ties[a], ties[b]); });
                for (std::size_t i = g; i < h;) {
                    std::size_t e = i + 1;
                    while (e < h && CompareTie(report, ties[order[i]], ties[order[e]]).Tied)
                        ++e;
                    for (std::size_t m = i; m < e; ++m)
                        places[order[m]] = {higher + static_cast<int32_t>(i - g) + 1, e - i > 1};
                    i = e;
                }
                // The longest comparison of a team is with a neighbour in this order.
                for (std::size_t i = g; i < h; ++i) {
                    int stop = 0;
                    if (i > g) stop = std::max(stop, CompareTie(report, ties[order[i]], ties[order[i - 1]]).Stop);
                    if (i + 1 < h) stop = std::max(stop, CompareTie(report, ties[order[i]], ties[order[i + 1]]).Stop);
                    TeamTotal(race, report, blocks[order[i]].Members, stop, true);
                }
            }
        }
        g = h;
    }
    return places;
}

} // namespace

int32_t ComputeTeamTotal(RaceType& race, const ReportBuffer& Report, int First, int Last, int N, bool Mark) {
    return TeamTotal(race, Report, MembersByPoints(race, First, Last), N, Mark);
}

int32_t ComputeTeamPlace(RaceType& race, const ReportBuffer& Report, int TeamNum, int First, int Start, int Fini,
                         bool& Tied) {
    const std::vector<TeamBlock> blocks = TeamBlocks(race, Start, Fini, TeamNum);
    const std::vector<TeamPlace> places = PlaceTeams(race, Report, blocks);
    for (std::size_t k = 0; k < blocks.size(); ++k)
        if (blocks[k].First == First) {
            Tied = places[k].Tied;
            return places[k].Place;
        }
    Tied = false;
    return UnrankedTeamPlace;
}

int TeamScoring(RaceType& race, ReportBuffer& Report, int Start, int Fini, int TeamNum) {
    for (int i = Start; i <= Fini; ++i) {
        CompType& c = race.Comps[i];
        c.CountsForTeam = false;
        c.TeamTotal = 0;
        c.TeamPlace = 0;
        c.TeamTied = false;
    }
    SortByLastName(race, Start, Fini, true);
    SortByTeam(race, TeamNum, Start, Fini, true);
    // No team name is no team: those competitors go behind the teams and are never scored.
    SortBlockByKey(race, Start, Fini, true,
                   [TeamNum](const CompType& c) { return c.TeamName[TeamNum].str().empty() ? 1 : 0; });
    int last = Fini;
    while (last >= Start && TeamOf(race, last, TeamNum).empty())
        --last;

    const std::vector<TeamBlock> blocks = TeamBlocks(race, Start, last, TeamNum);
    for (const TeamBlock& b : blocks) {
        const int32_t total = TeamTotal(race, Report, b.Members, Report.MinimumTeamSize, true);
        for (int i = b.First; i <= b.Last; ++i)
            race.Comps[i].TeamTotal = total;
    }
    const std::vector<TeamPlace> places = PlaceTeams(race, Report, blocks);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        for (int i = blocks[k].First; i <= blocks[k].Last; ++i) {
            race.Comps[i].TeamPlace = places[k].Place;
            race.Comps[i].TeamTied = places[k].Tied;
        }
    }
    // Teams in place order (equal places by team name), members by points, best first.
    SortBlockByKey(race, Start, last, false, [&](const CompType& c) { return CompPoints(race, c); });
    SortByTeam(race, TeamNum, Start, last, true);
    SortBlockByKey(race, Start, last, true, [](const CompType& c) { return c.TeamPlace; });
    return last;
}

std::string TeamOptionsCaption(int TeamNum) {
    return TeamNum == SeriesTeamNum ? "Series/League Report Options" : "Resort Team Report Options";
}

TeamOptionsType TeamOptionsFromDefaults(int TeamNum) {
    if (TeamNum == SeriesTeamNum)
        return {Defaults.NumInFamilyFriendsTeam, Defaults.AtLeastNumInFamilyFriendsTeam,
                Defaults.AtLeastSexInFamilyFriendsTeam};
    return {Defaults.NumInResortTeam, Defaults.AtLeastNumInResortTeam, Defaults.AtLeastSexInResortTeam};
}

bool TeamOptionsAcceptable(const TeamOptionsType& Options) {
    return Options.AtLeast <= Options.NumIncluded;
}

void StoreTeamOptions(int TeamNum, const TeamOptionsType& Options) {
    const char sex = Options.AtLeastSex == 'M' ? 'M' : 'F';
    if (TeamNum == SeriesTeamNum) {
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
    return (TeamNum == SeriesTeamNum ? "by &Series/League Team (" : "by &Resort Team (") + std::to_string(NumIncluded) +
           ")";
}
