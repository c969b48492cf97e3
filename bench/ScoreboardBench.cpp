// Scoreboard frames built per second for each board type, and how many times over that outruns the type's
// line: line_rate_ratio = frames per second x bytes per frame / bytes per second of the type's fastest line
// (a start bit, the data bits, a parity bit where the type has one, a stop bit).
#include "core/timing/ScoreboardFrames.h"
#include "core/timing/ScoreboardTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

double LineBytesPerSecond(const ScoreboardLineType& row) {
    const int baud = row.Bauds.empty() ? 9600 : *std::max_element(row.Bauds.begin(), row.Bauds.end());
    const int bits = 1 + row.DataBits + (row.Parity == 'N' ? 0 : 1) + 1;
    return static_cast<double>(baud) / bits;
}

// One result and one clock frame of the type (the Daktronics line, the finished-list line, the character
// board's display and one of its character frames where the type works that way).
std::size_t BuildFrames(int type, const ScoreboardLineType& row, int i, const ScoreboardContext& c, int& frames) {
    const std::string bib = std::to_string(1 + i % 999);
    const int32_t t = 20000 + (i * 37) % 100000;
    std::size_t bytes = 0;
    auto count = [&](const std::string& frame) {
        benchmark::DoNotOptimize(frame.data());
        if (frame.empty()) return;
        ++frames;
        bytes += frame.size();
    };
    if (type == ScoreboardDaktronics7000) {
        DakCourse one{bib, "Anna Sample", 34, "F", "31.45", "12.34", "Gold"};
        count(DAK7000Line(36000000 + i, 1, one, DakCourse{}));
        return bytes;
    }
    ScoreboardResult r{bib, i % 120, t, 1, 'G', ""};
    if (type == ScoreboardFinishedLines) {
        FinisherRun run{FinisherRun::Status::Finished, bib, "Anna", "Sample", "Ski Club", t, true, 12, "Gold"};
        r.Details = FinisherColumns(run) + FinisherColumns(FinisherRun{});
    } else if (row.Kind == BoardKind::Microtab) {
        r.Details = MicrotabDetails("12.34", "Gold", "Sample", false);
    }
    count(row.Result(r, c));
    count(row.Clock(ScoreboardClock{bib, t}, c));
    if (row.Kind == BoardKind::Characters) count(CharacterFrame(1, 1 + i % 10, static_cast<char>('0' + i % 10)));
    return bytes;
}

void BM_ScoreboardFrames(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const ScoreboardLineType& row = ScoreboardLine(type);
    ScoreboardContext c;
    int frames = 0;
    double bytes = 0;
    int i = 0;
    for (auto _ : state)
        bytes += static_cast<double>(BuildFrames(type, row, ++i, c, frames));
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["line_rate_ratio"] =
        benchmark::Counter(bytes / LineBytesPerSecond(row), benchmark::Counter::kIsRate);
    state.SetLabel(row.Text);
}

void EveryTypeWithFrames(benchmark::internal::Benchmark* b) {
    // Type 0 ("none") builds no frame at all.
    for (int type = 1; type < NumScoreboardTypes; ++type)
        b->Arg(type);
}

BENCHMARK(BM_ScoreboardFrames)->Apply(EveryTypeWithFrames);

} // namespace

BENCHMARK_MAIN();
