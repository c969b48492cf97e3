// Building report text over a full race of 1,500 competitors: every report of the report menu, with the
// sorts the menu runs before it (the sorts are part of what the operator waits for).

#include "core/exchange/LeagueReports.h"
#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ReportCommands.h"
#include "core/exchange/ResultsReports.h"
#include "core/exchange/TargetTimesReport.h"
#include "core/exchange/TeamReports.h"
#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "support/SampleRace.h"

#include <benchmark/benchmark.h>

namespace {

// Times report building on the global Race in three setups. BuildReport shares one loaded race
// between benchmarks, and this flag tells FullRace whether it still has to load it. MenuReportOf
// loads the race again before each iteration. BM_TeamReportAllTied replaces it with a race of its
// own and clears the flag at the end through FullRaceReload. An iteration builds and finishes a
// report, except in the rich text benchmark, which times only the conversion of a finished one.
bool fullRaceLoaded = false;

void FullRace() {
    if (!fullRaceLoaded) LoadSampleRace(MaxComps);
    fullRaceLoaded = true;
}

// The next benchmark loads the full race again.
void FullRaceReload() {
    fullRaceLoaded = false;
}

// Builds one report per iteration, closed as the preview closes it.
template <typename Build> void BuildReport(benchmark::State& state, Build build) {
    FullRace();
    ReportBuffer report;
    for (auto _ : state) {
        build(report);
        report.FinishReport();
        benchmark::DoNotOptimize(report.Lines.data());
    }
    // Both counters are read after the loop, so they describe the report as the last iteration
    // left it.
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["pages"] = CountPageMarkers(report.Lines);
}

void BM_ResultsReportFullRace(benchmark::State& state) {
    // NumComps is read when the lambda runs, which is after FullRace has filled the race, so the
    // range covers all its competitors.
    BuildReport(state, [](ReportBuffer& r) { RaceResults(Race, r, 1, Race.NumComps, ResultsReport, 0); });
}

void BM_BestResultReportFullRace(benchmark::State& state) {
    BuildReport(state, [](ReportBuffer& r) { RaceResults(Race, r, 1, Race.NumComps, BestResultReport, 0); });
}

void BM_CombinedReportFullRace(benchmark::State& state) {
    BuildReport(state, [](ReportBuffer& r) { CombinedResults(Race, r, 1, Race.NumComps, CombinedBestEachCourseType); });
}

// A menu item over the whole race. The race is loaded afresh before each build (untimed), since the
// menu's sorts leave the race in their order.
template <typename Build> void MenuReportOf(benchmark::State& state, Build build) {
    Defaults.NumInFamilyFriendsTeam = 6;
    Defaults.AtLeastNumInFamilyFriendsTeam = 2;
    Defaults.AtLeastSexInFamilyFriendsTeam = 'F';
    Defaults.NumInResortTeam = 4;
    ReportBuffer report;
    for (auto _ : state) {
        state.PauseTiming();
        LoadSampleRace(MaxComps);
        // Set after each load, because the load replaces the race. range(0) is the benchmark's
        // first argument, so whatever goes through MenuReportOf must be registered with Arg or
        // DenseRange, even if only with Arg(0).
        Race.HeaderPage.HighSchool = static_cast<int>(state.range(0));
        Race.Header.ParTime[2] = 44000;
        state.ResumeTiming();
        build(report);
        report.FinishReport();
        benchmark::DoNotOptimize(report.Lines.data());
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["pages"] = CountPageMarkers(report.Lines);
}

// Only the target times benchmark passes courses; the others leave it at 0.
void MenuReport(benchmark::State& state, ReportCommand command, int courses = 0) {
    MenuReportOf(state, [=](ReportBuffer& r) { RunReportCommand(Race, command, 1, Race.NumComps, r, courses); });
}

void BM_StartListFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::StartList);
}
void BM_AlternateStartListFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::AlternateStartList);
}
void BM_SeriesTeamReportFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::SeriesTeam);
}
void BM_ResortTeamReportFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::ResortTeam);
}
void BM_SkiClubTeamReportFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::SkiClubTeam);
}
// The report itself: the menu's question about competitors with more than two results comes first.
void BM_HighSchoolReportFullRace(benchmark::State& s) {
    MenuReportOf(s, [](ReportBuffer& r) { HighSchoolResults(Race, r, 1, Race.NumComps); });
}
void BM_HighSchoolPointsFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::COHighSchoolPoints);
}
void BM_FinancialSummaryFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::FinancialSummary);
}
void BM_FinancialDetailedFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::FinancialDetailed);
}
void BM_ImprovementNeededFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::ImprovementNeeded);
}
void BM_TargetTimesFullRace(benchmark::State& s) {
    MenuReport(s, ReportCommand::TargetTimes, TargetBothCourses);
}

void BM_RichTextFileFullRace(benchmark::State& state) {
    FullRace();
    ReportBuffer report;
    // Built once, before the loop, so the measured time holds only the conversion by
    // ReportRichTextFile.
    RaceResults(Race, report, 1, Race.NumComps, ResultsReport, 0);
    report.FinishReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportRichTextFile(report.Lines));
}

// 1,500 one-member teams of the given kind (1 series, 2 resort, 3 ski club), every member with the same
// finished run: every team is tied with every other.
void AllTiedRace(int teamNum) {
    EmptyRace(Race);
    Race.Header.ParTime[1] = 40000;
    // Declared outside the loop so that all AppendRun calls work with the same variable. It starts
    // at 1 because EmptyRace has just cleared the race.
    int freeRun = 1;
    for (int i = 1; i <= MaxComps; ++i) {
        CompType& c = Race.Comps[i];
        c.Bib = std::to_string(i);
        c.Sex = i % 2 == 0 ? 'M' : 'F';
        c.Age = 30;
        c.Discipline = 'A';
        c.TeamName[teamNum] = "Team " + std::to_string(i);
        RunType& run = *AppendRun(Race, c, 1, freeRun);
        run.Status = RunFinished;
        run.StartTOD = 36000000;
        // Each run lasts 36045000 - 36000000 = 45000, against a par time of 40000 on course 1. Age
        // and discipline are equal too and only the sex alternates. A different time for one
        // member would break that team's tie.
        run.FinishTOD = 36045000;
    }
    Race.NumComps = MaxComps;
}

void BM_TeamReportAllTied(benchmark::State& state) {
    const int teamNum = static_cast<int>(state.range(0));
    // A number other than SeriesTeamNum or ResortTeamNum falls through to the ski club report, so
    // a new team kind needs its own case here as well as a wider range at the registration.
    const ReportCommand command = teamNum == SeriesTeamNum   ? ReportCommand::SeriesTeam
                                  : teamNum == ResortTeamNum ? ReportCommand::ResortTeam
                                                             : ReportCommand::SkiClubTeam;
    // Built once, not per iteration, so from the second iteration on a report starts from the race
    // as the previous one left it.
    AllTiedRace(teamNum);
    ReportBuffer report;
    for (auto _ : state) {
        RunReportCommand(Race, command, 1, Race.NumComps, report);
        report.FinishReport();
        benchmark::DoNotOptimize(report.Lines.data());
    }
    // Counts the TeamTied marks found after the last report, which shows whether the setup did its
    // job: with every one-member team tied, the counter reads 1500.
    int tied = 0;
    for (int i = 1; i <= Race.NumComps; ++i)
        tied += Race.Comps[i].TeamTied ? 1 : 0;
    state.counters["tied"] = tied;
    // The sample race has been overwritten, so the flag must be cleared or a later FullRace call
    // would keep the tied teams.
    FullRaceReload();
}

} // namespace

// The benchmarks that use the shared race are registered ahead of the menu ones. MenuReportOf
// loads and sorts the same global race without touching fullRaceLoaded, so one added after them
// would start from the race they left behind.
BENCHMARK(BM_ResultsReportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestResultReportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinedReportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextFileFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartListFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternateStartListFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesTeamReportFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortTeamReportFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkiClubTeamReportFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
// Every state of the high-school league: 1 Colorado .. 6 Connecticut.
BENCHMARK(BM_HighSchoolReportFullRace)->DenseRange(Colorado, Connecticut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighSchoolPointsFullRace)->Arg(Colorado)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinancialSummaryFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinancialDetailedFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImprovementNeededFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TargetTimesFullRace)->Arg(0)->Unit(benchmark::kMillisecond);
// Registers three benchmarks, with teamNum 1, 2 and 3. AllTiedRace uses the number directly as an
// index into TeamName.
BENCHMARK(BM_TeamReportAllTied)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
