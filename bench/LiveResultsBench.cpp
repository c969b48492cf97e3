// The live-results sender on a full race: the cost of a tick when nothing has changed, and the requests it
// makes while the service is down for ten minutes (a hand-set clock; every request fails at once).

#include "core/exchange/LiveResultsSender.h"
#include "core/files/Defaults.h"
#include "core/program/NewRace.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "support/LiveResultsFakes.h"
#include "support/ManualClock.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fills all MaxComps places, each competitor with one finished run on course 1. Run times are
// 41000 plus i % 9000, so competitor 1 starts at 36001000 and finishes at 36042001.
void FullRace() {
    NewRace(Race);
    Defaults = DefaultsType{};
    Race.HeaderPage = {};
    Race.Header.ParTime[1] = 40000;
    for (int i = 1; i <= MaxComps; ++i) {
        CompType& c = Race.Comps[i];
        Race.NumComps = i;
        c.Bib = std::to_string(i);
        c.FirstName = "Racer";
        c.LastName = "Number" + std::to_string(i);
        c.City = "Stowe";
        c.State = "VT";
        c.Sex = i % 2 ? 'M' : 'F';
        c.Age = 8 + i % 60;
        c.Discipline = 'A';
        RunType* run = GetRun(Race, c, 1, 1);
        run->Status = RunFinished;
        run->StartTOD = 36000000 + i * 1000;
        run->FinishTOD = run->StartTOD + 41000 + i % 9000;
    }
}

// Everything of the race acknowledged, as after a morning of sending.
void AllSent(RecordingLiveResultsTab& tab) {
    Race.Header.LTID = 501;
    Race.Header.LTsent = LTHeaderRecord(Race, tab.Source);
    Race.Header.LTOnCourseSent = "*=OC";
    for (int i = 1; i <= Race.NumComps; ++i) {
        CompType& c = Race.Comps[i];
        c.LTSent = LTCompRecord(c);
        c.LTRSent = LTResultRecord(Race, c, tab.Source.Course1Name, tab.Source.Course2Name);
    }
}

// The order of the set-up matters: the race and the tab's names must be in place before AllSent,
// which builds the sent records from them. A name changed afterwards would no longer match its
// record.
void BM_LiveResultsTick(benchmark::State& state) {
    ScopedClock clock;
    FullRace();
    PendingHttp http;
    ScopedInstall<HttpClient> httpInstall(http);
    RecordingLiveResultsTab tab;
    tab.Source.SkiAreaName = "Blue Hill";
    tab.Source.Course1Name = "Red";
    AllSent(tab);
    LiveResultsLink link(Race, tab);
    for (auto _ : state) {
        clock.Advance(1000);
        link.LTTimerTimer();
    }
    // Looked at once after the loop, so a request made in any of the ticks is noticed.
    if (!http.Urls.empty()) state.SkipWithError("a request went out although nothing changed");
}
BENCHMARK(BM_LiveResultsTick)->Unit(benchmark::kMicrosecond);

void BM_LiveResultsServiceDown(benchmark::State& state) {
    FullRace();
    int64_t afterFirstMinute = 0;
    for (auto _ : state) {
        ScopedClock clock;
        // The race is filled once and shared by all iterations, so the ID goes back to 0 for each
        // new link.
        Race.Header.LTID = 0;
        PendingHttp http;
        ScopedInstall<HttpClient> httpInstall(http);
        RecordingLiveResultsTab tab;
        LiveResultsLink link(Race, tab);
        int64_t firstMinute = 0;
        for (int second = 1; second <= 600; ++second) {
            clock.Advance(1000);
            link.LTTimerTimer();
            // Tests the list again after each failure, so a request opened in answer to one fails
            // within the same second too.
            while (!http.Open.empty())
                http.Fail();
            if (second == 60) firstMinute = static_cast<int64_t>(http.Urls.size());
        }
        afterFirstMinute = static_cast<int64_t>(http.Urls.size()) - firstMinute;
    }
    // The first minute is left out, and the other 540 seconds are nine minutes. With 10 requests
    // in the first minute and 100 in all, the figure is 90 / 9 = 10. It comes from the last
    // iteration.
    state.counters["requests_per_minute"] = static_cast<double>(afterFirstMinute) / 9.0;
}
BENCHMARK(BM_LiveResultsServiceDown)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
