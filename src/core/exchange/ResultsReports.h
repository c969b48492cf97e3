#pragma once
// The results reports: the competitors Start..Fini of Race.Comps, in the order the report menu sorted them,
// as report lines: every run, best result only, by age group, race of champions, and the two-run combined
// reports.

#include "core/exchange/ReportBuffer.h"
#include "core/race/RaceDecl.h"

// Report kinds built by RaceResults and CombinedResults.
constexpr int ResultsReport = 1;
constexpr int BestResultReport = 2;
constexpr int AgeGroupReport = 3;
constexpr int TeamReport = 4;
constexpr int CombinedDualReport = 5;
constexpr int TargetTimesReport = 6;
constexpr int StartListReport = 7;
constexpr int FinancialDetailedReport = 8;
constexpr int FinancialSummaryReport = 9;
constexpr int ImprovementReport = 10;
constexpr int CombinedSingleReport = 11;
constexpr int HighSchoolReport = 12;
constexpr int AlternateStartListReport = 13;
constexpr int ROCReport = 14;

// CombinedResults types.
constexpr int CombinedSingleCourseType = 1; // first two results on course 1
constexpr int CombinedBestEachCourseType = 2;
constexpr int CombinedEitherCourseType = 3; // first two results whatever their course

void RaceResults(RaceType& race, ReportBuffer& Report, int Start, int Fini, int RType, int TeamNum);
void CombinedResults(RaceType& race, ReportBuffer& Report, int Start, int Fini, int CombinedType);
// Group as AgeGroup gives it: 1..20 women, 31..50 men, 61 unknown.
void AgeGroupHeader(const RaceType& race, ReportBuffer& Report, int Group);
