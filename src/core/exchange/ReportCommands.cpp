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

bool Financial(int Start, int Fini, ReportBuffer& Report, int Kind) {
    if (Race.NumComps == 0) {
        ShowWarning(NoCompetitorsFinancialText);
        return false;
    }
    SortByRunCount(Start, Fini, false);
    SortByPaid(Start, Fini, false);
    RaceResults(Report, Start, Fini, Kind, 0);
    return true;
}

void CombinedByAgeGroup(int Start, int Fini, ReportBuffer& Report, int Type, void (*sort)(int, int, bool)) {
    sort(Start, Fini, true);
    SortByAgeGroup(Start, Fini, true);
    CombinedResults(Report, Start, Fini, Type);
}

} // namespace

bool RunReportCommand(ReportCommand Command, int Start, int Fini, ReportBuffer& Report, int TargetCourses) {
    switch (Command) {
    case ReportCommand::StartList:
        RaceResults(Report, Start, Fini, StartListReport, 0);
        return true;
    case ReportCommand::AlternateStartList:
        RaceResults(Report, Start, Fini, AlternateStartListReport, 0);
        return true;
    case ReportCommand::TargetTimes:
        if (TargetCourses < TargetLeftCourse || TargetCourses > TargetBothCourses) return false;
        TargetTimes(Report, TargetCourses);
        return true;
    case ReportCommand::RaceResults:
        RaceResults(Report, Start, Fini, ResultsReport, 0);
        return true;
    case ReportCommand::ShortReport:
        RaceResults(Report, Start, Fini, BestResultReport, 0);
        return true;
    case ReportCommand::CombinedBestEachCourse:
        CombinedResults(Report, Start, Fini, CombinedBestEachCourseType);
        return true;
    case ReportCommand::CombinedSingleCourse:
        CombinedResults(Report, Start, Fini, CombinedSingleCourseType);
        return true;
    case ReportCommand::CombinedEitherCourse:
        CombinedResults(Report, Start, Fini, CombinedEitherCourseType);
        return true;
    case ReportCommand::ByAgeGroup:
        SortByBestHandicap(Start, Fini, true);
        SortByDiscipline(Start, Fini, true);
        SortByAgeGroup(Start, Fini, true);
        RaceResults(Report, Start, Fini, AgeGroupReport, 0);
        return true;
    case ReportCommand::ByAgeGroupCombinedBestEachCourse:
        CombinedByAgeGroup(Start, Fini, Report, CombinedBestEachCourseType, SortByCombinedBestEachCourse);
        return true;
    case ReportCommand::ByAgeGroupCombinedSingleCourse:
        CombinedByAgeGroup(Start, Fini, Report, CombinedSingleCourseType, SortByCombinedSingleCourse);
        return true;
    case ReportCommand::ByAgeGroupCombinedEitherCourse:
        CombinedByAgeGroup(Start, Fini, Report, CombinedEitherCourseType, SortByCombinedEitherCourse);
        return true;
    case ReportCommand::SeriesTeam:
        RaceResults(Report, Start, Fini, TeamReport, SeriesTeam);
        return true;
    case ReportCommand::ResortTeam:
        RaceResults(Report, Start, Fini, TeamReport, ResortTeam);
        return true;
    case ReportCommand::SkiClubTeam:
        RaceResults(Report, Start, Fini, TeamReport, SkiClubTeam);
        return true;
    case ReportCommand::HighSchoolTeam:
        if (!HighSchoolStateChosen() || !CheckHighSchoolResults(Start, Fini)) return false;
        HighSchoolResults(Report, Start, Fini);
        return true;
    case ReportCommand::COHighSchoolPoints:
        if (!HighSchoolStateChosen()) return false;
        HighSchoolResults(Report, Start, Fini);
        COHighSchoolPoints(Report, Start, Fini);
        return true;
    case ReportCommand::FinancialSummary:
        return Financial(Start, Fini, Report, FinancialSummaryReport);
    case ReportCommand::FinancialDetailed:
        return Financial(Start, Fini, Report, FinancialDetailedReport);
    case ReportCommand::ImprovementNeeded:
        RaceResults(Report, Start, Fini, ImprovementReport, 0);
        return true;
    case ReportCommand::RaceOfChampions:
        SortByROCAdjustedTime(Start, Fini, true);
        SortByROCGroup(Start, Fini, true);
        RaceResults(Report, Start, Fini, ROCReport, 0);
        return true;
    }
    return false;
}
