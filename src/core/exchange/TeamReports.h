#pragma once
// Team reports: the teams of one kind (1 series/league, 2 resort, 3 ski club) ranked by the average points
// of their best members. Scoring sorts the block in place and writes the report work fields that the member
// lines read; the options window's rule for series/league and resort teams lives here too.

#include "core/exchange/ReportBuffer.h"

#include <cstdint>
#include <string>

constexpr int SeriesTeam = 1;
constexpr int ResortTeam = 2;
constexpr int SkiClubTeam = 3;
constexpr int32_t UnrankedTeamTotal = -2;
constexpr int32_t UnrankedTeamPlace = 99;

// The rule of the team kind: how many members count and how many of them must be male or female.
void SetTeamRule(ReportBuffer& Report, int TeamNum);

// Scores the teams of Start..Fini and sorts them into report order. Competitors without a team name of the
// kind belong to no team: they are never ranked and are moved behind the teams. Returns the last index
// of a team member (Start - 1 when nobody has a team).
int TeamScoring(RaceType& race, ReportBuffer& Report, int Start, int Fini, int TeamNum);

// The total of the team whose members are First..Last (a block of one team name), counting N members under
// the report's rule; marks the counted members when Mark is set. 1/100,000 of a point, -2 without points.
int32_t ComputeTeamTotal(RaceType& race, const ReportBuffer& Report, int First, int Last, int N, bool Mark);

// The place of the team that starts at First among the teams of Start..Fini (team blocks, each total stored).
int32_t ComputeTeamPlace(RaceType& race, const ReportBuffer& Report, int TeamNum, int First, int Start, int Fini,
                         bool& Tied);

// ---- The options window of series/league and resort team reports ----

struct TeamOptionsType {
    int32_t NumIncluded = 6; // 2..30
    int32_t AtLeast = 0;     // 0..10
    char AtLeastSex = 'M';
};

extern const std::string TeamOptionsAtLeastWarning;
std::string TeamOptionsCaption(int TeamNum);
TeamOptionsType TeamOptionsFromDefaults(int TeamNum);
// Closing with OK is refused while the at-least number exceeds the number included.
bool TeamOptionsAcceptable(const TeamOptionsType& Options);
// OK: the rule goes into the settings.
void StoreTeamOptions(int TeamNum, const TeamOptionsType& Options);
// The pop-up menu item's caption once the rule is known.
std::string TeamMenuCaption(int TeamNum, int32_t NumIncluded);
