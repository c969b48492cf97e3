// The race-file reader on arbitrary files. The first byte chooses the mode (bit 0: copy competitors) and the
// form of the rest (bit 1: the file's bytes as they stand; otherwise logical lines, one per LF, which are
// scrambled and spelled out as the writer does, so that the reader gets past the line codec). A file that does
// not read must leave the race in memory, the header page, the timing log and the raw data as they were.
#include "DataFileInput.h"
#include "core/files/LineCodec.h"
#include "core/files/RaceFile.h"
#include "core/files/SkiArea.h"
#include "core/program/NewRace.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/race/RawTimerData.h"
#include "core/race/RunPool.h"
#include "core/timing/TimingLog.h"
#include "support/ScriptedPrompter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct State {
    ScriptedPrompter prompter;
    std::unique_ptr<RaceType> race = std::make_unique<RaceType>();
    RaceHeaderPageType page;
    std::vector<std::string> log;
    std::vector<std::string> raw;
    SkiAreaType skiArea;

    State() {
        Installed<Prompter>::Install(&prompter);
        NewRace(Race);
    }
    void Take() {
        *race = Race;
        page = Race.HeaderPage;
        log = TimingLog.CurrentPageMemo();
        raw = Race.RawTimerData.Lines;
        skiArea = SkiArea;
    }
    bool Unchanged() const {
        return Race == *race && Race.HeaderPage.RaceDate == page.RaceDate &&
               Race.HeaderPage.RaceDescription == page.RaceDescription && Race.HeaderPage.Weather == page.Weather &&
               Race.HeaderPage.Status == page.Status && TimingLog.CurrentPageMemo() == log &&
               Race.RawTimerData.Lines == raw && SkiArea == skiArea;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static State state;
    if (size == 0) return 0;
    int mode = data[0] & 1 ? 2 : 1;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes = data[0] & 2 ? rest : EncodedDataFileLines(rest);

    state.prompter.Clear();
    state.Take();
    if (!LoadRaceBytes(Race, bytes, "fuzz.race", mode)) {
        if (!state.Unchanged()) std::abort();
        return 0;
    }
    NewRace(Race);
    return 0;
}
