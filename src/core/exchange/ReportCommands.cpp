#include "core/exchange/ReportCommands.h"

#include "core/exchange/LeagueReports.h"
#include "core/exchange/ResultsReports.h"
#include "core/exchange/TargetTimesReport.h"
#include "core/exchange/TeamReports.h"
#include "core/race/Race.h"
#include "core/race/Sort.h"
#include "core/seams/Prompter.h"

const std::string NoCompetitorsFinancialText = "Financial Report\r\rNo competitors in race yet!";

namespace {

// Shared by both financial reports; Kind is the report type passed on to RaceResults. An empty
// race is refused before anything is sorted or cleared, so the buffer keeps its former content.
bool Financial(RaceType& race, int Start, int Fini, ReportBuffer& Report, int Kind) {
    if (race.NumComps == 0) {
        ShowWarning(NoCompetitorsFinancialText);
        return false;
    }
    SortByRunCount(race, Start, Fini, false);
    // Sorted after the run count, so payment is the main order and the run count decides among
    // equal payments.
    SortByPaid(race, Start, Fini, false);
    RaceResults(race, Report, Start, Fini, Kind, 0);
    return true;
}

// The sort passed in must be the one that belongs to Type, otherwise the list is ordered by a
// different combined time than the one it prints. The age-group sort comes last so that
// CombinedResults finds each group in one piece and prints headings.
void CombinedByAgeGroup(RaceType& race, int Start, int Fini, ReportBuffer& Report, int Type,
                        void (*sort)(RaceType&, int, int, bool)) {
    sort(race, Start, Fini, true);
    SortByAgeGroup(race, Start, Fini, true);
    CombinedResults(race, Report, Start, Fini, Type);
}

} // namespace

bool RunReportCommand(RaceType& race, ReportCommand Command, int Start, int Fini, ReportBuffer& Report,
                      int TargetCourses) {
    switch (Command) {
    case ReportCommand::StartList:
        RaceResults(race, Report, Start, Fini, StartListReport, 0);
        return true;
    case ReportCommand::AlternateStartList:
        RaceResults(race, Report, Start, Fini, AlternateStartListReport, 0);
        return true;
    case ReportCommand::TargetTimes:
        if (TargetCourses < TargetLeftCourse || TargetCourses > TargetBothCourses) return false;
        TargetTimes(race, Report, TargetCourses);
        return true;
    case ReportCommand::RaceResults:
        RaceResults(race, Report, Start, Fini, ResultsReport, 0);
        return true;
    case ReportCommand::ShortReport:
        RaceResults(race, Report, Start, Fini, BestResultReport, 0);
        return true;
    case ReportCommand::CombinedBestEachCourse:
        CombinedResults(race, Report, Start, Fini, CombinedBestEachCourseType);
        return true;
    case ReportCommand::CombinedSingleCourse:
        CombinedResults(race, Report, Start, Fini, CombinedSingleCourseType);
        return true;
    case ReportCommand::CombinedEitherCourse:
        CombinedResults(race, Report, Start, Fini, CombinedEitherCourseType);
        return true;
    case ReportCommand::ByAgeGroup:
        SortByBestHandicap(race, Start, Fini, true);
        SortByDiscipline(race, Start, Fini, true);
        SortByAgeGroup(race, Start, Fini, true);
        RaceResults(race, Report, Start, Fini, AgeGroupReport, 0);
        return true;
    case ReportCommand::ByAgeGroupCombinedBestEachCourse:
        CombinedByAgeGroup(race, Start, Fini, Report, CombinedBestEachCourseType, SortByCombinedBestEachCourse);
        return true;
    case ReportCommand::ByAgeGroupCombinedSingleCourse:
        CombinedByAgeGroup(race, Start, Fini, Report, CombinedSingleCourseType, SortByCombinedSingleCourse);
        return true;
    case ReportCommand::ByAgeGroupCombinedEitherCourse:
        CombinedByAgeGroup(race, Start, Fini, Report, CombinedEitherCourseType, SortByCombinedEitherCourse);
        return true;
    case ReportCommand::SeriesTeam:
        RaceResults(race, Report, Start, Fini, TeamReport, SeriesTeamNum);
        return true;
    case ReportCommand::ResortTeam:
        RaceResults(race, Report, Start, Fini, TeamReport, ResortTeamNum);
        return true;
    case ReportCommand::SkiClubTeam:
        RaceResults(race, Report, Start, Fini, TeamReport, SkiClubTeamNum);
        return true;
    case ReportCommand::HighSchoolTeam:
        if (!HighSchoolStateChosen(race) || !CheckHighSchoolResults(race, Start, Fini)) return false;
        HighSchoolResults(race, Report, Start, Fini);
        return true;
    case ReportCommand::COHighSchoolPoints:
        if (!HighSchoolStateChosen(race)) return false;
        HighSchoolResults(race, Report, Start, Fini);
        COHighSchoolPoints(race, Report, Start, Fini);
        return true;
    case ReportCommand::FinancialSummary:
        return Financial(race, Start, Fini, Report, FinancialSummaryReport);
    case ReportCommand::FinancialDetailed:
        return Financial(race, Start, Fini, Report, FinancialDetailedReport);
    case ReportCommand::ImprovementNeeded:
        RaceResults(race, Report, Start, Fini, ImprovementReport, 0);
        return true;
    case ReportCommand::RaceOfChampions:
        SortByROCAdjustedTime(race, Start, Fini, true);
        SortByROCGroup(race, Start, Fini, true);
        RaceResults(race, Report, Start, Fini, ROCReport, 0);
        return true;
    }
    return false;
}
