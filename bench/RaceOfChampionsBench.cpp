// A race-of-champions race of 1,500 competitors in its four groups: the save that the autosave runs every minute
// while timing, against the save of the same race in normal mode measured in the same run, and one poll tick of
// the race-of-champions screen with its leaders listed.
#include "TimedRace.h"
#include "core/files/RaceFile.h"
#include "core/files/RaceFileTestRace.h"
#include "core/files/SetDataPath.h"
#include "core/timing/RaceOfChampionsTiming.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "core/timing/TimingScreens.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every competitor of the race in a group with a handicap and a qualifying group.
void MakeChampionsRace() {
    for (int i = 1; i <= Race.NumComps; ++i) {
        CompType& c = Race.Comps[i];
        c.Discipline = i % 4 < 2 ? 'A' : 'S';
        c.ROCHC = (i * 37) % 20000 - 10000;
        c.Misc[1] = "Qualifier " + std::to_string(i % 12);
    }
    Race.HeaderPage.ROC = true;
}

void BM_SaveFullRaceOfChampions(benchmark::State& state) {
    TempFolder folder;
    ScopedPrompter prompter;
    DataPath = NativeFolder(folder.Path().string());
    // The race of BM_SaveFullRace, saved as a race-of-champions race and as a normal one.
    race_file_test::ResetInstallation();
    race_file_test::BuildFullRace(40);
    MakeChampionsRace();
    double roc = 0, normal = 0;
    int n = 0;
    auto save = [&](bool champions) {
        Race.HeaderPage.ROC = champions;
        // A finish since the last save, as while timing: the file must be written.
        Race.Comps[1].Paid = ++n;
        const auto start = Clock::now();
        if (!SaveRace(Race, DataPath)) state.SkipWithError("save failed");
        return MsSince(start);
    };
    for (auto _ : state) {
        roc += save(true);
        state.PauseTiming();
        normal += save(false);
        state.ResumeTiming();
    }
    const double count = static_cast<double>(state.iterations());
    state.counters["roc_save_ms"] = roc / count;
    state.counters["normal_save_ms"] = normal / count;
    state.counters["ratio_to_normal_save"] = roc / normal;
    DataPath = "";
    race_file_test::ResetInstallation();
}

void BM_RaceOfChampionsScreenTick(benchmark::State& state) {
    ScopedPrompter prompter;
    FillTimedRace(1200);
    MakeChampionsRace();
    TimingLog.ClearLog("");
    TimingScreens = {};
    RaceOfChampionsTiming screen(Race);
    screen.FormShow();
    screen.StopPollTimer();
    for (int i = 1200 - MaxFinishedRows + 2; i <= 1200; ++i)
        screen.Timer().AddToFinished(std::to_string(i), 1);
    screen.SetChosenGroup(4);
    for (auto _ : state) {
        screen.RefreshFinishedNextTick();
        screen.ROCTimerTimer();
    }
    benchmark::DoNotOptimize(screen.LeadersGrid().Bib(1));
    screen.OnCourseGrid().ClearAll();
    screen.FormClose();
    TimingScreens = {};
}

} // namespace

BENCHMARK(BM_SaveFullRaceOfChampions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceOfChampionsScreenTick)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
