#pragma once
// The race, settings and header page that the report tests start from: emptied, with a fixed clock so
// that footers carry a known time stamp.

#include "data/Clock.h"
#include "data/Defaults.h"
#include "data/HeaderPage.h"
#include "data/Race.h"
#include "data/TamselLib.h"

#include <gtest/gtest.h>

class ReportRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClock(&clock);
        NewRace(Race);
        Defaults = DefaultsType{};
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        HeaderPage.RaceDescription = "Saturday Cup";
        HeaderPage.RaceDate = 20160123;
        HeaderPage.Weather = "Sunny, cold";
    }
    void TearDown() override { SetClock(nullptr); }

    // A course with a pacesetter and par time.
    static void SetPar(int course, const std::string& name, int32_t handicap, int32_t paceTime, int32_t par) {
        Race.Header.Pacesetter[course] = PacesetterType{"", name, handicap};
        Race.Header.PacesetterTime[course] = paceTime;
        Race.Header.ParTime[course] = par;
    }

    ManualClock clock; // 12/20/2015 10:00:00 AM
};
