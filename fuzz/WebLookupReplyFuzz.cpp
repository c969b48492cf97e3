// Arbitrary bytes as the web look-up's reply, read for a race whose date the first two bytes choose, and the
// first record taken into the competitor editor. A record keeps no control byte and no outer blank, a birth
// date only when the editor would take it typed; only the records the reply holds are offered; and the
// competitor stored from the record reads back the same from the race file.
#include "StoredCompetitor.h"
#include "core/competitors/CompEditorLookup.h"
#include "core/competitors/CompEditorModel.h"
#include "core/program/NewRace.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "support/LiveResultsFakes.h"
#include "support/ScriptedPrompter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void CheckText(const std::string& text) {
    if (WithoutControls(text) != text || TrimBlanks(text) != text) std::abort();
}

void CheckRecord(const DBCompType& r, int32_t raceDate) {
    for (const std::string& text : {r.ID.str(), r.FirstName.str(), r.LastName.str(), r.Zip.str(), r.Nation.str()})
        CheckText(text);
    for (int t = 1; t <= 3; ++t)
        CheckText(r.TeamName[t].str());
    if (r.Sex >= 'a' && r.Sex <= 'z') std::abort();
    if (r.Birthdate != 0 && !TypedBirthDateAccepts(r.Birthdate, raceDate)) std::abort();
}

struct State {
    ScriptedPrompter prompter;
    PendingHttp http;
    std::unique_ptr<RaceType> race = std::make_unique<RaceType>();
    std::unique_ptr<RaceType> back = std::make_unique<RaceType>();
    State() {
        Installed<Prompter>::Install(&prompter);
        Installed<HttpClient>::Install(&http);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State state;
    if (size < 2) return 0;
    // A race of 2000 to 2063, any day of the year.
    const int32_t raceDate = (2000 + data[0] % 64) * 10000 + (1 + data[1] % 12) * 100 + 1 + data[1] / 12 % 28;
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    const WebLookupReply reply = ParseWebLookupReply(body, raceDate);
    if (reply.Kind == WebReplyKind::Matches && reply.Count <= DBListSize)
        for (int i = 1; i <= reply.Count; ++i)
            CheckRecord(reply.List[i], raceDate);

    // The same reply through the editor.
    state.prompter.Clear();
    RaceType& race = *state.race;
    NewRace(race);
    race.HeaderPage.RaceDate = raceDate;
    CompEditorModel editor(race);
    editor.Clear();
    editor.Edited(EditField::Bib, "7");
    editor.Edited(EditField::LastName, "Typed");
    editor.VelmoraSearchEnabled = true;
    editor.WWWSearchPanelClick();
    if (state.http.Open.size() != 1) std::abort();
    state.http.Reply(body);
    const int offered = static_cast<int>(editor.ListRows.size()) - 1;
    if (editor.MovementsPanelVisible && (reply.Kind != WebReplyKind::Matches || offered != reply.Count)) std::abort();
    editor.ListRow = 1;
    editor.ApplyDBMatch();
    if (!editor.MovementsPanelVisible && editor.Field(EditField::LastName) != "Typed") std::abort();
    CompType comp;
    if (!editor.CompFromEditForm(comp)) return 0;
    race.Comps[++race.NumComps] = comp;
    if (!ReadsBackTheSame(race, race.NumComps, *state.back)) std::abort();
    return 0;
}
