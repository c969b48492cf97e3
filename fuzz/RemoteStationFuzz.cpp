// Arbitrary bytes from a remote registration station, cut into reads of a size the first byte picks and
// handled as the hub handles them. Whatever arrives, the race keeps at most 1,500 competitors, every one
// with a bib and no two with the same bib, and a forerunner's slot is never touched.
#include "core/exchange/RemoteStationHub.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "support/ManualClock.h"
#include "support/RemoteStationFakes.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

RaceType& FuzzRace() {
    static auto race = std::make_unique<RaceType>();
    return *race;
}

// Three competitors, the second with a finished run, and a forerunner while timing.
void ResetRace(RaceType& race) {
    for (int i = 1; i <= std::min(race.NumComps, MaxComps); ++i)
        race.Comps[i] = CompType{};
    race.NumComps = 3;
    race.Comps[1].Bib = "1";
    race.Comps[1].FirstName = "Al";
    race.Comps[1].LastName = "Bee";
    race.Comps[2].Bib = "2A";
    race.Comps[2].FirstRun = 1;
    race.Comps[3].Bib = "30";
    race.Runs[1] = RunType{RunFinished, 36000000, 36030000, 1, 0, 0, 0};
    race.Comps[MaxSlots].Bib = "F1";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static ScopedClock clock;
    RaceType& race = FuzzRace();
    ResetRace(race);
    FakeRemoteHost host(race);
    PacedLink link(512);
    RemoteStationHub hub(host);
    RemoteAccessSettings access;
    access.AllowedAddresses = {"10.0.0.1"};
    hub.SetAccess(access);
    const std::size_t piece = data[0] == 0 ? 1 : data[0];
    const bool serial = data[1] % 2 == 0;
    if (serial) {
        hub.AttachSerial(1, &link);
    } else if (hub.ConnectionOpened("10.0.0.1", link) == 0) {
        std::abort();
    }
    for (std::size_t at = 2; at < size; at += piece) {
        link.Arrive(std::string_view(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at)));
        link.Drain();
    }
    hub.ShowPendingMessages();
    if (serial) hub.AttachSerial(1, nullptr);

    if (race.NumComps < 0 || race.NumComps > MaxComps) std::abort();
    std::set<std::string> bibs;
    int timed = 0;
    for (int i = 1; i <= race.NumComps; ++i) {
        const std::string bib = UpperCase(race.Comps[i].Bib);
        if (TrimBlanks(bib).empty() || !bibs.insert(bib).second) std::abort();
        timed += race.Comps[i].FirstRun == 1;
    }
    if (race.Comps[MaxSlots].Bib.str() != "F1" || race.Comps[MaxSlots].LastName.size() != 0) std::abort();
    // A competitor with a time is never deleted from a station.
    if (timed != 1) std::abort();
    return 0;
}
