// Building report text over a full race of 1,500 competitors: the results report with every run, the
// best-result report and the combined report.

#include "core/exchange/ReportBuffer.h"
#include "core/exchange/ResultsReports.h"
#include "core/race/Race.h"
#include "support/SampleRace.h"

#include <benchmark/benchmark.h>

namespace {

void FullRace() {
    static bool loaded = false;
    if (!loaded) LoadSampleRace(MaxComps);
    loaded = true;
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
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["pages"] = CountPageMarkers(report.Lines);
}

void BM_ResultsReportFullRace(benchmark::State& state) {
    BuildReport(state, [](ReportBuffer& r) { RaceResults(Race, r, 1, Race.NumComps, ResultsReport, 0); });
}

void BM_BestResultReportFullRace(benchmark::State& state) {
    BuildReport(state, [](ReportBuffer& r) { RaceResults(Race, r, 1, Race.NumComps, BestResultReport, 0); });
}

void BM_CombinedReportFullRace(benchmark::State& state) {
    BuildReport(state, [](ReportBuffer& r) { CombinedResults(Race, r, 1, Race.NumComps, CombinedBestEachCourseType); });
}

void BM_RichTextFileFullRace(benchmark::State& state) {
    FullRace();
    ReportBuffer report;
    RaceResults(Race, report, 1, Race.NumComps, ResultsReport, 0);
    report.FinishReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportRichTextFile(report.Lines));
}

} // namespace

BENCHMARK(BM_ResultsReportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestResultReportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinedReportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextFileFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
