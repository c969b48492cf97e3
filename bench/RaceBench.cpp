// A full race (1,500 competitors, 3,000 runs on two courses): scoring it, sorting it by every key, and finding
// every competitor by bib.

#include "core/files/Defaults.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Places.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/Sort.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Measures scoring, sorting and bib lookup on the global Race, which each benchmark first fills
// through BuildFullRace from a fixed seed, so repeated calls work on the same data. BuildFullRace
// also copies the competitor array into FullRaceOrder. SortWholeRace puts that copy back before
// each timed sort, since a sort would otherwise start from the result of the one before.
// RegisterAll adds the benchmarks at run time, so main must call it before the library runs them.
std::vector<CompType> FullRaceOrder;

// Resets Race, Defaults and the header page first, so settings left by an earlier benchmark don't
// reach this one. The library may call a benchmark function several times while it looks for an
// iteration count, and each call rebuilds the race here, outside the timed loop.
void BuildFullRace() {
    NewRace(Race);
    Defaults = DefaultsType{};
    Race.HeaderPage = {};
    std::mt19937 rnd(1500);
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    const char* lastNames[] = {"Smith", "Jones", "de Vries", "Novak", "Garcia", "Olsen", "Brown", "Zimmer"};
    const char* teams[] = {"Blue Ridge", "Summit", "Valley", "North Face", ""};
    const char disciplines[] = {'A', 'A', 'A', 'A', 'S', 'T', '1', '4'};

    Race.Header.Pacesetter[1] = {"1001", "Ann Pace", 1250};
    Race.Header.PacesetterTime[1] = 45670;
    Race.Header.Pacesetter[2] = {"1002", "Bo Pace", 800};
    Race.Header.PacesetterTime[2] = 44100;
    SetParTimes(Race);

    std::vector<int> bibs(MaxComps);
    for (int i = 0; i < MaxComps; ++i)
        bibs[i] = i + 1;
    // Bibs are the numbers 1 to MaxComps in mixed order, so each is unique and doesn't follow from
    // the competitor's position.
    std::shuffle(bibs.begin(), bibs.end(), rnd);
    const int32_t states[] = {RunFinished, RunFinished, RunFinished, RunFinished, RunFinished, RunDNF, RunDSQ};
    for (int i = 1; i <= MaxComps; ++i) {
        CompType& c = Race.Comps[i];
        Race.NumComps = i;
        c.Bib = std::to_string(bibs[i - 1]);
        c.FirstName = "Racer";
        c.LastName = std::string(lastNames[pick(8)]) + std::to_string(pick(300));
        c.Sex = pick(2) ? 'M' : 'F';
        c.Age = 3 + pick(80);
        c.Discipline = disciplines[pick(8)];
        c.Paid = pick(5) * 1000;
        for (int k = 1; k <= 3; ++k) {
            c.TeamName[k] = teams[pick(5)];
            c.Misc[k] = teams[pick(5)];
        }
        c.ROCHC = pick(20) * 500 - 2000;
        // Three in four competitors get 0. The others get a multiple of 10 from 80000 to 99990: a
        // pick of 12347 becomes 12340 and gives 92340.
        c.TwoRunTime = pick(4) ? 0 : 80000 + pick(20000) / 10 * 10;
        for (int r = 0; r < 2; ++r) {
            const int course = 1 + pick(2);
            // Asks for the next run number on the drawn course. If both draws give course 1, the
            // competitor gets runs 1 and 2 there and none on course 2.
            RunType* run = GetRun(Race, c, CountRuns(Race, c, course) + 1, course);
            run->Status = states[pick(7)];
            run->StartTOD = 36000000 + pick(3600000);
            run->FinishTOD = run->StartTOD + 38000 + pick(40000);
        }
    }
    // Copies the whole array, with the element at index 0 that the 1-based loops skip, so
    // positions still match when RestoreOrder copies it back.
    FullRaceOrder.assign(Race.Comps.begin(), Race.Comps.end());
}

void RestoreOrder() {
    std::copy(FullRaceOrder.begin(), FullRaceOrder.end(), Race.Comps.begin());
}

void ScoreWholeRace(benchmark::State& state) {
    BuildFullRace();
    for (auto _ : state) {
        SetParTimes(Race);
        // Every result goes into one sum that ends in DoNotOptimize, so the compiler can't drop
        // the scoring calls as unused.
        int64_t sum = 0;
        for (int i = 1; i <= Race.NumComps; ++i) {
            CompType& c = Race.Comps[i];
            for (int course = 1; course <= 2; ++course)
                for (int n = 1, runs = CountRuns(Race, c, course); n <= runs; ++n)
                    sum += RunHandicap(Race, c, n, course) + RunMedalLetter(Race, c, n, course);
            int bestCourse = 0;
            int32_t time = 0, handicap = 0;
            char medal = 0;
            BestRun(Race, c, bestCourse, time, handicap, medal);
            sum += time + handicap + CompPoints(Race, c) + AgeGroup(c);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Race.NumComps);
}

void SortWholeRace(benchmark::State& state, std::function<void(RaceType&, int, int, bool)> sort, bool ascending) {
    BuildFullRace();
    for (auto _ : state) {
        // Putting 1,500 competitors back copies all their strings, so it is kept out of the
        // measured time.
        state.PauseTiming();
        RestoreOrder();
        state.ResumeTiming();
        sort(Race, 1, Race.NumComps, ascending);
        benchmark::ClobberMemory();
    }
}

void FindEveryBib(benchmark::State& state) {
    BuildFullRace();
    std::vector<std::string> bibs;
    for (int i = 1; i <= Race.NumComps; ++i)
        bibs.push_back(Race.Comps[i].Bib);
    for (auto _ : state) {
        int64_t found = 0;
        for (const std::string& bib : bibs) {
            int index = 0;
            found += FindCompByBib(Race, bib, index) ? index : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bibs.size()));
}

void RegisterAll() {
    benchmark::RegisterBenchmark("ScoreWholeRace", ScoreWholeRace)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FindCompByBibEveryBib", FindEveryBib)->Unit(benchmark::kMicrosecond);
    // All entries share one signature, so the lambdas fix the team or misc column, or drop the
    // direction. Of the 26 entries 24 run both ways and two only once, which gives 50 sort
    // benchmarks.
    const std::pair<const char*, std::function<void(RaceType&, int, int, bool)>> sorts[] = {
        {"Bib", SortByBib},
        {"LastName", SortByLastName},
        {"Team1", [](RaceType& r, int f, int l, bool a) { SortByTeam(r, 1, f, l, a); }},
        {"Team2", [](RaceType& r, int f, int l, bool a) { SortByTeam(r, 2, f, l, a); }},
        {"Team3", [](RaceType& r, int f, int l, bool a) { SortByTeam(r, 3, f, l, a); }},
        {"Misc1", [](RaceType& r, int f, int l, bool a) { SortByMisc(r, 1, f, l, a); }},
        {"Sex", SortBySex},
        {"Age", SortByAge},
        {"Paid", SortByPaid},
        {"AgeGroup", SortByAgeGroup},
        {"Discipline", SortByDiscipline},
        {"BestHandicap", SortByBestHandicap},
        {"CombinedBestEachCourse", SortByCombinedBestEachCourse},
        {"Points", SortByPoints},
        {"RunCount", SortByRunCount},
        {"Random", [](RaceType& r, int f, int l, bool) { SortRandom(r, f, l); }},
        {"BestTime", SortByBestTime},
        {"CombinedSingleCourse", SortByCombinedSingleCourse},
        {"Place", SortByPlace},
        {"NumberOfRuns", SortByNumberOfRuns},
        {"FirstRunCourse", SortByFirstRunCourse},
        {"CombinedEitherCourse", SortByCombinedEitherCourse},
        {"ROCHandicap", SortByROCHandicap},
        {"ROCAdjustedTime", SortByROCAdjustedTime},
        {"ROCGroup", SortByROCGroup},
        {"Reverse", [](RaceType& r, int f, int l, bool) { ReverseCompOrder(r, f, l); }},
    };
    for (const auto& [name, sort] : sorts)
        for (bool ascending : {true, false}) {
            // name is a const char*, and == between two of those compares addresses. The
            // std::string makes it a comparison of text.
            const std::string kind = name;
            if (!ascending && (kind == "Random" || kind == "Reverse")) continue; // they have no direction
            benchmark::RegisterBenchmark((std::string("Sort/") + name + (ascending ? "/up" : "/down")).c_str(),
                                         SortWholeRace, sort, ascending)
                ->Unit(benchmark::kMicrosecond);
        }
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the arguments it knows, so one that is left over, such as a mistyped
    // option, ends the program with 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
