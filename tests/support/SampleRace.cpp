#include "support/SampleRace.h"

#include "core/files/Defaults.h"
#include "core/files/SkiArea.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A fixed sequence, so that every run builds the same race.
class Sequence {
public:
    int Next(int n) {
        state_ = (state_ * 1103515245u + 12345u) & 0x7fffffffu;
        return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
    }

private:
    uint32_t state_ = 20160123u;
};

const std::vector<std::string> FirstNames = {"Ann",   "Bo",  "Cy",   "Dana",    "Eli",  "Fay", "Gus",
                                             "Hanna", "Ivo", "Jo",   "Kai",     "Lena", "Max", "Nora",
                                             "Otto",  "Pia", "Quin", "Ren\xe9", "Sue",  "Tom"};
const std::vector<std::string> LastNames = {"Abbott", "Berg",   "Carver", "Dahl",        "Eriksen", "Frost",     "Gale",
                                            "Hale",   "Ingram", "Jansen", "Kowalski",    "Lund",    "M\xfcller", "Nash",
                                            "Olsen",  "Price",  "Quist",  "Ravensworth", "Stone",   "Tate"};
const std::vector<int32_t> Ages = {4, 9, 12, 14, 17, 22, 27, 33, 36, 44, 48, 53, 58, 64, 69, 75, 82, 91};
const std::vector<std::string> Teams = {"Hill Runners", "Powder Hounds", "", "Ridge Club"};
const std::vector<std::string> Cities = {"Aspen", "Vail", "Breckenridge", "Denver"};
const std::vector<std::string> Qualifying = {"Gold", "Silver", "Bronze", ""};
// Resort teams, schools (the ski-club team) and entry money follow the competitor's number, so that adding
// them left every earlier field of the race as it was.
const std::vector<std::string> Resorts = {"Summit Shop", "Base Lodge", "", "Peak Sports", "Base Lodge"};
const std::vector<std::string> Schools = {"Aspen High", "Vail Prep",   "Summit HS", "Aspen High",
                                          "Vail Prep",  "Lake County", "",          "Summit HS"};
const std::vector<int32_t> Payments = {2500, 2500, 1000, 0, 4000, 2500, 1500};

constexpr int32_t Start = 36000000; // 10:00
constexpr int32_t Par1 = 40590;

int runsUsed = 0;

// A full race holds more runs than the pool: the last competitors then get fewer.
void Run(CompType& c, int course, int32_t status, int32_t ms) {
    if (runsUsed == MaxRuns) return;
    ++runsUsed;
    RunType* run = GetRun(Race, c, CountRuns(Race, c, course) + 1, course);
    run->Status = status;
    run->StartTOD = Start;
    run->FinishTOD = status == RunFinished || status == RunDSQ ? Start + ms : 0;
}

// A time some percent over par, with hundredths that vary.
int32_t Slower(Sequence& s, int32_t par, int minPercent, int maxPercent) {
    const int percent = minPercent + s.Next(maxPercent - minPercent + 1);
    return par + par / 100 * percent + s.Next(100) * 10;
}

void Runs(Sequence& s, CompType& c, int index) {
    switch (index % 17) {
    case 3: // did not start
        return;
    case 5: // did not finish the first run, finished the second
        Run(c, 1, RunDNF, 0);
        Run(c, 1, RunFinished, Slower(s, Par1, 5, 60));
        return;
    case 8: // disqualified on course 1, finished course 2
        Run(c, 1, RunDSQ, Slower(s, Par1, 2, 30));
        Run(c, 2, RunFinished, Slower(s, 44000, 5, 40));
        return;
    case 11: // course 2 first in the list, then two on course 1
        Run(c, 2, RunFinished, Slower(s, 44000, 0, 30));
        Run(c, 1, RunFinished, Slower(s, Par1, 3, 50));
        Run(c, 1, RunFinished, Slower(s, Par1, 3, 50));
        return;
    case 13: // three runs on course 1, the last two equal, one on course 2
    {
        const int32_t t = Slower(s, Par1, 4, 20);
        Run(c, 1, RunFinished, t + 1230);
        Run(c, 1, RunFinished, t);
        Run(c, 1, RunFinished, t);
        Run(c, 2, RunFinished, Slower(s, 44000, 0, 10));
        return;
    }
    case 15: // still on course after a finished run
        Run(c, 1, RunFinished, Slower(s, Par1, 10, 90));
        Run(c, 1, RunOnCourse, 0);
        return;
    default:
        Run(c, 1, RunFinished, Slower(s, Par1, 0, 120));
        Run(c, 1, RunFinished, Slower(s, Par1, 0, 120));
        if (index % 3 == 0) Run(c, 2, RunFinished, Slower(s, 44000, 0, 60));
    }
}

} // namespace

void LoadSampleRace(int Count) {
    NewRace(Race);
    Defaults.Course1Name = "Red";
    Defaults.Course2Name = "Blue";
    SkiArea.Name = "Alpine Test Area";
    SkiArea.Number = 37;
    Race.HeaderPage.RaceDescription = "Saturday Cup";
    Race.HeaderPage.RaceDate = 20160123;
    Race.HeaderPage.Weather = "Sunny, -5 C, packed powder";
    Race.HeaderPage.SlalomRight = true;
    Race.Header.Pacesetter[1] = PacesetterType{"P1", "Pat Pace", 1250};
    Race.Header.PacesetterTime[1] = 45670;
    Race.Header.ParTime[1] = Par1;
    // Course 2 was raced, but its pacesetter never finished: no par time.
    Race.Header.Pacesetter[2] = PacesetterType{"P2", "Lee Lane", 800};

    runsUsed = 0;
    Sequence s;
    for (int i = 1; i <= Count; ++i) {
        CompType& c = Race.Comps[i];
        c.Bib = std::to_string(i);
        c.FirstName = FirstNames[static_cast<std::size_t>(s.Next(static_cast<int>(FirstNames.size())))];
        c.LastName = LastNames[static_cast<std::size_t>(s.Next(static_cast<int>(LastNames.size())))];
        if (i % 9 == 4) c.Initial = 'J';
        c.Age = i % 23 == 7 ? 0 : Ages[static_cast<std::size_t>(s.Next(static_cast<int>(Ages.size())))];
        c.Sex = i % 29 == 12 ? ' ' : (s.Next(2) == 0 ? 'F' : 'M');
        c.Discipline = i % 7 == 2 ? 'S' : i % 13 == 6 ? 'T' : i % 19 == 9 ? '3' : 'A';
        c.City = Cities[static_cast<std::size_t>(i % 4)];
        c.State = "CO";
        c.TeamName[1] = Teams[static_cast<std::size_t>(s.Next(static_cast<int>(Teams.size())))];
        c.Misc[1] = Qualifying[static_cast<std::size_t>(i % 4)];
        c.ROCHC = i % 5 == 0 ? 0 : s.Next(12000);
        c.TeamName[2] = Resorts[static_cast<std::size_t>(i % 5)];
        c.TeamName[3] = Schools[static_cast<std::size_t>(i % 8)];
        c.Paid = Payments[static_cast<std::size_t>(i % 7)];
        c.Country = i % 9 == 1 ? "M" : "USA";
        Runs(s, c, i);
    }
    // Times that need every digit: ten minutes on a first run, an hour left running on course 2.
    if (Count >= 20) {
        Race.Runs[Race.Comps[10].FirstRun].FinishTOD = Start + 612340;
        CompType& late = Race.Comps[20];
        Run(late, 2, RunFinished, 3605120);
    }
    Race.NumComps = Count;
}
