// Arbitrary bytes as what an operator types into the competitor editor: each field chosen by a byte gets the
// text up to the next line feed, entered, edited and left as the window does. The first byte says whether a
// competitor of the race is edited or a new one entered, and whether the race is a race of champions. A competitor the
// editor refuses to store is left as it was; one it stores reads back the same from the race file.
#include "StoredCompetitor.h"
#include "core/competitors/CompEditorModel.h"
#include "core/program/NewRace.h"
#include "core/race/RunPool.h"
#include "support/ScriptedPrompter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

EditField FieldOf(uint8_t b) {
    const int n = b % (static_cast<int>(EditField::ROCHC) + 2);
    return n > static_cast<int>(EditField::ROCHC) ? EditField::Country : static_cast<EditField>(n);
}

struct State {
    ScriptedPrompter prompter;
    std::unique_ptr<RaceType> race = std::make_unique<RaceType>();
    std::unique_ptr<RaceType> back = std::make_unique<RaceType>();
    State() { Installed<Prompter>::Install(&prompter); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State state;
    if (size < 1) return 0;
    state.prompter.Clear();
    RaceType& race = *state.race;
    NewRace(race);
    race.HeaderPage.RaceDate = 20270110;
    for (const char* bib : {"1", "2"}) {
        CompType& c = race.Comps[++race.NumComps];
        c.Bib = bib;
        c.LastName = "Racer";
        c.Sex = 'F';
        c.State = "VT";
        c.Paid = 1500;
    }
    const bool existing = data[0] & 1;
    // The race-of-champions handicap is a field of such races only.
    race.HeaderPage.ROC = data[0] & 2;
    CompEditorModel editor(race);
    editor.Clear();
    editor.ROCVisible = race.HeaderPage.ROC;
    CompType comp;
    if (existing) {
        comp = race.Comps[2];
        editor.CompToEditForm(comp);
    }
    for (std::size_t at = 1; at < size;) {
        const EditField f = FieldOf(data[at++]);
        std::string text;
        while (at < size && data[at] != '\n' && text.size() < 80)
            text += static_cast<char>(data[at++]);
        if (at < size && data[at] == '\n') ++at;
        if (f == EditField::ROCHC && !editor.ROCVisible) continue;
        editor.Enter(f);
        editor.Edited(f, text);
        editor.Exit(f);
    }
    const CompType before = comp;
    if (!editor.CompFromEditForm(comp)) {
        if (!(comp == before)) std::abort();
        return 0;
    }
    const int index = existing ? 2 : ++race.NumComps;
    race.Comps[index] = comp;
    if (!ReadsBackTheSame(race, index, *state.back)) std::abort();
    return 0;
}
