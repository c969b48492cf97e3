#pragma once
// What each item of the report menu does to the block StartOfBlock..EndOfBlock: its sorts, in order, and
// its report. The window asks the questions that come first (team options, target-times courses) and then
// shows the preview when the command built something.

#include "core/exchange/ReportBuffer.h"

enum class ReportCommand {
    StartList,
    AlternateStartList,
    TargetTimes,
    RaceResults,
    ShortReport,
    CombinedBestEachCourse,
    CombinedSingleCourse,
    CombinedEitherCourse,
    ByAgeGroup,
    ByAgeGroupCombinedBestEachCourse,
    ByAgeGroupCombinedSingleCourse,
    ByAgeGroupCombinedEitherCourse,
    SeriesTeam,
    ResortTeam,
    SkiClubTeam,
    HighSchoolTeam,
    COHighSchoolPoints,
    FinancialSummary,
    FinancialDetailed,
    ImprovementNeeded,
    RaceOfChampions,
};

extern const std::string NoCompetitorsFinancialText;

// Sorts the block and builds the report; false when the preview is not to be shown (a check refused it).
// TargetCourses is the target-times window's choice.
bool RunReportCommand(RaceType& race, ReportCommand Command, int Start, int Fini, ReportBuffer& Report,
                      int TargetCourses = 0);
