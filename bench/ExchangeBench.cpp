// The export and the two imports over a full race: 1,500 competitors with two runs each, written to a file
// and read back into an empty race, file reading and writing included.

#include "core/exchange/ColumnMappedImport.h"
#include "core/exchange/CompetitorImport.h"
#include "core/exchange/ExportFile.h"
#include "core/exchange/FixedColumnImport.h"
#include "core/files/AtomicFile.h"
#include "core/files/Defaults.h"
#include "core/program/NewRace.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "support/SampleRace.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t RaceDate = 20160123;

// The sample race with exactly two finished runs for every competitor, one on each course.
const RaceType& FullRace() {
    static std::unique_ptr<RaceType> full;
    if (!full) {
        LoadSampleRace(MaxComps);
        for (int i = 1; i <= Race.NumComps; ++i)
            DeleteAllRuns(Race, Race.Comps[i]);
        for (int i = 1; i <= Race.NumComps; ++i)
            for (int course = 1; course <= 2; ++course) {
                RunType* run = GetRun(Race, Race.Comps[i], 1, course);
                run->Status = RunFinished;
                run->StartTOD = 36000000;
                run->FinishTOD = 36000000 + 40000 + i * 13 + course * 1000;
            }
        full = std::make_unique<RaceType>(Race);
    }
    return *full;
}

ExportOptions Options() {
    ExportOptions options;
    options.Course1Name = Defaults.Course1Name;
    options.Course2Name = Defaults.Course2Name;
    return options;
}

// The file that the export writes with its default choices.
std::string ExportedFile(const TempFolder& folder) {
    Race = FullRace();
    const std::string path = (folder / "race.csv").string();
    WriteFileAtomic(path, ExportFileText(Race, Options(), 1, Race.NumComps));
    return path;
}

// Reads the exported file into an empty race once per iteration; the emptying is not timed.
template <typename Apply>
void ImportEachTime(benchmark::State& state, const std::string& path, std::size_t maxFields, Apply apply) {
    for (auto _ : state) {
        state.PauseTiming();
        NewRace(Race);
        state.ResumeTiming();
        std::vector<DelimitedRecord> records;
        std::string problem;
        int badLine = 0;
        ReadImportRecords(path, CommaSeparator, 1, maxFields, records, problem);
        if (!apply(records, badLine, problem)) state.SkipWithError("refused");
    }
}

void BM_ExportFullRace(benchmark::State& state) {
    TempFolder folder;
    Race = FullRace();
    const ExportOptions options = Options();
    const std::string path = (folder / "race.csv").string();
    for (auto _ : state)
        WriteFileAtomic(path, ExportFileText(Race, options, 1, Race.NumComps));
    state.counters["bytes"] = static_cast<double>(ReadWholeFile(path).size());
}

void BM_ImportFullRace(benchmark::State& state) {
    TempFolder folder;
    const std::string path = ExportedFile(folder);
    FixedImportChoice choice;
    choice.LinesToIgnore = 1;
    int added = 0;
    ImportEachTime(state, path, FixedImportMaxFields, [&](const auto& records, int& badLine, std::string& problem) {
        return ApplyFixedImport(Race, choice, records, RaceDate, added, badLine, problem);
    });
    state.counters["competitors"] = added;
}

void BM_MappedImportFullRace(benchmark::State& state) {
    TempFolder folder;
    const std::string path = ExportedFile(folder);
    // The export's columns: the personal fields, points, the two result groups of course, result, handicap
    // and medal.
    const std::vector<std::string> all = ImportColumnUses(Defaults.Course1Name, Defaults.Course2Name);
    MappedImportPlan plan;
    plan.Uses.assign(all.begin() + 1, all.begin() + 15);
    plan.Uses.insert(plan.Uses.end(), all.begin() + 16, all.begin() + 20);
    plan.Uses.insert(plan.Uses.end(), {"--", all[20], all[21], all[22], "--", "--"});
    plan.Uses.insert(plan.Uses.end(), {"--", all[23], "--", "--", "--", all[24], "--", "--"});
    plan.Overwrite = UpdateFields;
    plan.Course1Name = Defaults.Course1Name;
    plan.Course2Name = Defaults.Course2Name;
    plan.RaceDate = RaceDate;
    MappedImportCounts counts;
    ImportEachTime(state, path, ImportReadMaxFields, [&](const auto& records, int& badLine, std::string& problem) {
        return ApplyMappedImport(Race, plan, records, counts, badLine, problem);
    });
    state.counters["competitors"] = counts.New;
    state.counters["runs"] = static_cast<double>(TotalRuns(Race, Race.Comps[1]));
}

BENCHMARK(BM_ExportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappedImportFullRace)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
