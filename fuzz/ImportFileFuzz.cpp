// Arbitrary bytes as an import file: the encoding check, the split into records, and both imports into a small
// race. Nothing may throw out of the imports; a quoted field must read back as it was written; the race keeps
// its limits whatever the file holds.
#include "core/exchange/ColumnMappedImport.h"
#include "core/exchange/CompetitorImport.h"
#include "core/exchange/DelimitedText.h"
#include "core/exchange/FixedColumnImport.h"
#include "core/program/NewRace.h"
#include "core/race/RunPool.h"
#include "support/ScriptedPrompter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void CheckQuotedRoundTrip(const std::vector<DelimitedRecord>& records, char separator) {
    for (const DelimitedRecord& record : records) {
        std::string line;
        for (std::size_t i = 0; i < record.Fields.size(); ++i)
            line += (i ? std::string(1, separator) : std::string()) + DelimitedValue(record.Fields[i], separator, true);
        const auto back = SplitDelimitedText(line, separator, 500);
        if (record.Fields.empty()) continue;
        if (back.size() != 1 || back[0].Fields != record.Fields) std::abort();
    }
}

void CheckRace(const RaceType& race) {
    if (race.NumComps < 0 || race.NumComps > MaxComps) std::abort();
    for (int i = 1; i <= race.NumComps; ++i)
        if (race.Comps[i].Bib.size() > 8 || race.Comps[i].LastName.str().find('<') != std::string::npos) std::abort();
}

RaceType& SmallRace() {
    static auto race = std::make_unique<RaceType>();
    NewRace(*race);
    for (int i = 1; i <= 3; ++i) {
        CompType& c = race->Comps[++race->NumComps];
        c.Bib = std::to_string(i);
        RunType* run = GetRun(*race, c, 1, 1);
        run->Status = RunFinished;
        run->StartTOD = 1;
        run->FinishTOD = 40001;
    }
    return *race;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedPrompter prompter;
    static ScopedInstall<Prompter> install(prompter);
    prompter.Clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    const char separator = size > 0 && data[0] % 2 ? TabSeparator : CommaSeparator;
    std::string problem;
    if (!Windows1252Text(text, problem)) return 0;
    const auto records = SplitDelimitedText(text, separator, ImportCountMaxFields);
    for (const DelimitedRecord& record : records)
        if (record.Fields.size() > ImportCountMaxFields) std::abort();
    CheckQuotedRoundTrip(records, separator);

    // The first byte also picks the import: each of the three duplicate choices of the mapped one, or the
    // fixed-column one.
    const int which = size > 0 ? data[0] / 2 % 4 : 0;
    int badLine = 0;
    RaceType& race = SmallRace();
    if (which < 3) {
        MappedImportPlan plan;
        plan.Uses = ImportColumnUses("Red", "Blue");
        plan.Course1Name = "Red";
        plan.Course2Name = "Blue";
        plan.RaceDate = 20160123;
        plan.Overwrite = which;
        MappedImportCounts counts;
        ApplyMappedImport(race, plan, records, counts, badLine, problem);
    } else {
        prompter.Answer(MsgAnswer::OK);
        int added = 0;
        ApplyFixedImport(race, FixedImportChoice{}, records, 20160123, added, badLine, problem);
    }
    CheckRace(race);
    return 0;
}
