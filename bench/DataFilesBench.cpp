// The line codec's throughput and a full save and load of the settings file.
#include "core/files/Defaults.h"
#include "core/files/LineCodec.h"
#include "core/files/SentRaces.h"
#include "core/files/SetDataPath.h"
#include "core/files/SettingsFile.h"
#include "core/race/TextAndTime.h"
#include "core/seams/FirstRun.h"
#include "support/ScriptedPrompter.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

// Lines shaped like a race file's: short elements, some blocks, a few long values.
std::vector<std::string> SampleLines() {
    // Every block gives five lines, so the 20,000 blocks make 100,000 lines. The bib and the name
    // differ from block to block, while the unit number repeats after 97 blocks.
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("<Comp>");
        lines.push_back(ElementLine(2, "Bib", std::to_string(i)));
        lines.push_back(ElementLine(2, "LastName", "Competitor-" + std::to_string(i)));
        lines.push_back(ElementLine(2, "Address", "1234 Mountain View Road, Unit " + std::to_string(i % 97)));
        lines.push_back("</Comp>");
    }
    return lines;
}

// The throughput counts the characters of the lines handed in, not the size of what the writer
// produced, so it can be set beside the decoding figure, which counts the same way.
void BM_EncodeLines(benchmark::State& state) {
    const auto lines = SampleLines();
    std::size_t bytes = 0;
    for (const auto& l : lines)
        bytes += l.size();
    for (auto _ : state) {
        // A new writer and a key position back at 1 make every pass encode the same lines from the
        // same state; a writer kept across passes would go on growing.
        DataFileWriter writer;
        int keyPos = 1;
        for (const auto& l : lines)
            WriteXMLLine(writer, keyPos, l);
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeLines)->Unit(benchmark::kMillisecond);

// The lines are encoded once before the timed loop, so only reading and splitting are measured.
void BM_DecodeAndSplitLines(benchmark::State& state) {
    DataFileWriter writer;
    int keyPos = 1;
    std::size_t bytes = 0;
    for (const auto& l : SampleLines()) {
        WriteXMLLine(writer, keyPos, l);
        bytes += l.size();
    }
    for (auto _ : state) {
        DataFileReader reader(writer.Bytes());
        // The variable also served the writing above, which began at 1. Reading has to begin at
        // the same position, in the first pass and in each later one.
        keyPos = 1;
        std::string tag, value;
        int32_t n = 0;
        while (!reader.Eof())
            ReadXMLLine(reader, keyPos, tag, value, n);
        benchmark::DoNotOptimize(tag.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DecodeAndSplitLines)->Unit(benchmark::kMillisecond);

// Fills the global settings and points DataPath at a temporary folder. The folder is a member, so
// it exists before the constructor's body asks for its path, and it is still there when the
// destructor clears DataPath.
struct SettingsFixture {
    SettingsFixture() {
        DataPath = NativeFolder(folder.Path().string());
        DefaultDefaults(Defaults);
        for (int n = 1; n <= MaxPacesetters; ++n)
            Defaults.Pacesetter[n] = {"N" + std::to_string(n), "Pacesetter " + std::to_string(n), 800 + n};
        for (int i = 1; i <= 6; ++i)
            Defaults.RecentRace[i] = "VLM 0371 01_0" + std::to_string(i) + "_2016 Race.race";
        // The sent races are global and outlive the fixture, which is made anew on each call of a
        // benchmark function. Without the clearing, a second call would have 400 rows instead of
        // 200.
        SentRaces.Rows.clear();
        for (int r = 1; r <= 200; ++r)
            SentRaces.Rows.push_back({"   sent", "direct", "1/2/16 3:04 pm", "VLM 0371 race " + std::to_string(r)});
        Defaults.ImportOptions.ColumnUse = {"Bib", "Last Name", "First Name", "Sex", "Birthdate"};
    }
    ~SettingsFixture() { DataPath.clear(); }
    TempFolder folder;
    ScopedPrompter prompter;
};

void BM_SaveDefaults(benchmark::State& state) {
    SettingsFixture fixture;
    for (auto _ : state)
        SaveDefaults();
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(DataFile(SettingsFileName)));
}
BENCHMARK(BM_SaveDefaults)->Unit(benchmark::kMicrosecond);

void BM_LoadDefaults(benchmark::State& state) {
    SettingsFixture fixture;
    SaveDefaults();
    // The copy is needed because the loop empties the global list before each load. That emptying
    // is part of the measured time, and the comparison after the loop sees the result of the last
    // load.
    const SentRacesType sent = SentRaces;
    for (auto _ : state) {
        ClearSentRaces();
        LoadDefaults(Race);
    }
    if (!(SentRaces == sent)) state.SkipWithError("the settings did not read back");
}
BENCHMARK(BM_LoadDefaults)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
