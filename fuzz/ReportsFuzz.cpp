// A race made from arbitrary bytes (pars, race-of-champions and high-school choices, competitors with their
// sex, age, discipline, teams, payment and runs), taken through the race file as a saved race is, then
// through every report command. A race the file takes builds every report without an exception, and the
// reports' sorting keeps the race's competitors and their runs.
#include "core/exchange/ReportCommands.h"
#include "core/files/Defaults.h"
#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "support/ScriptedPrompter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The input, a byte at a time; zeros once it is used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t Wide(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | Next();
        return v;
    }
    bool Left() const { return at_ < size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

constexpr int32_t Day = 86400000;

void MakeRace(RaceType& race, Bytes& in) {
    NewRace(race);
    race.HeaderPage.RaceDate = 20270110;
    for (int course = 1; course <= 2; ++course)
        race.Header.ParTime[course] = static_cast<int32_t>(in.Wide(3) % Day) / 10 * 10;
    const uint8_t flags = in.Next();
    race.HeaderPage.ROC = flags & 1;
    race.HeaderPage.HighSchool = flags >> 1 & 3;
    Defaults.NumInFamilyFriendsTeam = flags >> 3 & 7;
    Defaults.NumInResortTeam = flags >> 5 & 7;
    Defaults.HandicapAccuracy = in.Next() % 3;
    static const char* const teams[] = {"", "Red", "Blue", "Green"};
    static const char disciplines[] = "AST12345678";
    const int count = in.Next() % 48;
    for (int i = 1; i <= count && in.Left(); ++i) {
        CompType& c = race.Comps[++race.NumComps];
        const uint8_t b = in.Next();
        c.Bib = b & 0x80 ? std::string(1, static_cast<char>('A' + b % 26)) + std::to_string(i) : std::to_string(i);
        const uint8_t kind = in.Next();
        c.Sex = "MF x"[kind & 3];
        c.Discipline = disciplines[(kind >> 2) % 11];
        c.Age = in.Next() % 120;
        c.Paid = static_cast<int32_t>(in.Wide(3) % (MaxPaid + 1));
        const uint8_t t = in.Next();
        for (int k = 1; k <= 3; ++k)
            c.TeamName[k] = teams[t >> (2 * (k - 1)) & 3];
        c.ROCHC = static_cast<int32_t>(in.Wide(2)) - 32768;
        const int runs = in.Next() % 5;
        for (int n = 0; n < runs; ++n) {
            const uint8_t s = in.Next();
            const int course = s & 1 ? 2 : 1;
            RunType* run = GetRun(race, c, CountRuns(race, c, course) + 1, course);
            run->Status = std::array{RunFinished, RunFinished, RunDNF, RunDSQ, RunOnCourse}[(s >> 1) % 5];
            run->StartTOD = static_cast<int32_t>(in.Wide(4) % Day);
            if (run->Status != RunOnCourse) run->FinishTOD = static_cast<int32_t>(in.Wide(4) % Day);
        }
    }
}

// The competitors of the race by bib, each with the times of his runs: what no report may change.
std::vector<std::string> Roll(RaceType& race) {
    std::vector<std::string> roll;
    for (int i = 1; i <= race.NumComps; ++i) {
        CompType& c = race.Comps[i];
        std::string entry = c.Bib.str();
        for (int n = 1, total = TotalRuns(race, c); n <= total; ++n) {
            int course = 0, no = 0;
            const RunType* run = GetRunAny(race, c, n, course, no);
            entry += " " + std::to_string(course) + ":" + std::to_string(run->Status) + ":" +
                     std::to_string(run->StartTOD) + "-" + std::to_string(run->FinishTOD);
        }
        roll.push_back(entry);
    }
    std::sort(roll.begin(), roll.end());
    return roll;
}

struct State {
    ScriptedPrompter prompter;
    std::unique_ptr<RaceType> made = std::make_unique<RaceType>();
    std::unique_ptr<RaceType> race = std::make_unique<RaceType>();
    State() { Installed<Prompter>::Install(&prompter); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State state;
    Bytes in(data, size);
    Defaults = DefaultsType{};
    MakeRace(*state.made, in);
    RaceType& race = *state.race;
    if (!LoadRaceBytes(race, RaceFileBytes(*state.made), "fuzz.race", 1)) return 0;
    const std::vector<std::string> roll = Roll(race);
    for (int command = 0; command <= static_cast<int>(ReportCommand::RaceOfChampions); ++command) {
        state.prompter.Clear();
        state.prompter.Answer(MsgAnswer::OK);
        ReportBuffer report;
        try {
            RunReportCommand(race, static_cast<ReportCommand>(command), 1, race.NumComps, report, 1 + command % 3);
            report.FinishReport();
        } catch (...) {
            std::abort();
        }
        if (Roll(race) != roll) std::abort();
    }
    return 0;
}
