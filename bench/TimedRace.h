#pragma once
// The race of the timing benchmarks: 1,500 competitors of both sexes and many ages; the first Finished of them
// have a finished first run, 30 s apart from 9:00, and the first SecondRuns of them a finished second run in
// the afternoon. The par time of course 1 is set.

#include "core/files/Defaults.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"

#include <string>

constexpr int32_t FirstStart = 9 * 3600000;

constexpr int32_t SecondRunsStart = 13 * 3600000;

inline void FillTimedRace(int Finished, int SecondRuns = 0) {
    NewRace(Race);
    Defaults = DefaultsType{};
    Race.HeaderPage = {};
    for (int i = 1; i <= MaxComps; ++i) {
        CompType& c = Race.Comps[i];
        c.Bib = std::to_string(i);
        c.FirstName = "Racer";
        c.LastName = "No" + std::to_string(i);
        c.City = "Aspen";
        c.State = "CO";
        c.Sex = i % 2 ? 'M' : 'F';
        c.Age = 6 + i % 70;
        c.Discipline = 'A';
        if (i > Finished) continue;
        RunType* run = GetRun(Race, c, 1, 1);
        run->Status = RunFinished;
        run->StartTOD = FirstStart + i * 30000;
        run->FinishTOD = run->StartTOD + 40000 + (i * 7919) % 30000;
        if (i > SecondRuns) continue;
        run = GetRun(Race, c, 2, 1);
        run->Status = RunFinished;
        run->StartTOD = SecondRunsStart + i * 10000;
        run->FinishTOD = run->StartTOD + 39000 + (i * 104729) % 30000;
    }
    Race.NumComps = MaxComps;
    Race.Header.ParTime[1] = 40000;
}
