// Timer input throughput: bytes per second through each timer family's decoder, and impulses per second
// through decoder, dispatch and queue. Each figure is also given as a multiple of what the fastest line of
// the timer tables can carry (9600 baud, 8 data bits, 1 stop bit: 960 bytes/s).
#include "core/timing/TimerMessages.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// Encodes a stream of impulses for a timer type, then times how fast it is decoded, either by the
// decoder alone or through a TimingDevice and its queue. Both benchmarks check that no impulse
// went missing and divide their throughput by this line rate. The divisor 10 is a start bit, 8
// data bits and a stop bit for each byte.
constexpr double FastestLineBytesPerSecond = 9600.0 / 10.0;

// Used just for the label printed by main. The constant above and the 960 in that label do not
// follow the tables, so a faster timer there means changing both by hand.
int FastestBaudInTables() {
    int fastest = 0;
    for (const ExternalTimerType& t : ExternalTimers())
        fastest = std::max(fastest, t.Baud);
    return fastest;
}

// A stream of impulses on inputs 1 and 2, 3 s apart, as the timer type sends them.
std::string Stream(int type, int impulses, std::size_t& messageLength) {
    std::string bytes;
    for (int i = 0; i < impulses; ++i) {
        // Inputs alternate: i = 0 gives input 1 at 1000, i = 1 gives input 2 at 4000.
        TimerReading r{1 + i % 2, 1000 + i * 3000, type == TimerREI2 ? "12" : ""};
        if (type == TimerAlgeTdC4000) r = {ElapsedChannelBase + i % 1000, (i * 10) % 6000000, ""};
        // A type with no message for the reading adds nothing, which the count checks in the
        // benchmarks then report.
        bytes += TimerMessage(type, r).value_or("");
    }
    // The average length, rounded down; impulses must not be 0.
    messageLength = bytes.size() / static_cast<std::size_t>(impulses);
    return bytes;
}

void Decode(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    std::size_t length = 0;
    const std::string bytes = Stream(type, 1000, length);
    SerialTimerDecoder decoder(type);
    TimerFeed feed;
    for (auto _ : state) {
        // Emptied each time, so the check after the loop sees the readings of the last pass alone.
        feed.Readings.clear();
        feed.Echo.clear();
        decoder.Receive(bytes, feed);
        benchmark::DoNotOptimize(feed.Readings.data());
    }
    if (feed.Readings.size() != 1000) state.SkipWithError("the stream did not decode");
    const double processed = static_cast<double>(state.iterations()) * static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(processed));
    // kIsRate divides by the measured time: 960,000 bytes decoded in one second would show as 1000
    // times the line.
    state.counters["x_line_rate"] =
        benchmark::Counter(processed / FastestLineBytesPerSecond, benchmark::Counter::kIsRate);
    state.SetLabel(TimerTypeItems()[type]);
}

void DecodeAndQueue(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    std::size_t length = 0;
    const std::string bytes = Stream(type, 300, length); // under the ring's 400
    TimingDevice dev;
    RawTimerDataType raw;
    dev.RawData = &raw;
    dev.TimingData.Index = static_cast<int8_t>(type);
    dev.TimingData.Mapping = ExternalTimer(type).Mapping;
    dev.Showing = TimingScreen::SingleCourseScreen;
    int64_t impulses = 0;
    for (auto _ : state) {
        raw.Lines.clear();
        // Each pass starts with an empty queue, so the 300 impulses always fit.
        dev.TimeQueueClear();
        dev.TimerSerialRxChar(bytes);
        int32_t seq = 0, channel, ttime, stime;
        std::string bib;
        // Takes impulses off until none is left; the total must come to 300 for every iteration.
        while (dev.TimeAvailable(1, seq, channel, ttime, stime, bib))
            ++impulses;
    }
    if (impulses != 300 * static_cast<int64_t>(state.iterations())) state.SkipWithError("impulses were lost");
    state.SetItemsProcessed(impulses);
    // With messages of 20 bytes, for instance, the line could carry 960 / 20 = 48 impulses a
    // second.
    const double lineImpulsesPerSecond = FastestLineBytesPerSecond / static_cast<double>(length);
    state.counters["x_line_rate"] =
        benchmark::Counter(static_cast<double>(impulses) / lineImpulsesPerSecond, benchmark::Counter::kIsRate);
    state.SetLabel(TimerTypeItems()[type]);
}

// One type of each family.
void Families(benchmark::internal::Benchmark* b) {
    for (int type : {TimerTagCP520, TimerTagCP540, TimerTag650, TimerTag505, TimerAlgeS4, TimerAlgeComet, TimerAlgeS3,
                     TimerAlgeTdC8000Plus, TimerAlgeTdC4000, TimerAlgeTimy, TimerRaceTime2400, TimerREI2})
        b->Arg(type);
}

BENCHMARK(Decode)->Apply(Families);
BENCHMARK(DecodeAndQueue)->Apply([](benchmark::internal::Benchmark* b) {
    for (int type : {TimerTagCP520, TimerTagCP540, TimerAlgeS4, TimerAlgeTimy, TimerREI2})
        b->Arg(type);
});

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Added before the run, because the context is printed ahead of the results.
    benchmark::AddCustomContext("fastest line of the timer tables",
                                std::to_string(FastestBaudInTables()) + " baud = 960 bytes/s");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
