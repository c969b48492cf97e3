#include "core/exchange/TeamReports.h"

#include "core/exchange/ReportLines.h"
#include "core/files/Defaults.h"
#include "core/race/Places.h"
#include "core/race/Race.h"
#include "core/race/Sort.h"

#include <algorithm>
#include <vector>

const std::string TeamOptionsAtLeastWarning = "The 'at least' value cannot be more than the number included in the score!";

namespace {

// Tie-breaks count one more member at a time up to this many.
constexpr int MaxCounted = 100;

const std::string& TeamOf(int i, int teamNum) {
    return Race.Comps[i].TeamName[teamNum].str();
}

// The last index of the team block that starts at First.
int TeamBlockEnd(int first, int fini, int teamNum) {
    int last = first;
    while (last < fini && TeamOf(last + 1, teamNum) == TeamOf(first, teamNum))
        ++last;
    return last;
}

struct Member {
    int32_t Points;
    int Index;
};

} // namespace

void SetTeamRule(ReportBuffer& Report, int TeamNum) {
    int32_t atLeast = 0;
    char sex = 'M';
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
    Report.MinimumMales = sex == 'M' ? atLeast : 0;
    Report.MinimumFemales = sex == 'M' ? 0 : atLeast;
}

int32_t ComputeTeamTotal(const ReportBuffer& Report, int First, int Last, int N, bool Mark) {
    if (N > MaxCounted || N <= 0) return 0;
    // Any number of members: the list grows with the team.
    std::vector<Member> list;
    list.reserve(static_cast<std::size_t>(Last - First + 1));
    for (int i = First; i <= Last; ++i)
        list.push_back({CompPoints(Race.Comps[i]), i});
    std::stable_sort(list.begin(), list.end(), [](const Member& a, const Member& b) { return a.Points > b.Points; });
    if (list.empty() || list.front().Points == 0) return UnrankedTeamTotal;

    int64_t sum = 0;
    const auto count = [&](Member& m) {
        sum += m.Points;
        if (Mark) Race.Comps[m.Index].CountsForTeam = true;
        m.Points = 0;
    };
    const auto countSex = [&](char sex, int wanted) {
        int counted = 0;
        for (Member& m : list) {
            if (counted >= wanted) break;
            if (m.Points != 0 && Race.Comps[m.Index].Sex == sex) {
                count(m);
                ++counted;
            }
        }
    };
    countSex('M', Report.MinimumMales);
    countSex('F', Report.MinimumFemales);
    int counted = 0;
    const int fillUp = N - Report.MinimumMales - Report.MinimumFemales;
    for (Member& m : list) {
        if (counted >= fillUp) break;
        if (m.Points != 0) {
            count(m);
            ++counted;
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(sum * 1000 / N, INT32_MAX));
}

int32_t ComputeTeamPlace(const ReportBuffer& Report, int TeamNum, int First, int Last, int Start, int Fini,
                         bool& Tied) {
    Tied = false;
    const int32_t mine = Race.Comps[First].TeamTotal;
    if (mine == UnrankedTeamTotal) return UnrankedTeamPlace;
    int32_t place = 1;
    for (int j = Start; j <= Fini;) {
        const int end = TeamBlockEnd(j, Fini, TeamNum);
        const int32_t other = Race.Comps[j].TeamTotal;
        if (j == First) {
            // the own team
        } else if (other > mine) {
            ++place;
        } else if (other == mine) {
            int n = Report.MinimumTeamSize;
            int32_t a = 0, b = 0;
            do {
                ++n;
                // Only the team being placed has its extra members marked; the other team marks its own
                // when its place is computed.
                a = ComputeTeamTotal(Report, First, Last, n, true);
                b = ComputeTeamTotal(Report, j, end, n, false);
            } while (a == b && a != UnrankedTeamTotal && n < MaxCounted);
            if ((a == UnrankedTeamTotal && b == UnrankedTeamTotal) || n >= MaxCounted)
                Tied = true;
            else if (b > a)
                ++place;
        }
        j = end + 1;
    }
    return place;
}

int TeamScoring(ReportBuffer& Report, int Start, int Fini, int TeamNum) {
    for (int i = Start; i <= Fini; ++i) {
        CompType& c = Race.Comps[i];
        c.CountsForTeam = false;
        c.TeamTotal = 0;
        c.TeamPlace = 0;
        c.TeamTied = false;
    }
    SortByLastName(Start, Fini, true);
    SortByTeam(TeamNum, Start, Fini, true);
    // No team name is no team: those competitors go behind the teams and are never scored.
    SortBlockByKey(Start, Fini, true, [TeamNum](const CompType& c) { return c.TeamName[TeamNum].str().empty() ? 1 : 0; });
    int last = Fini;
    while (last >= Start && TeamOf(last, TeamNum).empty())
        --last;

    for (int first = Start; first <= last;) {
        const int end = TeamBlockEnd(first, last, TeamNum);
        const int32_t total = ComputeTeamTotal(Report, first, end, Report.MinimumTeamSize, true);
        for (int i = first; i <= end; ++i)
            Race.Comps[i].TeamTotal = total;
        first = end + 1;
    }
    for (int first = Start; first <= last;) {
        const int end = TeamBlockEnd(first, last, TeamNum);
        bool tied = false;
        const int32_t place = ComputeTeamPlace(Report, TeamNum, first, end, Start, last, tied);
        for (int i = first; i <= end; ++i) {
            Race.Comps[i].TeamPlace = place;
            Race.Comps[i].TeamTied = tied;
        }
        first = end + 1;
    }
    // Teams in place order (equal places by team name), members by points, best first.
    SortBlockByKey(Start, last, false, [](const CompType& c) { return CompPoints(c); });
    SortByTeam(TeamNum, Start, last, true);
    SortBlockByKey(Start, last, true, [](const CompType& c) { return c.TeamPlace; });
    return last;
}

std::string TeamOptionsCaption(int TeamNum) {
    return TeamNum == SeriesTeam ? "Series/League Report Options" : "Resort Team Report Options";
}

TeamOptionsType TeamOptionsFromDefaults(int TeamNum) {
    if (TeamNum == SeriesTeam)
        return {Defaults.NumInFamilyFriendsTeam, Defaults.AtLeastNumInFamilyFriendsTeam,
                Defaults.AtLeastSexInFamilyFriendsTeam};
    return {Defaults.NumInResortTeam, Defaults.AtLeastNumInResortTeam, Defaults.AtLeastSexInResortTeam};
}

bool TeamOptionsAcceptable(const TeamOptionsType& Options) {
    return Options.AtLeast <= Options.NumIncluded;
}

void StoreTeamOptions(int TeamNum, const TeamOptionsType& Options) {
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
    return (TeamNum == SeriesTeam ? "by &Series/League Team (" : "by &Resort Team (") + std::to_string(NumIncluded) +
           ")";
}
