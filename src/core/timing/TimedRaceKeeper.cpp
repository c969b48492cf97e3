#include "core/timing/TimedRaceKeeper.h"

#include "core/files/RaceFile.h"
#include "core/race/Race.h"

namespace {

// FNV-1a, 64 bits: quick over the 3,000 runs and 1,550 slots, and a changed field changes it.
class Digest {
public:
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void Add(const std::string& s) {
        Add(static_cast<int64_t>(s.size()));
        for (char c : s)
            Byte(static_cast<unsigned char>(c));
    }
    uint64_t Value() const { return h_; }

private:
    void Byte(unsigned char b) {
        h_ ^= b;
        h_ *= 1099511628211ull;
    }
    uint64_t h_ = 14695981039346656037ull;
};

} // namespace

uint64_t TimedRaceKeeper::TimingDigest(const RaceType& race) {
    Digest d;
    d.Add(race.NumComps);
    for (int i = 1; i <= MaxSlots; ++i) {
        const CompType& c = race.Comps[i];
        d.Add(c.Bib.str());
        d.Add(c.FirstRun);
    }
    for (int i = 1; i <= MaxRuns; ++i) {
        const RunType& r = race.Runs[i];
        for (int32_t v : {r.Status, r.StartTOD, r.FinishTOD, r.Course, r.Next, r.STime})
            d.Add(v);
    }
    for (int course = 1; course <= 2; ++course)
        for (int32_t v :
             {race.Header.PacesetterNum[course], race.Header.PacesetterTime[course], race.Header.ParTime[course]})
            d.Add(v);
    const TimingLogPagesType& log = race.TimingLogPages;
    d.Add(static_cast<int64_t>(log.FullPages.size()));
    d.Add(static_cast<int64_t>(log.CurrentPageMemo.size()));
    if (!log.CurrentPageMemo.empty()) d.Add(log.CurrentPageMemo.back());
    return d.Value();
}

void TimedRaceKeeper::Reset(const RaceType& race) {
    written_ = TimingDigest(race);
    known_ = true;
}

bool TimedRaceKeeper::KeepOnDisk(RaceType& race, const std::string& Folder) {
    // A message box of a failed save runs the event loop, and with it the next tick.
    if (saving_) return true;
    const uint64_t now = TimingDigest(race);
    if (known_ && now == written_) return true;
    saving_ = true;
    const bool saved = AutosaveRace(race, Folder);
    saving_ = false;
    // A failed write was reported; it is tried again with the next decision, not at every tick.
    written_ = now;
    known_ = true;
    return saved;
}
