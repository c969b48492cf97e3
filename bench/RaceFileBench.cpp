// Saving and loading a full race (1,500 competitors, 3,000 runs, a timing log of 40 pages): the autosave runs
// every minute while timing, so a save must not be felt. Each save is also compared with writing the same bytes
// with one write and one sync, the least any safe save costs.
#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"

#include "core/files/RaceFileTestRace.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct FullRace {
    TempFolder folder;
    ScopedPrompter prompter;
    std::string path;
    std::string bytes;

    FullRace() {
        DataPath = NativeFolder(folder.Path().string());
        race_file_test::ResetInstallation();
        race_file_test::BuildFullRace(40);
        SaveRace(Race, DataPath);
        path = (folder / RaceFileName(Race)).string();
        bytes = RaceFileBytes(Race);
    }
    ~FullRace() {
        DataPath = "";
        race_file_test::ResetInstallation();
    }
};

void WriteAndSync(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
}

void BM_SaveFullRace(benchmark::State& state) {
    FullRace race;
    std::string plain = (race.folder / "plain.bin").string();
    double save = 0, write = 0;
    int n = 0;
    for (auto _ : state) {
        // A finish since the last save, as while timing: the file must be written.
        Race.Comps[1].Paid = ++n;
        auto start = Clock::now();
        if (!SaveRace(Race, DataPath)) state.SkipWithError("save failed");
        save += MsSince(start);
        state.PauseTiming();
        start = Clock::now();
        WriteAndSync(plain, race.bytes);
        write += MsSince(start);
        state.ResumeTiming();
    }
    double count = static_cast<double>(state.iterations());
    state.counters["save_ms"] = save / count;
    state.counters["write_sync_ms"] = write / count;
    state.counters["ratio"] = save / write;
    state.counters["file_kB"] = static_cast<double>(race.bytes.size()) / 1024.0;
}

// The autosave of a minute without changes: the files on disk already hold the race and the settings.
void BM_SaveUnchangedRace(benchmark::State& state) {
    FullRace race;
    for (auto _ : state)
        if (!SaveRace(Race, DataPath)) state.SkipWithError("save failed");
}

void BM_LoadFullRace(benchmark::State& state) {
    FullRace race;
    double load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NewRace(Race);
        state.ResumeTiming();
        auto start = Clock::now();
        if (!LoadRace(Race, race.path, 1)) state.SkipWithError("load failed");
        load += MsSince(start);
    }
    state.counters["load_ms"] = load / static_cast<double>(state.iterations());
}

void BM_RaceFileBytes(benchmark::State& state) {
    FullRace race;
    for (auto _ : state)
        benchmark::DoNotOptimize(RaceFileBytes(Race));
}

BENCHMARK(BM_SaveFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchangedRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFullRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceFileBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
