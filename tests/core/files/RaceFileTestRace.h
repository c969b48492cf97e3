#pragma once
// Races for the race-file tests, the fuzz target and the benchmark: a small one that the golden files hold
// and a full one with every field, run kind and a log of many pages.

#include "core/files/Defaults.h"
#include "core/files/SettingsFile.h"
#include "core/files/SkiArea.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RawTimerData.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/timing/TimingLog.h"

#include <string>

namespace race_file_test {

// Appends a run: its number is one more than the runs the competitor already has on that course,
// so the order of the calls is the order of the runs. Times are milliseconds since midnight, such
// as 36000000 for 10:00:00.000, and 0 is passed for a time the run does not have. GetRun must have
// room for the new run, since its result is used directly.
inline void SetRun(CompType& c, int course, int32_t status, int32_t start, int32_t finish) {
    RunType& run = *GetRun(Race, c, CountRuns(Race, c, course) + 1, course);
    run.Status = status;
    run.StartTOD = start;
    run.FinishTOD = finish;
}

// The installation and settings every race-file test starts from.
inline void ResetInstallation() {
    DefaultDefaults(Defaults);
    SkiArea = SkiAreaType{"Alpine Test Area", 37, "2"};
    Race.HeaderPage = RaceHeaderPageType{};
    NewRace(Race);
}

// The race of the golden files tests/fixtures/racefile/small-race.*.
inline void BuildSmallRace() {
    RaceHeaderPageType& p = Race.HeaderPage;
    p.RaceDate = 20160105;
    p.RaceDescription = "Sat. GS #2";
    p.Weather = "Sunny, -5";
    p.HighSchool = 1;
    p.SeriesName = "Cup";
    p.SeriesMethod = 2;
    p.SeriesDual = true;
    p.NumberRacesThatCount = 5;
    p.RaceComments = "Windy top";
    p.SlalomLeft = true;
    p.LTSend = true;
    HeaderType& h = Race.Header;
    h.LTID = 4711;
    h.LTsent = "s1";
    h.PacesetterNum[1] = 3;
    h.Pacesetter[1] = {"1234", "Ann Smith", 512};
    h.PacesetterTime[1] = 45670;
    SetParTimes(Race);

    Race.NumComps = 2;
    CompType& c = Race.Comps[1];
    c.Bib = "12";
    c.ID = "A77";
    c.LastName = "Smith";
    c.FirstName = "Bob";
    c.Initial = 'J';
    c.Address = "1 Main St";
    c.Zip = "80424";
    c.City = "Breck";
    c.State = "CO";
    c.Country = "US";
    c.EMail = "bob@example.org";
    c.Birthdate = 19800412;
    c.Age = 35;
    c.Sex = 'M';
    c.Discipline = 'A';
    c.Paid = 2500;
    c.TeamName[1] = "Team One";
    c.Misc[2] = "m2";
    c.ChipIDs[1] = "123";
    c.ChipIDs[4] = "C4";
    c.LTID = "77";
    c.LTRSent = "r";
    SetRun(c, 1, RunFinished, 36000000, 36052340);
    SetRun(c, 1, RunDNF, 0, 0);
    SetRun(c, 2, RunOnCourse, 36100000, 0);
    Race.Comps[2].Bib = "13";

    AddToLog("Start bib 12", false);
    AddToLog("Finish bib 12  52.34", false);
    AddToLog("a < b", false);
    Race.RawTimerData.Lines = {"R 1 10:00:00.000", "<raw>"};
}

// 1,500 competitors with every field, 3,000 runs of every kind and a log of Pages pages. The race-of-champions
// handicap is kept only by a race-of-champions race.
inline void BuildFullRace(int pages = 40, bool raceOfChampions = false) {
    BuildSmallRace();
    Race.HeaderPage.ROC = raceOfChampions;
    HeaderType& h = Race.Header;
    h.PacesetterNum[2] = 7;
    h.Pacesetter[2] = {"P-7", "Carl Dee", -150};
    h.PacesetterTime[2] = 51230;
    h.LTOnCourseSent = "on course";
    SetParTimes(Race);
    ClearRawTimerData(Race.RawTimerData);
    ClearTimingLog();
    Race.Runs.Fill(RunType{});
    for (int i = 1; i <= MaxComps; ++i) {
        CompType& c = Race.Comps[i];
        c = CompType{};
        std::string n = std::to_string(i);
        c.Bib = n;
        c.ID = "ID" + n;
        c.FirstName = "First" + n;
        c.LastName = "Last\xE9" + n;
        c.Initial = static_cast<char>('A' + i % 26);
        c.Address = n + " Long Road, Apartment 4";
        c.City = "City" + n;
        c.State = "CO";
        c.Zip = "8" + n;
        c.Country = "USA";
        c.EMail = "racer" + n + "@example.org";
        c.Birthdate = 19500101 + (i % 50) * 10000;
        c.Age = 10 + i % 60;
        c.Sex = i % 2 ? 'M' : 'F';
        c.Discipline = "AST1"[i % 4];
        c.Paid = 1000 + i;
        for (int t = 1; t <= 3; ++t) {
            c.TeamName[t] = "Team " + std::to_string(t) + "-" + std::to_string(i % 17);
            c.Misc[t] = "Misc " + std::to_string(t * i);
        }
        for (int k = 1; k <= 4; ++k)
            c.ChipIDs[k] = std::to_string(900000 + i * 4 + k);
        c.LTID = "LT" + n;
        c.LTSent = "sent " + n;
        c.LTRSent = "rsent " + n;
        c.ROCHC = raceOfChampions ? i * 10 : 0;
        Race.NumComps = i;
        int32_t start = 36000000 + i * 1000;
        switch (i % 4) {
        case 0:
            SetRun(c, 1, RunFinished, start, start + 45000 + i);
            SetRun(c, 2, RunDSQ, 0, 0);
            break;
        case 1:
            SetRun(c, 1, RunFinished, start, start + 50000 + i);
            SetRun(c, 1, RunFinished, start + 600000, start + 650000 + i);
            break;
        case 2:
            SetRun(c, 2, RunDNF, 0, 0);
            SetRun(c, 1, RunOnCourse, start, 0);
            break;
        default:
            SetRun(c, 1, RunFinished, start, start + 47000);
            SetRun(c, 2, RunFinished, start + 300000, start + 349990);
        }
    }
    for (int line = 1; line <= pages * LogPageLines - 10; ++line)
        AddToLog("10:" + std::to_string(line % 60) + ":00.00  Finish  bib " + std::to_string(line % MaxComps + 1) +
                     "   45.12",
                 false);
    for (int line = 1; line <= 400; ++line)
        Race.RawTimerData.Lines.push_back("0" + std::to_string(line) + " C1 10:00:" + std::to_string(line % 60) +
                                          ".123");
}

} // namespace race_file_test
