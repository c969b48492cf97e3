#pragma once
// A fresh race for each test, and short ways to put competitors and runs into it.

#include "core/files/Defaults.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NewRace(Race);
        Defaults = DefaultsType{};
        Race.HeaderPage = {};
    }

    // Appends a competitor and gives its index.
    static int AddComp(const std::string& Bib, char Sex = 'M', int32_t Age = 30, char Discipline = 'A') {
        const int i = ++Race.NumComps;
        CompType& c = Race.Comps[i];
        c.Bib = Bib;
        c.Sex = Sex;
        c.Age = Age;
        c.Discipline = Discipline;
        return i;
    }

    // Appends a run on the course that started at 10:00 and, when Time is not 0, finished Time ms later.
    static void AddRun(int Comp, int Course, int32_t Status, int32_t Time) {
        CompType& c = Race.Comps[Comp];
        RunType* run = GetRun(Race, c, CountRuns(Race, c, Course) + 1, Course);
        run->Status = Status;
        run->StartTOD = StartOfRuns;
        run->FinishTOD = Time != 0 ? StartOfRuns + Time : 0;
    }

    static void SetPars(int32_t Course1, int32_t Course2) {
        Race.Header.ParTime[1] = Course1;
        Race.Header.ParTime[2] = Course2;
    }

    static constexpr int32_t StartOfRuns = 36000000;
};
