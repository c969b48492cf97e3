#pragma once
// The race, settings and header page that the report tests start from: emptied, with a fixed clock so
// that footers carry a known time stamp.

#include "core/files/SkiArea.h"
#include "core/seams/Clock.h"
#include "support/ManualClock.h"
#include "support/RaceFixture.h"

class ReportRaceTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        SkiArea = SkiAreaType{};
        Defaults.Course1Name = "Red";
        Defaults.Course2Name = "Blue";
        Race.HeaderPage.RaceDescription = "Saturday Cup";
        Race.HeaderPage.RaceDate = 20160123;
        Race.HeaderPage.Weather = "Sunny, cold";
    }

    // A course with a pacesetter and par time.
    static void SetPar(int course, const std::string& name, int32_t handicap, int32_t paceTime, int32_t par) {
        Race.Header.Pacesetter[course] = PacesetterType{"", name, handicap};
        Race.Header.PacesetterTime[course] = paceTime;
        Race.Header.ParTime[course] = par;
    }

    // A named competitor at the end of the race; its index.
    static int AddComp(const std::string& bib, const std::string& first, const std::string& last, int32_t age, char sex,
                       char discipline = 'A') {
        const int i = RaceFixture::AddComp(bib, sex, age, discipline);
        Race.Comps[i].FirstName = first;
        Race.Comps[i].LastName = last;
        return i;
    }

    ScopedClock clock; // 12/20/2015 10:00:00 AM
};
