// Arbitrary bytes as a timing system's result file, imported into a small race with few free runs. Nothing may
// throw out of the import. A refused file leaves the race as it was. An accepted one stores each result as a
// run of its line, with the line's status and time; importing the bytes again adds nothing; and after the race
// went through its file, the runs keep their lines and a further import adds only the forerunner and
// pacesetter results, whose temporary slots the file does not hold.
#include "core/exchange/TimingResultImport.h"
#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/race/Race.h"
#include "core/race/RunPool.h"
#include "support/ScriptedPrompter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* FileIdentity = "/results/run1.txt";

struct State {
    ScriptedPrompter prompter;
    std::unique_ptr<RaceType> start = std::make_unique<RaceType>();
    std::unique_ptr<RaceType> before = std::make_unique<RaceType>();
    std::unique_ptr<RaceType> loaded = std::make_unique<RaceType>();

    State() {
        Installed<Prompter>::Install(&prompter);
        NewRace(Race);
        for (int i = 1; i <= 3; ++i) {
            CompType& c = Race.Comps[++Race.NumComps];
            c.Bib = std::to_string(i);
            RunType* run = GetRun(Race, c, 1, 1);
            run->Status = RunFinished;
            run->StartTOD = 1;
            run->FinishTOD = 40001;
        }
        // Runs of other competitors fill the pool but for a few.
        for (int i = 4; i <= MaxRuns - 12; ++i)
            Race.Runs[i].Status = RunFinished;
        *start = Race;
    }
};

bool Parse(const RaceType& race, const std::string& text, std::vector<TimingResultLine>& results) {
    std::istringstream in(text);
    int badLine = 0;
    std::string problem;
    return ParseTimingResults(in, FileIdentity, RoomForTimingResults(race), results, badLine, problem);
}

// Reads and adds the file as the menu command does.
bool Import(RaceType& race, const std::string& text, std::vector<TimingResultLine>& results,
            TimingResultCounts& counts) {
    int badLine = 0;
    std::string problem;
    return Parse(race, text, results) && AddTimingResults(race, results, counts, badLine, problem);
}

void CheckStored(RaceType& race, const std::vector<TimingResultLine>& results) {
    std::unordered_map<uint64_t, const RunType*> byLine;
    for (int i = 1; i <= MaxRuns; ++i)
        if (race.Runs[i].Status != RunFree && race.Runs[i].ImportedLine != 0)
            byLine.emplace(race.Runs[i].ImportedLine, &race.Runs[i]);
    for (const TimingResultLine& result : results) {
        auto it = byLine.find(result.Identity);
        if (it == byLine.end()) std::abort();
        const RunType& run = *it->second;
        if (run.Course != 1 || run.Status != (result.DNF ? RunDNF : RunFinished)) std::abort();
        if (!result.DNF && RunElapsedTime(run) != result.Hundredths * 10) std::abort();
    }
}

// The imported lines of each competitor's runs, in order.
std::vector<uint64_t> ImportedLines(RaceType& race) {
    std::vector<uint64_t> lines;
    for (int c = 1; c <= race.NumComps; ++c)
        ForEachRun(race, race.Comps[c], [&lines](const RunType& run) { lines.push_back(run.ImportedLine); });
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State state;
    static bool changed = false; // the race is no longer the one the inputs start from
    const std::string text(reinterpret_cast<const char*>(data), size);
    state.prompter.Clear();
    if (changed) Race = *state.start;
    changed = false;

    // Reading changes nothing, and a file without results gives nothing to add; most inputs stop there.
    std::vector<TimingResultLine> results;
    if (!Parse(Race, text, results) || results.empty()) return 0;
    changed = true;
    TimingResultCounts counts;
    int badLine = 0;
    std::string problem;
    if (!AddTimingResults(Race, results, counts, badLine, problem)) {
        if (!(Race == *state.start)) std::abort();
        return 0;
    }
    if (counts.Existing + counts.Added + counts.Temporary + counts.AlreadyIn != static_cast<int>(results.size()))
        std::abort();
    CheckStored(Race, results);

    *state.before = Race;
    std::vector<TimingResultLine> again;
    if (!Import(Race, text, again, counts) || counts.AlreadyIn != static_cast<int>(results.size()) ||
        !(Race == *state.before))
        std::abort();

    *state.loaded = *state.start;
    EmptyRace(*state.loaded);
    if (!LoadRaceBytes(*state.loaded, RaceFileBytes(Race), "fuzz.race", 1)) std::abort();
    if (ImportedLines(*state.loaded) != ImportedLines(Race)) std::abort();
    int regular = 0;
    for (const TimingResultLine& result : results)
        regular += IsTempBib(result.Bib) ? 0 : 1;
    if (!Import(*state.loaded, text, again, counts) || counts.AlreadyIn != regular) std::abort();
    return 0;
}
