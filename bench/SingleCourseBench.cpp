// Single-course timing in a race of 1,500 competitors who all have a first run: from the poll tick taking one
// impulse off the queue to the run written (a start) or finished and scored (a finish), measured up to the
// timing-log line that records it; and the whole tick, which goes on to refill the on-course and finished
// lists as the screen shows them. Figures in microseconds.

#include "TimedRace.h"
#include "core/files/Defaults.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/timing/SingleCourseTiming.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "support/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// The paged log, noting when the line that records the run arrives.
class StampingLog : public TimingLogWriter {
public:
    void AddToLog(const std::string& s) override {
        ::AddToLog(s, true);
        if (s.rfind("St  ", 0) == 0 || s.rfind("Elapsed bib", 0) == 0) Recorded = std::chrono::steady_clock::now();
    }
    SteadyTime Recorded;
};

struct Timing {
    Timing() {
        FillTimedRace(MaxComps);
        TimingLog.ClearLog("");
        device.TimingData.Delay[1][1] = 0;
        device.TimingData.Delay[1][2] = 0;
        TimingScreenSeams seams;
        seams.Device = &device;
        model = std::make_unique<SingleCourseTiming>(Race, seams);
        model->FormShow();
        // A full finished list, as in the middle of a race.
        for (int i = 1; i < MaxFinishedRows; ++i)
            model->AddToFinished(std::to_string(i), 1);
    }
    ~Timing() { model->FormClose(); }

    struct TickTimes {
        double Recorded; // the run written, and scored for a finish
        double Whole;    // the lists refilled too
    };
    // One tick with one impulse waiting.
    TickTimes Tick(int input, int32_t tod) {
        device.Queue.Put(input, tod, tod, "", 0);
        const SteadyTime begin = std::chrono::steady_clock::now();
        model->SingleCourseTimerTimer();
        const SteadyTime end = std::chrono::steady_clock::now();
        return {Micro(log.Recorded - begin), Micro(end - begin)};
    }
    static double Micro(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    }

    ScopedPrompter prompter;
    StampingLog log;
    ScopedInstall<TimingLogWriter> logInstall{log};
    TimingDevice device;
    std::unique_ptr<SingleCourseTiming> model;
};

// The second run of competitor i, on course and then finished; taken away again so the pool never fills.
template <typename Measure> void SecondRuns(benchmark::State& state, Measure measure) {
    Timing t;
    int i = 0;
    int32_t tod = 11 * 3600000;
    for (auto _ : state) {
        i = i % MaxComps + 1;
        const std::string bib = std::to_string(i);
        t.model->StartGrid().SetBib(1, bib);
        t.model->StartGridExit();
        tod += 60000;
        state.SetIterationTime(measure(t, tod) / 1e6);
        DeleteRun(Race, Race.Comps[i], 2, 1);
        if (TimingLog.NumberPages() > 200) TimingLog.ClearLog("");
    }
    state.counters["competitors"] = Race.NumComps;
}

template <bool Whole> double Start(Timing& t, int32_t tod) {
    Timing::TickTimes times = t.Tick(1, tod);
    t.model->RemoveFromOnCourse(t.model->OnCourseGrid().Bib(7));
    return Whole ? times.Whole : times.Recorded;
}

template <bool Whole> double Finish(Timing& t, int32_t tod) {
    t.Tick(1, tod);
    Timing::TickTimes times = t.Tick(2, tod + 45678);
    return Whole ? times.Whole : times.Recorded;
}

void BM_StartImpulseToRunWritten(benchmark::State& state) {
    SecondRuns(state, Start<false>);
}
void BM_StartImpulseWholeTick(benchmark::State& state) {
    SecondRuns(state, Start<true>);
}
void BM_FinishImpulseToRunScored(benchmark::State& state) {
    SecondRuns(state, Finish<false>);
}
void BM_FinishImpulseWholeTick(benchmark::State& state) {
    SecondRuns(state, Finish<true>);
}

} // namespace

BENCHMARK(BM_StartImpulseToRunWritten)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartImpulseWholeTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishImpulseToRunScored)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishImpulseWholeTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
